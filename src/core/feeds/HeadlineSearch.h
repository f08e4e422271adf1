#pragma once

#include "rss/clsHeadLine.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace feeds {

// One feed as the search sees it: a shared copy of its headlines, so that a refresh ending
// while a search lets events run leaves it alone, and what each headline needs for the
// searches, made once: its title and description case-folded for the comparison, and its
// entry as the results list it.
struct SearchedFeed {
    SearchedFeed(const QString &title, const QList<rss::clsHeadLine> &list)
        : channelTitle(title), headlines(list)
    {
    }
    QString channelTitle;
    QList<rss::clsHeadLine> headlines;
    struct Prepared {
        std::optional<QString> foldedTitle, foldedDescription, entry;
    };
    std::vector<Prepared> prepared;
};

struct SearchResult {
    QString text;
    int matches = 0;
    // keepGoing said no: the text is incomplete and is not to be shown.
    bool stopped = false;
    // What was found: per feed, the headlines searched (shared, so that they stay the same
    // while the result is kept) and the indexes of those that matched.
    std::vector<QList<rss::clsHeadLine>> searched;
    std::vector<std::vector<qsizetype>> matched;
};

// Every feed with headlines gets its "*** title ***" header; a headline matches on its title
// (when titles are searched) or else on its description (when descriptions are), each compared
// case-insensitively as received, and is listed once with its title in brackets and its
// description, both as plain text. Lines end in "\n", the text box's own form, so that the
// results reach it without another pass over them. keepGoing, when given, is asked every few
// hundred headlines whether the search is still wanted. A search that finds the same headlines
// of the same feeds as before (a longer word that every match still holds) shares the text of
// before, when given, instead of putting megabytes together again.
SearchResult searchHeadlines(const QString &term, std::vector<SearchedFeed> &feeds, bool titles,
                             bool descriptions, const std::function<bool()> &keepGoing = {},
                             const SearchResult *before = nullptr);

// Makes what the searches need of every headline now, so that no keystroke waits for it.
void prepareHeadlines(std::vector<SearchedFeed> &feeds);

// The caption of the recent list's only item while it holds no term.
inline const QString NoRecentSearch = QStringLiteral("[No recent search]");
constexpr int MostRecentSearches = 10;

// The recent list's captions after term (already trimmed) was searched: oldest first, at most
// ten, a term already there (same case) leaves it as it was, the placeholder is replaced.
QStringList withRecentSearch(QStringList captions, const QString &term);

} // namespace feeds
