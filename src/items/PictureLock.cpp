#include "items/Pictures.h"

#include "app/Workspace.h"

using app::Option;

namespace items {

void Pictures::TogglePictureLock(bool facePrintedNext)
{
    const int c = m_state.CurrentPicture;
    if (!exists(c)) return;
    forms::PictureBox &frame = m_picPlaceholder[c];
    forms::Image &image = m_imgPicture[c];
    forms::PictureBox &face = m_picTemp[c];
    if (!m_ws.options().value(Option::PicLock)) {
        // A flat copy of the image at its present size takes the frame's place; a reminder's
        // face lies exactly on the frame's corner.
        if (forms::Holder *holder = frame.Container()) face.setContainer(*holder);
        const double offset = m_pictureList[c].IsReminder ? 0 : 100;
        face.Move(frame.Left() + offset, frame.Top() + offset);
        face.setVisible(true);
        face.setWidth(image.Width());
        face.setHeight(image.Height());
        face.setPicture(QPixmap());
        if (m_pictureList[c].IsReminder) decodeImage(c);
        face.PaintPicture(image.Picture(), 0, 0, face.ScaleWidth(), face.ScaleHeight());
        if (!facePrintedNext) face.setPicture(face.Image());
        frame.setVisible(false);
        m_ws.options().set(Option::PicLock, false);
        return;
    }
    image.Move(100, 100);
    face.setVisible(false);
    frame.setVisible(true);
    fitImageToFrame(c);
    m_ws.options().set(Option::PicLock, true);
}

void Pictures::mnuPicLock_Click()
{
    TogglePictureLock();
    m_ws.changes().changed();
}

} // namespace items
