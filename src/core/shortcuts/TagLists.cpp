/*
 * Splits comma-separated tag lists into tokens, and builds the shown tags, the Tags menu and the
 * filter test on that one split.
 */
#include "core/shortcuts/TagLists.h"

#include "storage/ValueForms.h"

namespace shortcuts {

QStringList rawTagTokens(const QString &tags)
{
    QString list = storage::trimBlanks(tags);
    if (list.isEmpty()) return {};
    if (!list.endsWith(QLatin1Char(','))) list += QLatin1Char(',');
    QStringList tokens = list.split(QLatin1Char(','));
    // Example: "a,b" becomes "a,b,", which splits into "a", "b" and "".
    tokens.removeLast(); // the empty text after the closing comma
    return tokens;
}

QStringList tagsOf(const QString &tags)
{
    QStringList shown;
    for (const QString &raw : rawTagTokens(tags)) {
        const QString tag = storage::trimBlanks(raw);
        if (!tag.isEmpty()) shown << tag;
    }
    return shown;
}

QStringList tagsMenuItems(const QStringList &tagLists)
{
    QStringList items;
    QString seen;
    for (const QString &tags : tagLists) {
        for (const QString &raw : rawTagTokens(tags)) {
            // seen holds every raw tag listed so far, each followed by a comma, and is searched as
            // plain text; a skipped tag is not added to it.
            if (!seen.isEmpty() && seen.contains(raw)) continue;
            seen += raw + QLatin1Char(',');
            const QString tag = storage::trimBlanks(raw);
            if (!tag.isEmpty()) items << tag;
        }
    }
    return items;
}

bool keptByTagFilter(const QString &tags, const QString &tag)
{
    return tags.toLower().contains(tag.toLower());
}

} // namespace shortcuts
