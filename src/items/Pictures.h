#pragma once

#include "core/items/PictureInfo.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Image.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "workspace/PictureOps.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QPair>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

struct TestAccess;
namespace app {
class Interaction;
}

namespace workspace {
template <class Record> class RecordList;
class Services;
class WorkspaceWindow;
struct AppState;
} // namespace workspace

namespace storage {
struct PictureRecord;
}

namespace items {

// The rows of the workspace window's picture menu, handed to the pictures by the workspace: they
// show the rows for a picture or a reminder and pop it.
struct PictureMenus {
    forms::MenuItem &mnuPicture, &mnuPicLock, &mnuSepPicture, &mnuPicReplace, &mnuPicOriginalSize,
        &mnuReminderEdit;
};

// The pictures of the workspace, and the picture slots reminders are built on: slot p is the
// record records().pictures[p] with its frame picPlaceholder(p), the image imgPicture(p) inside the
// frame, and picTemp(p), the painted copy of a locked picture or the face of a reminder, in
// the frame's holder (the workspace surface or a container's inner area). Creating, placing,
// moving, resizing, locking, the picture menu and opening the image, and the [Picture] records
// of the data files. Slots are never reused: a deleted picture keeps its hidden slot.
// Each slot's record holds where it lies, its size and whether it is locked; every change is
// made to the record, and the controls follow it (showRecord), so that nothing reads them back.
// Its peers call what workspace::PictureOps offers; the workspace's loading also takeNotices and
// forgetLoadDecodes.
class Pictures : public workspace::PictureOps {
public:
    Pictures(workspace::Services &ws, const PictureMenus &menus);
    ~Pictures();
    Pictures(const Pictures &) = delete;
    Pictures &operator=(const Pictures &) = delete;

    // --- what peers read; they change it through the operations below
    const forms::ControlArray<forms::PictureBox> &picPlaceholder = m_picPlaceholder;
    const forms::ControlArray<forms::Image> &imgPicture = m_imgPicture;
    const forms::ControlArray<forms::PictureBox> &picTemp = m_picTemp;
    const forms::ControlArray<forms::PictureBox> &pictureFrames() const override
    {
        return m_picPlaceholder;
    }
    const forms::ControlArray<forms::PictureBox> &pictureFaces() const override
    {
        return m_picTemp;
    }

    // --- slots
    bool AddPicture(QString sPath, bool Reminder) override;
    // A new slot for a record of the data files, also when its image cannot be read now (a
    // drive not mounted, a file moved away): it shows an empty frame, keeps the record as it
    // was read, and shows the image at a start that finds the file.
    void AddStoredPicture(const QString &sPath, bool Reminder);
    // Pictures refused while the workspace loaded, to be said once with the files.
    QStringList takeNotices();
    // The workspace has loaded: the pictures decoded for it are no longer kept for reuse.
    void forgetLoadDecodes();
    void PlaceNewPicture(double X, double Y) override;
    // Slot Index becomes dead: hidden, its pictures released, its reminder time emptied.
    void RemovePicture(int Index, bool Reminder);
    void mnuAddPicture_Click();
    void ApplyDisplayProperties() override;

    // --- moving and resizing (X, Y twips of the control that has the mouse)
    void moveFrameInto(int Index, forms::Holder &holder) override;
    void placeFrame(int Index, double X, double Y) override;
    void placeFace(int Index, double X, double Y) override;

    // --- lock: CurrentPicture is locked when mnuPicLock is clear, unlocked when it is set.
    // With facePrintedNext, locking leaves the face's drawing open for PrintReminderFace, which
    // makes it the face's picture: the drawing is not copied to print on it.
    void TogglePictureLock(bool facePrintedNext = false);
    void mnuPicLock_Click();

    // --- the picture menu and opening the image
    void mnuPicOriginalSize_Click();
    void mnuPicDelete_Click();
    void mnuPicReplace_Click();
    void mnuPicFroward_Click();
    void mnuPicSendToBack_Click();

