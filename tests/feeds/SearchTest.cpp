/*
 * Tests the feed search window opened from the main menu, driving it through WhenShown callbacks
 * that act on the window while it is shown and usually close it before Click returns. The fixture
 * fills one feed with three known items and a second with two numbered headlines, so every result
 * count can be traced by hand. The tests check the caption count, the results text, the checkboxes
 * and term kept after closing, the recent-search list and its menu, and how keys that arrive
 * during a long or short search are handled.
 */
#include "feeds/FeedTest.h"
#include "support/TestAccess.h"

#include "app/frmMain.h"
#include "feeds/frmRSSSearch.h"
#include "platform/forms/LongLines.h"
#include "support/WhenShown.h"
#include "ui/TopmostRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>

namespace {

using feeds::frmRSSSearch;
using testing_support::WhenShown;

class Search : public FeedTest {
protected:
    Search()
    {
        // Only "Apple prices" holds the term in its title; "Ferry" holds it only in its
        // description, which the full-text box adds. Typing "APPLE" still finds "Apple prices", so
        // the match ignores case.
        fill(harbour, document({{"Apple prices", "<p>Fresh fruit</p>", "http://a.example/1"},
                                {"Ferry", "The apple boat", "http://a.example/2"},
                                {"Weather", "Sunny", "http://a.example/3"}}));
        fill(market, numbered(2));
    }
    // Reads the stored recent-search list, so tests can check what closing the window kept.
    QStringList recent() { return TestAccess::recentSearches(f()); }
    int harbour = addFeed();
    int market = addFeed(QStringLiteral("http://market.example/rss"), 6000, 200);
};

TEST_F(Search, TypingSearchesTheTitlesAndTheBoxesChooseWhatIsSearched)
{
    QString caption, results, checkedCaption;
    bool onTop = false;
    // Everything is read inside the callback because the Escape at its end closes the window
    // before the menu click returns.
    const WhenShown<frmRSSSearch> typed([&](frmRSSSearch &s) {
        onTop = ui::isRegisteredOnTop(&s);
        QTest::keyClicks(s.txtSearch.widget(), "APPLE");
        caption = s.Caption();
        results = s.txtRSS.Text();
        // The click at (6, 6) lands inside the box and ticks "full text", so Ferry's description
        // now matches and the count goes from 1 to 2.
        QTest::mouseClick(s.chkFull.widget(), Qt::LeftButton, {}, QPoint(6, 6));
        checkedCaption = s.Caption();
        QTest::keyClick(s.txtSearch.widget(), Qt::Key_Escape);
    });
    main->mnuRSSSearch.Click();
    EXPECT_TRUE(onTop);
    EXPECT_EQ(caption, "Results: 1");
    // Each result comes between two copies of the feed heading: a bracketed title, a blank line,
    // then the description with its HTML tags removed. Lines are joined with CRLF.
    EXPECT_EQ(results, "\r\n*** Harbour ***\r\n\r\n[Apple prices]\r\n\r\nFresh fruit\r\n"
                       "\r\n*** Harbour ***\r\n");
    EXPECT_EQ(checkedCaption, "Results: 2") << "the description of Ferry matches too";
    // Closing keeps the boxes and the term.
    EXPECT_EQ(f().settings().RSSchkFullValue, 1);
    EXPECT_EQ(f().settings().RSSchkHeadlineValue, 1);
    EXPECT_EQ(recent(), QStringList{"APPLE"});
    // The main window's hide timer is running once the search window has closed.
    EXPECT_TRUE(main->TimerHide.Enabled());
}

// Ticking "full text" and closing keeps the box for the next opening and announces it once;
// closing with the boxes as they were announces nothing.
TEST_F(Search, TickingFullTextAnnouncesTheKeptBoxes)
{
    // The spy counts settingsChanged across both openings, so the second opening must leave the
    // count at 1.
    QSignalSpy announced(&f().settingsModel(), &feeds::FeedSettingsModel::settingsChanged);
    {
        WhenShown<frmRSSSearch> ticked([&](frmRSSSearch &s) {
            QTest::mouseClick(s.chkFull.widget(), Qt::LeftButton, {}, QPoint(6, 6));
            QTest::keyClick(s.txtSearch.widget(), Qt::Key_Escape);
        });
        main->mnuRSSSearch.Click();
        ASSERT_TRUE(ticked.finish());
    }
    EXPECT_EQ(f().settings().RSSchkFullValue, 1);
    EXPECT_EQ(announced.count(), 1);

    WhenShown<frmRSSSearch> untouched(
        [&](frmRSSSearch &s) { QTest::keyClick(s.txtSearch.widget(), Qt::Key_Escape); });
    main->mnuRSSSearch.Click();
    ASSERT_TRUE(untouched.finish());
    EXPECT_EQ(f().settings().RSSchkFullValue, 1);
    EXPECT_EQ(announced.count(), 1);
}

TEST_F(Search, ARecentTermSearchesAgainAndTheListKeepsTermsAsTyped)
{
    // The leading and trailing spaces of "  ferry " are dropped, and the later "ferry" does not
    // add a second entry, so three searches leave two terms.
    for (const char *typed : {"  ferry ", "apple", "ferry"}) {
        const WhenShown<frmRSSSearch> each([&](frmRSSSearch &s) {
            QTest::keyClicks(s.txtSearch.widget(), typed);
            QTest::keyClick(s.txtSearch.widget(), Qt::Key_Escape);
        });
        main->mnuRSSSearch.Click();
    }
    EXPECT_EQ(recent(), (QStringList{"ferry", "apple"}));

    QString term, caption;
    const WhenShown<frmRSSSearch> again([&](frmRSSSearch &s) {
        term = s.txtSearch.Text();
        caption = s.Caption();
        s.Unload();
    });
    // Item 1 of the menu is the list's second term, "apple"; opening it fills the box and searches
    // at once, giving the single title match.
    main->mnuRSSSearchItem[1].Click();
    EXPECT_EQ(term, "apple");
    EXPECT_EQ(caption, "Results: 1");
}

TEST_F(Search, ThePlaceholderOpensNothing)
{
    bool opened = false;
    // The zero-delay timer runs only once events are processed, and unloads any search window that
    // did open, so the test cannot hang on it.
    QTimer::singleShot(0, [&] {
        if (forms::Form *s = forms::findLoadedForm("frmRSSSearch")) {
            opened = true;
            s->Unload();
        }
    });
    main->mnuRSSSearchItem[0].Click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
}

TEST_F(Search, ClearingAsksAndSavesWhateverTheAnswer)
{
    f().rememberSearch("apple");
    f().rememberSearch("pear");
    // The save count is taken after the two terms are stored, so only the saves made by the menu
    // are counted.
    const int saves = tempSaves;
    fakes.msgBox.answer(sys::vbNo);
    main->mnuClearRecentSearchTerms.Click();
    EXPECT_EQ(fakes.msgBox.lastText(), "Clear the Recent Search Terms list?");
    EXPECT_EQ(recent(), (QStringList{"apple", "pear"}));
    // Answering No leaves the list alone but still saves once.
    EXPECT_EQ(tempSaves, saves + 1);

    fakes.msgBox.answer(sys::vbYes);
    main->mnuClearRecentSearchTerms.Click();
    // After Yes the emptied list shows only its placeholder entry.
    EXPECT_EQ(recent(), QStringList{"[No recent search]"});
    EXPECT_EQ(tempSaves, saves + 2);
    EXPECT_TRUE(main->TimerHide.Enabled());
}

// Keys that arrive while a long search lets events run: a new letter replaces the search with
// the longer term's, Esc closes the window and the search stops without writing anything.
TEST_F(Search, KeysDuringALongSearchAreTakenBetweenHeadlines)
{
    // 3000 headlines make the search long enough to take events between headlines.
    fill(market, numbered(3000));
    const auto post = [](QWidget *w, Qt::Key key, const QString &text) {
        QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, key, {}, text));
        QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, key, {}, text));
    };
    QString caption, results;
    bool closed = false;
    const WhenShown<frmRSSSearch> longSearch([&](frmRSSSearch &s) {
        // A turn of 0 makes this search longer than a turn from its first headline, so queued
        // events run during it.
        s.setSearchTurn(0);
        // The posted "2" waits in the queue; the "1" typed next starts a search for "1", during
        // which the "2" is taken and replaces it with a search for "12".
        post(s.txtSearch.widget(), Qt::Key_2, "2");
        QTest::keyClick(s.txtSearch.widget(), Qt::Key_1);
        caption = s.Caption();
        results = s.txtRSS.Text();

        // The posted Escape is taken during the search for "120" that the typed "0" starts; it
        // closes the window and that search stops without writing.
        post(s.txtSearch.widget(), Qt::Key_Escape, QString());
        QTest::keyClick(s.txtSearch.widget(), Qt::Key_0);
        closed = !s.Loaded();
        // Keeps the text only if the stopped search changed it; otherwise leaves an empty string
        // for the check below.
        results = s.txtRSS.Text() == results ? QString() : s.txtRSS.Text();
    });
    main->mnuRSSSearch.Click();
    // The titles "Headline 1" to "Headline 3000" holding "12".
    EXPECT_EQ(caption, "Results: 159");
    EXPECT_TRUE(closed);
    EXPECT_EQ(results, QString()) << "the stopped search left the results alone";
    // The term kept is "120", the last one typed before Escape.
    EXPECT_EQ(recent(), QStringList{"120"});
}

