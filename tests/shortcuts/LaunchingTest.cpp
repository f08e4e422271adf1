/*
 * Drives shortcut launches through the workspace: clicks and menu commands reach the fake
 * launcher, which records each target opened, each program executed with its arguments and folder,
 * and each file shown in its folder. The fake message box and sound record prompts and the click
 * sound. The Launching fixture places the main window against the top edge with DockWhere 3, so a
 * launch that moves it out of the way changes Top in a way gotOutOfTheWay can test.
 */
#include "shortcuts/ShortcutTest.h"
#include "support/TestAccess.h"

#include "core/shortcuts/RelativePaths.h"

#include <QDir>

namespace {

using Start = testing_support::FakeLauncher::Start;

// Everything the launcher was asked, in order: "open <target>" or "exec <program> <args...>
// in <folder>".
QStringList launches(const testing_support::FakeLauncher &l)
{
    // Every open is listed before every exec, so the order across the two kinds is not the call
    // order; the expectations below are written in this grouped order.
    QStringList out;
    for (const QString &o : l.opened)
        out << "open " + o;
    for (const Start &s : l.started)
        out << "exec " + s.program + " [" + s.arguments.join("|") + "] in " + s.folder;
    return out;
}

class Launching : public ShortcutTest {
protected:
    Launching()
    {
        // A top of -100 puts the window against the top edge of the screen.
        main->Move(3000, -100, 10065, 5265); // touching the top edge
        main->DockWhere = 3;
    }
    // PreLaunch sends the workspace to the edge it touches at once.
    bool gotOutOfTheWay() const { return main->Top() == 40 - main->Height(); }
    // Clicks shortcut i as seen from the main form.
    void launch(int i) { s().LinkClick(i, *main); }
};

} // namespace

TEST_F(Launching, AShortcutStartsWithClickSoundOutOfTheWayAndNoError)
{
    // The true argument asks programFile to create the file executable, so the plan treats it as a
    // program.
    const QString script = programFile("Tools/run me.sh", true);
    const int n = addFile(script);
    // The parameter is split into three arguments; $(id) reaches the program as literal text.
    ws.records().links.edit(n)->LinkParam = R"(-v "two words" $(id))";
    launch(n);
    EXPECT_EQ(fakes.sound.played, QStringList{"click.wav"});
    EXPECT_TRUE(gotOutOfTheWay());
    EXPECT_EQ(launches(fakes.launcher), QStringList{"exec " + script + " [-v|two words|$(id)] in " +
                                                    QDir(programPath()).filePath("Tools/")});
    EXPECT_TRUE(fakes.msgBox.calls().empty());
}

TEST_F(Launching, KindsOfShortcutReachTheDesktopAsPlans)
{
    const int web = addWeb("https://example.org/?q=a b");
    const int folder = addFile(dataPath());
    // The command text is passed to /bin/sh after "-c" and "--" as one argument, with an empty
    // working folder.
    const int command = addCommand("dir /w; echo \"$HOME\"");
    launch(web);
    launch(folder);
    launch(command);
    EXPECT_EQ(launches(fakes.launcher),
              QStringList({"open https://example.org/?q=a%20b", "open " + dataPath(),
                           "exec /bin/sh [-c|--|dir /w; echo \"$HOME\"] in "}));
}

TEST_F(Launching, ARelativeTargetStartsOnTheProgramsDrive)
{
    const QString script = programFile("Tools/x.sh", true);
    // The stored form begins with '@'; the launch resolves it back to the script and to its
    // folder.
    const QString stored = shortcuts::toAppDriveRelative(script, TestAccess::GetAppDrive(s()),
                                                         shortcuts::mountRootOf(script));
    ASSERT_TRUE(stored.startsWith('@'));
    launch(addFile(stored));
    ASSERT_EQ(fakes.launcher.started.size(), 1u);
    EXPECT_EQ(fakes.launcher.started[0].program, script);
    EXPECT_EQ(fakes.launcher.started[0].folder, QDir(programPath()).filePath("Tools/"));
}

