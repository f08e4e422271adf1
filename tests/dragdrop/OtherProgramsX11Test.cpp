#include "dragdrop/LinkDragX11.h"
#include "dragdrop/Peer.h"
#include "support/TestAccess.h"

#include "app/Subsystems.h"
#include "platform/forms/Menu.h"
#include "platform/system/DesktopServices.h"
#include "support/RealClick.h"
#include "support/WaitFor.h"
#include "support/XdoTool.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QDragMoveEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <optional>

namespace {

using testing_support::clickSeen;
using testing_support::kLoadedMachineMs;
using testing_support::pointerTo;
using testing_support::waitFor;
using testing_support::xdotool;

// A pointer gesture run by xdotool in the background: a drag this program starts runs an event
// loop of its own until the drop, and the gesture must go on meanwhile.
class Gesture {
public:
    Gesture &at(QPoint p)
    {
        m_args << "mousemove" << QString::number(p.x()) << QString::number(p.y()) << "sleep"
               << "0.08";
        m_last = p;
        return *this;
    }
    Gesture &glideTo(QPoint to, int steps = 8)
    {
        const QPoint from = m_last;
        for (int i = 1; i <= steps; ++i)
            at(from + (to - from) * i / steps);
        return *this;
    }
    Gesture &press(const char *button = "1")
    {
        m_args << "mousedown" << button << "sleep"
               << "0.15";
        return *this;
    }
    Gesture &release(const char *button = "1")
    {
        m_args << "sleep"
               << "0.15"
               << "mouseup" << button;
        return *this;
    }
    Gesture &keyDown(const char *key)
    {
        m_args << "keydown" << key;
        return *this;
    }
    Gesture &keyUp(const char *key)
    {
        m_args << "keyup" << key;
        return *this;
    }
    // Runs it; whether it ran to its end.
    bool run()
    {
        QProcess xdo;
        xdo.start(QStringLiteral("xdotool"), m_args);
        return waitFor([&] { return xdo.state() == QProcess::NotRunning; }, kLoadedMachineMs) &&
               xdo.exitCode() == 0;
    }

private:
    QStringList m_args;
    QPoint m_last;
};

// Whether this program has seen a drag from another program come to a point of the screen,
// with Ctrl held when asked, and whether it has taken the drop.
class DragSeen : public QObject {
public:
    DragSeen(QPoint at, bool ctrl) : m_at(at), m_ctrl(ctrl) { qApp->installEventFilter(this); }
    bool arrived = false;
    // Seen on its way to the widget, whose handler runs before the event loop turns again: a
    // wait that finds it true finds the drop handled.
    bool dropped = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && event->type() == QEvent::Drop) dropped = true;
        if (widget && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)) {
            const auto *drag = static_cast<QDragMoveEvent *>(event);
            const QPoint at = widget->mapToGlobal(drag->position().toPoint());
            if ((at - m_at).manhattanLength() <= 2 &&
                (!m_ctrl || drag->modifiers() & Qt::ControlModifier))
                arrived = true;
        }
        return false;
    }

private:
    QPoint m_at;
    bool m_ctrl;
};

// Waits until the program saw another program's drag at `at`, where the pointer rests. The
// source sends a step only once the program answered the one before, and drops the steps that
// come meanwhile, the last one too: the pointer stirs there, as a hand does, until it is sent.
bool arrivedAt(const DragSeen &seen, QPoint at)
{
    QElapsedTimer clock;
    clock.start();
    while (!waitFor([&] { return seen.arrived; }, 1000)) {
        if (clock.elapsed() > kLoadedMachineMs) return false;
        Gesture().at(at + QPoint(1, 0)).at(at).run();
    }
    return true;
}

