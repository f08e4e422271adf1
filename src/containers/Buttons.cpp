#include "containers/Containers.h"

#include "app/frmMain.h"
#include "containers/core/ButtonSet.h"
#include "platform/forms/Globals.h"
#include "ui/ImageFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace containers {

using forms::PictureBox;

namespace {
// Each picture on its own: one that is missing or unreadable leaves the button as it was.
void loadPicture(PictureBox &box, const QString &folder, const QString &file)
{
    if (folder.isEmpty()) return;
    const QString path = findIgnoringCase(folder, {file});
    if (path.isEmpty()) return;
    const QImage image = readImageFile(path);
    if (!image.isNull()) box.setPicture(QPixmap::fromImage(image));
}
} // namespace

void Containers::InitButtons(const QString &Path)
{
    const QString folder =
        m_state.DataPath.isEmpty()
            ? QString()
            : findIgnoringCase(m_state.DataPath,
                               {QStringLiteral("Skin"), QStringLiteral("Buttons"), Path});
    loadPicture(m_main.PicShrinkExpandAllToolbar, folder, QStringLiteral("shrinkall.gif"));
    loadPicture(m_main.PicFoldUnfoldAllToolbar, folder, QStringLiteral("foldall.gif"));
    loadPicture(m_main.PicRSSRefreshALL, folder, QStringLiteral("rss.gif"));
    loadPicture(m_main.PicLockToolbar, folder, QStringLiteral("lock.gif"));
    m_main.ImgLock.setPicture(m_main.PicLockToolbar.Picture());
    loadPicture(m_main.PicUnLockToolbar, folder, QStringLiteral("unlock.gif"));
    loadPicture(m_main.PicDock, folder, QStringLiteral("dock.gif"));

    // Every slot, deleted and hidden ones too, so that whatever shows later shows this set.
    struct ButtonFile {
        forms::ControlArray<PictureBox> *array;
        const char *file;
    };
    const ButtonFile files[] = {
        {&picShrink, "shrink.gif"},    {&picCopy1, "folderoff.gif"}, {&picCopy2, "folderon.gif"},
        {&picPinNote, "noteshow.gif"}, {&picPin, "notehide.gif"},    {&chkFold, "fold.gif"},
        {&chkUnfold, "unfold.gif"},
    };
    if (folder.isEmpty()) return;
    for (const ButtonFile &f : files) {
        const QString path = findIgnoringCase(folder, {QString::fromLatin1(f.file)});
        if (path.isEmpty()) continue;
        const QImage image = readImageFile(path);
        if (image.isNull()) continue;
        const QPixmap picture = QPixmap::fromImage(image);
        f.array->forEach([&](PictureBox &box) { box.setPicture(picture); });
    }
}

void Containers::installDefaultButtonSet()
{
    const QString data = m_state.DataPath;
    if (data.isEmpty() || QDir(data).isRoot()) return;
    const QStringList setPath{QStringLiteral("Skin"), QStringLiteral("Buttons"),
                              QString::fromLatin1(DefaultButtonSet)};
    if (!findIgnoringCase(data, setPath).isEmpty()) return;
    const QString from = findIgnoringCase(forms::App().Path(), setPath);
    if (from.isEmpty()) return;
    const QString to = QDir(data).filePath(setPath.join(QLatin1Char('/')));
    if (!QDir().mkpath(to)) return;
    for (const QString &file : buttonSetFiles()) {
        const QString source = findIgnoringCase(from, {file});
        if (!source.isEmpty()) QFile::copy(source, QDir(to).filePath(file));
    }
}

} // namespace containers
