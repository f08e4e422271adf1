/*
 * Checks that the Settings menu's check marks mirror the workspace options, and that choosing one
 * switches its option, hides the matching buttons on old and new containers, and reaches the
 * settings file through F8. The fixture sizes and shows the main window before each test. mark()
 * finds an option's menu item by the name in the option table. addContainer() makes a container
 * and closes its rename box. savedByF8() saves and reads the file back.
 */
#include "support/WorkspaceTest.h"

#include "containers/Containers.h"
#include "core/workspace/WorkspaceOptions.h"
#include "storage/SettingsFile.h"
#include "support/MenuInput.h"

#include <QApplication>
#include <QTest>
#include <functional>

using workspace::Option;

namespace {

class OptionsMenu : public WorkspaceTest {
protected:
    OptionsMenu()
    {
        main->Move(3000, 0, 10065, 5265);
        main->DockWhere = 3;
        main->Show();
    }

    forms::MenuItem &mark(Option option)
    {
        // The item is looked up by the menu name stored in the option's table entry, so a wrong
        // name there fails here.
        return main->menus.item(QLatin1String(workspace::optionInfo(option).menuItem));
    }
    int addContainer()
    {
        state.LastClickX = 6500;
        state.LastClickY = 2500;
        ws.containers().mnuNew_Click();
        // A new container opens its rename box; the name stays as given.
        if (QWidget *focus = QApplication::focusWidget())
            if (focus != main->picBack.widget()) QTest::keyClick(focus, Qt::Key_Return);
        // The newest container takes the last slot: with ContainerCount at 3 it returns 2.
        return records.ContainerCount - 1;
    }
    // What F8 pressed on the workspace writes.
    storage::SettingsData savedByF8()
    {
        menuinput::workspaceCommand(*main, nullptr, Qt::Key_F8, 0, 0);
        storage::SettingsData s;
        // Each call parses into a fresh SettingsData, so the result holds only what this save
        // wrote.
        storage::readSettingsFile(readDataFile("Quillfern.ini"), s);
        return s;
    }
};

} // namespace

// Every option's check mark follows the option, whoever switches it.
TEST_F(OptionsMenu, EachCheckMarkFollowsItsOption)
{
    // Each option is toggled twice and so ends as it began, which leaves the defaults for the next
    // option and the next test.
    for (const workspace::OptionInfo &o : workspace::optionTable()) {
        SCOPED_TRACE(o.menuItem);
        const bool was = ws.options().value(o.option);
        EXPECT_EQ(mark(o.option).Checked, was);
        ws.options().toggle(o.option);
        EXPECT_EQ(mark(o.option).Checked, !was);
        ws.options().toggle(o.option);
        EXPECT_EQ(mark(o.option).Checked, was);
    }
}

// A check mark chosen from the Settings menu switches the option: the containers there and one
// made afterwards follow it, and F8 keeps it in the settings file.
TEST_F(OptionsMenu, ACheckMarkChosenFromTheSettingsMenuIsFollowedAndSaved)
{
    using S = storage::SettingsData;
    containers::Containers &c = ws.containers();
    const struct {
        const char *path;
        Option option;
        // A pointer to member lets one loop check either flag in the parsed settings.
        bool S::*field;
        std::function<bool(int)> buttonShown;
    } rows[] = {
        {"Settings > Containers > Hide note buttons", Option::HideNote, &S::mnuHideNote,
         [&](int k) { return c.notePinButtons()[k].Visible(); }},
        {"Settings > Containers > Hide folder link buttons", Option::HideFolderLink,
         &S::mnuHideFolderLink, [&](int k) { return c.folderLinkOnButtons()[k].Visible(); }},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.path);
        // One container made before the switch shows that existing containers follow it, and
        // another made after (138) shows that new ones honour it.
        const int before = addContainer();
        ASSERT_FALSE(ws.options().value(r.option));
        ASSERT_TRUE(r.buttonShown(before));
        EXPECT_FALSE(savedByF8().*r.field);

        ASSERT_NO_FATAL_FAILURE(menuinput::workspaceCommand(*main, r.path, {}, 3000, 2000));
        EXPECT_TRUE(ws.options().value(r.option));
        EXPECT_TRUE(mark(r.option).Checked);
        EXPECT_FALSE(r.buttonShown(before));
        const int after = addContainer();
        EXPECT_FALSE(r.buttonShown(after));
        EXPECT_TRUE(savedByF8().*r.field);

        // Choosing the same path a second time switches the option back off, so the next row
        // starts with every option off.
        ASSERT_NO_FATAL_FAILURE(menuinput::workspaceCommand(*main, r.path, {}, 3000, 2000));
        EXPECT_FALSE(ws.options().value(r.option));
        EXPECT_FALSE(mark(r.option).Checked);
        EXPECT_TRUE(r.buttonShown(before));
        EXPECT_TRUE(r.buttonShown(after));
        EXPECT_FALSE(savedByF8().*r.field);
    }
}
