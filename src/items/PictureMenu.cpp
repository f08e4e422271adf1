/*
 * Menu commands for the picture chosen last, m_state.CurrentPicture, which showMenu sets before
 * the popup opens. Most handlers first check the index still exists, then work on that index's
 * image, face (m_picTemp) and frame (m_picPlaceholder) controls and its record in m_pictureList,
 * and report a change to the workspace. Delete and replace pause the window's hide timer around
 * the dialog they may show and start it again afterwards.
 */
#include "items/Pictures.h"

#include "items/Reminders.h"
#include "platform/system/Services.h"
#include "workspace/Services.h"

#include <exception>

using workspace::Option;

namespace items {

void Pictures::showMenu(int Index, bool reminder, bool locked)
{
    m_state.CurrentPicture = Index;
    // TogglePictureLock reads this option to choose its direction: false locks the picture, true
    // unlocks it.
    m_ws.options().set(Option::PicLock, locked);
    PictureMenus &menus = m_menus;
    for (forms::MenuItem *item :
         {&menus.mnuPicLock, &menus.mnuSepPicture, &menus.mnuPicReplace, &menus.mnuPicOriginalSize})
        item->Visible = !reminder;
    menus.mnuReminderEdit.Visible = reminder;
    forms::PopupMenu(menus.mnuPicture, reminder ? &menus.mnuReminderEdit : &menus.mnuPicLock);
}

void Pictures::mnuPicOriginalSize_Click()
{
    const int c = m_state.CurrentPicture;
    if (!exists(c)) return;
    // Without Stretch the image takes its picture's own size.
    forms::Image &image = m_imgPicture[c];
    // With Stretch off the image takes its picture's size; the record gets that plus 240, e.g. a
    // 3000 by 2000 picture gives 3240 by 2240, then Stretch goes back on and showImage shows it at
    // the new size.
    image.setStretch(false);
    {
        auto r = m_pictureList.edit(c);
        r->Width = image.Width() + 240;
        r->Height = image.Height() + 240;
    }
    image.setStretch(true);
    showImage(c);
    m_ws.changes().changed();
}

void Pictures::mnuPicDelete_Click()
{
    const int c = m_state.CurrentPicture;
    if (!exists(c)) return;
    // Paused during the question and started again whatever the answer.
    m_window.EnableDisableTimerHide(false);
    // Only a reminder is asked for, and only with delete confirmation on.
    const bool remove = !m_pictureList[c].IsReminder || !m_state.ConfirmDelete ||
                        sys::MsgBox(QStringLiteral("Delete Reminder?"),
                                    sys::vbYesNo | sys::vbExclamation | sys::vbSystemModal,
                                    QStringLiteral("Delete")) == sys::vbYes;
    if (remove) {
        RemovePicture(c, true);
        m_ws.changes().changed();
    }
    m_window.EnableDisableTimerHide(true);
}

void Pictures::mnuPicReplace_Click()
{
    const int c = m_state.CurrentPicture;
    // The timer is started again on both the normal path and the error path, and the change is
    // reported even when no file was chosen.
    m_window.EnableDisableTimerHide(false);
    try {
        const QString path = BrowsePictureFile();
        if (!path.isEmpty() && exists(c) && AddPicture(path, false)) {
            // An unlocked picture on the workspace at the old frame's numbers and sizes.
            const int n = m_ws.records().PictureCount - 1;
            // A copy, taken before the old record is removed.
            const PictureInfo old = m_pictureList[c];
            PlaceNewPicture(old.Left, old.Top);
            m_imgPicture[n].setWidth(m_imgPicture[c].Width());
            m_imgPicture[n].setHeight(m_imgPicture[c].Height());
            {
                auto r = m_pictureList.edit(n);
                r->Width = old.Width;
                r->Height = old.Height;
            }
            showImage(n);
            // The old picture goes last, once its place and sizes have been copied.
            RemovePicture(c, false);
        }
        m_window.EnableDisableTimerHide(true);
        m_ws.changes().changed();
    } catch (const std::exception &) {
        sys::MsgBox(QStringLiteral("Unable to load selected picture"),
                    sys::vbOKOnly | sys::vbExclamation | sys::vbSystemModal);
        m_window.EnableDisableTimerHide(true);
    }
}

void Pictures::mnuPicFroward_Click()
{
    const int c = m_state.CurrentPicture;
    if (!exists(c)) return;
    // All three controls move together, so the frame, face and image stay stacked in the same
    // order.
    m_imgPicture[c].ZOrder(0);
    m_picTemp[c].ZOrder(0);
    m_picPlaceholder[c].ZOrder(0);
}

void Pictures::mnuPicSendToBack_Click()
{
    const int c = m_state.CurrentPicture;
    if (!exists(c)) return;
    m_imgPicture[c].ZOrder(1);
    m_picTemp[c].ZOrder(1);
    m_picPlaceholder[c].ZOrder(1);
}

void Pictures::imgPicture_DblClick(int Index)
{
    if (!exists(Index)) return;
    // PreLaunch runs before the desktop program is started.
    m_window.PreLaunch();
    // The desktop's program for the file; what it makes of the file is its own affair.
    if (sys::Launcher *launcher = sys::services().launcher)
        launcher->open(m_pictureList[Index].PicPath);
}

void Pictures::picTemp_DblClick(int Index)
{
    if (!exists(Index)) return;
    // A reminder's face opens the reminder's editor; any other face opens the file as the image
    // does.
    if (m_pictureList[Index].IsReminder)
        remindersOf(m_ws).mnuReminderEdit_Click();
    else
        imgPicture_DblClick(Index);
}

} // namespace items
