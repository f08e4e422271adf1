#include "core/feeds/HeadlineSearch.h"

#include "rss/HtmlText.h"
#include "rss/clsHeadLine.h"

#include <algorithm>

namespace feeds {

namespace {
const QString LineBreak = QStringLiteral("\n");
// How many headlines are searched between two questions to keepGoing.
constexpr int HeadlinesPerTurn = 256;

const QString &folded(std::optional<QString> &cache, const QString &text)
{
    if (!cache) cache = text.toCaseFolded();
    return *cache;
}

QString feedHeader(const SearchedFeed &feed)
{
    return LineBreak + QStringLiteral("*** ") + feed.channelTitle + QStringLiteral(" ***") +
           LineBreak;
}

const QString &entryOf(SearchedFeed::Prepared &p, const rss::clsHeadLine &h)
{
    if (!p.entry) {
        QString title = h.HeadLine();
        QString description = h.Description();
        QString entry = LineBreak + QLatin1Char('[') + rss::StripHTMLTags(title) +
                        QLatin1Char(']') + LineBreak + LineBreak + rss::StripHTMLTags(description) +
                        LineBreak;
        // A feed's own line ends in the text box's form too.
        if (entry.contains(QLatin1Char('\r'))) {
            entry.replace(QLatin1String("\r\n"), LineBreak);
            entry.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        }
        p.entry = std::move(entry);
    }
    return *p.entry;
}
// The same lists, not lists of equal headlines: comparing those would cost more than it saves.
bool sameHeadlines(const std::vector<QList<rss::clsHeadLine>> &a,
                   const std::vector<QList<rss::clsHeadLine>> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto &x, const auto &y) {
        return x.constData() == y.constData() && x.size() == y.size();
    });
}
} // namespace

// The matches are found first, and their entries made, so that the text is then put together
// in a buffer of its final size: the results may run to megabytes at every keystroke.
SearchResult searchHeadlines(const QString &term, std::vector<SearchedFeed> &feeds, bool titles,
                             bool descriptions, const std::function<bool()> &keepGoing,
                             const SearchResult *before)
{
    SearchResult result;
    const QString foldedTerm = term.toCaseFolded();
    // Per feed with headlines, its matches' indexes.
    std::vector<std::vector<qsizetype>> &matched = result.matched;
    matched.resize(feeds.size());
    result.searched.reserve(feeds.size());
    for (const SearchedFeed &feed : feeds)
        result.searched.push_back(feed.headlines);
    qsizetype length = 0;
    int sinceTurn = 0;
    for (size_t f = 0; f < feeds.size(); ++f) {
        SearchedFeed &feed = feeds[f];
        if (feed.headlines.isEmpty()) continue;
        feed.prepared.resize(size_t(feed.headlines.size()));
        length += feedHeader(feed).size();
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
            SearchedFeed::Prepared &p = feed.prepared[size_t(i)];
            const bool match =
                (titles && folded(p.foldedTitle, h.HeadLine()).contains(foldedTerm)) ||
                (descriptions && folded(p.foldedDescription, h.Description()).contains(foldedTerm));
            if (!match) continue;
            matched[f].push_back(i);
            length += entryOf(p, h).size();
        }
    }
    if (before && !before->stopped && sameHeadlines(before->searched, result.searched) &&
        before->matched == matched) {
        result.text = before->text;
        result.matches = before->matches;
        return result;
    }
    // Megabytes of text are put together in turns too. The feeds are not touched once
    // keepGoing has said yes: the entries are read from what was found.
    std::vector<const QString *> entries;
    for (size_t f = 0; f < feeds.size(); ++f) {
        SearchedFeed &feed = feeds[f];
        if (feed.headlines.isEmpty()) continue;
        for (qsizetype i : matched[f])
            entries.push_back(&*feed.prepared[size_t(i)].entry);
    }
    result.text.reserve(length);
    size_t next = 0;
    for (size_t f = 0; f < feeds.size(); ++f) {
        const SearchedFeed &feed = feeds[f];
        if (feed.headlines.isEmpty()) continue;
        result.text += feedHeader(feed);
        for (size_t n = 0; n < matched[f].size(); ++n) {
            if (keepGoing && ++sinceTurn == HeadlinesPerTurn) {
                sinceTurn = 0;
                if (!keepGoing()) {
                    result.stopped = true;
                    result.text.clear();
                    return result;
                }
            }
            result.text += *entries[next++];
        }
        result.matches += int(matched[f].size());
    }
    return result;
}

void prepareHeadlines(std::vector<SearchedFeed> &feeds)
{
    for (SearchedFeed &feed : feeds) {
        feed.prepared.resize(size_t(feed.headlines.size()));
        for (qsizetype i = 0; i < feed.headlines.size(); ++i) {
            const rss::clsHeadLine &h = feed.headlines.at(i);
            SearchedFeed::Prepared &p = feed.prepared[size_t(i)];
            folded(p.foldedTitle, h.HeadLine());
            folded(p.foldedDescription, h.Description());
            entryOf(p, h);
        }
    }
}

QStringList withRecentSearch(QStringList captions, const QString &term)
{
    if (term.isEmpty() || captions.contains(term)) return captions;
    if (captions.isEmpty() || (captions.size() == 1 && captions.first() == NoRecentSearch))
        return {term};
    if (captions.size() >= MostRecentSearches) captions.removeFirst();
    captions.append(term);
    return captions;
}

} // namespace feeds
