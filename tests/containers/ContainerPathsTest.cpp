#include "support/TestAccess.h"
#include "support/WorkspaceTest.h"

#include "containers/Containers.h"
#include "containers/frmConColors.h"
#include "shortcuts/Shortcuts.h"
#include "support/ControlInput.h"
#include "support/InputTarget.h"
#include "support/MenuInput.h"
#include "support/WhenShown.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

// The user paths of containers, each driven as its user drives it: a right click on a title or
// the background, the item clicked in the menu that shows, the keys pressed on the workspace.

namespace {

constexpr int Yes = 6;

// The chosen container n (4000 x 2500 at 1000, 1000) with one shortcut, and another container
// m, selected, elsewhere.
class ContainerPaths : public ContainerTest {
public:
    ContainerPaths()
    {
        main->Move(0, 0, 20000, 15000);
        main->picBack.Move(0, 0, 20000, 15000);
        n = add(1000, 1000);
        c().setBodyGeometry(n, 1000, 1000, 4000, 2500);
        TestAccess::SetObjectRelativeSize(c(), n);
        TestAccess::StoreGroupGeometry(c(), n);
        QString target = "/etc/hosts";
        ws.shortcuts().AddLink(target, c().grpBorder[n]);
        link = records.LinkCount - 1;
        ws.shortcuts().placeLink(link, 300, 300);
        ws.shortcuts().MoveLinkIcon(c().grpBorder[n], link);
        m = add(8000, 5000);
        c().SelectGroup(m);
        main->Show();
    }
    using ContainerTest::c;
    using testing_support::WorkspaceFixture::fakes;
    using WorkspaceTest::main;
    using WorkspaceTest::records;
    using WorkspaceTest::state;
    using WorkspaceTest::ws;

    bool shown(int i) { return c().Group[i].Visible(); }
    bool selected(int i) { return c().lblName[i].FontBold(); }
    bool folded(int i) { return c().unfoldButtons()[i].Visible(); }
    bool shrunk(int i) { return c().shrunkFaces()[i].Visible(); }
    forms::PictureBox &frame(int i) { return c().Group[i]; }
    forms::Label &shortcut() { return ws.shortcuts().Link[link]; }

    int n = 0, m = 0, link = 0;
};

// One command of a container's menu: what comes before, the item clicked after a right click
// on the title of n, and what the user sees.
class ContainerMenu;
struct ContainerMenuRow {
    const char *what;
    const char *item;
    std::function<void(ContainerMenu &)> before;
    std::function<void(ContainerMenu &)> after;
};

class ContainerMenu : public ContainerPaths,
                      public ::testing::WithParamInterface<ContainerMenuRow> {
public:
    // A dialog a row expects to show while its item runs.
    std::unique_ptr<testing_support::DialogWatch> colorsDialog;
};

const ContainerMenuRow containerMenuRows[] = {
    {"Delete", "Delete", [](auto &t) { t.fakes.msgBox.answer(Yes); },
     [](auto &t) {
         EXPECT_EQ(t.fakes.msgBox.lastText(), "Delete Selected Containers?");
         EXPECT_FALSE(t.shown(t.n));
         EXPECT_FALSE(t.shown(t.m));
     }},
    {"MatchSize", "Match size", [](auto &t) { t.fakes.msgBox.answer(Yes); },
     [](auto &t) {
         EXPECT_EQ(t.frame(t.m).Width(), 4000);
         EXPECT_EQ(t.frame(t.m).Height(), 2500);
     }},
    {"AlignLeft", "Align left", [](auto &t) { t.fakes.msgBox.answer(Yes); },
     [](auto &t) { EXPECT_EQ(t.frame(t.m).Left(), 1000); }},
    {"AlignTop", "Align top", [](auto &t) { t.fakes.msgBox.answer(Yes); },
     [](auto &t) { EXPECT_EQ(t.frame(t.m).Top(), 1000); }},
    {"InvertSelection", "Invert selection", nullptr,
     [](auto &t) {
         EXPECT_TRUE(t.selected(t.n));
         EXPECT_FALSE(t.selected(t.m));
     }},
    {"StartAll", "Container Shortcuts > Start all shortcuts [1]",
     [](auto &t) { t.fakes.msgBox.answer(Yes); },
     [](auto &t) {
         EXPECT_EQ(t.fakes.msgBox.lastText(), "Start all shortcuts in the current container?");
         EXPECT_EQ(t.fakes.launcher.opened, QStringList{"/etc/hosts"});
     }},
    {"SelectAllShortcuts", "Container Shortcuts > Select all", nullptr,
     [](auto &t) { EXPECT_TRUE(t.ws.shortcuts().GetSelection(t.shortcut())); }},
    {"LaunchByName", "Container Shortcuts > hosts", nullptr,
     [](auto &t) { EXPECT_EQ(t.fakes.launcher.opened, QStringList{"/etc/hosts"}); }},
    // The dialog's back swatch clicked, a colour chosen, OK clicked: with only one other
    // container selected, the container of the menu alone takes it.
    {"ChooseColors", "Choose colors",
     [](auto &t) {
         t.fakes.dialogs.color = 0x00FFFF;
         t.colorsDialog = std::make_unique<testing_support::WhenShown<containers::frmConColors>>(
             [](containers::frmConColors &f) {
                 controlinput::click(f.picBack, 100, 100);
                 controlinput::click(f.OKButton, 100, 100);
             });
     },
     [](auto &t) {
         EXPECT_TRUE(t.colorsDialog->finish());
         EXPECT_TRUE(t.fakes.msgBox.calls().empty());
         EXPECT_EQ(t.c().grpBorder[t.n].BackColor(), 0x00FFFF);
         EXPECT_NE(t.c().grpBorder[t.m].BackColor(), 0x00FFFF);
     }},
    {"DeleteSelectedShortcuts", "Container Shortcuts > Delete selected",
     [](auto &t) {
         controlinput::click(t.shortcut(), 60, 60);
         t.fakes.msgBox.answer(Yes);
     },
     [](auto &t) {
         EXPECT_EQ(t.fakes.msgBox.lastText(), "Delete Selected Shortcuts?");
         EXPECT_FALSE(t.shortcut().Visible());
     }},
    {"Detach", "Detach...", nullptr,
     [](auto &t) {
         EXPECT_TRUE(t.c().records()[t.n].Detached);
         EXPECT_FALSE(t.shown(t.n));
     }},
};

std::string rowName(const ::testing::TestParamInfo<ContainerMenuRow> &info)
{
    return info.param.what;
}

} // namespace

