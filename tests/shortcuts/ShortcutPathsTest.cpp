#include "shortcuts/ShortcutTest.h"
#include "support/TestAccess.h"

#include "platform/forms/Events.h"
#include "shortcuts/frmEditLink.h"
#include "shortcuts/frmInternetShortcut.h"
#include "support/ControlInput.h"
#include "support/MenuInput.h"
#include "support/WaitFor.h"
#include "support/WhenShown.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <functional>

// The user paths of shortcuts, each driven as its user drives it: a click or a right click on
// the shortcut, the item chosen in the menu that shows, the keys typed into what asks.

namespace {

using shortcuts::frmEditLink;
using testing_support::waitFor;

// Three shortcuts in a container, top to bottom: "hosts" (b), "group" (c), "passwd" (a).
class ShortcutPaths : public ShortcutTest {
protected:
    ShortcutPaths()
    {
        k = add(2000, 1000);
        c().setBodyGeometry(k, 2000, 1000, 4000, 3000);
        TestAccess::SetObjectRelativeSize(c(), k);
        b = addFile("/etc/hosts", &c().grpBorder[k], 300, 300);
        cc = addFile("/etc/group", &c().grpBorder[k], 300, 700);
        a = addFile("/etc/passwd", &c().grpBorder[k], 300, 1100);
        main->Show();
    }
    forms::Label &link(int i) { return s().Link[i]; }
    bool selected(int i) { return s().GetSelection(link(i)); }
    // The user's clicks on a shortcut's label.
    void leftClick(int i, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        controlinput::click(link(i), 60, 60, Qt::LeftButton, keys);
    }
    void rightClick(int i) { menuinput::rightClick(link(i), 60, 60); }
    // Top to bottom, the captions of the container's shortcuts.
    QStringList columnOrder()
    {
        std::vector<int> order{a, b, cc};
        std::sort(order.begin(), order.end(),
                  [&](int x, int y) { return link(x).Top() < link(y).Top(); });
        QStringList out;
        for (int i : order)
            out << link(i).Caption();
        return out;
    }

    int k = 0, a = 0, b = 0, cc = 0;
};

void typeInto(forms::TextBox &box, const QString &text)
{
    QWidget *w = box.widget();
    w->setFocus();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w, text);
}

// One command of a shortcut's item menu: what comes before the right click on "hosts", the
// item chosen, what the boxes it opens are answered, and what the user sees afterwards.
class ItemMenu;
struct ItemMenuRow {
    const char *item;
    std::function<void(ItemMenu &)> before;
    std::function<void(ItemMenu &)> after;
};

class ItemMenu : public ShortcutPaths, public ::testing::WithParamInterface<ItemMenuRow> {
public:
    // gtest's public access to the fixture for the rows.
    using ShortcutPaths::a;
    using ShortcutPaths::b;
    using ShortcutPaths::cc;
    using ShortcutPaths::columnOrder;
    using ShortcutPaths::k;
    using ShortcutPaths::leftClick;
    using ShortcutPaths::link;
    using ShortcutPaths::selected;
    using ShortcutTest::programFile;
    using ShortcutTest::rec;
    using testing_support::WorkspaceFixture::fakes;
    using WorkspaceTest::records;
    using WorkspaceTest::state;
    using WorkspaceTest::ws;
    double size() const { return state.LinkFontSize; }
};

constexpr int Yes = 6;

