#include "appearance/Appearance.h"
#include "appearance/frmProperties.h"
#include "appearance/frmSplash.h"
#include "appearance/frmToolbar.h"
#include "support/ControlInput.h"
#include "support/MenuInput.h"
#include "support/TestAccess.h"
#include "support/WhenShown.h"
#include "support/WorkspaceTest.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>

// The appearance commands of the workspace, each chosen from the background's menu by a right
// click and a click on the item; the dialogs they open are answered by clicks where their
// buttons are drawn.

namespace {

using testing_support::WhenShown;

class AppearancePaths;
struct AppearancePathRow {
    const char *what;
    const char *menuPath;
    std::function<void(AppearancePaths &)> after;
};

class AppearancePaths : public ContainerTest,
                        public ::testing::WithParamInterface<AppearancePathRow> {
public:
    AppearancePaths()
    {
        main->Move(1500, 1500, 12000, 9000);
        main->Show();
    }
    using testing_support::WorkspaceFixture::fakes;
    using WorkspaceTest::main;
    using WorkspaceTest::ws;
    int saves() const { return tempSaves; }
};

const AppearancePathRow rows[] = {
    {"CheckForUpdate", "Check for update...",
     [](auto &t) {
         EXPECT_EQ(t.fakes.launcher.opened, QStringList{frmSplash::updateUrl() + "?2409"});
     }},
    {"OnlineHelp", "Online help",
     [](auto &t) { EXPECT_EQ(t.fakes.launcher.opened, QStringList{frmSplash::helpUrl()}); }},
    {"DropShadow", "Settings > Global Settings > Drop shadow (*)",
     [](auto &t) {
         EXPECT_FALSE(t.main->mnuDropShadow.Checked);
         EXPECT_EQ(t.fakes.msgBox.lastText(),
                   "You will need to restart the program for this setting to take effect");
         EXPECT_EQ(t.saves(), 1);
     }},
    {"FloatingToolbarOff", "Settings > Global Settings > Show floating toolbar",
     [](auto &t) {
         EXPECT_FALSE(t.main->mnuAddNewToolbar.Checked);
         // A click on the empty surface no longer brings the toolbar up.
         controlinput::click(t.main->picBack, 3000, 1995);
         appearance::frmToolbar *bar = TestAccess::floatingToolbar(t.ws.appearance());
         EXPECT_FALSE(bar && bar->Loaded());
     }},
};

std::string rowName(const ::testing::TestParamInfo<AppearancePathRow> &info)
{
    return info.param.what;
}

} // namespace

TEST_P(AppearancePaths, ChosenFromTheBackgroundMenu)
{
    const AppearancePathRow &row = GetParam();
    ASSERT_NO_FATAL_FAILURE(menuinput::workspaceCommand(*main, row.menuPath, {}, 3000, 2000));
    row.after(*this);
}

INSTANTIATE_TEST_SUITE_P(Appearance, AppearancePaths, ::testing::ValuesIn(rows), rowName);

// "About" shows the About window with its version and links; its "Close" closes it, and its
// "Check for updates..." opens the update page.
TEST_F(AppearancePaths, AboutFromTheMenuClosesByItsLinks)
{
    const struct {
        const char *what;
        forms::Label frmSplash::*link;
        QStringList opened;
    } links[] = {
        {"Close", &frmSplash::Label2, {}},
        {"Check for updates...", &frmSplash::lblUpdate, {frmSplash::updateUrl() + "?2409"}},
    };
    for (const auto &l : links) {
        SCOPED_TRACE(l.what);
        fakes.launcher.opened.clear();
        QString version, caption;
        WhenShown<frmSplash> shown([&](frmSplash &w) {
            version = w.lblVersion.Caption();
            caption = (w.*l.link).Caption();
            controlinput::click(w.*l.link, 30, 30);
        });
        ASSERT_NO_FATAL_FAILURE(menuinput::workspaceCommand(*main, "About", {}, 3000, 2000));
        ASSERT_TRUE(shown.finish());
        EXPECT_EQ(version, "v2.4.09b");
        EXPECT_EQ(caption, l.what);
        EXPECT_FALSE(ws.splash().Loaded());
        EXPECT_EQ(fakes.launcher.opened, l.opened);
    }
}

// "Display properties" opens the dialog once the menu has closed; its Cancel closes it.
TEST_F(AppearancePaths, DisplayPropertiesFromTheMenuOpensTheDialog)
{
    bool open = false;
    WhenShown<appearance::frmProperties> shown([&](appearance::frmProperties &f) {
        open = TestAccess::propertiesOpen(ws.appearance());
        QTest::mouseClick(f.cmdCancel.widget(), Qt::LeftButton);
    });
    ASSERT_NO_FATAL_FAILURE(
        menuinput::workspaceCommand(*main, "Display properties", {}, 3000, 2000));
    ASSERT_TRUE(shown.finish());
    EXPECT_TRUE(open);
    EXPECT_FALSE(TestAccess::propertiesOpen(ws.appearance()));
    EXPECT_TRUE(main->TimerHide.Enabled());
}

// A theme as its user takes it: F4, the theme chosen in its list by the arrow key, OK.
TEST_F(AppearancePaths, AThemeChosenInTheDialogAndOkRecolourTheWorkspace)
{
    writeDataFile("Skin/Night.qft", "[1.01]\r\n[Background]\r\n 8421376 \r\n");
    main->ApplyDisplayProperties(0, 0xFFFFFF);
    QStringList themes;
    WhenShown<appearance::frmProperties> shown([&](appearance::frmProperties &f) {
        themes = f.CboThemes.Items();
        QWidget *list = f.CboThemes.widget();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::mouseClick(f.OKButton.widget(), Qt::LeftButton);
    });
    ASSERT_NO_FATAL_FAILURE(
        menuinput::workspaceCommand(*main, nullptr, QKeyCombination(Qt::Key_F4), 3000, 2000));
    ASSERT_TRUE(shown.finish());
    EXPECT_EQ(themes, QStringList{"NIGHT"});
    EXPECT_EQ(main->picBack.BackColor(), 0x808000);
    EXPECT_EQ(saves(), 1);
}

// An icon size typed in the dialog and OK clicked: the workspace takes it and announces it once.
TEST_F(AppearancePaths, AnIconSizeTypedInTheDialogIsAnnounced)
{
    // The dialog gives the button set's name back in capitals: from there only the size changes.
    ws.state().setButtonSet(ws.state().ButtonSet.toUpper());
    QSignalSpy announced(&ws.state(), &workspace::AppState::settingsChanged);
    WhenShown<appearance::frmProperties> shown([&](appearance::frmProperties &f) {
        QWidget *box = f.txtIconSize.widget();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, "24");
        QTest::mouseClick(f.OKButton.widget(), Qt::LeftButton);
    });
    ASSERT_NO_FATAL_FAILURE(
        menuinput::workspaceCommand(*main, nullptr, QKeyCombination(Qt::Key_F4), 3000, 2000));
    ASSERT_TRUE(shown.finish());
    EXPECT_EQ(ws.state().LargeIconSize, 24);
    EXPECT_EQ(announced.count(), 1);
}