    // --- reminders are slots whose face shows the alarm image
    void setReminderFields(int Index, const QString &Text, const QString &Date,
                           const QString &Time);
    // Prints the two lines of a reminder's face, each centred.
    void PrintReminderFace(int Index, const QString &AlarmTime, const QString &AlarmDate);
    void ClearReminderTimes() override;
    // A live reminder: its face shows and its record says so.
    bool isShownReminder(int Index) const;

    // --- the records of the data files
    QList<storage::PictureRecord> collectPictures(const forms::Holder &holder) const override;
    void loadPicture(const storage::PictureRecord &r, forms::Holder &holder) override;
    bool holdsPicture(int ContainerIndex) const override;

private:
    void buildTemplate();
    // The controls of slot Index take what its record holds that they do not show yet.
    void showRecord(int Index);
    // The holder of container index Container (-1: the workspace surface), and back.
    forms::Holder &holderAt(int Container);
    int containerIndexOf(const forms::Holder &holder) const;
    // How far the painted copy lies inside the frame's corner.
    double faceOffset(int Index) const;
    void makeSlot(QString sPath, bool Reminder, bool decode);
    // The picture decoded at the size it is shown at; a reminder's image, never shown, is
    // decoded only when its face is painted from it.
    void showImage(int Index);
    void decodeImage(int Index, bool first = false);
    // The picture's own size alone, where its header tells it; decoded otherwise.
    void takeNaturalSize(int Index);
    struct Decoded {
        QPixmap picture;
        QSize natural;
        bool tooLarge = false;
    };
    Decoded decodeFile(const QString &path, QSize shownAt);
    void tellTooLarge(const QString &path, QSize natural);
    // True, leaving the reminder's image empty at the program's face size, when its picture
    // of `natural` pixels is too large to decode.
    bool emptyFace(int Index, QSize natural);
    bool exists(int Index) const;
    // The frame's place and size in its holder: the record, which the frame follows.
    void setFrameGeometry(int Index, double Left, double Top, double Width, double Height);
    // The image always fills the frame but for its border; never a negative size.
    void fitImageToFrame(int Index);
    void showMenu(int Index, bool reminder, bool locked);
    bool frameShown(int Index) const;
    bool dead(int Index) const;
    // The re-parenting test of a dragged frame: its corner entered a container from the
    // workspace, or left the container it lies in.
    bool leavesHolder(int Index) const;

    forms::ControlArray<forms::PictureBox> m_picPlaceholder;
    forms::ControlArray<forms::Image> m_imgPicture;
    forms::ControlArray<forms::PictureBox> m_picTemp;
    int m_dragStartLeft = 0, m_dragStartTop = 0;
    QSet<QString> m_toldTooLarge;
    // While the workspace loads, pictures of the same file at the same size are decoded once:
    // reminders share a few alarm images, and a picture may lie on the workspace many times.
    QHash<QPair<QString, QSize>, Decoded> m_loadDecodes;
    QStringList m_notices;

    workspace::Services &m_ws;
    // The slots' records live in the workspace's model; every change goes through its operations.
    workspace::RecordList<PictureInfo> &m_pictureList;
    workspace::WorkspaceWindow &m_window;
    PictureMenus m_menus;
    workspace::AppState &m_state;
    QMetaObject::Connection m_recordsShown;

private: // used only inside the subsystem
    // Tests and benchmarks reach the private operations through this one friend.
    friend struct ::TestAccess;
    // The owner of pointer interaction wires the items' controls to their handlers.
    friend class app::Interaction;
    // The picture file dialog: the chosen path, or "".
    QString BrowsePictureFile();
    void imgPicture_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void imgPicture_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void picTemp_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void picTemp_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void picTemp_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void MoveSelectedPictures(int Index, double X, double Y, bool Reminders, bool Final);
    void imgPicture_DblClick(int Index);
    void picTemp_DblClick(int Index);
    // --- moving and resizing
    void imgPicture_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void picPlaceholder_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void picPlaceholder_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void picPlaceholder_MouseUp(int Index, int Button, int Shift, double X, double Y);
};

// The workspace's pictures are this class: the files of items reach them whole.
Pictures &picturesOf(workspace::Services &ws);

} // namespace items