// A right click on a container's title opens its menu; a click on an item runs the command on
// that container (and the selected ones).
TEST_P(ContainerMenu, ARightClickOnTheTitleAndAClickOnTheItem)
{
    const ContainerMenuRow &row = GetParam();
    if (row.before) row.before(*this);
    menuinput::Chooser menus({row.item});
    menuinput::rightClick(c().lblName[n], 300, 100);
    ASSERT_EQ(menus.shown.size(), 1);
    EXPECT_TRUE(menus.missed.isEmpty()) << menus.shown[0].toStdString();
    row.after(*this);
}

INSTANTIATE_TEST_SUITE_P(Container, ContainerMenu, ::testing::ValuesIn(containerMenuRows), rowName);

// "Rename" opens the box over the title; the name typed and Enter name the container.
TEST_F(ContainerPaths, RenameFromTheMenuTakesTheTypedName)
{
    main->widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main->widget()));
    menuinput::Chooser menus({"Rename"});
    menuinput::rightClick(c().lblName[n], 300, 100);
    EXPECT_TRUE(menus.missed.isEmpty()) << menus.shown.join(" / ").toStdString();
    ASSERT_TRUE(c().renameBoxes()[n].Visible());
    QWidget *box = inputTarget(c().renameBoxes()[n]);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, "Mail");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(c().lblName[n].Caption(), "Mail");
    EXPECT_FALSE(c().renameBoxes()[n].Visible());
}

// The workspace's commands for containers: from the background's menu, or by key.
TEST_F(ContainerPaths, WorkspaceCommandsByMenuAndKey)
{
    const struct {
        const char *what;
        const char *menuPath; // nullptr: the key
        QKeyCombination key;
        std::function<bool()> seen;
    } table[] = {
        {"fold all", "Arrange > Fold/Unfold All", {}, [&] { return folded(n) && folded(m); }},
        {"unfold all by Ctrl+F2", nullptr, Qt::ControlModifier | Qt::Key_F2,
         [&] { return !folded(n) && !folded(m); }},
        {"shrink all", "Arrange > Shrink/Expand All", {}, [&] { return shrunk(n) && shrunk(m); }},
        {"expand all by Ctrl+F1", nullptr, Qt::ControlModifier | Qt::Key_F1,
         [&] { return !shrunk(n) && !shrunk(m); }},
        {"align off", "Arrange > Align", {}, [&] { return !main->mnuAlign.Checked; }},
        {"new container",
         "New > Container",
         {},
         [&] { return records.ContainerCount == 3 && shown(2); }},
        {"new container by Ctrl+C", nullptr, Qt::ControlModifier | Qt::Key_C,
         [&] { return records.ContainerCount == 4 && shown(3); }},
    };
    for (const auto &t : table) {
        if (t.menuPath) {
            menuinput::Chooser menus({t.menuPath});
            menuinput::rightClick(main->picBack, 15000, 12000);
            EXPECT_TRUE(menus.missed.isEmpty())
                << t.what << ": " << menus.shown.join(" / ").toStdString();
        } else {
            main->widget()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(main->widget()));
            main->picBack.SetFocus();
            ASSERT_TRUE(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), t.key.key(), t.key.keyboardModifiers());
        }
        EXPECT_TRUE(t.seen()) << t.what;
        // A new container opens its rename box; the name stays as given.
        if (QWidget *focus = QApplication::focusWidget())
            if (focus != main->picBack.widget()) QTest::keyClick(focus, Qt::Key_Return);
    }
}