const ItemMenuRow itemMenuRows[] = {
    {"Start selected...", nullptr,
     [](auto &t) { EXPECT_EQ(t.fakes.launcher.opened, QStringList{"/etc/hosts"}); }},
    {"Start all with the same tag...",
     [](auto &t) {
         t.ws.records().links.edit(t.a)->Tags = "work";
         t.ws.records().links.edit(t.b)->Tags = "work,home";
     },
     [](auto &t) {
         EXPECT_EQ(t.fakes.launcher.opened, QStringList({"/etc/passwd", "/etc/hosts"}));
     }},
    {"Invert selection",
     [](auto &t) {
         t.leftClick(t.a, Qt::ControlModifier);
         t.leftClick(t.b, Qt::ControlModifier);
     },
     [](auto &t) {
         EXPECT_FALSE(t.selected(t.a));
         EXPECT_FALSE(t.selected(t.b));
         EXPECT_TRUE(t.selected(t.cc));
     }},
    {"Copy", nullptr,
     [](auto &t) { EXPECT_EQ(t.fakes.clipboard.files(), QStringList{"/etc/hosts"}); }},
    {"Delete", [](auto &t) { t.fakes.msgBox.answer(Yes); },
     [](auto &t) {
         EXPECT_EQ(t.fakes.msgBox.lastText(), "Delete Selected Shortcuts?");
         EXPECT_FALSE(t.link(t.b).Visible());
         EXPECT_TRUE(t.link(t.a).Visible());
     }},
    {"Sort A to Z...",
     [](auto &t) {
         t.leftClick(t.a, Qt::ControlModifier);
         t.leftClick(t.cc, Qt::ControlModifier);
         t.leftClick(t.b, Qt::ControlModifier);
     },
     [](auto &t) {
         EXPECT_EQ(t.columnOrder(), QStringList({"group", "hosts", "passwd"}));
     }},
    {"Sort Z to A...",
     [](auto &t) {
         t.leftClick(t.a, Qt::ControlModifier);
         t.leftClick(t.cc, Qt::ControlModifier);
         t.leftClick(t.b, Qt::ControlModifier);
     },
     [](auto &t) {
         EXPECT_EQ(t.columnOrder(), QStringList({"passwd", "hosts", "group"}));
     }},
    {"Zoom in", [](auto &t) { t.leftClick(t.b); },
     [](auto &t) {
         EXPECT_EQ(t.link(t.b).FontSize(), t.size() + 2);
         EXPECT_EQ(t.link(t.a).FontSize(), t.size());
     }},
    {"Zoom out", [](auto &t) { t.leftClick(t.b); },
     [](auto &t) { EXPECT_EQ(t.link(t.b).FontSize(), t.size() - 2); }},
    {"Set size",
     [](auto &t) {
         t.leftClick(t.b);
         t.fakes.inputBox.answer("14");
     },
     [](auto &t) {
         EXPECT_EQ(t.fakes.inputBox.prompts, QStringList{"New Size:"});
         EXPECT_EQ(t.link(t.b).FontSize(), 14);
     }},
    {"Reset",
     [](auto &t) {
         t.ws.records().links.edit(t.b)->Size = 14;
         t.link(t.b).setFontBold(true);
         t.fakes.msgBox.answer(Yes);
     },
     [](auto &t) {
         EXPECT_EQ(t.link(t.b).FontSize(), t.size());
         EXPECT_FALSE(t.link(t.b).FontBold());
     }},
    {"Open file location...", nullptr,
     [](auto &t) { EXPECT_EQ(t.fakes.launcher.shown, QStringList{"/etc/hosts"}); }},
    {"Change to relative path",
     [](auto &t) {
         t.ws.records().links.edit(t.b)->LinkPath = t.programFile("Tools/run.sh");
         t.fakes.msgBox.answer(Yes);
     },
     [](auto &t) {
         EXPECT_TRUE(t.rec(t.b).LinkPath.startsWith("@")) << t.rec(t.b).LinkPath.toStdString();
     }},
    {"Mark on Launch...", [](auto &t) { t.fakes.inputBox.answer("desk"); },
     [](auto &t) {
         EXPECT_EQ(t.fakes.inputBox.prompts,
                   QStringList{"Enter Tag for Mark on Launch (see Help):"});
         EXPECT_EQ(t.rec(t.b).Exclusive, "desk");
     }},
    {"Remove Mark on Launch...",
     [](auto &t) {
         t.ws.records().links.edit(t.b)->Exclusive = "desk";
         t.fakes.msgBox.answer(Yes);
     },
     [](auto &t) { EXPECT_EQ(t.rec(t.b).Exclusive, ""); }},
};

std::string rowName(const ::testing::TestParamInfo<ItemMenuRow> &info)
{
    std::string name;
    for (char ch : std::string(info.param.item))
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
    return name;
}

} // namespace

