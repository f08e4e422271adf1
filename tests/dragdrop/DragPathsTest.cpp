#include "dragdrop/OleDropTest.h"
#include "support/TestAccess.h"

#include "containers/Containers.h"
#include "items/frmReminder.h"
#include "storage/Records.h"
#include "support/ControlInput.h"
#include "support/MenuInput.h"
#include "support/WhenShown.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPointF>
#include <QTest>

// Containers and shortcuts moved as their user moves them: a press on the title or the label,
// the pointer moved with the button held, the release; Ctrl+click to select; Ctrl+Z on the
// workspace to take a move back. What other programs drop arrives as the window system hands
// it to the window: enter, move and drop, with the keys held.

namespace {

class DragPaths : public ContainerTest {
protected:
    DragPaths()
    {
        main->Move(0, 0, 20000, 15000);
        ws.options().set(workspace::Option::Align,
                         false); // no grid: the containers stand where they are put
        a = add(600, 200);
        b = add(6000, 200);
        other = add(600, 6000);
        main->Show();
        for (int i : {a, b, other})
            TestAccess::groupName_LostFocus(c(), i); // each new container's name is typed
    }
    QPointF at(int i) { return {c().Group[i].Left(), c().Group[i].Top()}; }
    bool selected(int i) { return c().lblName[i].FontBold(); }
    // A drag of container i's title by (dx, dy), the press 300 x 90 twips into the title.
    void dragTitle(int i, double dx, double dy, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        forms::Label &title = c().lblName[i];
        controlinput::press(title, 300, 90, Qt::LeftButton, modifiers);
        controlinput::move(title, 300 + dx / 2, 90 + dy / 2, Qt::LeftButton, modifiers);
        // The title has followed half way: the rest is measured from where it is now.
        controlinput::move(title, 300 + dx / 2, 90 + dy / 2, Qt::LeftButton, modifiers);
        controlinput::release(title, 300 + dx / 2, 90 + dy / 2, Qt::LeftButton, modifiers);
    }
    void ctrlClickTitle(int i)
    {
        controlinput::click(c().lblName[i], 300, 90, Qt::LeftButton, Qt::ControlModifier);
    }
    // Ctrl and key pressed on the workspace.
    void ctrlKey(Qt::Key key)
    {
        menuinput::workspaceCommand(*main, nullptr, Qt::ControlModifier | key, 15000, 12000);
    }
    void ctrlZ() { ctrlKey(Qt::Key_Z); }
    int a = 0, b = 0, other = 0;
};

// Ctrl+clicks select two containers; a Ctrl drag of one of them carries the other by the same
// step, and both stay selected. A plain drag afterwards moves the dragged one alone and ends the
// selection.
TEST_F(DragPaths, ACtrlDragCarriesTheSelectedContainersAPlainDragOnlyItsOwn)
{
    ctrlClickTitle(a);
    ctrlClickTitle(b);
    ASSERT_TRUE(selected(a));
    ASSERT_TRUE(selected(b));
    EXPECT_EQ(at(a), QPointF(600, 200)) << "a click without moving moves nothing";

    dragTitle(a, 900, 600, Qt::ControlModifier);
    EXPECT_EQ(at(a), QPointF(1500, 800));
    EXPECT_EQ(at(b), QPointF(6900, 800));
    EXPECT_EQ(at(other), QPointF(600, 6000));
    EXPECT_TRUE(selected(a));
    EXPECT_TRUE(selected(b));

    dragTitle(b, 1800, 1200);
    EXPECT_EQ(at(b), QPointF(8700, 2000));
    EXPECT_EQ(at(a), QPointF(1500, 800));
    EXPECT_FALSE(selected(a));
    EXPECT_FALSE(selected(b));
}

// Ctrl+Z on the workspace puts the moved containers back, the last move first; with nothing left
// to undo it does nothing.
TEST_F(DragPaths, CtrlZPutsTheMovedContainersBackTheLastFirst)
{
    dragTitle(a, 900, 600);
    dragTitle(b, -2100, 1800);
    ASSERT_EQ(at(a), QPointF(1500, 800));
    ASSERT_EQ(at(b), QPointF(3900, 2000));

    const struct {
        QPointF a, b;
    } afterEach[] = {
        {{1500, 800}, {6000, 200}},
        {{600, 200}, {6000, 200}},
        {{600, 200}, {6000, 200}},
    };
    for (const auto &expected : afterEach) {
        ASSERT_NO_FATAL_FAILURE(ctrlZ());
        EXPECT_EQ(at(a), expected.a);
        EXPECT_EQ(at(b), expected.b);
    }
    EXPECT_EQ(at(other), QPointF(600, 6000));
}

// A shrunk container is dragged by its face as by its title, and Ctrl+Z puts it back.
TEST_F(DragPaths, AShrunkContainerDraggedByItsFaceAndPutBack)
{
    ASSERT_NO_FATAL_FAILURE(ctrlKey(Qt::Key_F1)); // shrink all
    ASSERT_TRUE(c().shrunkFaces()[a].Visible());
    const QPointF before = at(a);
    const forms::Control &face = c().shrunkFaces()[a];
    controlinput::press(face, 90, 90);
    controlinput::move(face, 90 + 450, 90 + 300, Qt::LeftButton);
    controlinput::move(face, 90 + 450, 90 + 300, Qt::LeftButton);
    controlinput::release(face, 90 + 450, 90 + 300);
    EXPECT_EQ(at(a), before + QPointF(900, 600));
    EXPECT_TRUE(c().shrunkFaces()[a].Visible()) << "it stays shrunk";
    EXPECT_EQ(at(b), QPointF(6000, 200));

    ASSERT_NO_FATAL_FAILURE(ctrlKey(Qt::Key_Z));
    EXPECT_EQ(at(a), before);
}

// Ctrl+Z typed into a note is the note's own: the containers stay where they were moved. Once a
// click on the bare workspace has taken the keys back, Ctrl+Z undoes the move.
TEST_F(DragPaths, CtrlZInANoteLeavesTheMovesAlone)
{
    dragTitle(a, 900, 600);
    ws.options().set(workspace::Option::AddNewToolbar,
                     false); // no floating toolbar to take the keys
    main->widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main->widget()));
    main->picBack.SetFocus();
    QTest::keyClick(main->picBack.widget(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(main->NoteHasFocus);
    QWidget *typing = QApplication::focusWidget();
    ASSERT_NE(typing, nullptr);
    QTest::keyClicks(typing, "memo");
    QTest::keyClick(typing, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(at(a), QPointF(1500, 800));

    QTest::mouseClick(main->picBack.clientWidget(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(1200, 900));
    ASSERT_FALSE(main->NoteHasFocus);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(at(a), QPointF(600, 200));
}

// With Ctrl, a label dragged by the mouse carries the other selected shortcuts of its container
// by the same step; selected shortcuts of another container stay, and nothing is traded.
class ShortcutGroupPaths : public LinkDragTest {};

TEST_F(ShortcutGroupPaths, ACtrlDragOfALabelCarriesTheSelectedShortcutsOfItsContainer)
{
    const int k = container(600, 200), other = container(4000, 200);
    const int dragged = addFile("/etc/hosts", &inner(k), 1000, 300);
    const int second = addFile("/etc/passwd", &inner(k), 1400, 900);
    const int plain = addFile("/etc/group", &inner(k), 600, 1500);
    const int elsewhere = addFile("/etc/fstab", &inner(other), 1000, 300);
    for (int i : {second, elsewhere})
        s().SetSelection(link(i), true);
    main->Show();

    forms::Label &label = link(dragged);
    controlinput::press(label, 90, 60, Qt::LeftButton, Qt::ControlModifier);
    // The label follows the pointer: each move is measured from the press point again.
    controlinput::move(label, 90 + 300, 60 + 150, Qt::LeftButton, Qt::ControlModifier);
    controlinput::move(label, 90 + 300, 60 + 150, Qt::LeftButton, Qt::ControlModifier);
    controlinput::release(label, 90 + 300, 60 + 150, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(at(link(dragged)), QPointF(1600, 600));
    EXPECT_EQ(at(link(second)), QPointF(2000, 1200));
    EXPECT_EQ(icon(second).Left(), 2000 - 290) << "its icon follows";
    EXPECT_EQ(at(link(plain)), QPointF(600, 1500));
    EXPECT_EQ(at(link(elsewhere)), QPointF(1000, 300));
    EXPECT_TRUE(selected(dragged));
}

// A label dragged by the mouse within its container: its record holds the new place, and the
// save writes it from there.
TEST_F(ShortcutGroupPaths, ALabelDraggedByTheMouseLeavesItsPlaceInItsRecord)
{
    const int k = container(600, 200);
    const int dragged = addFile("/etc/hosts", &inner(k), 1000, 300);
    main->Show();

    forms::Label &label = link(dragged);
    controlinput::press(label, 90, 60);
    controlinput::move(label, 90 + 300, 60 + 150, Qt::LeftButton);
    controlinput::move(label, 90 + 300, 60 + 150, Qt::LeftButton);
    controlinput::release(label, 90 + 300, 60 + 150);
    ASSERT_EQ(at(label), QPointF(1600, 600));
    EXPECT_EQ(rec(dragged).Left, 1600);
    EXPECT_EQ(rec(dragged).Top, 600);
    EXPECT_EQ(rec(dragged).Holder, k);
    const QList<storage::LinkRecord> saved = s().collectLinks(inner(k));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].left, 1600);
    EXPECT_EQ(saved[0].top, 600);
}

// The pointer moved over shortcuts without a button: the one under it is underlined and tells
// its target's size and folder; in single-click mode the pointer says a click starts it, unless
// Shift is held.
class ShortcutHoverPaths : public LinkDragTest {};

TEST_F(ShortcutHoverPaths, ThePointerOverAShortcutUnderlinesItAndTellsItsTarget)
{
    writeProgramFile("Files/report.txt", QByteArray(1536, 'x'));
    const QString files = QDir(programPath()).filePath("Files");
    const int a = addFile(files + "/report.txt", nullptr, 1000, 500);
    const int k = container(4000, 200);
    const int b = addFile(files, &inner(k), 1000, 500);
    ws.options().set(workspace::Option::DblClick, false);
    main->Show();

    controlinput::move(link(a), 50, 50);
    EXPECT_TRUE(link(a).FontUnderline());
    EXPECT_EQ(link(a).ToolTipText(), " Size: 1.50 KB\r\n Location: " + files);
    EXPECT_EQ(link(a).MousePointer(), forms::vbCustom);

    controlinput::move(link(b), 50, 50, Qt::NoButton, Qt::ShiftModifier);
    EXPECT_FALSE(link(a).FontUnderline());
    EXPECT_TRUE(link(b).FontUnderline());
    EXPECT_EQ(link(b).ToolTipText(), " Location: " + programPath());
    EXPECT_EQ(link(b).MousePointer(), forms::vbDefault) << "Shift: a click does not start it";
}

// One drop from another program: what is dropped, with which keys, where, and what the user
// sees after.
class OtherProgramDrops : public OleDropTest {
public:
    using OleDropTest::at;
    using OleDropTest::c;
    using OleDropTest::file;
    using OleDropTest::link;
    using WorkspaceTest::records;
    using WorkspaceTest::state;

    OtherProgramDrops()
    {
        main->Move(0, 0, 20000, 15000);
        k = container(600, 600);
        main->Show();
        state.LastClickX = 9000;
        state.LastClickY = 6000;
    }
    // A picture file of the drop folder.
    QString png(const QString &name)
    {
        const QString path = file(name);
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::blue);
        EXPECT_TRUE(image.save(path, "png"));
        return path;
    }
    int k = 0;
};

TEST_F(OtherProgramDrops, TextAndFilesDroppedOnTheBackgroundOrAContainer)
{
    const struct {
        const char *what;
        std::function<std::unique_ptr<QMimeData>(OtherProgramDrops &)> mime;
        Qt::KeyboardModifiers keys;
        bool onContainer;
        std::function<void(OtherProgramDrops &, int links, int containers, int pictures)> seen;
    } drops[] = {
        {"a web address on the background", [](auto &) { return text("https://example.com/a"); },
         Qt::NoModifier, false,
         [](auto &t, int links, int, int) {
             ASSERT_EQ(t.records.LinkCount, links + 1);
             EXPECT_EQ(t.link(links).Caption(), "https://example.com/a");
             EXPECT_EQ(t.at(t.link(links)), QPointF(9000, 6000)) << "at the last press";
         }},
        {"words on the background", [](auto &) { return text("Buy bread and milk today"); },
         Qt::NoModifier, false,
         [](auto &t, int, int containers, int) {
             ASSERT_EQ(t.records.ContainerCount, containers + 1);
             EXPECT_EQ(t.c().lblName[containers].Caption(), "Buy bread and m");
             EXPECT_EQ(t.c().txtNote[containers].Text(), "Buy bread and milk today");
         }},
        {"a text file with Shift on the background",
         [](auto &t) { return files({t.file("todo.txt", "milk\r\neggs")}); }, Qt::ShiftModifier,
         false,
         [](auto &t, int, int containers, int) {
             ASSERT_EQ(t.records.ContainerCount, containers + 1);
             EXPECT_TRUE(t.c().txtNote[containers].Text().startsWith("milk"));
         }},
        {"a picture file with Shift on the background",
         [](auto &t) { return files({t.png("sea.png")}); }, Qt::ShiftModifier, false,
         [](auto &t, int links, int, int pictures) {
             EXPECT_EQ(t.records.PictureCount, pictures + 1);
             EXPECT_EQ(t.records.LinkCount, links);
         }},
        {"words on a container", [](auto &) { return text("new text"); }, Qt::NoModifier, true,
         [](auto &t, int, int containers, int) {
             EXPECT_EQ(t.records.ContainerCount, containers);
             EXPECT_EQ(t.c().txtNote[t.k].Text(), "new text");
             EXPECT_TRUE(t.c().txtNote[t.k].Visible());
         }},
    };
    for (const auto &d : drops) {
        SCOPED_TRACE(d.what);
        const int links = records.LinkCount, containers = records.ContainerCount,
                  pictures = records.PictureCount;
        const std::unique_ptr<QMimeData> mime = d.mime(*this);
        dragAndDrop(*mime,
                    d.onContainer ? windowPoint(inner(k), 900, 750)
                                  : windowPoint(main->picBack, 12000, 9000),
                    d.keys);
        d.seen(*this, links, containers, pictures);
    }
}

// Words dropped with Shift on the background open the reminder editor with them.
TEST_F(OtherProgramDrops, WordsDroppedWithShiftOpenTheReminderEditor)
{
    QString shown;
    testing_support::WhenShown<items::frmReminder> editor([&](items::frmReminder &f) {
        shown = f.txtReminder.Text();
        f.Unload();
    });
    dragAndDrop(*text("Pick up the parcel"), windowPoint(main->picBack, 12000, 9000),
                Qt::ShiftModifier);
    ASSERT_TRUE(editor.finish());
    EXPECT_EQ(shown, "Pick up the parcel");
}

} // namespace
