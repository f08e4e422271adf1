#include "feeds/Feeds.h"
#include "shortcuts/ShortcutTest.h"
#include "support/TestAccess.h"

#include "core/containers/ContainerGeometry.h"
#include "platform/forms/Events.h"

#include <QApplication>
#include <QTest>

namespace {
const QStringList Captions = {"Calc",  "Mail",  "Browser",  "Notepad",
                              "Music", "Files", "Terminal", "notes"};
} // namespace

// Eight shortcuts on the workspace; 'Notepad' is 3 and 'notes' is 7.
class QuickSearch : public ShortcutTest {
protected:
    QuickSearch()
    {
        for (int i = 0; i < Captions.size(); ++i) {
            addFile("/etc/hosts", nullptr, 1000, 300 + 300 * i);
            s().setLinkCaption(i, Captions[i]);
        }
    }
    // Types text into the open panel as the box reports it: the text changes, then the key is
    // released.
    void type(const QString &text)
    {
        if (!s().PicJumpToLink.Visible()) TestAccess::ShowJumpToLink(s(), text.left(1));
        s().cboSearch.setText(text);
        TestAccess::cboSearch_KeyUp(s(), text.isEmpty() ? forms::vk::Back : text.back().unicode(),
                                    0);
    }
    QStringList listed()
    {
        QStringList entries;
        for (int n = 0; n < s().cboSearch.ListCount(); ++n)
            entries << s().cboSearch.List(n);
        return entries;
    }
    bool selected(int i) { return s().GetSelection(s().Link[i]); }
};

TEST_F(QuickSearch, ThePanelOpensInTheMiddleWithTheTypedCharacter)
{
    state.ContainerFor = 0x402010;
    state.ContainerLabel = 0xEEDDCC;
    TestAccess::ShowJumpToLink(s(), "N");
    const forms::PictureBox &panel = s().PicJumpToLink;
    EXPECT_TRUE(panel.Visible());
    EXPECT_EQ(panel.Left(), main->picBack.Width() / 2 - 3050 / 2);
    EXPECT_EQ(panel.Top(), main->picBack.Height() / 2 - 1200 / 2);
    EXPECT_EQ(s().cboSearch.Text(), "n");
    EXPECT_TRUE(ws.containers().autoExpandSuspended()) << "no container opens on hover meanwhile";
    EXPECT_EQ(panel.BackColor(), containers::Lighten(0x402010));
    EXPECT_EQ(s().PicJumpToLinkTop.BackColor(), 0x402010);
    EXPECT_EQ(s().cboSearch.BackColor(), 0xEEDDCC);
    EXPECT_EQ(s().cboSearch.ForeColor(), 0x402010);
    EXPECT_EQ(TestAccess::jumpGo(s()).ForeColor(), 0xEEDDCC);

    TestAccess::ShowJumpToLink(s(), "X");
    EXPECT_EQ(s().cboSearch.Text(), "n") << "an open panel is not reset";

    TestAccess::lblClosePicJumpTo_Click(s());
    EXPECT_FALSE(panel.Visible());
    EXPECT_FALSE(ws.containers().autoExpandSuspended());
    EXPECT_EQ(s().cboSearch.Text(), "");
}

// A caption that begins with the text wins over one that holds it; of several, the lowest
// index; hidden shortcuts are never found.
TEST_F(QuickSearch, TheSearchFindsPrefixesFirstThenAnyPart)
{
    const struct {
        const char *typed;
        int found; // -1: nothing found, the selection stays as it was
    } table[] = {
        {"no", 3}, {"NOTE", 3}, {"tes", 7}, {"e", 2}, {"ic", 4}, {"xyz", -1}, {"notes", 7},
    };
    for (const auto &t : table) {
        s().HideJumpToLink();
        s().UnselectAllLinks(true);
        state.CurrentLink = 0;
        s().SetSelection(s().Link[0], true);
        type(t.typed);
        if (t.found < 0) {
            EXPECT_EQ(state.CurrentLink, 0) << t.typed;
            EXPECT_TRUE(selected(0)) << t.typed;
            EXPECT_EQ(TestAccess::JumpMatch(s()), -1) << t.typed;
            continue;
        }
        EXPECT_EQ(state.CurrentLink, t.found) << t.typed;
        EXPECT_EQ(ws.gesture().PressedLink, t.found) << t.typed;
        EXPECT_TRUE(selected(t.found)) << t.typed;
        EXPECT_FALSE(selected(0)) << t.typed;
        EXPECT_EQ(TestAccess::jumpFoundCaption(s()).Caption(), Captions[t.found]) << t.typed;
        EXPECT_TRUE(TestAccess::jumpHelp(s()).Visible());
    }

    s().Link[3].setVisible(false); // hidden by the tag filter
    type("notep");
    EXPECT_NE(state.CurrentLink, 3);
    type("no");
    EXPECT_EQ(state.CurrentLink, 7);
}

TEST_F(QuickSearch, ALongCaptionShowsItsFirst19Characters)
{
    s().setLinkCaption(5, "Files of the big shared project");
    type("files");
    EXPECT_EQ(TestAccess::jumpFoundCaption(s()).Caption(), "Files of the big sh");
}