// A right click on a shortcut opens its item menu; a click on an item runs its command on
// that shortcut (and the selection).
TEST_P(ItemMenu, ARightClickAndAClickOnTheItem)
{
    const ItemMenuRow &row = GetParam();
    if (row.before) row.before(*this);
    menuinput::Chooser menus({row.item});
    rightClick(b);
    ASSERT_EQ(menus.shown.size(), 1);
    EXPECT_TRUE(menus.missed.isEmpty()) << menus.shown[0].toStdString();
    row.after(*this);
}

INSTANTIATE_TEST_SUITE_P(Shortcut, ItemMenu, ::testing::ValuesIn(itemMenuRows), rowName);

// The item menu of a shortcut offers its commands, and none of a container.
TEST_F(ShortcutPaths, TheItemMenuOffersTheShortcutsCommands)
{
    menuinput::Chooser menus;
    rightClick(b);
    ASSERT_EQ(menus.shown.size(), 1);
    EXPECT_EQ(menus.shown[0], "Start selected...|Start all with the same tag...|Invert "
                              "selection|Copy|Delete|Sort A to Z...|Sort Z to A...|Zoom in|Zoom "
                              "out|Set size|Reset|Edit tags...|Open file location...|Change to "
                              "relative path|Mark on Launch...|Properties");
}

// The dialogs the item menu opens, filled in by typing and closed by a click on OK.
TEST_F(ShortcutPaths, PropertiesAndEditTagsAreFilledInByTypingAndOk)
{
    const struct {
        const char *item;
        const char *boxName; // the box typed into
        const char *typed;
        std::function<QString()> seen;
    } table[] = {
        {"Properties", "txtLabel", "Host table", [&] { return link(b).Caption(); }},
        {"Edit tags...", "txtTags", "net,etc", [&] { return rec(b).Tags; }},
    };
    for (const auto &t : table) {
        const testing_support::WhenShown<frmEditLink> shown([&](frmEditLink &dialog) {
            forms::TextBox &box =
                QString(t.boxName) == "txtLabel" ? dialog.txtLabel : dialog.txtTags;
            typeInto(box, t.typed);
            controlinput::click(dialog.cmdEditOK, 100, 100);
        });
        menuinput::Chooser menus({t.item});
        rightClick(b);
        EXPECT_TRUE(shown.ran()) << t.item;
        EXPECT_TRUE(menus.missed.isEmpty()) << t.item;
        EXPECT_EQ(t.seen(), t.typed) << t.item;
    }
}

// Tags typed into the item menu's dialog reach the model, whose listeners hear of the one
// shortcut changed.
TEST_F(ShortcutPaths, TagsEditedInTheDialogTellTheModelOfTheShortcut)
{
    QSignalSpy changed(&ws.records().links, &workspace::RecordListSignals::changed);
    const testing_support::WhenShown<frmEditLink> shown([&](frmEditLink &dialog) {
        typeInto(dialog.txtTags, "net");
        controlinput::click(dialog.cmdEditOK, 100, 100);
    });
    menuinput::Chooser menus({"Edit tags..."});
    rightClick(b);
    ASSERT_TRUE(shown.ran());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toInt(), b);
    EXPECT_EQ(ws.records().links[b].Tags, "net");
}

// A caption typed into the properties dialog is the shortcut's from then on: the save writes it.
TEST_F(ShortcutPaths, ACaptionTypedIntoThePropertiesIsSaved)
{
    const testing_support::WhenShown<frmEditLink> shown([&](frmEditLink &dialog) {
        typeInto(dialog.txtLabel, "Host table");
        controlinput::click(dialog.cmdEditOK, 100, 100);
    });
    menuinput::Chooser menus({"Properties"});
    rightClick(b);
    ASSERT_TRUE(shown.ran());
    EXPECT_EQ(rec(b).Caption, "Host table");
    EXPECT_EQ(link(b).Caption(), "Host table");

    ws.setStore(store); // written to the data folder
    ASSERT_TRUE(main->SaveDesktop(false, false));
    const QByteArray saved = readDataFile("Containers/0.con");
    EXPECT_TRUE(saved.contains("Host table")) << saved.toStdString();
    EXPECT_FALSE(saved.contains("[LinkLabel]\r\nhosts")) << saved.toStdString();
}