TEST_F(Launching, FailuresAreReportedWithTheirText)
{
    const struct {
        const char *what;
        QString target;
        bool launcherWorks;
        const char *text;
    } table[] = {
        {"missing file", dataPath() + "/gone.txt", true, "File not found"},
        {"missing folder", dataPath() + "/gone/x.txt", true, "Path not found"},
        {"no program for the file", "/etc/hostname", false,
         "No application is associated with this file type."},
        {"program that would not start", "", false,
         "An error occurred occurred whilst trying to open or print the selected file."},
    };
    const QString script = programFile("fails.sh", true);
    for (const auto &c : table) {
        fakes.msgBox.clear();
        // When launcherWorks is false, the fake launcher reports failure after the plan succeeds,
        // which gives the texts for "no association" and "would not start".
        fakes.launcher.result = c.launcherWorks;
        // An empty target stands for the existing script, so only the launcher can fail. The
        // missing-file and missing-folder rows differ in whether the parent folder exists.
        const int n = addFile(c.target.isEmpty() ? script : c.target);
        launch(n);
        ASSERT_EQ(fakes.msgBox.calls().size(), 1u) << c.what;
        const auto &box = fakes.msgBox.calls()[0];
        EXPECT_EQ(box.text, c.text) << c.what;
        EXPECT_EQ(box.title, "Error with shortcut");
        EXPECT_EQ(box.style, sys::vbOKOnly | sys::vbCritical | sys::vbSystemModal);
    }
}

TEST_F(Launching, ConfirmationAndTheDragGuard)
{
    const int n = addFile(dataPath());
    ws.records().links.edit(n)->Confirm = true;
    // Declining ends the launch: nothing starts, the window stays put, and the hide timer is on.
    fakes.msgBox.answer(sys::vbNo);
    launch(n);
    ASSERT_EQ(fakes.msgBox.calls().size(), 1u);
    const auto &box = fakes.msgBox.calls()[0];
    EXPECT_EQ(box.text, "Start " + s().Link[n].Caption() + "?");
    EXPECT_EQ(box.title, "Launch Confirmation");
    EXPECT_EQ(box.style, sys::vbYesNo | sys::vbExclamation | sys::vbSystemModal);
    EXPECT_TRUE(launches(fakes.launcher).isEmpty());
    EXPECT_FALSE(gotOutOfTheWay()) << "No ends the launch";
    EXPECT_TRUE(main->TimerHide.Enabled());

    fakes.msgBox.answer(sys::vbYes);
    launch(n);
    EXPECT_EQ(launches(fakes.launcher).size(), 1);

    // After a drag the release launches nothing, not even a sound.
    fakes.sound.played.clear();
    // PressedLink -1 marks the release as the end of a drag.
    TestAccess::gesture(ws).PressedLink = -1;
    launch(n);
    EXPECT_EQ(launches(fakes.launcher).size(), 1);
    EXPECT_TRUE(fakes.sound.played.isEmpty());
}

TEST_F(Launching, ADetachedWindowsShortcutComesInTheGlobalRecord)
{
    // A click on a form other than the main one takes the shortcut from GlobalLink, not from
    // Link[index]. The confirmation names its path.
    forms::Form detached("frmContainer");
    s().GlobalLink.LinkType = 1;
    s().GlobalLink.LinkPath = "https://example.org/";
    s().GlobalLink.Confirm = true;
    TestAccess::gesture(ws).PressedLink = -1; // the workspace's drag does not concern the window
    s().LinkClick(0, detached);
    EXPECT_EQ(fakes.msgBox.lastText(), "Start https://example.org/?");
    EXPECT_EQ(fakes.launcher.opened, QStringList{"https://example.org/"});
}

TEST_F(Launching, DoubleClickStartsOnlyInDoubleClickMode)
{
    const int n = addFile(dataPath());
    // Link_DblClick launches only while the DblClick option is on.
    ws.options().set(workspace::Option::DblClick, false);
    TestAccess::Link_DblClick(s(), n);
    EXPECT_TRUE(launches(fakes.launcher).isEmpty());
    ws.options().set(workspace::Option::DblClick, true);
    TestAccess::Link_DblClick(s(), n);
    EXPECT_EQ(launches(fakes.launcher).size(), 1);
}

// A shortcut with a mark tag is framed by its launch; launching a shortcut whose tags hold
// that mark tag removes the frame.
TEST_F(Launching, LaunchMarks)
{
    const int a = addFile("/gone/a"); // framed even when the start fails
    const int b = addFile(dataPath());
    const int c0 = addFile(dataPath());
    const int hidden = addFile(dataPath());
    // Exclusive holds a shortcut's mark tag; launching a shortcut that has one sets its
    // BorderStyle to 1.
    ws.records().links.edit(a)->Exclusive = "ed";
    ws.records().links.edit(c0)->Exclusive = "Tools";
    ws.records().links.edit(c0)->Tags = "ed";
    ws.records().links.edit(hidden)->Exclusive = "Editors";
    s().Link[hidden].setBorderStyle(1);
    s().Link[hidden].setVisible(false);

    launch(a);
    EXPECT_EQ(s().Link[a].BorderStyle(), 1);
    launch(c0);
    EXPECT_EQ(s().Link[c0].BorderStyle(), 1);
    EXPECT_EQ(s().Link[a].BorderStyle(), 1) << "a launch with its own mark tag ends no other";

    // b has no mark of its own. Its tags hold "ed", "Tools" and "Editors", so launching it ends
    // all three marks, the hidden shortcut's included.
    ws.records().links.edit(b)->Tags = "Editors,Tools";
    launch(b);
    EXPECT_EQ(s().Link[a].BorderStyle(), 0) << "ed occurs in editors,tools";
    EXPECT_EQ(s().Link[c0].BorderStyle(), 0) << "tools occurs, ignoring case";
    EXPECT_EQ(s().Link[hidden].BorderStyle(), 0) << "hidden ones too";
    EXPECT_EQ(s().Link[b].BorderStyle(), 0);
}