// An RSS container whose title equals the text is revealed and the panel closes; a shortcut
// that holds the text is selected all the same.
TEST_F(QuickSearch, AFeedTitleIsRevealed)
{
    const int feed = add(6000, 3000);
    ws.records().containers.edit(feed)->IsRSS = true;
    c().setName(feed, "News");
    c().chkFold_MouseDown(feed, 1, 0, 1, 1);
    ASSERT_TRUE(TestAccess::isFolded(c(), feed));
    s().setLinkCaption(1, "Daily news");
    type("news");
    EXPECT_FALSE(TestAccess::isFolded(c(), feed));
    EXPECT_EQ(TestAccess::FocusedRSSGroup(ws.feeds()), feed);
    EXPECT_FALSE(s().PicJumpToLink.Visible());
    EXPECT_EQ(state.CurrentLink, 1);
    EXPECT_TRUE(selected(1));

    c().setName(feed, "International News Today");
    type("international news today");
    EXPECT_EQ(TestAccess::jumpFoundCaption(s()).Caption(), "RSS: International ");
    EXPECT_FALSE(TestAccess::jumpHelp(s()).Visible());
}

// First the captions that begin with the first character, then the others that hold the
// whole text; each once, hidden ones never.
TEST_F(QuickSearch, TheListOffersMatchingCaptionsOnce)
{
    s().setLinkCaption(2, "notes"); // the same caption as 7
    s().Link[6].setVisible(false);  // Terminal
    type("te");
    TestAccess::cboSearch_DropDown(s());
    EXPECT_EQ(listed(), QStringList({"notes", "Notepad"}))
        << "no shown caption begins with 't'; the two 'notes' are listed once";
}

TEST_F(QuickSearch, AnEmptyTextListsEveryShownCaption)
{
    TestAccess::ShowJumpToLink(s(), "c");
    s().cboSearch.setText("");
    TestAccess::cboSearch_DropDown(s());
    EXPECT_EQ(listed(), Captions);
}

TEST_F(QuickSearch, TypingNarrowsTheListAndEmptyingItUnselects)
{
    type("n");
    TestAccess::cboSearch_DropDown(s());
    EXPECT_EQ(listed(), QStringList({"Notepad", "notes", "Terminal"}));
    type("not");
    EXPECT_EQ(listed(), QStringList({"Notepad", "notes"}));
    EXPECT_TRUE(selected(3));
    type("");
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(s().SelectedLinks.isEmpty());
    EXPECT_TRUE(s().PicJumpToLink.Visible());
}

TEST_F(QuickSearch, DownRefillsAndStepsToTheNextEntryNeverPastTheLast)
{
    type("notes");
    QList<int> indexes;
    for (int n = 0; n < 3; ++n) {
        int key = forms::vk::Down;
        TestAccess::cboSearch_KeyDown(s(), key, 0);
        EXPECT_EQ(key, 0) << "the box does not step again by itself";
        indexes << s().cboSearch.ListIndex();
    }
    EXPECT_EQ(listed(), QStringList({"Notepad", "notes"}));
    EXPECT_EQ(indexes, QList<int>({0, 1, 1}));
    EXPECT_EQ(state.CurrentLink, 7) << "picking an entry searches for it";
}

// The launch button starts only what the text finds now.
TEST_F(QuickSearch, TheLaunchButtonStartsOnlyTheCurrentMatch)
{
    type("calc");
    TestAccess::lblGo_Click(s());
    EXPECT_EQ(fakes.launcher.opened, QStringList({"/etc/hosts"}));
    type("calcx");
    TestAccess::lblGo_Click(s());
    EXPECT_EQ(fakes.launcher.opened.size(), 1) << "nothing found now: nothing starts";
    type("");
    TestAccess::lblGo_Click(s());
    EXPECT_EQ(fakes.launcher.opened.size(), 1);
}

TEST_F(QuickSearch, EachKeyFoldsBackWhatAnEarlierStepOpened)
{
    const int k = add(6000, 3000);
    c().chkFold_MouseDown(k, 1, 0, 1, 1);
    c().chkUnfold_MouseDown(k, 1, 0, 1, 1);
    ws.containers().AutoUnfolded = k;
    type("m");
    EXPECT_TRUE(TestAccess::isFolded(c(), k));
}

// Real keys: a letter on the workspace opens the panel, the next keys type into its box and
// search as they are released, Esc clears and then closes.
TEST_F(QuickSearch, RealKeysOpenTypeSearchAndClose)
{
    main->Show();
    main->widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main->widget()));
    main->picBack.SetFocus();
    QTest::keyClick(main->picBack.widget(), Qt::Key_N);
    ASSERT_TRUE(s().PicJumpToLink.Visible());
    // The box has the focus; it hands the keys on to its edit field.
    QWidget *box = QApplication::focusWidget();
    ASSERT_EQ(box, s().cboSearch.widget());
    QTest::keyClick(box, Qt::Key_O);
    EXPECT_EQ(s().cboSearch.Text(), "no");
    EXPECT_EQ(state.CurrentLink, 3);
    QTest::keyClick(box, Qt::Key_T);
    QTest::keyClick(box, Qt::Key_E);
    QTest::keyClick(box, Qt::Key_S);
    EXPECT_EQ(state.CurrentLink, 7);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(s().cboSearch.Text(), "");
    EXPECT_TRUE(s().SelectedLinks.isEmpty());
    EXPECT_TRUE(s().PicJumpToLink.Visible());
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(s().PicJumpToLink.Visible());

    // Enter starts what was found and closes the panel.
    main->picBack.SetFocus();
    QTest::keyClick(main->picBack.widget(), Qt::Key_C);
    QTest::keyClick(s().cboSearch.widget(), Qt::Key_A);
    EXPECT_EQ(state.CurrentLink, 0);
    QTest::keyClick(s().cboSearch.widget(), Qt::Key_Return);
    EXPECT_EQ(fakes.launcher.opened, QStringList({"/etc/hosts"}));
    EXPECT_FALSE(s().PicJumpToLink.Visible());
}
