#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "containers/frmContainer.h"
#include "platform/forms/Globals.h"
#include "shortcuts/Shortcuts.h"
#include "support/ProgramX11Test.h"
#include "support/TestAccess.h"
#include "support/WaitFor.h"
#include "support/X11Person.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

// The keys of the workspace as a person meets them under a window manager: from the moment the
// window shows, after the quick search closes, and at the exit with a note in use.

namespace {

using testing_support::kLoadedMachineMs;
using testing_support::pressKeys;
using testing_support::screenAt;
using testing_support::typeText;
using testing_support::waitFor;

class StartupKeysX11 : public ProgramX11Test {
protected:
    void SetUp() override
    {
        ProgramX11Test::SetUp();
        ASSERT_TRUE(linked.isValid());
    }

    // A start where the workspace stays where it opens.
    std::unique_ptr<app::Workspace> startInPlace()
    {
        auto ws = start();
        ws->main().TimerHide.setEnabled(false);
        return ws;
    }

    // The end of a run that leaves its files as they are.
    static void endWithoutSaving(std::unique_ptr<app::Workspace> &ws)
    {
        ws->main().NoSave = true;
        ws->main().Unload();
        ws.reset();
    }

    // A first run leaves a shown note with text, a folder link and a detached container.
    void makeWorkspace()
    {
        auto ws = startInPlace();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ws->main().widget(), kLoadedMachineMs));
        containers::Containers &c = ws->containers();
        workspace::AppState &state = ws->state();
        const workspace::WorkspaceRecords &records = ws->records();
        auto make = [&](float x, float y) {
            state.LastClickX = x;
            state.LastClickY = y;
            c.mnuNew_Click();
            const int n = records.ContainerCount - 1;
            TestAccess::EndRename(c, n);
            return n;
        };
        note = make(300, 600);
        TestAccess::picPinNote_MouseDown(c, note, 1, 0, 1, 1);
        c.txtNote[note].setText(QStringLiteral("Milk"));
        const int folder = make(3600, 600);
        QFile(linked.filePath(QStringLiteral("list.txt"))).open(QIODevice::WriteOnly);
        fakes.dialogs.folder = linked.path();
        TestAccess::picCopy1_MouseDown(c, folder, 1, 0, 1, 1);
        ASSERT_EQ(c.records()[folder].CopyPath, linked.path());
        const int detached = make(6900, 600);
        c.DetachSelectedContainer(detached);
        ASSERT_NE(c.detachedWindow(detached), nullptr);
        ASSERT_TRUE(ws->main().SaveDesktop(false, false));
        endWithoutSaving(ws);
    }

    QString dataFile(const QString &name) const { return QDir(data.path()).filePath(name); }

    QTemporaryDir linked;
    int note = -1;
};

} // namespace

// On a data folder with a shown note, a folder link and a detached container, the first keys
// after the window shows are the workspace's: F8 writes the settings file, Ctrl+N makes a note,
// which then takes the typing. No click comes first.
TEST_F(StartupKeysX11, TheFirstKeysAfterTheStartAreTheWorkspaces)
{
    ASSERT_NO_FATAL_FAILURE(makeWorkspace());
    auto ws = startInPlace();
    app::frmMain &main = ws->main();
    containers::Containers &c = ws->containers();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.widget(), kLoadedMachineMs));
    ASSERT_TRUE(c.txtNote[note].Visible());
    // The window manager has given the workspace the keys; a note that would take them by
    // itself does so in the moment after.
    ASSERT_TRUE(
        waitFor([&] { return QApplication::activeWindow() == main.widget(); }, kLoadedMachineMs));
    QTest::qWait(500);
    EXPECT_FALSE(main.NoteHasFocus) << "a note took the keys by itself";

    ASSERT_TRUE(QFile::remove(dataFile(QStringLiteral("Quillfern.ini"))));
    ASSERT_TRUE(pressKeys(QStringLiteral("F8")));
    EXPECT_TRUE(
        waitFor([&] { return fakes.msgBox.lastText() == "Workspace Saved"; }, kLoadedMachineMs));
    EXPECT_TRUE(QFile::exists(dataFile(QStringLiteral("Quillfern.ini"))));

    const int before = ws->records().ContainerCount;
    ASSERT_TRUE(pressKeys(QStringLiteral("ctrl+n")));
    ASSERT_TRUE(
        waitFor([&] { return ws->records().ContainerCount == before + 1; }, kLoadedMachineMs));
    ASSERT_TRUE(typeText(QStringLiteral("Call Ann")));
    EXPECT_TRUE(waitFor([&] { return c.txtNote[before].Text() == "Call Ann"; }, kLoadedMachineMs))
        << c.txtNote[before].Text().toStdString();
    EXPECT_EQ(c.txtNote[note].Text().trimmed(), "Milk");
    endWithoutSaving(ws);
}

