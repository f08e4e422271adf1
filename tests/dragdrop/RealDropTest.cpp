/*
 * Sends drag events to the shown main window, as the window system would, so Qt finds the widget
 * under the pointer. The tests check that dropped files become shortcuts in the container or on
 * the background where they land. They also check that holding Ctrl over a container linked to a
 * folder offers a move. The OleDropTest helpers supply the file mime data, the paths and the
 * window points taken from twips.
 */
#include "dragdrop/OleDropTest.h"

#include "platform/forms/Twips.h"

#include <QDropEvent>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>

namespace {

// Drag events as the window system hands them to the window: Qt finds the widget under the
// pointer that takes drops and the forms layer turns them into the drop handlers' calls.
class RealDrop : public OleDropTest {
protected:
    void show()
    {
        main->Show();
        // Drag events reach the widgets only once the window is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main->widget()));
    }
};

TEST_F(RealDrop, FilesDroppedOnAContainerAndOnTheBackgroundBecomeShortcutsThere)
{
    const int k = container(600, 600);
    show();
    const QString a = file("a.txt"), b = file("b.txt");
    const int before = records.LinkCount;

    EXPECT_TRUE(dragAndDrop(*files({a}), windowPoint(inner(k), 900, 750)));
    ASSERT_EQ(records.LinkCount, before + 1);
    EXPECT_EQ(link(before).Container(), &inner(k));
    // The drop point went through whole pixels, so the position is compared up to that rounding.
    EXPECT_NEAR(link(before).Left(), 900, 15);
    EXPECT_NEAR(link(before).Top(), 750, 15);
    // Each accepted drop ends with a temporary save; the second drop is only required to add at
    // least one more.
    EXPECT_EQ(tempSaves, 1);

    EXPECT_TRUE(dragAndDrop(*files({b}), windowPoint(main->picBack, 7500, 4500)));
    ASSERT_EQ(records.LinkCount, before + 2);
    EXPECT_EQ(link(before + 1).Container(), &main->picBack);
    EXPECT_NEAR(link(before + 1).Left(), 7500, 15);
    EXPECT_NEAR(link(before + 1).Top(), 4500, 15);
    EXPECT_GE(tempSaves, 2);
}

TEST_F(RealDrop, CtrlOverAFolderLinkContainerShowsTheMoveHint)
{
    const int k = container(600, 600);
    // Giving the container a CopyPath folder is what makes Ctrl turn the drop into a move whose
    // hint names the container.
    ws.records().containers.edit(k)->CopyPath = folder("linked");
    c().setName(k, "Docs");
    show();
    QWindow *window = main->widget()->window()->windowHandle();
    const auto mime = files({file("a.txt")});
    const QPoint p = windowPoint(inner(k), 900, 750);
    QDragEnterEvent enter(p, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton,
                          Qt::ControlModifier);
    // The enter event must come first, so the move event belongs to a drag the window has already
    // accepted.
    QCoreApplication::sendEvent(window, &enter);
    QDragMoveEvent move(p, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton,
                        Qt::ControlModifier);
    QCoreApplication::sendEvent(window, &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_EQ(move.dropAction(), Qt::MoveAction);
    EXPECT_TRUE(dd().lblPath.Visible());
    EXPECT_EQ(dd().lblPath.Caption(), "Move to Docs");
    // Ends the drag that the enter began.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(window, &leave);
}

} // namespace
