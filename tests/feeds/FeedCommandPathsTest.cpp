/*
 * Drives the workspace's feed commands the way a user gives them: the F12 key, and the items under
 * Settings > RSS News Feeds of the background's menu. Each command goes through
 * menuinput::workspaceCommand, and the test then checks the viewer, the fake message and input
 * boxes, the search window or the main menu's check marks.
 */
#include "feeds/ServedFeedTest.h"
#include "support/TestAccess.h"

#include "feeds/frmRSSSearch.h"
#include "feeds/frmRSSView.h"
#include "support/MenuInput.h"
#include "support/WhenShown.h"

#include <QTest>
#include <functional>

// The workspace's commands for feeds as their user gives them: F12 opens the viewer on the first
// feed with headlines; the items of Settings > RSS News Feeds chosen from the background's menu.

namespace {

// The answer given to the confirmation for clearing the recent list.
constexpr int Yes = 6;

class FeedCommandPaths : public ServedFeedTest {
protected:
    void press(QKeyCombination key)
    {
        // Sends only the key, with no menu path.
        ASSERT_NO_FATAL_FAILURE(menuinput::workspaceCommand(*main, nullptr, key, 0, 0));
    }
};

} // namespace

// With one headline F12 shows a message and opens no viewer; after filling three it opens the
// viewer on the feed's slot.
TEST_F(FeedCommandPaths, F12OpensTheViewerOrSaysThereIsNothingToShow)
{
    const int a = addFeed(QStringLiteral("http://news.example/rss"), 600, 200);
    fill(a, numbered(1));
    press(QKeyCombination(Qt::Key_F12));
    EXPECT_EQ(TestAccess::viewer(f()), nullptr);
    EXPECT_TRUE(fakes.msgBox.lastText().startsWith("No RSS news feeds to display."));

    fill(a, numbered(3));
    press(QKeyCombination(Qt::Key_F12));
    ASSERT_NE(TestAccess::viewer(f()), nullptr);
    EXPECT_TRUE(TestAccess::viewer(f())->Visible());
    EXPECT_EQ(TestAccess::viewer(f())->FeedIndex, slotOf(a));
}

TEST_F(FeedCommandPaths, TheFeedSettingsChosenFromTheBackgroundMenu)
{
    QString searched;
    // Runs when the search window appears: it records the searched term and closes the window with
    // Escape, within 5000 ms.
    const testing_support::WhenShown<feeds::frmRSSSearch> search(
        [&](feeds::frmRSSSearch &s) {
            searched = s.txtSearch.Text();
            QTest::keyClick(s.txtSearch.widget(), Qt::Key_Escape);
        },
        5000);
    // Each row names the menu item, an optional step that sets up the fake answers or state
    // beforehand, and the check that must hold afterwards.
    const struct {
        const char *item; // below Settings > RSS News Feeds
        std::function<void()> before;
        std::function<bool()> seen;
    } table[] = {
        {"Recent search terms > Highlight search terms", nullptr,
         [&] { return !main->mnuHighlightRSS.Checked; }},
        {"Recent search terms > ferry", [&] { f().rememberSearch("ferry"); },
         [&] { return search.ran() && searched == "ferry"; }},
        {"Recent search terms > Clear recent list", [&] { fakes.msgBox.answer(Yes); },
         [&] {
             return main->mnuRSSSearchItem.UBound() == 0 &&
                    main->mnuRSSSearchItem[0].Caption == "[No recent search]";
         }},
        {"Load on startup", nullptr, [&] { return main->mnuRSSLoadOnStartup.Checked; }},
        {"Open directly on the site", nullptr, [&] { return main->mnuRSSOpenDirectly.Checked; }},
        {"Proxy Server", [&] { fakes.inputBox.answer("proxy.example:3128"); },
         [&] {
             return fakes.inputBox.prompts == QStringList{"Proxy Server:"} &&
                    f().settings().ProxyServer == "proxy.example:3128" &&
                    main->mnuRSSSetProxy.Checked;
         }},
    };
    // Rows run in order on one workspace, so a row sees the state earlier rows left.
    for (const auto &t : table) {
        if (t.before) t.before();
        const QString path = QStringLiteral("Settings > RSS News Feeds > ") + t.item;
        ASSERT_NO_FATAL_FAILURE(
            menuinput::workspaceCommand(*main, path.toUtf8().constData(), {}, 15000, 12000));
        EXPECT_TRUE(t.seen()) << t.item;
    }
}