// Real popup menus, each closing by itself once it has taken the click that opened it; what
// each one was is told by `describe` while it is up.
class ClosingPopups : public forms::PopupMenus {
public:
    void popup(forms::MenuItem &menu, forms::MenuItem *defaultItem) override
    {
        show(menu, defaultItem, QCursor::pos());
    }
    void popupAt(forms::MenuItem &menu, const QPoint &screenPixels) override
    {
        show(menu, nullptr, screenPixels);
    }
    std::function<QString()> describe;
    QStringList shown;

private:
    void show(forms::MenuItem &menu, forms::MenuItem *defaultItem, const QPoint &at)
    {
        shown << (describe ? describe() : QString());
        QMenu popup;
        forms::fillPopupMenu(&popup, menu, defaultItem);
        QTimer::singleShot(400, &popup, [&popup] { popup.close(); });
        popup.exec(at);
    }
};

class OtherProgramsX11 : public LinkDragX11 {
protected:
    void SetUp() override
    {
        ws.options().set(workspace::Option::AddNewToolbar,
                         false); // no floating toolbar to take the focus
        LinkDragX11::SetUp();
    }
    QString folder(const QString &name)
    {
        const QString path = QDir(dataPath()).filePath(name);
        QDir().mkpath(path);
        return path;
    }
    QString file(const QString &folderPath, const QString &name)
    {
        const QString path = QDir(folderPath).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        return path;
    }
    // A container listing `linked`, and the shortcut of each of its files, top to bottom.
    int folderLink(const QString &linked)
    {
        const int k = newContainer(600, 600);
        ws.records().containers.edit(k)->CopyPath = linked;
        return k;
    }
    static QString url(const QString &path) { return QUrl::fromLocalFile(path).toString(); }
    static QPoint centre(const QRect &r) { return r.center(); }
    // Where the pointer leaves the container k over the background, right of it.
    QPoint besideContainer(int k)
    {
        return screenAt(inner(k), inner(k).Width() + 3000, inner(k).Height() / 2);
    }
    int linkTo(const QString &path, forms::Holder &holder)
    {
        for (int i = 0; i < records.LinkCount; ++i)
            if (s().exists(i) && link(i).Visible() && rec(i).LinkPath == path &&
                link(i).Container() == &holder)
                return i;
        return -1;
    }
    // Presses at `from`, carries the pointer over `via` when given and lets go at `to`.
    static bool carry(QPoint from, QPoint to, std::optional<QPoint> via = std::nullopt)
    {
        Gesture g;
        g.at(from).press();
        if (via) g.glideTo(*via);
        return g.glideTo(to, 10).release().run();
    }
    bool workspaceActive()
    {
        return waitFor([&] { return QApplication::activeWindow() == main->widget(); },
                       kLoadedMachineMs);
    }

    static constexpr int PeerX = 1060, PeerY = 100;
};

// Dragged by its caption out of its folder-link container over the workspace, a shortcut
// leaves the program as its file, and the program lives on.
TEST_F(OtherProgramsX11, ACaptionDraggedOutOverTheWorkspaceLeavesAsItsFile)
{
    const QString linked = folder("linked");
    const QString a = file(linked, "a.txt");
    const int k = folderLink(linked);
    const int j = addFile(a, &inner(k), 600, 600);
    Peer receiver({"target", QString::number(PeerX), QString::number(PeerY)});
    ASSERT_TRUE(receiver.ready());

    ASSERT_TRUE(carry(centreOf(link(j)), centre(receiver.window()), besideContainer(k)));
    EXPECT_EQ(receiver.line("dropped"), "dropped copy " + url(a));
    EXPECT_FALSE(controlDragging());
    EXPECT_TRUE(link(j).Visible()) << "a copied file keeps its shortcut";
    EXPECT_EQ(link(j).Container(), &inner(k));
}

