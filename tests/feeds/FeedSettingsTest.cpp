/*
 * Checks that every kind of change to the feed settings emits FeedSettingsModel::settingsChanged
 * exactly once, and no more when the same values are applied a second time. Each case is a table
 * row holding an optional setup step, the change, and a predicate that must be false before the
 * change and true after it.
 */
#include "feeds/FeedTest.h"

#include "core/feeds/FeedSettings.h"
#include "storage/Records.h"

#include <QSignalSpy>

namespace {

using feeds::Feeds;
using feeds::FeedSettings;
using feeds::FeedSettingsModel;

class FeedSettingsChanges : public FeedTest {};

// Each operation that changes what the settings file keeps for the feeds announces once, and
// not at all when it leaves the values as they are.
TEST_F(FeedSettingsChanges, EachOperationAnnouncesARealChangeOnce)
{
    const struct {
        const char *what;
        void (*before)(Feeds &);
        void (*change)(Feeds &);
        bool (*holds)(const FeedSettings &);
    } cases[] = {
        {"viewer place", nullptr,
         [](Feeds &f) {
             // Fractional places are rounded to nearest: 1500.4 becomes 1500 and 6000.6 becomes
             // 6001, as the predicate expects.
             f.setViewerPlace({1500.4, 1200, 9000, 6000.6});
         },
         [](const FeedSettings &s) {
             return s.RSSViewerX == 1500 && s.RSSViewerY == 1200 && s.RSSViewerW == 9000 &&
                    s.RSSViewerH == 6001;
         }},
        {"viewer pinned", nullptr, [](Feeds &f) { f.setViewerOnTop(true); },
         [](const FeedSettings &s) { return s.RSSViewerOnTop == 1; }},
        {"search boxes", nullptr, [](Feeds &f) { f.setSearchBoxes(1, 0); },
         [](const FeedSettings &s) {
             return s.RSSchkFullValue == 1 && s.RSSchkHeadlineValue == 0;
         }},
        {"proxy", nullptr, [](Feeds &f) { f.setProxyServer(QStringLiteral("proxy:8080")); },
         [](const FeedSettings &s) { return s.ProxyServer == QStringLiteral("proxy:8080"); }},
        {"proxy removed", [](Feeds &f) { f.setProxyServer(QStringLiteral("proxy:8080")); },
         [](Feeds &f) { f.setProxyServer(QString()); },
         [](const FeedSettings &s) { return s.ProxyServer.isEmpty(); }},
        {"recent term", nullptr, [](Feeds &f) { f.rememberSearch(QStringLiteral("apple")); },
         [](const FeedSettings &s) { return s.RecentSearches[0] == QStringLiteral("apple"); }},
        {"settings file", nullptr,
         [](Feeds &f) {
             storage::SettingsData s;
             s.RSSViewerW = 7000;
             s.ProxyServer = QStringLiteral("proxy:3128");
             f.applySettings(s);
         },
         [](const FeedSettings &s) {
             return s.RSSViewerW == 7000 && s.ProxyServer == QStringLiteral("proxy:3128");
         }},
        {"start values", [](Feeds &f) { f.setSearchBoxes(1, 0); },
         [](Feeds &f) { f.resetToStartValues(); },
         [](const FeedSettings &s) {
             return s.RSSchkFullValue == 0 && s.RSSchkHeadlineValue == 1;
         }},
    };
    // Every case starts from the start values with no proxy. That is why the "proxy removed" and
    // "start values" cases need a before step to make their change real.
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        f().resetToStartValues();
        f().setProxyServer(QString());
        if (k.before) k.before(f());
        // Asserting the predicate false first makes sure the one signal counted below comes from a
        // real change.
        ASSERT_FALSE(k.holds(f().settings())) << "the case must change the values";
        QSignalSpy announced(&f().settingsModel(), &FeedSettingsModel::settingsChanged);
        k.change(f());
        EXPECT_TRUE(k.holds(f().settings()));
        EXPECT_EQ(announced.count(), 1);
        // Applying the same change again must emit nothing further, so the count stays at 1.
        k.change(f());
        EXPECT_EQ(announced.count(), 1) << "the same values again are no change";
    }
}

} // namespace
