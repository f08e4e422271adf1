#pragma once

// The date and time texts of a reminder and the moment they name. The texts are kept as they
// were written (the settings file holds them), so every reader parses them here: English
// three-letter months, "-" or "/" between month, day and year, a 12-hour time with "AM" or
// "PM" (or a 24-hour time without), evaluated to the minute in local time.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace items {

// "Jan" .. "Dec".
QString monthName(int month);
// 1..12 for an English three-letter month, exactly as written ("Jan", not "jan"); 0 otherwise.
int monthNumber(const QString &name);

// The moment of a date text and a time text ("Jan-5-2010" "03:05 PM", "Jan/05/2010" ...);
// nothing when either cannot be read. Seconds are dropped.
std::optional<QDateTime> reminderMoment(const QString &date, const QString &time);

// The minute boundaries passed from `from` to `to` (negative when `to` lies before).
qint64 minutesBetween(const QDateTime &from, const QDateTime &to);

// The texts the editor writes: "Jan-5-2010" and "03:05 PM".
QString editorDateText(const QDateTime &t);
QString timeText(const QDateTime &t);
// The date text a snooze writes: "Jan/05/2010".
QString snoozeDateText(const QDateTime &t);

// The days of a month, 28..31; 0 for a month outside 1..12.
int daysInMonth(int year, int month);

// The alarm images beside the program, their option number in the editor and the colours of
// the alert window and of the editor's text box (Windows colour values).
struct AlarmImage {
    const char *file;
    qint32 backColor;
    qint32 textColor;
};
inline constexpr AlarmImage AlarmImages[4] = {
    {"alarmclock.gif", 0x00FFFF, 0x000000},
    {"alarmclockbl.gif", 0xFF0000, 0xFFFFFF},
    {"alarmclockgr.gif", 0x00FF00, 0x000000},
    {"alarmclockrd.gif", 0x0000FF, 0xFFFFFF},
};
// The option whose image file a reminder's image path names (the file name right after a
// separator, case-sensitive, first match in option order); -1 when none does.
int alarmOption(const QString &picPath);

} // namespace items
