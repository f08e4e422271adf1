#include "items/Pictures.h"

#include "app/Workspace.h"
#include "storage/Records.h"

namespace items {

namespace {
// The container whose inner area holds ctl; -1 on the workspace.
int containerOf(app::Workspace &ws, const forms::Control &ctl)
{
    const app::ItemAt around = app::itemOf(ws, ctl.Container());
    return around.is(app::ItemKind::Container) ? around.index : -1;
}
} // namespace

QList<storage::PictureRecord> Pictures::collectPictures(const forms::Holder &holder) const
{
    QList<storage::PictureRecord> records;
    for (int p = 0; p <= m_picPlaceholder.UBound(); ++p) {
        // Reminders have records of their own, and dead slots none.
        if (dead(p) || m_pictureList[p].IsReminder) continue;
        const forms::PictureBox &frame = m_picPlaceholder[p];
        if (frame.Container() != &holder || m_picTemp[p].Container() != &holder) continue;
        storage::PictureRecord r;
        r.locked = m_picTemp[p].Visible();
        r.left = frame.Left();
        r.top = frame.Top();
        r.width = frame.Width();
        r.height = frame.Height();
        r.path = m_pictureList[p].PicPath;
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
    forms::PictureBox &frame = m_picPlaceholder[p];
    if (!onWorkspace) {
        frame.setContainer(holder);
        m_picTemp[p].setContainer(holder);
    }
    // A frame never takes a negative size, whatever the file says.
    if (r.left) frame.setLeft(*r.left);
    if (r.top) frame.setTop(*r.top);
    if (r.width) frame.setWidth(std::max(0.0, *r.width));
    if (r.height) frame.setHeight(std::max(0.0, *r.height));
    fitImageToFrame(p);
    if (r.locked) {
        // Locking leaves the lock mark clear, so every locked record locks in turn.
        m_state.CurrentPicture = p;
        TogglePictureLock();
    }
}

bool Pictures::holdsPicture(int ContainerIndex) const
{
    for (int p = 0; p <= m_picPlaceholder.UBound(); ++p) {
        if (dead(p) || m_pictureList[p].IsReminder) continue;
        const int frameIn = containerOf(m_ws, m_picPlaceholder[p]);
        const int faceIn = containerOf(m_ws, m_picTemp[p]);
        if (frameIn != -1 && faceIn != -1 &&
            (frameIn == ContainerIndex || faceIn == ContainerIndex))
            return true;
    }
    return false;
}

} // namespace items
