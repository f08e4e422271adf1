#pragma once

#include "core/feeds/HeadlineSearch.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>

namespace feeds {

// What the settings file keeps for the feeds between runs: the viewer's place and pin, the
// search window's boxes, the proxy and the recent search terms.
struct FeedSettings {
    qint32 RSSViewerX = 1000, RSSViewerY = 1000, RSSViewerW = 8295, RSSViewerH = 4665;
    int RSSViewerOnTop = 0;
    int RSSchkFullValue = 0, RSSchkHeadlineValue = 1;
    QString ProxyServer;
    // As the settings file keeps them: an empty one is no menu item; the first is the
    // placeholder while none was searched.
    std::array<std::optional<QString>, 10> RecentSearches{NoRecentSearch};

    bool operator==(const FeedSettings &) const = default;
};

// The feeds' kept values, replaced only as a whole so that each change is announced once.
class FeedSettingsModel : public QObject {
    Q_OBJECT
public:
    const FeedSettings &values() const { return m_values; }
    void set(const FeedSettings &values);

signals:
    // Only for a real change.
    void settingsChanged();

private:
    FeedSettings m_values;
};

} // namespace feeds
