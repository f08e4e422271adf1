#pragma once

#include <QString>

namespace rss {

// Text typed in the VNI convention ("Vie65t") to Unicode letters ("Việt"): a digit 1 to 9
// marks the character before it when that character takes the mark; otherwise it stays.
QString VNIToUnicode(const QString &s);

// Vietnamese letters back to their base letter ("Việt" -> "Viet"), keeping the case.
QString StripVietnameseMarks(const QString &s);

} // namespace rss
