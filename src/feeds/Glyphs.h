#pragma once

#include <QString>

// The symbols the feeds' small buttons show, from the Unicode symbol blocks that the usual
// desktop fonts carry.
namespace feeds::glyph {

inline const QString Refresh = QStringLiteral("\u21BB"); // ready to refresh
inline const QString Busy = QStringLiteral("\u22EF");    // a refresh runs
inline const QString Clock = QStringLiteral("\u25F7");   // the automatic refresh
inline const QString Pin = QStringLiteral("\u22A4");     // keep the window on top
inline const QString Pinned = QStringLiteral("\u22A5");  // kept on top

} // namespace feeds::glyph
