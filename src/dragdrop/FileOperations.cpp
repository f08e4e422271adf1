/*
 * Runs shell-style copy and delete records through the platform file service, and deletes a
 * shortcut's target to the trash after asking the user. DeleteFileFromDisk builds an FO_DELETE
 * record for ShellFileOperation. Its result is DeleteDone, DeleteRefused, DeleteCancelled or an
 * error number.
 */
#include "dragdrop/DragDrop.h"
#include "dragdrop/ShellFileOperation.h"

#include "core/ui/FileText.h"
#include "platform/system/Services.h"

#include <QFileInfo>

#include <cerrno>

namespace dragdrop {

qint32 ShellFileOperation(SHFILEOPSTRUCT &op)
{
    // The outputs are reset first, so a rejected call never leaves an earlier run's results in op.
    op.fAnyOperationsAborted = false;
    op.copiedTo.clear();
    sys::FileOperations *files = sys::services().fileOperations;
    // No service or no source gives EINVAL, as any wFunc other than copy or delete does below.
    if (!files || op.pFrom.isEmpty()) return EINVAL;
    if (op.wFunc == FO_COPY) {
        const sys::CopyResult r = files->copyInto(
            op.pFrom, op.pTo, op.fFlags & FOF_RENAMEONCOLLISION, op.lpszProgressTitle);
        op.fAnyOperationsAborted = r.aborted;
        op.copiedTo = r.copiedTo;
        return r.error;
    }
    if (op.wFunc == FO_DELETE) {
        const sys::TrashResult r = files->moveToTrash(op.pFrom);
        if (r.moved) return 0;
        // A trash failure without a code becomes EIO, so a failure never reads as 0.
        return r.error ? r.error : EIO;
    }
    return EINVAL;
}

qint32 DragDrop::DeleteFileFromDisk(const QString &path)
{
    const QFileInfo info(path);
    // A link that points nowhere is there all the same, and goes to the trash itself.
    if (path.isEmpty() || (!info.exists() && !info.isSymLink())) {
        sys::MsgBox(QStringLiteral("Error trying to read: ") + path,
                    sys::vbOKOnly | sys::vbExclamation | sys::vbSystemModal);
        // A missing target counts as done, although nothing is deleted.
        return DeleteDone;
    }
    const int answer = sys::MsgBox(
        QStringLiteral("Delete: '") + GetFileName(path) + QStringLiteral("' from disk?"),
        sys::vbYesNoCancel | sys::vbExclamation | sys::vbSystemModal, GetFolderPath(path));
    if (answer == sys::vbNo) return DeleteRefused;
    // Cancel, or any answer other than Yes and No, stops the operation.
    if (answer != sys::vbYes) return DeleteCancelled;

    SHFILEOPSTRUCT op;
    op.wFunc = FO_DELETE;
    op.pFrom = path;
    op.fFlags = FOF_SIMPLEPROGRESS | FOF_ALLOWUNDO;
    op.lpszProgressTitle = QStringLiteral("Deleting...");
    const qint32 error = ShellFileOperation(op);
    if (error == 0) return DeleteDone;
    sys::MsgBox(QStringLiteral("Delete Failed: ") + QString::number(error),
                sys::vbOKOnly | sys::vbCritical | sys::vbSystemModal);
    // Any number but the two that mean "done" and "stop" keeps the shortcut.
    return error == DeleteCancelled ? -1 : error;
}

} // namespace dragdrop
