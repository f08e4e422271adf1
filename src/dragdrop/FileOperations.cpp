#include "dragdrop/DragDrop.h"

#include "platform/system/Services.h"
#include "ui/core/FileText.h"

#include <QFileInfo>

namespace dragdrop {

qint32 DragDrop::DeleteFileFromDisk(const QString &path)
{
    const QFileInfo info(path);
    // A link that points nowhere is there all the same, and goes to the trash itself.
    if (path.isEmpty() || (!info.exists() && !info.isSymLink())) {
        sys::MsgBox(QStringLiteral("Error trying to read: ") + path,
                    sys::vbOKOnly | sys::vbExclamation | sys::vbSystemModal);
        return DeleteDone;
    }
    const int answer = sys::MsgBox(
        QStringLiteral("Delete: '") + GetFileName(path) + QStringLiteral("' from disk?"),
        sys::vbYesNoCancel | sys::vbExclamation | sys::vbSystemModal, GetFolderPath(path));
    if (answer == sys::vbNo) return DeleteRefused;
    if (answer != sys::vbYes) return DeleteCancelled;

    sys::FileOperations *files = sys::services().fileOperations;
    const sys::TrashResult result = files ? files->moveToTrash(path) : sys::TrashResult{};
    if (result.moved) return DeleteDone;
    const qint32 error = result.error;
    sys::MsgBox(QStringLiteral("Delete Failed: ") + QString::number(error),
                sys::vbOKOnly | sys::vbCritical | sys::vbSystemModal);
    // Any number but the two that mean "done" and "stop" keeps the shortcut.
    return error == DeleteDone || error == DeleteCancelled ? -1 : error;
}

} // namespace dragdrop
