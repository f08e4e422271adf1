#include "items/Pictures.h"

#include "items/Reminders.h"
#include "platform/forms/Twips.h"
#include "platform/system/Services.h"
#include "ui/CommonDialogs.h"
#include "ui/ImageFiles.h"
#include "ui/MouseFlush.h"
#include "ui/SpecialFolders.h"
#include "workspace/Services.h"

#include <QFileInfo>
#include <QImageReader>

namespace items {

namespace {

// The frame shows this much of its colour around the image.
constexpr double ImageBorder = 120;

// A reminder whose alarm image cannot be read keeps the face size of the program's own.
constexpr QSize AlarmFaceSize(80, 72);

// Slot 0's frame as designed; later slots start as a copy of it.
constexpr double TemplateSide = 2775;

} // namespace

Pictures &picturesOf(workspace::Services &ws)
{
    return static_cast<Pictures &>(ws.pictures());
}

Pictures::Pictures(workspace::Services &ws, const PictureMenus &menus)
    : m_picPlaceholder(ws.window().surface(), QStringLiteral("picPlaceholder")),
      m_imgPicture(m_picPlaceholder[0], QStringLiteral("imgPicture")),
      m_picTemp(ws.window().surface(), QStringLiteral("picTemp")), m_ws(ws),
      m_pictureList(ws.records().pictures), m_window(ws.window()), m_menus(menus),
      m_state(ws.state())
{
    buildTemplate();
    m_recordsShown = QObject::connect(&m_pictureList, &workspace::RecordListSignals::changed,
                                      [this](int Index) { showRecord(Index); });
}

// Slot 0 as designed; it holds the first picture made, and every later slot copies its look.
void Pictures::buildTemplate()
{
    forms::PictureBox &frame = m_picPlaceholder[0];
    frame.setBorderStyle(forms::vbBSNone);
    frame.Move(0, 0, TemplateSide, TemplateSide);
    frame.setBackColor(m_state.PictureBorderColor);
    frame.setVisible(false);

    forms::Image &image = m_imgPicture[0];
    image.Move(ImageBorder, ImageBorder, 2505, 2505);
    image.setStretch(true);
    image.setToolTipText(QStringLiteral("Double-Click: Open | Right-Click: Options"));

    forms::PictureBox &face = m_picTemp[0];
    face.setBorderStyle(forms::vbBSNone);
    face.setAutoRedraw(true); // what is painted or printed on it stays
    face.setFontName(QStringLiteral("Verdana"));
    face.setFontSize(6.75);
    face.setForeColor(forms::vbWindowText);
    face.setToolTipText(QStringLiteral("Double-Click: View | Right-Click: Options"));
    face.setVisible(false);
}

Pictures::~Pictures()
{
    QObject::disconnect(m_recordsShown);
}

forms::Holder &Pictures::holderAt(int Container)
{
    return Container < 0 ? m_window.surface() : m_ws.containers().innerArea(Container);
}

int Pictures::containerIndexOf(const forms::Holder &holder) const
{
    const workspace::ItemAt around = m_ws.itemOf(&holder);
    return around.is(workspace::ItemKind::Container) ? around.index : -1;
}

double Pictures::faceOffset(int Index) const
{
    return m_pictureList[Index].IsReminder ? 0 : 100;
}

// Only what differs is applied: a drag moves the frame alone, a lock shows the face.
void Pictures::showRecord(int Index)
{
    // A slot whose controls are not made yet shows its record when they are.
    if (!m_pictureList.has(Index) || !m_picPlaceholder.exists(Index) || !m_picTemp.exists(Index))
        return;
    const PictureInfo &r = m_pictureList[Index];
    forms::PictureBox &frame = m_picPlaceholder[Index];
    forms::PictureBox &face = m_picTemp[Index];
    forms::Holder &holder = holderAt(r.Container);
    if (frame.Container() != &holder) frame.setContainer(holder);
    if (face.Container() != &holder) face.setContainer(holder);
    if (frame.Left() != r.Left || frame.Top() != r.Top || frame.Width() != r.Width ||
        frame.Height() != r.Height)
        frame.Move(r.Left, r.Top, r.Width, r.Height);
    const bool faceShown = r.Locked && !r.Hidden;
    const bool frameShown = !r.Locked && !r.Hidden;
    // A hidden face waits on the frame's corner; it takes its own place when it shows.
    const double offset = faceShown ? faceOffset(Index) : 0;
    if (face.Left() != r.Left + offset || face.Top() != r.Top + offset)
        face.Move(r.Left + offset, r.Top + offset);
    if (face.Visible() != faceShown) face.setVisible(faceShown);
    if (frame.Visible() != frameShown) frame.setVisible(frameShown);
}

bool Pictures::exists(int Index) const
{
    return Index >= 0 && Index < m_ws.records().PictureCount && Index < m_pictureList.count() &&
           m_picPlaceholder.exists(Index) && m_imgPicture.exists(Index) && m_picTemp.exists(Index);
}

bool Pictures::frameShown(int Index) const
{
    return exists(Index) && !m_pictureList[Index].Hidden && !m_pictureList[Index].Locked;
}

bool Pictures::dead(int Index) const
{
    return !exists(Index) || m_pictureList[Index].Hidden;
}

void Pictures::fitImageToFrame(int Index)
{
    const PictureInfo &r = m_pictureList[Index];
    forms::Image &image = m_imgPicture[Index];
    image.setWidth(std::max(0.0, r.Width - 2 * ImageBorder));
    image.setHeight(std::max(0.0, r.Height - 2 * ImageBorder));
    showImage(Index);
}

void Pictures::showImage(int Index)
{
    if (!m_pictureList[Index].IsReminder) decodeImage(Index);
}

// Read first for a new slot, later again when the image does not hold the size it is shown at.
void Pictures::decodeImage(int Index, bool first)
{
    forms::Image &image = m_imgPicture[Index];
    const QSize shownAt(forms::twipsToPixelsX(image.Width()),
                        forms::twipsToPixelsY(image.Height()));
    if (!first) {
        const QSize natural = image.naturalSize();
        if (natural.isEmpty()) return; // nothing that could be read
        if (!image.Picture().isNull() &&
            image.Picture().size() == shownPictureSize(natural, shownAt))
            return;
    }
    const QString &path = m_pictureList[Index].PicPath;
    const bool reminder = m_pictureList[Index].IsReminder;
    if (reminder && emptyFace(Index, readPictureSize(path))) return;
    const Decoded shown = decodeFile(path, shownAt);
    QSize natural = shown.natural.isValid() ? shown.natural : image.naturalSize();
    if (reminder && emptyFace(Index, natural)) return;
    if (natural.isEmpty() && reminder) natural = AlarmFaceSize;
    if (shown.tooLarge) tellTooLarge(path, natural);
    image.setPicture(shown.picture, natural);
}

// A reminder's face is painted at its image's own size, so an image that is too large to
// decode would make a face as large: the face keeps the size of the program's own, without
// the image, as for an image that cannot be read.
bool Pictures::emptyFace(int Index, QSize natural)
{
    if (!beyondDecodeLimit(natural)) return false;
    tellTooLarge(m_pictureList[Index].PicPath, natural);
    m_imgPicture[Index].setPicture(QPixmap(), AlarmFaceSize);
    return true;
}

Pictures::Decoded Pictures::decodeFile(const QString &path, QSize shownAt)
{
    const QPair<QString, QSize> key(path, shownAt);
    if (m_state.Loading) {
        const auto kept = m_loadDecodes.constFind(key);
        if (kept != m_loadDecodes.cend()) return *kept;
    }
    const ShownPicture read = readShownPicture(path, shownAt);
    const Decoded shown{QPixmap::fromImage(read.image), read.natural, read.tooLarge};
    if (m_state.Loading) m_loadDecodes.insert(key, shown);
    return shown;
}

void Pictures::forgetLoadDecodes()
{
    m_loadDecodes.clear();
}

void Pictures::takeNaturalSize(int Index)
{
    const QSize natural = readPictureSize(m_pictureList[Index].PicPath);
    if (natural.isEmpty()) {
        decodeImage(Index, true);
        return;
    }
    if (m_pictureList[Index].IsReminder && emptyFace(Index, natural)) return;
    m_imgPicture[Index].setPicture(QPixmap(), natural);
}

void Pictures::tellTooLarge(const QString &path, QSize natural)
{
    if (m_toldTooLarge.contains(path)) return;
    m_toldTooLarge.insert(path);
    const QString text =
        QStringLiteral("The picture \"%1\" (%2 x %3 pixels) is too large to show: it would "
                       "take more than %4 MB.")
            .arg(path)
            .arg(natural.width())
            .arg(natural.height())
            .arg(QImageReader::allocationLimit());
    // While the workspace loads, said once with the files that could not be read.
    if (m_state.Loading)
        m_notices << text;
    else
        sys::MsgBox(text, sys::vbExclamation | sys::vbSystemModal);
}

QStringList Pictures::takeNotices()
{
    return std::exchange(m_notices, {});
}

bool Pictures::AddPicture(QString sPath, bool Reminder)
{
    // A regular file only: a folder is no picture, and a FIFO would never finish loading.
    if (!QFileInfo(sPath.trimmed()).isFile()) return false;
    makeSlot(sPath, Reminder, true);
    return true;
}

// A stored record's frame is sized right after: its image is decoded once, at that size.
void Pictures::AddStoredPicture(const QString &sPath, bool Reminder)
{
    makeSlot(sPath, Reminder, false);
}

void Pictures::makeSlot(QString sPath, bool Reminder, bool decode)
{
    sPath = sPath.trimmed();
    const int p = m_ws.records().PictureCount;
    PictureInfo record;
    record.IsReminder = Reminder;
    record.PicPath = sPath;
    // A reminder shows nothing until its face is set.
    record.Hidden = Reminder;
    // A new element copies the look of slot 0, its place and size too.
    if (p == 0) {
        record.Width = record.Height = TemplateSide;
    } else {
        const PictureInfo &model = m_pictureList[0];
        record.Left = model.Left;
        record.Top = model.Top;
        record.Width = model.Width;
        record.Height = model.Height;
    }
    if (p == m_pictureList.count()) {
        m_pictureList.append(record);
    } else {
        if (p > m_pictureList.count()) m_pictureList.resize(p + 1);
        m_pictureList.set(p, record);
    }

    forms::PictureBox &frame =
        p == 0 ? m_picPlaceholder[0] : m_picPlaceholder.Load(p, m_window.surface());
    frame.setContainer(m_window.surface());
    frame.setBackColor(m_state.PictureBorderColor);
    frame.setEnabled(true);
    frame.setVisible(!Reminder);
    frame.ZOrder(0);

    forms::Image &image = p == 0 ? m_imgPicture[0] : m_imgPicture.Load(p, frame);
    image.setContainer(frame);
    image.Move(ImageBorder, ImageBorder);
    image.setStretch(true);
    image.setPicture(QPixmap());
    // An added picture is decoded for the size the image has now, and again when placing or
    // sizing the frame shows it larger; a stored one or a reminder learns only its size here.
    if (decode && !Reminder)
        decodeImage(p, true);
    else
        takeNaturalSize(p);
    image.setVisible(!Reminder);
    image.ZOrder(0);

    forms::PictureBox &face = p == 0 ? m_picTemp[0] : m_picTemp.Load(p, m_window.surface());
    face.setContainer(m_window.surface());
    // A locked picture or a reminder lies over the containers it covers.
    face.makeWindowed();
    face.setPicture(QPixmap());
    face.ZOrder(0);
    face.setVisible(false);
    // The copied look put the hidden face where slot 0's lies.
    showRecord(p);

    m_ws.records().PictureCount.set(p + 1);
}

void Pictures::PlaceNewPicture(double X, double Y)
{
    const int n = m_ws.records().PictureCount - 1;
    if (!exists(n)) return;
    {
        auto r = m_pictureList.edit(n);
        r->Left = X;
        r->Top = Y;
        // Slot 0 keeps the size the layout gives it.
        if (m_ws.records().PictureCount > 1) r->Width = r->Height = 3000;
    }
    fitImageToFrame(n);
}

QString Pictures::BrowsePictureFile()
{
    return CommonDialog::ShowOpenFileDialog(&m_window.form(), QStringLiteral("Add Picture"),
                                            QStringLiteral("Picture Files") + QChar(0) +
                                                QStringLiteral("*.jpg; *.gif"),
                                            MainModule::GetSpecialFolderPath(MainModule::Pictures));
}

void Pictures::RemovePicture(int Index, bool Reminder)
{
    if (!exists(Index)) return;
    // The pictures go, so a dead slot holds no image in memory.
    m_picPlaceholder[Index].setPicture(QPixmap());
    m_picTemp[Index].setPicture(QPixmap());
    m_imgPicture[Index].setPicture(QPixmap());
    m_pictureList.edit(Index)->Hidden = true;
    if (Reminder) remindersOf(m_ws).UpdateReminderFlag();
    // A removed reminder never comes due again.
    m_pictureList.edit(Index)->ReminderTime.clear();
}

void Pictures::mnuAddPicture_Click()
{
    m_window.EnableDisableTimerHide(false);
    const QString path = BrowsePictureFile();
    if (!path.isEmpty()) {
        // A new picture starts on the workspace, even after a press inside a container.
        if (AddPicture(path, false)) PlaceNewPicture(m_state.LastClickX, m_state.LastClickY);
        m_ws.changes().changed();
    }
    m_window.EnableDisableTimerHide(true);
    FlushMouseEvents();
}

void Pictures::ApplyDisplayProperties()
{
    m_picPlaceholder.forEach(
        [&](forms::PictureBox &frame) { frame.setBackColor(m_state.PictureBorderColor); });
}

} // namespace items
