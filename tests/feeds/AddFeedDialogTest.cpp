/*
 * Tests frmAddRSS, the dialog that turns feed addresses into feed containers, against a local
 * server that serves a two-item feed at /news. Some tests drive the dialog object directly between
 * Load and Unload. Others open it from a menu item and pass WhenShown a callback that fills in and
 * closes the dialog the click opens. Afterwards the tests check the container records, the
 * temporary saves and the message box fake. settle lets the fetched feeds fill their lists before
 * a test ends.
 */
#include "feeds/ServedFeedTest.h"

#include "feeds/frmAddRSS.h"
#include "support/TestAccess.h"
#include "support/WhenShown.h"
#include "ui/TopmostRegistry.h"

#include <QSignalSpy>
#include <QtTest/QTest>

namespace {

using feeds::frmAddRSS;
using testing_support::WhenShown;

class AddFeedDialog : public ServedFeedTest {
protected:
    AddFeedDialog() { serve("/news", numbered(2)); }
    QString addressOf(int n) { return c().records()[n].CopyPath; }
};

TEST_F(AddFeedDialog, AWebAddressOnTheClipboardIsOffered)
{
    struct Case {
        QString clipboard, offered;
    };
    const Case cases[] = {
        {"https://news.example/rss", "https://news.example/rss"},
        {"news.example/rss", "http://"},
        {"", "http://"},
    };
    for (const Case &k : cases) {
        fakes.clipboard.setText(k.clipboard);
        frmAddRSS dialog(ws.feeds());
        dialog.Load();
        EXPECT_EQ(dialog.txtRSS.Text(), k.offered);
        EXPECT_TRUE(ui::isRegisteredOnTop(&dialog));
        EXPECT_EQ(dialog.Caption(), "Add RSS News Feeds");
        dialog.Unload();
    }
}

TEST_F(AddFeedDialog, OneTypedAddressLosesItsFinalSlashAndBecomesAFeedContainer)
{
    // The trailing slash is typed on purpose; the stored CopyPath must come back without it.
    const QString typed = server.url("/news") + "/";
    const WhenShown<frmAddRSS> shown([&](frmAddRSS &d) {
        d.txtRSS.setText(typed);
        QTest::mouseClick(d.OKButton.widget(), Qt::LeftButton);
    });
    main->mnuAddRSS.Click();
    ASSERT_EQ(records.ContainerCount, 1);
    EXPECT_EQ(addressOf(0), server.url("/news"));
    EXPECT_EQ(tempSaves, 1) << "the dialog ends with a temporary save";
    // The first line of the served feed shows that the container really fetched /news.
    ASSERT_TRUE(settle());
    EXPECT_EQ(list(0).lineText(0), "Headline 1");
}

// Each feed added takes a slot record naming the container that shows it, and its listeners
// hear of the slot; a refused address takes none.
TEST_F(AddFeedDialog, EachAddedFeedTakesASlotRecordNamingItsContainer)
{
    // Counts resizes of the feeds record list, one for each feed that takes a slot.
    QSignalSpy added(&ws.records().feeds, &workspace::RecordListSignals::resized);
    const WhenShown<frmAddRSS> shown([&](frmAddRSS &d) {
        for (const QString &entry :
             {server.url("/one"), QStringLiteral("not a url"), server.url("/news")}) {
            d.txtRSS.setText(entry);
            d.cmdAdd_Click();
        }
        d.OKButton_Click();
    });
    main->mnuRSSSettingsAddNew.Click();
    ASSERT_EQ(records.ContainerCount, 2);
    EXPECT_EQ(TestAccess::RSSCount(ws.feeds()), 2);
    EXPECT_EQ(added.size(), 2);
    for (int n = 0; n < 2; ++n)
        EXPECT_EQ(ws.records().feeds[slotOf(n)].GroupIndex, n) << n;
    ASSERT_TRUE(settle());
}

// The list is processed from its last entry; a failed entry is reported once at the end; a
// further address in the box is ignored.
TEST_F(AddFeedDialog, TheListIsProcessedFromItsLastEntryAndFailuresAreReported)
{
    const WhenShown<frmAddRSS> shown([&](frmAddRSS &d) {
        for (const QString &entry :
             {server.url("/one"), QStringLiteral("not a url"), server.url("/three")}) {
            d.txtRSS.setText(entry);
            d.cmdAdd_Click();
        }
        EXPECT_EQ(d.lstFeeds.ListCount(), 3);
        // Adding an entry to the list clears the address box.
        EXPECT_TRUE(d.txtRSS.Text().isEmpty());
        // This address is only typed, never added, so OK must not turn it into a third container.
        d.txtRSS.setText(server.url("/ignored"));
        d.OKButton_Click();
    });
    main->mnuRSSSettingsAddNew.Click();
    ASSERT_EQ(records.ContainerCount, 2);
    // The list runs from its last entry, so /three becomes container 0 and /one container 1.
    EXPECT_EQ(addressOf(0), server.url("/three"));
    EXPECT_EQ(addressOf(1), server.url("/one"));
    ASSERT_EQ(fakes.msgBox.calls().size(), 2u);
    // The invalid entry is reported when it is reached, and the summary message follows once at
    // the end.
    EXPECT_EQ(fakes.msgBox.calls()[0].text, "Invalid URL: not a url");
    EXPECT_EQ(fakes.msgBox.calls()[1].text, "Could not add all RSS feeds");
    ASSERT_TRUE(settle());
}

TEST_F(AddFeedDialog, RemoveTakesTheSelectedEntryAndSelectsTheFirst)
{
    frmAddRSS dialog(ws.feeds());
    dialog.Load();
    for (const char *entry : {"http://a.example/1", "http://b.example/2", "http://c.example/3"}) {
        dialog.txtRSS.setText(QString::fromLatin1(entry));
        dialog.cmdAdd_Click();
    }
    dialog.lstFeeds.setListIndex(1);
    // Removing index 1 takes the middle entry, so the third moves to index 1 and the selection
    // goes back to index 0.
    dialog.cmdRemove_Click();
    EXPECT_EQ(dialog.lstFeeds.ListCount(), 2);
    EXPECT_EQ(dialog.lstFeeds.List(1), "http://c.example/3");
    EXPECT_EQ(dialog.lstFeeds.ListIndex(), 0);
    dialog.Unload();
}

TEST_F(AddFeedDialog, EscapeClosesWithoutAFeedButStillSaves)
{
    const WhenShown<frmAddRSS> shown([&](frmAddRSS &d) {
        d.txtRSS.setText(server.url("/news"));
        // Escape closes the dialog with an address in the box, yet no container is made.
        QTest::keyClick(d.txtRSS.widget(), Qt::Key_Escape);
    });
    main->mnuAddRSS.Click();
    EXPECT_EQ(records.ContainerCount, 0);
    // The dialog still ends with one temporary save and turns on TimerHide.
    EXPECT_EQ(tempSaves, 1);
    EXPECT_TRUE(main->TimerHide.Enabled());
}

} // namespace
