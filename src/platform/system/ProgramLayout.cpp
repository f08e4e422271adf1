/*
 * Works out where the program's shared files and helpers lie from the executable's folder, using
 * relative paths fixed at build time. The installed layout is chosen only when the shared-files
 * folder exists at its relative place. Otherwise all three folders are the executable's own. The
 * free functions recompute the layout from programFolder on each call.
 */
#include "platform/system/ProgramLayout.h"

#include "platform/system/InstallDirs.h"
#include "platform/system/Services.h"

#include <QDir>
#include <QFileInfo>

namespace sys {

ProgramLayout programLayout(const QString &executableFolder)
{
    const QDir bin(executableFolder);
    // cleanPath folds the relative steps, so the resulting path has no ".." parts.
    const QString files = QDir::cleanPath(bin.filePath(QStringLiteral(QUILLFERN_BIN_TO_FILES)));
    if (!QFileInfo(files).isDir())
        return {executableFolder, executableFolder, executableFolder, false};
    const QString helpers = QDir::cleanPath(bin.filePath(QStringLiteral(QUILLFERN_BIN_TO_HELPERS)));
    return {executableFolder, files, helpers, true};
}

QString programFilesFolder()
{
    return programLayout(programFolder()).filesFolder;
}

QString programHelperFolder()
{
    return programLayout(programFolder()).helperFolder;
}

bool programInstalled()
{
    return programLayout(programFolder()).installed;
}

QString desktopEntryId()
{
    return QStringLiteral(QUILLFERN_APP_ID);
}

} // namespace sys
