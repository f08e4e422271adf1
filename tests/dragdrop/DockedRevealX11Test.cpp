#include "dragdrop/LinkDragX11.h"
#include "dragdrop/Peer.h"
#include "support/TestAccess.h"

#include "app/Subsystems.h"
#include "feeds/Feeds.h"
#include "feeds/UserControl1.h"
#include "support/WaitFor.h"
#include "support/XdoTool.h"

#include <QProcess>
#include <QTest>

namespace {

using testing_support::waitFor;

// The workspace docked at the left under openbox, which keeps a tenth of it on the screen: a
// pointer resting on any part of what shows brings it back.
class DockedRevealX11 : public LinkDragX11 {
protected:
    static constexpr double W = 15000, H = 10500;

    // Docks the workspace at the left; whether the X server shows it there.
    bool dock()
    {
        ws.options().set(workspace::Option::AnimateDock, false);
        main->Move(-100, 0, W, H);
        main->DockMe(false);
        return main->Left() == 40 - W &&
               waitFor([&] { return main->widget()->geometry().right() < 400; }, 30000);
    }
    // A point of `target` on the part of the docked workspace the screen shows (openbox keeps
    // a tenth of a window on the screen once it has placed it), half way down it.
    QPoint shownPartOf(const QWidget *target)
    {
        QRect shown;
        waitFor(
            [&] {
                const QRect on(target->mapToGlobal(QPoint(0, 0)), target->size());
                shown = on & main->widget()->geometry() & QRect(0, 0, 1280, 1024);
                return shown.width() >= 20;
            },
            30000);
        EXPECT_GE(shown.width(), 1) << "the target lies off the shown part";
        return {shown.left() + shown.width() / 2, shown.center().y()};
    }
    // The pointer rests at p, where the program's pointer service finds it too.
    bool restOn(QPoint p)
    {
        fakes.cursor.position = p;
        return testing_support::pointerTo(p);
    }
    bool revealed() { return main->Left() == -100; }
};

} // namespace

// Over the part of the strip where a feed container's headline list shows, the resting pointer
// brings the workspace back.
TEST_F(DockedRevealX11, APointerRestingOnAHeadlineListOfTheStripRevealsTheWorkspace)
{
    TestAccess::setOnlineCheck(ws.feeds(), [] { return false; });
    state.LastClickX = 12000;
    state.LastClickY = 1500;
    state.Loading = true; // made as at start-up: nothing fetched
    QString url = QStringLiteral("http://news.example/rss");
    ASSERT_TRUE(ws.feeds().AddRSS(url, -1));
    state.Loading = false;
    const int k = records.ContainerCount - 1;
    c().setBodyGeometry(k, 12000, 1500, 5000, 6000);
    TestAccess::SetObjectRelativeSize(c(), k);
    const QWidget *list = ws.feeds().LstRSS(records.containers[k].FeedIndex).widget();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(dock()) << main->Left();

    ASSERT_TRUE(restOn(shownPartOf(list)));
    EXPECT_TRUE(waitFor([&] { return revealed(); }, 30000)) << main->Left();
}

// A drag from another program resting over a container's part of the strip brings the
// workspace back, so that the drop can go anywhere on it.
TEST_F(DockedRevealX11, ADragFromAnotherProgramRestingOnAContainerOfTheStripRevealsTheWorkspace)
{
    const int k = newContainer(12000, 1500);
    c().setBodyGeometry(k, 12000, 1500, 5000, 6000);
    ASSERT_TRUE(dock()) << main->Left();
    const QPoint over = shownPartOf(inner(k).widget());
    fakes.cursor.position = over;

    Peer peer({QStringLiteral("source"), QStringLiteral("700"), QStringLiteral("600"),
               QStringLiteral("text"), QStringLiteral("a note")});
    ASSERT_TRUE(peer.ready());
    const QPoint from = peer.window().center();
    const auto n = [](int v) { return QString::number(v); };
    // Pressed in the other program, the drag starts there and jumps straight onto the
    // container, rests, and is let go back where it started.
    QProcess xdo;
    xdo.start(QStringLiteral("xdotool"), {"mousemove",
                                          n(from.x()),
                                          n(from.y()),
                                          "sleep",
                                          "0.2",
                                          "mousedown",
                                          "1",
                                          "sleep",
                                          "0.2",
                                          "mousemove",
                                          n(from.x() + 20),
                                          n(from.y() + 20),
                                          "sleep",
                                          "0.2",
                                          "mousemove",
                                          n(from.x() + 30),
                                          n(from.y() + 30),
                                          "sleep",
                                          "0.3",
                                          "mousemove",
                                          n(over.x()),
                                          n(over.y()),
                                          "sleep",
                                          "0.1",
                                          "mousemove",
                                          n(over.x() + 1),
                                          n(over.y()),
                                          "sleep",
                                          "3",
                                          "mousemove",
                                          n(from.x()),
                                          n(from.y()),
                                          "sleep",
                                          "0.3",
                                          "mouseup",
                                          "1"});
    bool seen = false;
    ASSERT_TRUE(waitFor(
        [&] {
            seen = seen || revealed();
            return xdo.state() == QProcess::NotRunning;
        },
        30000));
    EXPECT_TRUE(seen || revealed()) << main->Left();
}
