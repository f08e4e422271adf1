/*
 * Decides which other shortcuts share a tag with a launched one and whether a launch ends a launch
 * mark. Both are substring tests on the tag text.
 */
#include "core/shortcuts/LaunchTags.h"

#include "storage/ValueForms.h"

namespace shortcuts {

QList<int> linksSharingTag(const QString &myPath, const QString &myTags,
                           const QList<TaggedLink> &links)
{
    QList<int> started;
    QString tried;
    for (int i = 0; i < links.size(); ++i) {
        if (links[i].path == myPath) continue;
        QString t = storage::trimBlanks(links[i].tags);
        if (t.isEmpty()) continue;
        // The trailing comma makes split end with an empty token, which the loop stops before, so
        // every written token is tried, the last included: "a,b" gives "a" and "b".
        if (!t.endsWith(QLatin1Char(','))) t += QLatin1Char(',');
        const QStringList tokens = t.split(QLatin1Char(','));
        for (qsizetype k = 0; k + 1 < tokens.size(); ++k) {
            const QString &raw = tokens[k];
            if (tried.contains(raw)) continue; // an empty token counts as found
            // The untrimmed token is remembered, and the test above is a substring test, so once
            // "ab" has been tried a later "a" is skipped.
            tried += raw + QLatin1Char(',');
            const QString token = storage::trimBlanks(raw);
            if (token.isEmpty() || !myTags.contains(token, Qt::CaseSensitive)) continue;
            started << i;
            // A match empties the list and leaves this slot, so each slot starts at most once.
            tried.clear();
            break;
        }
    }
    return started;
}

bool endsLaunchMark(const QString &exclusive, const QString &launchedTags)
{
    return !exclusive.isEmpty() && launchedTags.toLower().contains(exclusive.toLower());
}

} // namespace shortcuts
