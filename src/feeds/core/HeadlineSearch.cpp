/*
 * Searches the headlines of several feeds for a term, ignoring case, and builds one text with a
 * heading for each feed and each match as a bracketed title followed by its description. Each
 * feed's `shown` vector caches the tag-stripped title and description, filled only for headlines
 * that matched, so a later search over the same feeds reuses them. A `keepGoing` callback, when
 * given, is asked after every 256 headlines and can end the search early with `stopped` set.
 * `withRecentSearch` keeps a capped list of recent search terms.
 */
#include "feeds/core/HeadlineSearch.h"

#include "rss/HtmlText.h"
#include "rss/clsHeadLine.h"

namespace feeds {

namespace {
const QString LineBreak = QStringLiteral("\r\n");
// How many headlines are searched between two questions to keepGoing.
constexpr int HeadlinesPerTurn = 256;
} // namespace

SearchResult searchHeadlines(const QString &term, std::vector<SearchedFeed> &feeds, bool titles,
                             bool descriptions, const std::function<bool()> &keepGoing)
{
    SearchResult result;
    int sinceTurn = 0;
    for (SearchedFeed &feed : feeds) {
        if (feed.headlines.isEmpty()) continue;
        // Resizing keeps the cached entries already there and gives each new headline an empty
        // slot.
        feed.shown.resize(size_t(feed.headlines.size()));
        // A feed with headlines gets its heading even when none of them match.
        result.text += LineBreak + QStringLiteral("*** ") + feed.channelTitle +
                       QStringLiteral(" ***") + LineBreak;
        for (qsizetype i = 0; i < feed.headlines.size(); ++i) {
            // Asked before anything of the feeds is touched again: what keepGoing runs may
            // search anew and replace them, and then it says no.
            if (keepGoing && ++sinceTurn == HeadlinesPerTurn) {
                sinceTurn = 0;
                if (!keepGoing()) {
                    result.stopped = true;
                    return result;
                }
            }
            const rss::clsHeadLine &h = feed.headlines.at(i);
            const bool match =
                (titles && h.HeadLine().contains(term, Qt::CaseInsensitive)) ||
                (descriptions && h.Description().contains(term, Qt::CaseInsensitive));
            if (!match) continue;
            ++result.matches;
            std::optional<SearchedFeed::Shown> &shown = feed.shown[size_t(i)];
            if (!shown) {
                QString title = h.HeadLine();
                QString description = h.Description();
                shown =
                    SearchedFeed::Shown{rss::StripHTMLTags(title), rss::StripHTMLTags(description)};
            }
            result.text += LineBreak + QLatin1Char('[') + shown->title + QLatin1Char(']') +
                           LineBreak + LineBreak + shown->description + LineBreak;
        }
    }
    return result;
}

QStringList withRecentSearch(QStringList captions, const QString &term)
{
    if (term.isEmpty() || captions.contains(term)) return captions;
    // A list holding only the `NoRecentSearch` entry is replaced by the term.
    if (captions.isEmpty() || (captions.size() == 1 && captions.first() == NoRecentSearch))
        return {term};
    // A full list drops its oldest, first entry before the term is appended.
    if (captions.size() >= MostRecentSearches) captions.removeFirst();
    captions.append(term);
    return captions;
}

} // namespace feeds