// After a file left by its icon, each press goes to what lies under the pointer: another
// shortcut's caption drags that shortcut's file, Ctrl+click selects and a double click starts.
TEST_F(OtherProgramsX11, AfterADragOutByTheIconPressesGoWhereThePointerIs)
{
    const QString linked = folder("linked");
    const QString a = file(linked, "a.txt"), b = file(linked, "b.txt");
    const int k = folderLink(linked);
    const int ja = addFile(a, &inner(k), 600, 300);
    const int jb = addFile(b, &inner(k), 600, 1500);
    Peer receiver({"target", QString::number(PeerX), QString::number(PeerY)});
    ASSERT_TRUE(receiver.ready());

    ASSERT_TRUE(carry(centreOf(icon(ja)), centre(receiver.window())));
    ASSERT_EQ(receiver.line("dropped"), "dropped copy " + url(a));

    ASSERT_TRUE(carry(centreOf(link(jb)), centre(receiver.window()), besideContainer(k)));
    EXPECT_EQ(receiver.line("dropped"), "dropped copy " + url(b));

    s().UnselectAllLinks(true);
    ASSERT_TRUE(clickSeen(centreOf(link(ja)), "ctrl"));
    EXPECT_TRUE(waitFor([&] { return selected(ja); }, kLoadedMachineMs))
        << "Ctrl+click did not select";

    ASSERT_TRUE(main->mnuDblClick.Checked);
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    ASSERT_TRUE(pointerTo(centreOf(link(jb))));
    QTest::qWait(40);
    ASSERT_TRUE(xdotool({"click", "--repeat", "2", "--delay", "80", "1"}));
    EXPECT_TRUE(waitFor([&] { return fakes.launcher.opened.contains(b); }, kLoadedMachineMs))
        << fakes.launcher.opened.join(", ").toStdString();
}

// A drag out given up with Esc while the left button is still down: the rest of that press
// goes nowhere, so a right click before the button is let go opens no menu, least of all that
// of the shortcut the drag took away from under the pointer.
TEST_F(OtherProgramsX11, ARightClickAfterADragOutGivenUpOpensNoMenuOfTheDraggedShortcut)
{
    const QString linked = folder("linked");
    const QString a = file(linked, "a.txt");
    const int k = folderLink(linked);
    const int j = addFile(a, &inner(k), 600, 600);
    Peer receiver({"target", QString::number(PeerX), QString::number(PeerY)});
    ASSERT_TRUE(receiver.ready());
    ClosingPopups popups;
    popups.describe = [&] {
        return main->mnuLinkEdit.Caption == "Rename" ? QStringLiteral("container")
                                                     : QStringLiteral("shortcut");
    };
    forms::ScopedPopupMenus real(popups);

    Gesture g;
    g.at(centreOf(link(j))).press().glideTo(besideContainer(k)).glideTo(centre(receiver.window()));
    g.keyDown("Escape").keyUp("Escape");
    // Back over an empty spot of the same container, the left button still down.
    g.glideTo(screenAt(inner(k), 2500, 2000)).press("3").release("3").release();
    ASSERT_TRUE(g.run());
    EXPECT_EQ(receiver.line("dropped", 500), "") << "the drag went on after Esc";
    EXPECT_TRUE(popups.shown.isEmpty())
        << "the menu of the " << popups.shown.join(", ").toStdString();
    EXPECT_TRUE(link(j).Visible());
    EXPECT_EQ(link(j).Container(), &inner(k));
}

// A right click opens the menu of what lies under the pointer, whatever the click before it
// opened: a popup menu takes the release of the click that opened it.
TEST_F(OtherProgramsX11, EachRightClickOpensTheMenuOfWhatIsUnderThePointer)
{
    const int k = newContainer(600, 600);
    const int j = addFile("/etc/hosts", &inner(k), 600, 600);
    ClosingPopups popups;
    popups.describe = [&] {
        return main->mnuLinkEdit.Caption == "Rename" ? QStringLiteral("container")
                                                     : QStringLiteral("shortcut");
    };
    forms::ScopedPopupMenus real(popups);
    const QPoint emptyPlace = screenAt(inner(k), 2500, 2500);
    const QPoint shortcut = centreOf(link(j));
    const QPoint title = centreOf(c().lblName[k]);
    const struct {
        const char *what;
        QPoint first, second;
        const char *secondMenu;
    } cases[] = {
        {"the container, then a shortcut in it", emptyPlace, shortcut, "shortcut"},
        {"a shortcut, then its container", shortcut, emptyPlace, "container"},
        {"a shortcut, then the container's title", shortcut, title, "container"},
        {"a shortcut, then the same shortcut", shortcut, shortcut, "shortcut"},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.what);
        popups.shown.clear();
        for (QPoint p : {t.first, t.second}) {
            const qsizetype before = popups.shown.size();
            ASSERT_TRUE(pointerTo(p));
            QTest::qWait(60);
            ASSERT_TRUE(xdotool({"click", "3"}));
            ASSERT_TRUE(waitFor([&] { return popups.shown.size() > before; }, kLoadedMachineMs));
            ASSERT_TRUE(
                waitFor([] { return !QApplication::activePopupWidget(); }, kLoadedMachineMs));
        }
        EXPECT_EQ(popups.shown.value(1), t.secondMenu);
    }
}

