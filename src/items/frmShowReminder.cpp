/*
 * Builds the alert window that Reminders::fire fills and opens when a reminder is due; the hidden
 * lblCurPic holds the index of the slot the alert came from. Dismiss just unloads, Snooze adds a
 * new reminder five minutes ahead at the old face's place, and Open hides the alert and runs the
 * editor owned by it, filled with the text and the colour option. Each button ends in Unload, and
 * Reminders deletes the unloaded alert at its next check.
 */
#include "items/frmShowReminder.h"

#include "core/items/ReminderMoment.h"
#include "items/Pictures.h"
#include "items/Reminders.h"
#include "items/frmReminder.h"
#include "platform/system/Services.h"
#include "workspace/Services.h"

namespace items {

frmShowReminder::frmShowReminder(workspace::Services &ws)
    : forms::Form(QStringLiteral("frmShowReminder"),
                  forms::FormStyle{false, true, true, false, true}),
      lblTitle(*this, QStringLiteral("lblTitle")),
      txtReminder(*this, QStringLiteral("txtReminder")), cmdEdit(*this, QStringLiteral("cmdEdit")),
      cmdSnooze(*this, QStringLiteral("cmdSnooze")), cmdOK(*this, QStringLiteral("cmdOK")),
      lblCurPic(*this, QStringLiteral("lblCurPic")), m_ws(ws)
{
    setCaption(QStringLiteral("Quillfern Reminder"));
    Move(0, 0, 3135, 2175);
    lblTitle.Move(120, 50, 2895, 255);
    lblTitle.setBackStyle(forms::vbTransparent);
    lblTitle.setFontName(QStringLiteral("Verdana"));
    lblTitle.setFontSize(6.75);
    lblTitle.setFontBold(true);
    lblTitle.setFontItalic(true);
    txtReminder.Move(120, 360, 2895, 1215);
    txtReminder.setMultiLine(true);
    txtReminder.setLocked(true);
    txtReminder.setTabStop(false);
    txtReminder.setFontName(QStringLiteral("Verdana"));
    txtReminder.setFontSize(8.25);
    cmdEdit.Move(120, 1720, 735, 375);
    cmdEdit.setCaption(QStringLiteral("&Open"));
    cmdSnooze.Move(1440, 1720, 735, 375);
    cmdSnooze.setCaption(QStringLiteral("&Snooze"));
    cmdSnooze.setToolTipText(QStringLiteral("Remind again in 5 minutes"));
    cmdOK.Move(2280, 1720, 735, 375);
    cmdOK.setCaption(QStringLiteral("&Dismiss"));
    lblCurPic.Move(2160, 120);
    lblCurPic.setVisible(false);

    cmdEdit.events.Click = [this] { cmdEdit_Click(); };
    cmdSnooze.events.Click = [this] { cmdSnooze_Click(); };
    cmdOK.events.Click = [this] { cmdOK_Click(); };
}

int frmShowReminder::slot() const
{
    // Text that is not a number gives 0.
    return lblCurPic.Caption().toInt();
}

void frmShowReminder::cmdOK_Click()
{
    Unload();
}

void frmShowReminder::cmdSnooze_Click()
{
    const int i = slot();
    const Pictures &pictures = picturesOf(m_ws);
    // The slot is checked in both the records and the picture controls before its record is read.
    if (i >= 0 && i < m_ws.records().pictures.count() && pictures.picTemp.exists(i)) {
        // Only the minute is kept: the alarm comes four to five minutes from now.
        const QDateTime t = sys::services().clock->now().addSecs(5 * 60);
        // The snoozed reminder lands where the face was; a copy, as adding one grows the list.
        const PictureInfo r = m_ws.records().pictures[i];
        remindersOf(m_ws).AddReminder(r.Left, r.Top, txtReminder.Text().trimmed(), timeText(t),
                                      snoozeDateText(t), r.PicPath);
    }
    Unload();
}

void frmShowReminder::cmdEdit_Click()
{
    // Hidden first, so that the alert is out of view while the editor is open.
    Hide();
    const int i = slot();
    const Pictures &pictures = picturesOf(m_ws);
    if (pictures.picTemp.exists(i) && i < m_ws.records().pictures.count()) {
        // The new reminder lands where the old face was.
        m_ws.state().LastClickX = float(m_ws.records().pictures[i].Left);
        m_ws.state().LastClickY = float(m_ws.records().pictures[i].Top);
    }
    {
        frmReminder editor(m_ws);
        editor.Load();
        const qint32 back = txtReminder.BackColor();
        // Matched by background colour; anything other than the first three options, such as the
        // black of an unknown image, counts as option 3.
        const int option = back == AlarmImages[0].backColor   ? 0
                           : back == AlarmImages[1].backColor ? 1
                           : back == AlarmImages[2].backColor ? 2
                                                              : 3;
        editor.OptAlarmGif[option].setValue(true);
        editor.txtReminder.setText(txtReminder.Text());
        // Owned by this alert, so the editor is centred over it.
        remindersOf(m_ws).runEditor(editor, this);
    }
    Unload();
}

} // namespace items
