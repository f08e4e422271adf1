#pragma once

// One container file (n.con) and the numbering of a set of them.

#include "storage/Records.h"

#include <QByteArray>
#include <QList>

namespace storage {

// The whole file of one container. `parent` is written as it is ("-1" or " 3 ");
// writeContainerSet callers pass a set whose parents sanitizeParents has checked.
QByteArray writeContainerFile(const ContainerFileData &c);

// The key loop over one file. Returns nothing when the file has no "[Container]" or "[RSS]"
// header: only a header creates a container, and values of a file without one must not land
// on any other container. Keys before the header count for this file's container; a second
// header is ignored (a second "[Container]" still takes its parent line, as the format
// reads it). The parent is the number as read; -1 when it is "-1" or does not convert.
std::optional<ContainerFileData> readContainerFile(const QByteArray &bytes);
// The same key loop, giving what was read whether or not the file has a header, and whether
// the file ends inside a key's value, a note or a record (`cutShort`).
ContainerFileData readContainerFile(const QByteArray &bytes, bool *hasHeader,
                                    bool *cutShort = nullptr);

// Parents are file numbers. Each one that is out of range (not -1 and not 0..count-1), names
// the container itself, or lies on a cycle of parents becomes -1 (the workspace).
void sanitizeParents(QList<ContainerFileData> &set);

} // namespace storage