namespace {

// A command for shortcuts reached from the workspace: the steps through the background's menu
// (empty when a key does it), or the key pressed on the workspace; and what the user sees.
class WorkspaceCommand;
struct WorkspaceRow {
    const char *what;
    const char *menuPath; // through the background's menu, or nullptr
    QKeyCombination key;  // pressed on the workspace when there is no menu path
    std::function<void(WorkspaceCommand &)> before;
    std::function<void(WorkspaceCommand &)> after;
};

class WorkspaceCommand : public ShortcutPaths, public ::testing::WithParamInterface<WorkspaceRow> {
public:
    using ShortcutPaths::a;
    using ShortcutPaths::b;
    using ShortcutPaths::cc;
    using ShortcutPaths::leftClick;
    using ShortcutPaths::link;
    using ShortcutPaths::selected;
    using ShortcutTest::addFile;
    using ShortcutTest::rec;
    using ShortcutTest::s;
    using testing_support::WorkspaceFixture::fakes;
    using WorkspaceTest::main;
    using WorkspaceTest::records;
    using WorkspaceTest::state;
    using WorkspaceTest::ws;
    // The caption of the newest shortcut, where it lies, and what it names.
    QString newest() { return link(records.LinkCount - 1).Caption(); }
    QString newestTarget() { return rec(records.LinkCount - 1).LinkPath; }
    bool newestOnTheBackground()
    {
        return link(records.LinkCount - 1).Container() == &main->picBack &&
               link(records.LinkCount - 1).Visible();
    }
};

const WorkspaceRow workspaceRows[] = {
    {"NewFileShortcut",
     "New > File Shortcut...",
     {},
     [](auto &t) { t.fakes.dialogs.file = "/etc/hostname"; },
     [](auto &t) {
         EXPECT_EQ(t.newestTarget(), "/etc/hostname");
         EXPECT_TRUE(t.newestOnTheBackground());
     }},
    {"NewDirectoryShortcut",
     "New > Directory Shortcut...",
     {},
     [](auto &t) { t.fakes.dialogs.folder = "/usr/share"; },
     [](auto &t) {
         EXPECT_EQ(t.newestTarget(), "/usr/share");
         EXPECT_TRUE(t.newestOnTheBackground());
     }},
    // After a press on the background it selects the background's shortcuts only.
    {"SelectAll",
     "Arrange > Select all shortcuts",
     {},
     [](auto &t) { t.addFile("/etc/fstab", nullptr, 9000, 4000); },
     [](auto &t) {
         EXPECT_TRUE(t.selected(t.records.LinkCount - 1));
         EXPECT_FALSE(t.selected(t.a) || t.selected(t.b) || t.selected(t.cc));
     }},
    {"UnselectAll",
     "Arrange > Unselect All",
     {},
     [](auto &t) { t.leftClick(t.b); },
     [](auto &t) { EXPECT_FALSE(t.selected(t.b)); }},
    {"DeleteSelected",
     "Arrange > Delete selected shortcuts",
     {},
     [](auto &t) {
         t.leftClick(t.b);
         t.fakes.msgBox.answer(Yes);
     },
     [](auto &t) {
         EXPECT_EQ(t.fakes.msgBox.lastText(), "Delete Selected Shortcuts?");
         EXPECT_FALSE(t.link(t.b).Visible());
         EXPECT_TRUE(t.link(t.a).Visible());
     }},
    {"Verify",
     "Settings > Shortcuts > Verify",
     {},
     nullptr,
     [](auto &t) { EXPECT_EQ(t.fakes.msgBox.lastText(), "All shortcuts are valid"); }},
    {"VerifyMissing",
     "Settings > Shortcuts > Verify",
     {},
     [](auto &t) {
         t.ws.records().links.edit(t.b)->LinkPath = "/nowhere/gone.txt";
         t.fakes.msgBox.answer(Yes);
     },
     [](auto &t) {
         EXPECT_EQ(t.fakes.msgBox.lastText(), "Remove Shortcut: hosts");
         EXPECT_FALSE(t.link(t.b).Visible());
     }},
    {"DoubleClickToStart",
     "Settings > Shortcuts > Dbl-Click to start",
     {},
     nullptr,
     [](auto &t) {
         EXPECT_FALSE(t.main->mnuDblClick.Checked);
         // One click now starts a shortcut.
         t.leftClick(t.b);
         EXPECT_EQ(t.fakes.launcher.opened, QStringList{"/etc/hosts"});
     }},
    {"ShowTagMarkers",
     "Settings > Shortcuts > Show asterisk icon (Tags)",
     {},
     nullptr,
     [](auto &t) { EXPECT_FALSE(t.main->mnuShowShortcutTags.Checked); }},
    {"ResolveShortcuts",
     "Settings > Global Settings > Resolve shortcuts",
     {},
     nullptr,
     [](auto &t) { EXPECT_FALSE(t.main->mnuExtractURL.Checked); }},
    {"TagFilter",
     "Tags > work",
     {},
     [](auto &t) {
         t.ws.records().links.edit(t.a)->Tags = "work";
         t.ws.records().links.edit(t.cc)->Tags = "home";
     },
     [](auto &t) {
         EXPECT_TRUE(t.link(t.a).Visible());
         EXPECT_FALSE(t.link(t.b).Visible());
         EXPECT_FALSE(t.link(t.cc).Visible());
     }},
    {"TagsShowAll",
     "Tags > Show all",
     {},
     [](auto &t) {
         t.ws.records().links.edit(t.a)->Tags = "work";
         TestAccess::FilterByTag(t.s(), "work");
         ASSERT_FALSE(t.link(t.b).Visible());
     },
     [](auto &t) {
         EXPECT_TRUE(t.link(t.a).Visible() && t.link(t.b).Visible() && t.link(t.cc).Visible());
         EXPECT_FALSE(TestAccess::tagFilterFrame(t.s()).Visible());
     }},
    {"KeyCtrlA", nullptr, Qt::ControlModifier | Qt::Key_A, nullptr,
     [](auto &t) { EXPECT_TRUE(t.selected(t.a) && t.selected(t.b) && t.selected(t.cc)); }},
    {"KeyCtrlU", nullptr, Qt::ControlModifier | Qt::Key_U, [](auto &t) { t.leftClick(t.b); },
     [](auto &t) { EXPECT_FALSE(t.selected(t.b)); }},
    {"KeyShiftDel", nullptr, Qt::ShiftModifier | Qt::Key_Delete,
     [](auto &t) {
         t.leftClick(t.b);
         t.fakes.msgBox.answer(Yes);
     },
     [](auto &t) { EXPECT_FALSE(t.link(t.b).Visible()); }},
    {"KeyCtrlF", nullptr, Qt::ControlModifier | Qt::Key_F,
     [](auto &t) { t.fakes.dialogs.file = "/etc/hostname"; },
     [](auto &t) { EXPECT_EQ(t.newestTarget(), "/etc/hostname"); }},
    {"KeyCtrlD", nullptr, Qt::ControlModifier | Qt::Key_D,
     [](auto &t) { t.fakes.dialogs.folder = "/usr/share"; },
     [](auto &t) { EXPECT_EQ(t.newestTarget(), "/usr/share"); }},
};

std::string workspaceRowName(const ::testing::TestParamInfo<WorkspaceRow> &info)
{
    return info.param.what;
}

} // namespace

