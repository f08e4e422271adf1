#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Reads a file named by a path that may name anything: only a regular file is read. It is
// checked first and opened without blocking, and checked again once open, so a FIFO or a
// device never holds the caller (the open of a FIFO waits for a writer). At most maxBytes are
// read, counted as they arrive: a size the system reports is not trusted.
std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes);

// The same checks for a reader that reads on its own: a descriptor of the regular file open for
// reading (the caller closes it), or -1.
int openRegularFile(const QString &path);
