/*
 * Builds a fixture's two temporary folders. The program folder receives a copy of the build's
 * non-program files and becomes the app path, and twips per pixel is fixed at 15; the destructor
 * resets both. The file helpers resolve every relative path below either the data folder or the
 * program folder.
 */
#include "support/WorkspaceFixture.h"

#include "platform/forms/Globals.h"
#include "platform/forms/Twips.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace testing_support {

namespace {
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A file that cannot be opened for writing is left unwritten, with nothing reported.
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// The assets the build places beside the executables.
void copyAssets(const QString &to)
{
    const QString from = qEnvironmentVariable("QUILLFERN_BIN_DIR");
    // With QUILLFERN_BIN_DIR unset, the program folder stays empty.
    if (from.isEmpty()) return;
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        if (info.isExecutable() && info.suffix().isEmpty()) continue; // programs stay
        const QString relative = QDir(from).relativeFilePath(path);
        QDir().mkpath(QFileInfo(QDir(to).filePath(relative)).absolutePath());
        // QFile::copy does not overwrite an existing file, so a file already at the destination
        // keeps its contents.
        QFile::copy(path, QDir(to).filePath(relative));
    }
}
} // namespace

QString testDataPath(const QString &relative)
{
    return QDir(qEnvironmentVariable("QUILLFERN_TEST_DATA")).filePath(relative);
}

WorkspaceFixture::WorkspaceFixture()
{
    forms::overrideTwipsPerPixel(15);
    copyAssets(m_program.path());
    forms::App().setPath(m_program.path());
}

WorkspaceFixture::~WorkspaceFixture()
{
    forms::App().setPath(QString());
    forms::overrideTwipsPerPixel(0);
}

void WorkspaceFixture::writeDataFile(const QString &relative, const QByteArray &bytes) const
{
    writeFile(QDir(m_data.path()).filePath(relative), bytes);
}

void WorkspaceFixture::writeProgramFile(const QString &relative, const QByteArray &bytes) const
{
    writeFile(QDir(m_program.path()).filePath(relative), bytes);
}

QByteArray WorkspaceFixture::readDataFile(const QString &relative) const
{
    QFile f(QDir(m_data.path()).filePath(relative));
    // A missing or unreadable file reads back as an empty array, the same as an empty file does.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WorkspaceFixture::dataFileExists(const QString &relative) const
{
    return QFileInfo::exists(QDir(m_data.path()).filePath(relative));
}

} // namespace testing_support