// The workspace's commands for shortcuts: a right click on the background, the submenus
// clicked open and the item clicked; or the key pressed on the workspace.
TEST_P(WorkspaceCommand, ChosenFromTheBackgroundMenuOrByKey)
{
    const WorkspaceRow &row = GetParam();
    if (row.before) row.before(*this);
    ASSERT_NO_FATAL_FAILURE(menuinput::workspaceCommand(*main, row.menuPath, row.key, 9000, 6000));
    row.after(*this);
}

INSTANTIATE_TEST_SUITE_P(Shortcuts, WorkspaceCommand, ::testing::ValuesIn(workspaceRows),
                         workspaceRowName);

// The mini toolbar over the selection: a click on a button runs its command; a click on the
// swatch opens the colour menu, whose items colour the selection.
TEST_F(ShortcutPaths, TheMiniToolbarsButtonsAndSwatch)
{
    const struct {
        const char *what;
        int button;         // -1: the swatch
        const char *choice; // in the colour menu
        std::function<bool()> seen;
    } table[] = {
        {"zoom in", 0, nullptr, [&] { return link(b).FontSize() == state.LinkFontSize + 2; }},
        {"zoom out", 1, nullptr, [&] { return link(b).FontSize() == state.LinkFontSize - 2; }},
        {"set size", 2, nullptr, [&] { return link(b).FontSize() == 12; }},
        {"bold", 3, nullptr, [&] { return link(b).FontBold(); }},
        {"sort ascending", 4, nullptr,
         [&] {
             return columnOrder() == QStringList({"group", "hosts", "passwd"});
         }},
        {"sort descending", 5, nullptr,
         [&] {
             return columnOrder() == QStringList({"passwd", "hosts", "group"});
         }},
        {"choose colour", -1, "Choose color", [&] { return rec(b).Color == 0x0000FF; }},
    };
    for (const auto &t : table) {
        // A fresh selection of all three in their plain style, the strip above the topmost.
        s().UnselectAllLinks(true);
        for (int i : {a, cc, b})
            leftClick(i, Qt::ControlModifier);
        s().ResetSelectedShortcutStyles();
        ASSERT_TRUE(TestAccess::toolbarStrip(s()).Visible()) << t.what;
        fakes.inputBox.answer("12");
        fakes.dialogs.color = 0x0000FF;
        menuinput::Chooser menus(t.choice ? QStringList{t.choice} : QStringList{});
        const forms::Control &target =
            t.button < 0 ? static_cast<const forms::Control &>(TestAccess::colorSwatch(s()))
                         : TestAccess::toolbarButtons(s())[t.button];
        controlinput::click(target, 60, 60);
        EXPECT_TRUE(t.seen()) << t.what;
        EXPECT_TRUE(menus.missed.isEmpty()) << t.what;
    }
}

