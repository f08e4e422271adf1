#pragma once

#include <QByteArray>
#include <QStringList>

namespace sys {

// The clipboard's file list in the form file managers share it: "copy" or "cut", then one
// URL a line.
QByteArray gnomeCopiedFiles(const QStringList &paths, bool cut);
// The local paths of that form; nothing when its first line is neither "copy" nor "cut".
QStringList parseGnomeCopiedFiles(const QByteArray &data, bool *cut = nullptr);

} // namespace sys
