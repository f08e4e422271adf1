/*
 * Parses a reminder's date and time texts into a local QDateTime, and writes moments back as the
 * editor and snooze date forms and a 12-hour time. reminderMoment joins dateOf and timeOf and
 * fails when either fails. minutesBetween compares two moments by their wall-clock minute counts.
 * The month table serves both reading and writing, and alarmOption maps an image path to its index
 * in AlarmImages.
 */
#include "core/items/ReminderMoment.h"

#include <QRegularExpression>

namespace items {

namespace {

const char *const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A date as people type it into a settings file too: any case of the month.
int monthNumberAnyCase(const QString &name)
{
    // Gives the table position plus one, so "jan" and "JAN" both give 1; 0 when nothing matches,
    // which dateOf treats as unreadable.
    for (int m = 0; m < 12; ++m)
        if (name.compare(QLatin1String(kMonths[m]), Qt::CaseInsensitive) == 0) return m + 1;
    return 0;
}

std::optional<QDate> dateOf(const QString &text)
{
    // Blanks, "-" or "/" may separate month and day, and a comma may also come before the year, so
    // "Jan-5-2010", "Jan/05/2010" and "jan 5, 2010" all match; the expression is built once.
    static const QRegularExpression form(
        QStringLiteral("^([A-Za-z]{3})\\s*[-/ ]\\s*(\\d{1,2})\\s*[-/ ,]\\s*(\\d{4})$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const int month = monthNumberAnyCase(m.captured(1));
    const QDate d(m.captured(3).toInt(), month, m.captured(2).toInt());
    // Month 0 is only checked after the QDate is built, and isValid also refuses days the month
    // lacks, such as Feb-30-2010.
    if (month == 0 || !d.isValid()) return std::nullopt;
    return d;
}

std::optional<QTime> timeOf(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp][Mm])?$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    const QString marker = m.captured(4).toUpper();
    // With a marker, 12 becomes 0 and PM adds 12: "12:30 AM" is 00:30, "12:05 PM" is 12:05 and
    // "3:05 pm" is 15:05. Without a marker the hour is read as 24-hour.
    if (!marker.isEmpty()) {
        if (hour > 12) return std::nullopt;
        if (hour == 12) hour = 0;
        if (marker == u"PM") hour += 12;
    }
    if (hour > 23 || minute > 59) return std::nullopt;
    // Any seconds captured by the expression are dropped here.
    return QTime(hour, minute);
}

// Minutes on the local wall clock, as the date texts count them.
qint64 wallMinutes(const QDateTime &t)
{
    // The Julian day times 1440 plus the minute of the day, so seconds and time zone play no part.
    return t.date().toJulianDay() * 1440 + t.time().hour() * 60 + t.time().minute();
}

QString englishDate(const QDateTime &t, QChar separator, bool twoDigitDay)
{
    const QDate d = t.date();
    // The snooze form pads the day, so 5 becomes "05"; the editor form writes "5".
    const QString day = twoDigitDay ? QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'))
                                    : QString::number(d.day());
    return monthName(d.month()) + separator + day + separator + QString::number(d.year());
}

} // namespace

QString monthName(int month)
{
    return month >= 1 && month <= 12 ? QLatin1String(kMonths[month - 1]) : QString();
}

int monthNumber(const QString &name)
{
    for (int m = 0; m < 12; ++m)
        if (name == QLatin1String(kMonths[m])) return m + 1;
    return 0;
}

std::optional<QDateTime> reminderMoment(const QString &date, const QString &time)
{
    const auto d = dateOf(date);
    const auto t = timeOf(time);
    if (!d || !t) return std::nullopt;
    return QDateTime(*d, *t);
}

qint64 minutesBetween(const QDateTime &from, const QDateTime &to)
{
    // Counts minute boundaries, not elapsed time: 10:59:50 to 11:00:05 gives 1, and 11:00:05 to
    // 11:00:55 gives 0.
    return wallMinutes(to) - wallMinutes(from);
}

QString editorDateText(const QDateTime &t)
{
    return englishDate(t, QLatin1Char('-'), false);
}

QString snoozeDateText(const QDateTime &t)
{
    return englishDate(t, QLatin1Char('/'), true);
}

QString timeText(const QDateTime &t)
{
    const int hour = t.time().hour();
    // Hour 0 shows as "12 AM", 12 as "12 PM" and 13 as "01 PM".
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(twelve, 2, 10, QLatin1Char('0'))
        .arg(t.time().minute(), 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

int daysInMonth(int year, int month)
{
    // Checked first, so no QDate is built with a month outside the range.
    if (month < 1 || month > 12) return 0;
    return QDate(year, month, 1).daysInMonth();
}

int alarmOption(const QString &picPath)
{
    for (int i = 0; i < 4; ++i) {
        const QString file = QLatin1String(AlarmImages[i].file);
        // The separator in front of the file name keeps "/xalarmclock.gif" from matching
        // "alarmclock.gif"; both "/" and "\" are accepted.
        if (picPath.contains(QLatin1Char('/') + file) || picPath.contains(QLatin1Char('\\') + file))
            return i;
    }
    return -1;
}

} // namespace items