// A double click starts a shortcut; so does the item of the container's "Container Shortcuts"
// submenu named for it.
TEST_F(ShortcutPaths, ADoubleClickAndTheContainersSubmenuStartAShortcut)
{
    controlinput::doubleClick(link(b), 60, 60);
    EXPECT_EQ(fakes.launcher.opened, QStringList{"/etc/hosts"});

    menuinput::Chooser menus({"Container Shortcuts > passwd"});
    menuinput::rightClick(c().grpBorder[k], 3000, 2000);
    EXPECT_TRUE(menus.missed.isEmpty()) << menus.shown.join(" / ").toStdString();
    EXPECT_EQ(fakes.launcher.opened, QStringList({"/etc/hosts", "/etc/passwd"}));
}

// A drag by a button of the mini toolbar carries the strip along; its release still runs the
// button's command.
TEST_F(ShortcutPaths, TheMiniToolbarIsDraggedByAButton)
{
    leftClick(b, Qt::ControlModifier);
    ASSERT_TRUE(TestAccess::toolbarStrip(s()).Visible());
    const double left = TestAccess::toolbarStrip(s()).Left(),
                 top = TestAccess::toolbarStrip(s()).Top();
    const forms::PictureBox &zoomIn = TestAccess::toolbarButtons(s())[0];
    controlinput::press(zoomIn, 100, 100);
    controlinput::move(zoomIn, 400, 250, Qt::LeftButton);
    EXPECT_EQ(TestAccess::toolbarStrip(s()).Left(), left + 300);
    EXPECT_EQ(TestAccess::toolbarStrip(s()).Top(), top + 150);
    controlinput::release(zoomIn, 100, 100);
    EXPECT_EQ(link(b).FontSize(), state.LinkFontSize + 2);
    EXPECT_EQ(TestAccess::toolbarStrip(s()).Left(), left + 300)
        << "the strip stays where it was dropped";
}

