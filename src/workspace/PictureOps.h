#pragma once

#include <QList>
#include <QString>

namespace forms {
template <class T> class ControlArray;
class Holder;
class PictureBox;
} // namespace forms

namespace storage {
struct PictureRecord;
}

namespace workspace {

// What the other subsystems ask of the pictures: new pictures from dropped files, the frames and
// faces a drag moves, the [Picture] records of a container's file, the picture border colour and
// the clearing of reminder times.
class PictureOps {
public:
    // --- what peers read; they change it through the operations below
    // The frames, and the painted copies (a locked picture's or a reminder's face), by slot.
    virtual const forms::ControlArray<forms::PictureBox> &pictureFrames() const = 0;
    virtual const forms::ControlArray<forms::PictureBox> &pictureFaces() const = 0;

    // --- slots
    // A new slot from an image file; false, creating nothing, when no file lies at the
    // trimmed path. The new slot is PictureCount - 1.
    virtual bool AddPicture(QString sPath, bool Reminder) = 0;
    // The newest slot's frame at (X, Y) of its holder with its starting size.
    virtual void PlaceNewPicture(double X, double Y) = 0;
    // Every frame, of pictures and reminders, deleted ones too, takes the picture border colour.
    virtual void ApplyDisplayProperties() = 0;

    // --- moving a frame or a face, (X, Y) in twips of its holder
    // A dropped frame: put into holder (its painted copy with it), or moved in its holder.
    virtual void moveFrameInto(int Index, forms::Holder &holder) = 0;
    virtual void placeFrame(int Index, double X, double Y) = 0;
    // The painted copy (a reminder's face) with its top-left corner at (X, Y); the frame with it.
    virtual void placeFace(int Index, double X, double Y) = 0;

    // No reminder can fire any more: every reminder time is emptied.
    virtual void ClearReminderTimes() = 0;

    // --- the records of the data files
    // The [Picture] records of the pictures lying in holder, in slot order.
    virtual QList<storage::PictureRecord> collectPictures(const forms::Holder &holder) const = 0;
    virtual void loadPicture(const storage::PictureRecord &r, forms::Holder &holder) = 0;
    // Whether a picture (not a reminder) lies in container Index's inner area.
    virtual bool holdsPicture(int ContainerIndex) const = 0;

protected:
    PictureOps() = default;
    ~PictureOps() = default;
    PictureOps(const PictureOps &) = delete;
    PictureOps &operator=(const PictureOps &) = delete;
};

} // namespace workspace
