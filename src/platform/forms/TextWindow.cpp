/*
 * Finds paragraph boundaries in a long text and converts between plain indices and counts in which
 * each line break counts as two characters. Each function stands alone and first clamps its place
 * into the text, so out-of-range input gives the nearest end rather than failing.
 */
#include "platform/forms/TextWindow.h"

#include <algorithm>

namespace forms::textwindow {

qsizetype paragraphStartFrom(QStringView text, qsizetype at)
{
    // Searching from at-1 returns at itself when the character before it is a break: in "ab\ncd",
    // at 1 and at 3 both give 3, and at 4 gives 5.
    at = std::clamp<qsizetype>(at, 0, text.size());
    if (at == 0) return 0;
    const qsizetype lineBreak = text.indexOf(QLatin1Char('\n'), at - 1);
    return lineBreak < 0 ? text.size() : lineBreak + 1;
}

qsizetype paragraphStartBefore(QStringView text, qsizetype at)
{
    at = std::clamp<qsizetype>(at, 0, text.size());
    if (at == 0) return 0;
    // With no break before at, lastIndexOf gives -1, so the result is 0: in "ab\ncd", at 2 gives 0
    // and at 3 gives 3.
    return text.lastIndexOf(QLatin1Char('\n'), at - 1) + 1;
}

qsizetype counted(QStringView text, qsizetype index)
{
    index = std::clamp<qsizetype>(index, 0, text.size());
    // In "ab\ncd", index 3 lies after one break, so it counts as 4.
    return index + text.first(index).count(QLatin1Char('\n'));
}

qsizetype indexOfCounted(QStringView text, qsizetype count)
{
    qsizetype index = 0, at = 0; // at: the count where index lies
    while (index < text.size()) {
        const qsizetype lineBreak = text.indexOf(QLatin1Char('\n'), index);
        const qsizetype lineEnd = lineBreak < 0 ? text.size() : lineBreak;
        // A count inside this line maps into it; a count below the first line's start gives 0.
        if (count <= at + lineEnd - index) return index + std::max<qsizetype>(0, count - at);
        if (lineBreak < 0) break;
        at += lineEnd - index;
        // The two counts of a break map to the line's end: in "ab\ncd", count 3 gives 2 and count
        // 4 gives 3.
        if (count < at + 2) return lineEnd;
        at += 2;
        index = lineEnd + 1;
    }
    return text.size();
}

} // namespace forms::textwindow