// A search shorter than a turn takes no events: what they would do meanwhile (showing the
// results it is about to replace, a step at a time) is work lost at every keystroke. A key
// typed during it comes afterwards.
TEST_F(Search, AShortSearchTakesTheNextKeyOnlyWhenItHasEnded)
{
    fill(market, numbered(300));
    QString first, second;
    const WhenShown<frmRSSSearch> shortSearch([&](frmRSSSearch &s) {
        // A turn of 60000 is longer than this search, so no events run during it and the posted
        // "2" is handled only by processEvents below.
        s.setSearchTurn(60000);
        QCoreApplication::postEvent(s.txtSearch.widget(),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_2, {}, "2"));
        QTest::keyClick(s.txtSearch.widget(), Qt::Key_1);
        first = s.Caption();
        QCoreApplication::processEvents();
        second = s.Caption();
        s.Unload();
    });
    main->mnuRSSSearch.Click();
    // "Headline 1" to "Headline 300" holding "1", then "12".
    EXPECT_EQ(first, "Results: 138");
    EXPECT_EQ(second, "Results: 13");
}

// Results of megabytes are held a part at a time; keys still reach all of them: Ctrl+End shows
// their end, Ctrl+A and Ctrl+C copy them whole.
TEST_F(Search, LongResultsAreReachedAndCopiedWhole)
{
    // Every one of 6000 headlines matches "headline", giving results of more than 250000
    // characters.
    fill(market, numbered(6000));
    QString results, copied, shownEnd;
    bool partHeld = false;
    const WhenShown<frmRSSSearch> typed(
        [&](frmRSSSearch &s) {
            QTest::keyClicks(s.txtSearch.widget(), "headline");
            // Loading is completed before the text is read, so the checks below see all of it.
            s.txtRSS.finishLoading();
            // CRLF becomes LF so the text can be compared with what the clipboard and the document
            // give back.
            results = s.txtRSS.Text().replace(QLatin1String("\r\n"), QLatin1String("\n"));
            // True when the box holds only part of the results.
            partHeld = s.txtRSS.holdsWindow();
            auto *box = qobject_cast<QPlainTextEdit *>(s.txtRSS.widget());
            QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
            QCoreApplication::processEvents();
            // Reads the text the box's document now holds and keeps its last 200 characters.
            shownEnd = forms::longlines::text(*box->document()).right(200);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
            copied = QApplication::clipboard()->text();
            s.Unload();
        },
        5000, testing_support::Showing::Active);
    main->mnuRSSSearch.Click();
    ASSERT_GT(results.size(), 250000);
    EXPECT_TRUE(partHeld);
    EXPECT_EQ(shownEnd, results.right(200));
    EXPECT_EQ(copied.size(), results.size());
    EXPECT_TRUE(copied == results);
}

} // namespace
