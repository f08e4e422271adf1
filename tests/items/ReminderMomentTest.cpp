/*
 * Pins down the reminder moment helpers with fixed values and exact expected results. It covers
 * reading stored date and time texts into a moment to the minute, counting minutes between
 * moments, writing the program's own date and time texts, month and day-count lookups, and mapping
 * an alarm image's file name to its colour option.
 */
#include "core/items/ReminderMoment.h"

#include <gtest/gtest.h>

using namespace items;

namespace {

// Builds a local moment; seconds default to zero, so most cases sit on a minute boundary.
QDateTime at(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// Both date forms the program writes, the 12-hour clock with its marker, and the forms people
// type into a settings file; what cannot be read is no moment.
TEST(ReminderMoment, TheTextsReadAsAMomentToTheMinute)
{
    // A nullopt moment marks text that must be refused: Feb-30 does not exist, "3-3-2027" gives
    // the month as a number, and "13:00 PM" mixes the 24-hour clock with a marker.
    const struct {
        const char *date, *time;
        std::optional<QDateTime> moment;
    } cases[] = {
        {"Jan-5-2010", "03:05 PM", at(2010, 1, 5, 15, 5)},
        {"Jan/05/2010", "03:05 PM", at(2010, 1, 5, 15, 5)},
        {"Dec-31-2026", "12:00 AM", at(2026, 12, 31, 0, 0)},
        {"Dec-31-2026", "12:30 PM", at(2026, 12, 31, 12, 30)},
        {"Dec-31-2026", "11:59 pm", at(2026, 12, 31, 23, 59)},
        {" feb-29-2028 ", " 9:07 AM ", at(2028, 2, 29, 9, 7)},
        {"Mar 3, 2027", "17:45", at(2027, 3, 3, 17, 45)},
        {"Mar-3-2027", "17:45:59", at(2027, 3, 3, 17, 45)},
        {"Feb-30-2027", "10:00 AM", std::nullopt},
        {"Foo-3-2027", "10:00 AM", std::nullopt},
        {"3-3-2027", "10:00 AM", std::nullopt},
        {"Mar-3-2027", "25:00", std::nullopt},
        {"Mar-3-2027", "13:00 PM", std::nullopt},
        {"Mar-3-2027", "10:60 AM", std::nullopt},
        {"Mar-3-2027", "", std::nullopt},
        {"", "10:00 AM", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(reminderMoment(c.date, c.time), c.moment) << c.date << " " << c.time;
}

TEST(ReminderMoment, MinutesCountTheBoundariesPassed)
{
    const QDateTime moment = at(2026, 12, 14, 10, 5);
    // The count is of minute boundaries crossed, not of elapsed time: 10:04:59 is one second
    // before 10:05 yet gives -1, while 10:05:59 still gives 0.
    EXPECT_EQ(minutesBetween(moment, at(2026, 12, 14, 10, 4, 59)), -1);
    EXPECT_EQ(minutesBetween(moment, at(2026, 12, 14, 10, 5, 0)), 0);
    EXPECT_EQ(minutesBetween(moment, at(2026, 12, 14, 10, 5, 59)), 0);
    EXPECT_EQ(minutesBetween(moment, at(2026, 12, 14, 10, 6, 0)), 1);
    EXPECT_EQ(minutesBetween(moment, at(2026, 12, 15, 10, 5)), 1440);
}

TEST(ReminderMoment, TheProgramsOwnTexts)
{
    EXPECT_EQ(editorDateText(at(2010, 1, 5, 0, 0)), "Jan-5-2010");
    EXPECT_EQ(snoozeDateText(at(2010, 1, 5, 0, 0)), "Jan/05/2010");
    // Seconds are dropped and the hour is padded to two digits, so 15:05:40 becomes "03:05 PM".
    EXPECT_EQ(timeText(at(2010, 1, 5, 15, 5, 40)), "03:05 PM");
    EXPECT_EQ(timeText(at(2010, 1, 5, 0, 0)), "12:00 AM");
    EXPECT_EQ(timeText(at(2010, 1, 5, 12, 59)), "12:59 PM");
    EXPECT_EQ(monthNumber("Sep"), 9);
    // The month lookup is case-sensitive.
    EXPECT_EQ(monthNumber("sep"), 0) << "the month box takes the names as listed";
    EXPECT_EQ(daysInMonth(2028, 2), 29);
    EXPECT_EQ(daysInMonth(2027, 2), 28);
    // A month outside 1 to 12 yields 0 rather than failing.
    EXPECT_EQ(daysInMonth(2027, 13), 0);
}

TEST(ReminderMoment, TheImageNameTellsTheColourOption)
{
    EXPECT_EQ(alarmOption("/opt/quillfern/alarmclock.gif"), 0);
    EXPECT_EQ(alarmOption("/opt/quillfern/alarmclockbl.gif"), 1);
    EXPECT_EQ(alarmOption("/opt/quillfern/alarmclockgr.gif"), 2);
    EXPECT_EQ(alarmOption("C:\\Program Files\\Quillfern\\alarmclockrd.gif"), 3);
    // The file name must match exactly, case included; a longer name ending in the same text does
    // not count.
    EXPECT_EQ(alarmOption("/opt/quillfern/AlarmClock.gif"), -1);
    EXPECT_EQ(alarmOption("/home/me/myalarmclock.gif"), -1);
}

} // namespace
