#pragma once

#include <QDateTime>
#include <QString>

namespace feeds {

// The time of a fill as the age label shows it and LastUpdate keeps it.
QString lastUpdateText(const QDateTime &when);

// "Last Update n minutes ago", n being the minute boundaries passed since the stored time;
// "Last Update: [not available]" for a blank or unreadable text.
QString FormatLastUpdate(const QString &LastUpdate, const QDateTime &now);

} // namespace feeds
