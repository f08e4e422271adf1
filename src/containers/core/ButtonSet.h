#pragma once

#include <QString>
#include <QStringList>

namespace containers {

inline constexpr char DefaultButtonSet[] = "Plain White on Blue";

// The thirteen images of a button set.
const QStringList &buttonSetFiles();

// The entry below `base` named by `parts`, each part matched exactly first and else ignoring
// case, as names listed on Windows are; empty when some part is missing.
QString findIgnoringCase(const QString &base, const QStringList &parts);

} // namespace containers