TEST_F(Launching, StartAllWithTheSameTag)
{
    const int me = addFile(dataPath() + "/me");
    const int other = addFile("/etc/hostname");
    const int lower = addFile("/etc/hosts");
    // Creates the file, so the selected shortcut's target exists and can be opened.
    writeDataFile("me", "x");
    ws.records().links.edit(me)->Tags = "Work, Mail";
    // Matching is case-sensitive per token: "mail,Work" shares "Work", while "work" shares
    // nothing.
    ws.records().links.edit(other)->Tags = "mail,Work";
    ws.records().links.edit(lower)->Tags = "work";
    state.CurrentLink = me;
    main->mnuStartAllWithTag.Click();
    EXPECT_EQ(launches(fakes.launcher),
              QStringList({"open /etc/hostname", "open " + dataPath() + "/me"}))
        << "the shared one first, the selected one last";
    EXPECT_TRUE(fakes.msgBox.calls().empty());
    EXPECT_TRUE(main->TimerHide.Enabled());

    fakes.launcher.opened.clear();
    // Once the only sharing shortcut has no tags, nothing is started and an information box
    // explains why.
    ws.records().links.edit(other)->Tags.clear();
    main->mnuStartAllWithTag.Click();
    EXPECT_TRUE(fakes.launcher.opened.isEmpty()) << "the selected one alone is not started";
    ASSERT_EQ(fakes.msgBox.lastText(),
              "No other shortcuts that share the selected one's tag have been found");
    EXPECT_EQ(fakes.msgBox.calls().back().style, sys::vbInformation);

    // Tags of blanks only count as no tags, which gives a different message.
    ws.records().links.edit(me)->Tags = "  ";
    main->mnuStartAllWithTag.Click();
    ASSERT_EQ(fakes.msgBox.lastText(), "The selected shortcut does not have any tags");
    EXPECT_EQ(fakes.msgBox.calls().back().title, "Quillfern");
    EXPECT_TRUE(fakes.launcher.opened.isEmpty());
    EXPECT_TRUE(main->TimerHide.Enabled());
}

// Starting a container's shortcuts asks once, then starts every visible one that lies directly
// in it, each asking for its own confirmation when it has one.
TEST_F(Launching, StartAllShortcutsOfAContainer)
{
    const int c0 = add(600, 200);
    const int nested = add(4000, 200);
    forms::Holder &in = c().grpBorder[c0];
    const int a = addFile("/etc/hosts", &in);
    const int b = addFile("/gone/b", &in); // fails silently
    const int asks = addFile("/etc/hostname", &in);
    const int hidden = addFile("/etc/passwd", &in);
    const int cmd = addFile("/etc/group", &in);
    ws.records().links.edit(cmd)->Command = 1;
    ws.records().links.edit(cmd)->LinkParam = "make all";
    addFile("/etc/shells", &c().grpBorder[nested]);
    addFile("/etc/issue"); // on the workspace
    s().Link[hidden].setVisible(false);
    ws.records().links.edit(asks)->Confirm = true;
    (void)a;
    (void)b;

    // Four visible shortcuts lie directly in c0: a, b, asks and cmd. The hidden one, the one in
    // nested and the one on the surface are not counted.
    s().UpdateStartAllMenu(c0);
    EXPECT_EQ(main->mnuStartAll.Caption, "&Start all shortcuts [4]");
    EXPECT_TRUE(main->mnuConMenu.Visible);
    EXPECT_TRUE(main->mnuConMenuSep.Visible);
    // A new empty container hides the submenu and its separator.
    s().UpdateStartAllMenu(add(9000, 200));
    EXPECT_FALSE(main->mnuConMenu.Visible);
    EXPECT_FALSE(main->mnuConMenuSep.Visible);

    state.CurrentContainer = c0;
    // Declining the container question starts nothing.
    fakes.msgBox.answer(sys::vbNo);
    main->mnuStartAll.Click();
    EXPECT_EQ(fakes.msgBox.lastText(), "Start all shortcuts in the current container?");
    EXPECT_TRUE(launches(fakes.launcher).isEmpty());
    EXPECT_TRUE(main->TimerHide.Enabled());

    fakes.msgBox.clear();
    // Yes to the container question, then No to asks. hosts opens, b fails without a box, and cmd
    // runs through sh; start-all plays no click sound.
    fakes.msgBox.answer(sys::vbYes);
    fakes.msgBox.answer(sys::vbNo); // the shortcut that asks for itself
    main->mnuStartAll.Click();
    EXPECT_EQ(launches(fakes.launcher),
              QStringList({"open /etc/hosts", "exec /bin/sh [-c|--|make all] in "}));
    ASSERT_EQ(fakes.msgBox.calls().size(), 2u) << "no error report";
    EXPECT_EQ(fakes.msgBox.calls()[1].text, "Start hostname?");
    EXPECT_EQ(fakes.msgBox.calls()[1].title, "Launch Confirmation");
    EXPECT_TRUE(fakes.sound.played.isEmpty());
    EXPECT_TRUE(gotOutOfTheWay());

    fakes.launcher.opened.clear();
    fakes.launcher.started.clear();
    // With the option off there is no container question, so the queued Yes goes to asks, and a,
    // asks and cmd make three launches.
    ws.options().set(workspace::Option::ConfirmStartAllShortcuts, false);
    fakes.msgBox.answer(sys::vbYes);
    main->mnuStartAll.Click();
    EXPECT_EQ(launches(fakes.launcher).size(), 3);
}