// Esc Esc closes the quick search; the keys stay with the workspace, not with the open note of
// a folded container that nobody sees: the letters typed next open the search again, F8 saves,
// and the note keeps its text.
TEST_F(StartupKeysX11, ClosingTheQuickSearchLeavesTheKeysWithTheWorkspace)
{
    ASSERT_NO_FATAL_FAILURE(makeWorkspace());
    auto ws = startInPlace();
    app::frmMain &main = ws->main();
    containers::Containers &c = ws->containers();
    shortcuts::Shortcuts &s = ws->shortcuts();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.widget(), kLoadedMachineMs));
    c.chkFold_MouseDown(note, 1, 0, 1, 1);
    ASSERT_TRUE(TestAccess::isFolded(c, note));
    ASSERT_TRUE(c.txtNote[note].Visible());
    // The person's click on the workspace: its keys.
    ws->options().set(workspace::Option::AddNewToolbar, false);
    ASSERT_TRUE(testing_support::clickAt(screenAt(main.picBack, 5000, 4500)));
    ASSERT_TRUE(
        waitFor([&] { return QApplication::activeWindow() == main.widget(); }, kLoadedMachineMs));

    ASSERT_TRUE(pressKeys(QStringLiteral("q")));
    ASSERT_TRUE(waitFor([&] { return s.PicJumpToLink.Visible(); }, kLoadedMachineMs));
    ASSERT_TRUE(pressKeys(QStringLiteral("Escape Escape")));
    ASSERT_TRUE(waitFor([&] { return !s.PicJumpToLink.Visible(); }, kLoadedMachineMs));
    EXPECT_FALSE(main.NoteHasFocus);

    ASSERT_TRUE(typeText(QStringLiteral("x")));
    EXPECT_TRUE(waitFor([&] { return s.PicJumpToLink.Visible(); }, kLoadedMachineMs))
        << "the x went elsewhere";
    ASSERT_TRUE(pressKeys(QStringLiteral("Escape Escape F8")));
    EXPECT_TRUE(
        waitFor([&] { return fakes.msgBox.lastText() == "Workspace Saved"; }, kLoadedMachineMs));
    EXPECT_EQ(c.txtNote[note].Text().trimmed(), "Milk");
    endWithoutSaving(ws);
}

// Alt+F4 with the caret in a note ends the program cleanly: no recovery file is left behind to
// be offered at the next start.
TEST_F(StartupKeysX11, AltF4WithANoteInUseLeavesNoRecoveryFile)
{
    ASSERT_NO_FATAL_FAILURE(makeWorkspace());
    auto ws = startInPlace();
    app::frmMain &main = ws->main();
    containers::Containers &c = ws->containers();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.widget(), kLoadedMachineMs));
    ASSERT_TRUE(testing_support::clickAt(screenAt(c.txtNote[note], 600, 200)));
    ASSERT_TRUE(waitFor([&] { return main.NoteHasFocus; }, kLoadedMachineMs));
    ASSERT_TRUE(pressKeys(QStringLiteral("ctrl+End")));
    ASSERT_TRUE(typeText(QStringLiteral(" and eggs")));

    ASSERT_TRUE(pressKeys(QStringLiteral("alt+F4")));
    ASSERT_TRUE(waitFor([&] { return !main.Loaded(); }, kLoadedMachineMs))
        << "Alt+F4 did not close it";
    QTest::qWait(200);
    ws.reset();
    EXPECT_FALSE(QFile::exists(dataFile(QStringLiteral("Quillfern.REC"))));

    // The next start asks nothing and finds the note as it was typed.
    const int asked = static_cast<int>(fakes.msgBox.calls().size());
    ws = startInPlace();
    EXPECT_EQ(static_cast<int>(fakes.msgBox.calls().size()), asked);
    EXPECT_TRUE(ws->containers().txtNote[note].Text().contains("and eggs"));
    endWithoutSaving(ws);
}