// A drop on a note container whose note is open goes to the container: a file becomes its
// shortcut, text is added at the end of the note, and the workspace is saved.
TEST_F(OtherProgramsX11, ADropOnAnOpenNoteGoesToItsContainer)
{
    const QString dropped = file(folder("drop"), "report.txt");
    const struct {
        const char *what;
        QStringList peer;
        bool makesShortcut;
        QString note;
    } cases[] = {
        {"a file", {"files", dropped}, true, "abc"},
        {"text", {"text", "dropped words"}, false, "abc\r\n\r\ndropped words"},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.what);
        const int k = newContainer(600, 600);
        TestAccess::picPinNote_MouseDown(c(), k, 1, 0, 1, 1);
        forms::TextBox &note = c().txtNote[k];
        ASSERT_TRUE(note.Visible());
        note.setText("abc");
        Peer source(QStringList{"source", QString::number(PeerX), QString::number(PeerY)} + t.peer);
        ASSERT_TRUE(source.ready());
        const int saves = tempSaves;

        ASSERT_TRUE(carry(centre(source.window()), centreOf(note)));
        EXPECT_EQ(source.line("ended"), "ended copy");
        EXPECT_TRUE(waitFor([&] { return tempSaves > saves; }, kLoadedMachineMs)) << "not saved";
        EXPECT_EQ(linkTo(dropped, inner(k)) >= 0, t.makesShortcut);
        EXPECT_EQ(note.Text(), t.note);
        c().DeleteContainer(k);
    }
}

// A file the receiver moves away only after the drop, as file managers do, loses its shortcut
// then.
TEST_F(OtherProgramsX11, AFileMovedAwayAfterTheDropLosesItsShortcut)
{
    const QString linked = folder("linked"), elsewhere = folder("elsewhere");
    const QString a = file(linked, "a.txt");
    const int k = folderLink(linked);
    const int j = addFile(a, &inner(k), 600, 600);
    Peer mover({"target", QString::number(PeerX), QString::number(PeerY), elsewhere, "300"});
    ASSERT_TRUE(mover.ready());

    ASSERT_TRUE(carry(centreOf(icon(j)), centre(mover.window())));
    ASSERT_EQ(mover.line("dropped"), "dropped move " + url(a));
    ASSERT_FALSE(mover.line("moved").isEmpty());
    EXPECT_TRUE(QFileInfo::exists(elsewhere + "/a.txt"));
    EXPECT_TRUE(waitFor([&] { return !link(j).Visible(); }, kLoadedMachineMs))
        << "the shortcut of the moved file stays";
}