TEST_F(Launching, DroppingAShortcutOnAnotherOpensItsTargetWithIt)
{
    const QString editor = programFile("Editor/edit.sh", true);
    const int target = addFile(editor);
    const int source = addFile(QDir(dataPath()).filePath(R"(my "notes"; rm -rf.txt)"));
    // Dropping a shortcut onto itself does nothing.
    TestAccess::Link_DragDrop(s(), target, &s().Link[target], 0, 0);
    EXPECT_TRUE(fakes.msgBox.calls().empty()) << "a shortcut dropped on itself";

    fakes.msgBox.answer(sys::vbNo);
    // The question names the source's caption and the target program's file name.
    TestAccess::Link_DragDrop(s(), target, &s().Link[source], 0, 0);
    ASSERT_EQ(fakes.msgBox.lastText(), "Open: " + s().Link[source].Caption() + " with: edit.sh?");
    EXPECT_EQ(fakes.msgBox.calls().back().style,
              sys::vbYesNo | sys::vbQuestion | sys::vbSystemModal);
    EXPECT_TRUE(launches(fakes.launcher).isEmpty());

    fakes.msgBox.answer(sys::vbYes);
    TestAccess::Link_DragDrop(s(), target, &s().Link[source], 0, 0);
    ASSERT_EQ(fakes.launcher.started.size(), 1u);
    EXPECT_EQ(fakes.launcher.started[0].program, editor);
    EXPECT_EQ(fakes.launcher.started[0].arguments, QStringList{rec(source).LinkPath})
        << "the source's path is one argument";
    EXPECT_EQ(fakes.launcher.started[0].folder, QDir(programPath()).filePath("Editor/"));
}

TEST_F(Launching, OpenFileLocationShowsTheTargetInItsFolder)
{
    // For a web shortcut, Open File Location neither shows anything nor moves the window.
    const int web = addWeb("https://example.org/");
    state.CurrentLink = web;
    main->mnuOpenFileLocation.Click();
    EXPECT_TRUE(fakes.launcher.shown.isEmpty());
    EXPECT_FALSE(gotOutOfTheWay()) << "a web shortcut: nothing at all";

    const QString file = programFile("Docs/read me.txt");
    // The stored path is drive-relative; the shown path is the resolved absolute file.
    state.CurrentLink = addFile(shortcuts::toAppDriveRelative(file, TestAccess::GetAppDrive(s()),
                                                              shortcuts::mountRootOf(file)));
    main->mnuOpenFileLocation.Click();
    EXPECT_EQ(fakes.launcher.shown, QStringList{file});
    EXPECT_TRUE(gotOutOfTheWay());
}

TEST_F(Launching, StartSelectedStartsTheRightClickedShortcut)
{
    addFile("/etc/hosts");
    state.CurrentLink = addFile("/etc/hostname");
    main->mnuStartSelected.Click();
    // Both menu entries start CurrentLink, which is the last shortcut added rather than the first.
    main->mnuUnlockMenuStarttAllSelected.Click();
    EXPECT_EQ(fakes.launcher.opened, QStringList({"/etc/hostname", "/etc/hostname"}));
}