// Settings > Containers: each option chosen from the background's menu, and what it changes.
TEST_F(ContainerPaths, TheContainerOptionsChosenFromTheSettingsMenu)
{
    const struct {
        const char *item;
        std::function<bool()> seen;
    } table[] = {
        {"Drag to detach", [&] { return main->mnuDragToDetach.Checked; }},
        {"Auto expand on mouse-over", [&] { return !main->mnuAutoExpand.Checked; }},
        {"Click to expand but auto shrink",
         [&] { return main->mnuAutoShrink.Checked && !main->mnuAutoExpand.Checked; }},
        {"Fold on click", [&] { return !main->mnuAutoFold.Checked; }},
        {"Capture/Nested containers", [&] { return main->mnuCaptureContainers.Checked; }},
        // Start all then asks nothing.
        {"Require confirmation for start all shortcuts",
         [&] {
             menuinput::Chooser menus({"Container Shortcuts > Start all shortcuts [1]"});
             menuinput::rightClick(c().lblName[n], 300, 100);
             return !main->mnuConfirmStartAllShortcuts.Checked && fakes.msgBox.calls().empty() &&
                    fakes.launcher.opened == QStringList{"/etc/hosts"};
         }},
        {"Hide note buttons",
         [&] { return main->mnuHideNote.Checked && !c().notePinButtons()[n].Visible(); }},
    };
    ASSERT_TRUE(c().notePinButtons()[n].Visible());
    for (const auto &t : table) {
        const QString path = QStringLiteral("Settings > Containers > ") + t.item;
        ASSERT_NO_FATAL_FAILURE(
            menuinput::workspaceCommand(*main, path.toUtf8().constData(), {}, 15000, 12000));
        EXPECT_TRUE(t.seen()) << t.item;
    }
}

// The workspace's container records tell their listeners what the user does: a click on the
// fold button of a container dragged elsewhere stores its new rest place in its record, and a
// new container from the background's menu adds a record.
TEST_F(ContainerPaths, TheRecordsTellListenersOfAFoldAndOfANewContainer)
{
    c().placeContainer(n, 2000, 1500); // where a drag by the title leaves it
    QSignalSpy changed(&ws.records().containers, &workspace::RecordListSignals::changed);
    QSignalSpy resized(&ws.records().containers, &workspace::RecordListSignals::resized);
    QSignalSpy slotsInUse(&ws.records().ContainerCount, &workspace::SlotCount::changed);

    controlinput::click(c().foldButtons()[n], 50, 50);
    ASSERT_TRUE(folded(n));
    ASSERT_FALSE(changed.isEmpty());
    for (const QList<QVariant> &told : changed)
        EXPECT_EQ(told.at(0).toInt(), n);
    EXPECT_EQ(ws.records().containers[n].OldLeft, 2000);
    EXPECT_EQ(ws.records().containers[n].OldTop, 1500);
    EXPECT_TRUE(resized.isEmpty());
    EXPECT_TRUE(slotsInUse.isEmpty());

    changed.clear();
    menuinput::Chooser menus({"New > Container"});
    menuinput::rightClick(main->picBack, 15000, 12000);
    ASSERT_TRUE(menus.missed.isEmpty()) << menus.shown.join(" / ").toStdString();
    ASSERT_EQ(records.ContainerCount, 3);
    ASSERT_EQ(resized.size(), 1);
    EXPECT_EQ(resized.at(0).at(0).toInt(), 3);
    EXPECT_EQ(ws.records().containers.count(), 3);
    ASSERT_EQ(slotsInUse.size(), 1);
    EXPECT_EQ(slotsInUse.at(0).at(0).toInt(), 3);
    for (const QList<QVariant> &told : changed)
        EXPECT_EQ(told.at(0).toInt(), 2) << "only the new container's record is filled in";
}
