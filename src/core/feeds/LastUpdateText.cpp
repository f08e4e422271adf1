/*
 * Formats a fill time for storage, and turns the stored text back into an age in whole minutes.
 */
#include "core/feeds/LastUpdateText.h"

#include <QTimeZone>

namespace feeds {

namespace {
const QString Format = QStringLiteral("yyyy-MM-dd HH:mm:ss");

qint64 minuteOf(const QDateTime &t)
{
    // Floors the division for times before the epoch: -30 seconds gives minute -1, not 0.
    return t.toSecsSinceEpoch() / 60 - (t.toSecsSinceEpoch() % 60 < 0 ? 1 : 0);
}
} // namespace

QString lastUpdateText(const QDateTime &when)
{
    return when.toString(Format);
}

QString FormatLastUpdate(const QString &LastUpdate, const QDateTime &now)
{
    const QString notAvailable = QStringLiteral("Last Update: [not available]");
    if (LastUpdate.trimmed().isEmpty()) return notAvailable;
    QDateTime stored = QDateTime::fromString(LastUpdate.trimmed(), Format);
    if (!stored.isValid()) return notAvailable;
    // The stored text carries no zone, so it is read as wall time in now's zone.
    stored.setTimeZone(now.timeZone());
    const qint64 n = minuteOf(now) - minuteOf(stored);
    return QStringLiteral("Last Update ") + QString::number(n) + QStringLiteral(" minutes ago");
}

} // namespace feeds
