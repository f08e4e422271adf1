#include "items/Pictures.h"

#include "platform/forms/Twips.h"
#include "workspace/Services.h"

#include <QFontMetrics>

namespace items {

bool Pictures::isShownReminder(int Index) const
{
    if (!exists(Index)) return false;
    const PictureInfo &r = m_pictureList[Index];
    return r.IsReminder && r.Locked && !r.Hidden;
}

void Pictures::setReminderFields(int Index, const QString &Text, const QString &Date,
                                 const QString &Time)
{
    if (!exists(Index)) return;
    auto r = m_pictureList.edit(Index);
    r->ReminderText = Text;
    r->ReminderDate = Date;
    r->ReminderTime = Time;
}

void Pictures::PrintReminderFace(int Index, const QString &AlarmTime, const QString &AlarmDate)
{
    if (!exists(Index)) return;
    forms::PictureBox &face = m_picTemp[Index];
    // The printed face is all a reminder ever shows: the hidden image, never shown again, lets
    // its decoded copy go, so that printing draws on the face's own pixels without copying them.
    m_imgPicture[Index].setPicture(QPixmap());
    face.setFontBold(true);
    face.setFontItalic(true);
    const QFontMetrics metrics(face.font());
    auto centred = [&](const QString &text, double top) {
        const double width = forms::pixelsToTwipsX(metrics.horizontalAdvance(text));
        face.setCurrentX((face.ScaleWidth() - width) / 2);
        face.setCurrentY(top);
        face.Print(text);
    };
    centred(AlarmTime, 20);
    centred(AlarmDate, 250);
    // It becomes the face's picture (shared, not copied).
    face.setPicture(face.Image());
}

void Pictures::ClearReminderTimes()
{
    for (int p = 0; p < m_pictureList.count(); ++p)
        m_pictureList.edit(p)->ReminderTime.clear();
}

} // namespace items