// The program that drags files in is told "copy" unless the files were really moved here, so
// that it keeps what it offered.
TEST_F(OtherProgramsX11, TheSourceHearsOfAMoveOnlyWhereTheFileWasMoved)
{
    const int ordinary = newContainer(600, 600);
    const int linking = newContainer(4800, 600);
    ws.records().containers.edit(linking)->CopyPath = folder("linked");
    const struct {
        const char *what;
        std::function<QPoint()> where;
        bool ctrl;
        const char *told;
        bool moved; // copied into the linked folder and sent to the trash
    } cases[] = {
        {"an ordinary container", [&] { return screenAt(inner(ordinary), 1500, 1500); }, false,
         "ended copy", false},
        {"the workspace", [&] { return screenAt(main->picBack, 7000, 7500); }, false, "ended copy",
         false},
        {"a folder-link container with Ctrl", [&] { return screenAt(inner(linking), 1500, 1500); },
         true, "ended move", true},
    };
    int n = 0;
    for (const auto &t : cases) {
        SCOPED_TRACE(t.what);
        const QString offered = file(folder("drop"), QStringLiteral("f%1.txt").arg(++n));
        Peer source({"source", QString::number(PeerX), QString::number(PeerY), "files", offered});
        ASSERT_TRUE(source.ready());
        // Ctrl is held before the pointer comes over the target and let go only once the
        // program took the drop; the button is let go only once the program saw the drag at
        // its end point, with Ctrl where it is held: however late the program reads the steps,
        // the drop is where and as the test made it. The source says how the drop ended as
        // soon as it has sent it, before this program has taken it (and fetched the files
        // from it): the drop is checked, and the source ended, only once it was taken.
        DragSeen seen(t.where(), t.ctrl);
        Gesture g;
        g.at(centre(source.window())).press();
        if (t.ctrl) g.keyDown("ctrl");
        const bool carried = g.glideTo(t.where(), 10).run();
        const bool arrived = carried && arrivedAt(seen, t.where());
        const bool released = Gesture().release().run();
        const bool taken = released && waitFor([&] { return seen.dropped; }, kLoadedMachineMs);
        const QString told = source.line("ended");
        if (t.ctrl) xdotool({"keyup", "ctrl"});
        ASSERT_TRUE(carried && released);
        EXPECT_TRUE(arrived) << "the program never saw the drag at its end point";
        ASSERT_TRUE(taken) << "the program never took the drop";
        EXPECT_EQ(told, t.told);
        EXPECT_EQ(fakes.fileOperations.trashed.contains(offered), t.moved);
    }
}

// What another program put on the clipboard: the workspace menu's paste item says what Paste
// makes of it, and Ctrl+V makes that.
TEST_F(OtherProgramsX11, PasteMakesWhatTheClipboardHoldsAndTheMenuSaysSo)
{
    sys::DesktopClipboard clipboard;
    sys::Services services = sys::services();
    services.clipboard = &clipboard;
    sys::ScopedServices realClipboard(services);
    ClosingPopups popups;
    popups.describe = [&] {
        return main->mnuPaste.Visible ? main->mnuPaste.Caption : QStringLiteral("(none)");
    };
    forms::ScopedPopupMenus real(popups);
    const QString copied = file(folder("copied"), "copied.txt");
    const struct {
        const char *what;
        QStringList peer;
        const char *caption;
        std::function<bool()> pasted;
    } cases[] = {
        {"files, as a file manager copies them",
         {"files", copied},
         "Paste Shortcuts...",
         [&] { return linkTo(copied, main->picBack) >= 0; }},
        {"files in the file managers' own list alone",
         {"copied-files", copied},
         "Paste Shortcuts...",
         [&] { return linkTo(copied, main->picBack) >= 0; }},
        {"a web address",
         {"web", "https://example.org/page"},
         "Paste Shortcuts...",
         [&] { return linkTo("https://example.org/page", main->picBack) >= 0; }},
        {"text",
         {"text", "some words"},
         "Paste Text...",
         [&] {
             const int k = records.ContainerCount - 1;
             return c().exists(k) && c().txtNote[k].Text() == "some words";
         }},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.what);
        for (int i = 0; i < records.LinkCount; ++i)
            if (s().exists(i)) s().ClearLink(i);
        Peer holder(QStringList{"clipboard"} + t.peer);
        ASSERT_TRUE(holder.ready());

        popups.shown.clear();
        ASSERT_TRUE(pointerTo(screenAt(main->picBack, 9000, 6000)));
        QTest::qWait(60);
        ASSERT_TRUE(xdotool({"click", "3"}));
        ASSERT_TRUE(waitFor([&] { return !popups.shown.isEmpty(); }, kLoadedMachineMs));
        EXPECT_EQ(popups.shown.value(0), t.caption);
        ASSERT_TRUE(waitFor([] { return !QApplication::activePopupWidget(); }, kLoadedMachineMs));

        ASSERT_TRUE(workspaceActive());
        ASSERT_TRUE(xdotool({"key", "ctrl+v"}));
        EXPECT_TRUE(waitFor(t.pasted, kLoadedMachineMs));
    }
}

} // namespace
