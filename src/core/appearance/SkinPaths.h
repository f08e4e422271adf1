#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace appearance {

inline constexpr char DefaultButtonSet[] = "Plain White on Blue";

// The thirteen images of a button set.
const QStringList &buttonSetFiles();

// The entry below `base` named by `parts`, each part matched exactly first and else ignoring
// case, as names listed on Windows are; empty when some part is missing. A part that would
// leave its folder ("", ".", "..", or one holding a separator) finds nothing.
QString findIgnoringCase(const QString &base, const QStringList &parts);

// Whether a name typed for a skin file names a file of the skin folder itself: not empty, no
// separator, no "." or "..", no control characters.
bool isPlainSkinName(QStringView name);

} // namespace appearance