// "Color from icon" in the swatch's menu gives the selected shortcut its icon's colour.
TEST_F(ShortcutPaths, ColorFromIconChosenFromTheSwatchMenu)
{
    leftClick(b, Qt::ControlModifier);
    ASSERT_TRUE(TestAccess::toolbarStrip(s()).Visible());
    forms::PictureBox &icon = s().PicIcon[rec(b).IconIndex];
    icon.setPicture(QPixmap());
    icon.setBackColor(0x204080);
    menuinput::Chooser menus({"Color from icon"});
    controlinput::click(TestAccess::colorSwatch(s()), 60, 60);
    EXPECT_TRUE(menus.missed.isEmpty()) << menus.shown.join(" / ").toStdString();
    EXPECT_EQ(rec(b).Color, 0x204080);
    EXPECT_EQ(rec(a).Color, -1) << "only the selection";
}

// After a press inside a container, a shortcut made by its key lies in that container at the
// press point: the press's coordinates are the container's.
TEST_F(ShortcutPaths, ShortcutsMadeByKeyAfterAPressInAContainerLieAtThePress)
{
    const struct {
        const char *what;
        Qt::Key key;
        QString target;
        double x, y;
    } rows[] = {{"Ctrl+W", Qt::Key_W, "https://example.org/", 750, 1800},
                {"Ctrl+F", Qt::Key_F, "/etc/hostname", 900, 2250}};
    fakes.dialogs.file = "/etc/hostname";
    const testing_support::WhenShown<shortcuts::frmInternetShortcut> shown(
        [&](shortcuts::frmInternetShortcut &dialog) {
            typeInto(dialog.txtAddress, "https://example.org/");
            controlinput::click(dialog.OKButton, 100, 100);
        });
    for (const auto &row : rows) {
        const int links = records.LinkCount;
        controlinput::click(c().grpBorder[k], row.x, row.y);
        QTest::keyClick(main->picBack.widget(), row.key, Qt::ControlModifier);
        ASSERT_EQ(records.LinkCount, links + 1) << row.what;
        EXPECT_EQ(rec(links).LinkPath, row.target) << row.what;
        EXPECT_EQ(link(links).Container(), &c().grpBorder[k]) << row.what;
        EXPECT_EQ(link(links).Left(), row.x) << row.what;
        EXPECT_EQ(link(links).Top(), row.y) << row.what;
    }
    EXPECT_TRUE(shown.ran());
}

// New > Web URL... opens "Add URL"; the address typed and a click on Add make a web shortcut
// where the pointer was on the background.
TEST_F(ShortcutPaths, WebUrlFromTheBackgroundMenuTakesTheTypedAddress)
{
    const int links = records.LinkCount;
    QSignalSpy slotsInUse(&ws.records().LinkCount, &workspace::SlotCount::changed);
    const testing_support::WhenShown<shortcuts::frmInternetShortcut> shown(
        [&](shortcuts::frmInternetShortcut &dialog) {
            typeInto(dialog.txtAddress, "https://example.org/news");
            controlinput::click(dialog.OKButton, 100, 100);
        });
    controlinput::move(main->picBack, 9000, 6000);
    ASSERT_NO_FATAL_FAILURE(menuinput::workspaceCommand(*main, "New > Web URL...", {}, 9000, 6000));
    EXPECT_TRUE(shown.ran());
    ASSERT_EQ(records.LinkCount, links + 1);
    ASSERT_EQ(slotsInUse.count(), 1);
    EXPECT_EQ(slotsInUse[0][0].toInt(), links + 1);
    EXPECT_EQ(rec(links).LinkPath, "https://example.org/news");
    EXPECT_EQ(link(links).Container(), &main->picBack);
    EXPECT_EQ(link(links).Left(), 9000);
    EXPECT_EQ(forms::findLoadedForm("frmInternetShortcut"), nullptr);
}
