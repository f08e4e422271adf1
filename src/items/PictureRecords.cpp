#include "items/Pictures.h"

#include "storage/Records.h"
#include "workspace/Services.h"

namespace items {

QList<storage::PictureRecord> Pictures::collectPictures(const forms::Holder &holder) const
{
    QList<storage::PictureRecord> records;
    const bool onWorkspace = &holder == &m_window.surface();
    const int container = containerIndexOf(holder);
    if (!onWorkspace && container < 0) return records;
    for (int p = 0; p <= m_picPlaceholder.UBound(); ++p) {
        // Reminders have records of their own, and dead slots none.
        if (dead(p)) continue;
        const PictureInfo &info = m_pictureList[p];
        if (info.IsReminder || info.Container != container) continue;
        storage::PictureRecord r;
        r.locked = info.Locked;
        r.left = info.Left;
        r.top = info.Top;
        r.width = info.Width;
        r.height = info.Height;
        r.path = info.PicPath;
        records.append(r);
    }
    return records;
}

void Pictures::loadPicture(const storage::PictureRecord &r, forms::Holder &holder)
{
    const bool onWorkspace = &holder == &m_window.surface();
    if (onWorkspace && m_ws.records().PictureCount == 0)
        m_window.SetSplashStatus(QStringLiteral("Loading Pictures..."));
    // A record whose image cannot be read now stays, as an empty frame, so that the saves
    // keep it and a start that finds the file shows it.
    AddStoredPicture(r.path, false);
    const int p = m_ws.records().PictureCount - 1;
    {
        auto info = m_pictureList.edit(p);
        if (!onWorkspace) info->Container = containerIndexOf(holder);
        // A frame never takes a negative size, whatever the file says.
        if (r.left) info->Left = *r.left;
        if (r.top) info->Top = *r.top;
        if (r.width) info->Width = std::max(0.0, *r.width);
        if (r.height) info->Height = std::max(0.0, *r.height);
    }
    fitImageToFrame(p);
    if (r.locked) {
        // Locking leaves the lock mark clear, so every locked record locks in turn.
        m_state.CurrentPicture = p;
        TogglePictureLock();
    }
}

bool Pictures::holdsPicture(int ContainerIndex) const
{
    for (int p = 0; p <= m_picPlaceholder.UBound(); ++p)
        if (!dead(p) && !m_pictureList[p].IsReminder && m_pictureList[p].Container >= 0 &&
            m_pictureList[p].Container == ContainerIndex)
            return true;
    return false;
}

} // namespace items
