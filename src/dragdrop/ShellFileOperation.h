#pragma once

#include <QString>
#include <QtGlobal>

namespace dragdrop {

enum FileOpFunc : qint32 { FO_COPY = 2, FO_DELETE = 3 };
enum FileOpFlags : qint32 {
    FOF_RENAMEONCOLLISION = 0x8,
    FOF_ALLOWUNDO = 0x40,
    FOF_SIMPLEPROGRESS = 0x100
};

// One file operation: copy pFrom into the folder pTo, or delete pFrom. A delete always goes to
// the trash, whatever the flags say.
struct SHFILEOPSTRUCT {
    qint32 wFunc = 0;
    QString pFrom;
    QString pTo;
    qint32 fFlags = 0;
    bool fAnyOperationsAborted = false; // set when the user cancelled or skipped
    QString lpszProgressTitle;
    QString copiedTo; // where a copy landed, its name possibly changed by a collision
};

// Hands the operation to the file-operations service: 0 for success (a cancel included, see
// fAnyOperationsAborted), else the system's error number.
qint32 ShellFileOperation(SHFILEOPSTRUCT &op);

} // namespace dragdrop
