#pragma once

#include <QString>

// A size as text with a unit in steps of 1024: "999 Bytes", "0.98 KB", "1.50 KB"; "0" for
// zero and "" for a negative size.
QString FormatFileSize(double size);

// The last part of a path or web address, after the last "/" or "\"; a root ("/", "C:\")
// is returned whole.
QString GetFileName(const QString &path);

// The folder of a path up to and including its last "/"; "" when there is none and for a
// web address, which has no working folder.
QString GetFolderPath(const QString &path);
