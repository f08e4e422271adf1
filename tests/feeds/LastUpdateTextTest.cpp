/*
 * Checks that FormatLastUpdate turns a timestamp written by lastUpdateText into an age in whole
 * minutes, and shows a blank, all-space or unparseable string as not available.
 */
#include "core/feeds/LastUpdateText.h"

#include <gtest/gtest.h>

using namespace feeds;

namespace {
QDateTime at(int h, int m, int s)
{
    return QDateTime(QDate(2026, 12, 14), QTime(h, m, s));
}
} // namespace

TEST(LastUpdateText, TheAgeCountsMinuteBoundaries)
{
    struct Case {
        QString stored;
        QDateTime now;
        QString shown;
    };
    // Minutes count boundaries crossed, not elapsed seconds. 10:00:00 to 10:00:59 crosses none and
    // reads 0, 10:00:59 to 10:01:00 reads 1, and 9:59:30 to 12:00:00 reads 121.
    const Case cases[] = {
        {lastUpdateText(at(10, 0, 0)), at(10, 0, 59), "Last Update 0 minutes ago"},
        {lastUpdateText(at(10, 0, 59)), at(10, 1, 0), "Last Update 1 minutes ago"},
        {lastUpdateText(at(9, 59, 30)), at(12, 0, 0), "Last Update 121 minutes ago"},
        {"", at(10, 0, 0), "Last Update: [not available]"},
        {"   ", at(10, 0, 0), "Last Update: [not available]"},
        {"yesterday", at(10, 0, 0), "Last Update: [not available]"},
    };
    for (const Case &k : cases)
        EXPECT_EQ(FormatLastUpdate(k.stored, k.now), k.shown) << k.stored.toStdString();
}
