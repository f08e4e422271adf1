#include "items/Pictures.h"

#include "workspace/Services.h"

using workspace::Option;

namespace items {

void Pictures::TogglePictureLock(bool facePrintedNext)
{
    const int c = m_state.CurrentPicture;
    if (!exists(c)) return;
    forms::Image &image = m_imgPicture[c];
    forms::PictureBox &face = m_picTemp[c];
    if (!m_ws.options().value(Option::PicLock)) {
        // A flat copy of the image at its present size takes the frame's place; a reminder's
        // face lies exactly on the frame's corner.
        {
            auto r = m_pictureList.edit(c);
            r->Locked = true;
            r->Hidden = false;
        }
        face.setWidth(image.Width());
        face.setHeight(image.Height());
        face.setPicture(QPixmap());
        if (m_pictureList[c].IsReminder) decodeImage(c);
        face.PaintPicture(image.Picture(), 0, 0, face.ScaleWidth(), face.ScaleHeight());
        if (!facePrintedNext) face.setPicture(face.Image());
        m_ws.options().set(Option::PicLock, false);
        return;
    }
    image.Move(100, 100);
    {
        auto r = m_pictureList.edit(c);
        r->Locked = false;
        r->Hidden = false;
    }
    fitImageToFrame(c);
    m_ws.options().set(Option::PicLock, true);
}

void Pictures::mnuPicLock_Click()
{
    TogglePictureLock();
    m_ws.changes().changed();
}

} // namespace items
