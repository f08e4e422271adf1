#include "items/PictureTest.h"
#include "support/TestAccess.h"

#include "dragdrop/DragDrop.h"
#include "platform/forms/Twips.h"
#include "storage/Records.h"
#include "support/ControlInput.h"
#include "ui/ImageFiles.h"

#include <QFile>
#include <QImageWriter>
#include <QTest>
#include <optional>
#include <sys/stat.h>

namespace {

using PictureSlots = PictureTest;

// What AddPicture makes of a path: a slot for every regular file, with the image when the file
// is one the loader reads.
TEST_F(PictureSlots, AFileMakesASlotAndOnlyAFile)
{
    const QString gif = QDir(programPath()).filePath("Skin/Buttons/Plain White on Blue/dock.gif");
    ASSERT_TRUE(QFile::exists(gif));
    writeDataFile("notes.txt", "not a picture");
    const QString fifo = QDir(dataPath()).filePath("pipe.jpg");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString path;
        bool added;
        QString stored;
        bool hasImage;
    } cases[] = {
        {imageFile("a.bmp"), true, QDir(dataPath()).filePath("a.bmp"), true},
        {"  " + imageFile("b.jpg") + " ", true, QDir(dataPath()).filePath("b.jpg"), true},
        {gif, true, gif, true},
        {QDir(dataPath()).filePath("notes.txt"), true, QDir(dataPath()).filePath("notes.txt"),
         false},
        {QDir(dataPath()).filePath("missing.jpg"), false, {}, false},
        {dataPath(), false, {}, false},
        {fifo, false, {}, false},
    };
    for (const auto &c_ : cases) {
        const int before = records.PictureCount;
        EXPECT_EQ(pics().AddPicture(c_.path, false), c_.added) << qPrintable(c_.path);
        EXPECT_EQ(records.PictureCount, before + (c_.added ? 1 : 0)) << qPrintable(c_.path);
        if (!c_.added) continue;
        const int p = before;
        EXPECT_EQ(ws.records().pictures[p].PicPath, c_.stored);
        EXPECT_FALSE(ws.records().pictures[p].IsReminder);
        EXPECT_EQ(image(p).Picture().isNull(), !c_.hasImage) << qPrintable(c_.path);
        EXPECT_TRUE(frame(p).Visible());
        EXPECT_TRUE(image(p).Visible());
        EXPECT_FALSE(face(p).Visible());
        EXPECT_EQ(frame(p).Container(), &main->picBack);
        EXPECT_EQ(at(image(p)), QPointF(120, 120));
        EXPECT_EQ(frame(p).BackColor(), 0x800000);
    }
}

// The first picture keeps the designed frame; every later one starts at 3000 x 3000. The image
// always leaves a border of 120 twips. A deleted slot is never reused nor written.
TEST_F(PictureSlots, PlacementAndSize)
{
    const struct {
        double x, y;
        int slot;
        QRectF frame;
        QSizeF image;
    } cases[] = {
        {1000, 800, 0, {1000, 800, 2775, 2775}, {2535, 2535}},
        {5000, 900, 1, {5000, 900, 3000, 3000}, {2760, 2760}},
        {0, 0, 2, {0, 0, 3000, 3000}, {2760, 2760}},
    };
    for (const auto &c_ : cases) {
        EXPECT_EQ(addPicture(c_.x, c_.y), c_.slot);
        EXPECT_EQ(rect(frame(c_.slot)), c_.frame) << c_.slot;
        EXPECT_EQ(size(image(c_.slot)), c_.image) << c_.slot;
    }
    pics().RemovePicture(1, false);
    EXPECT_FALSE(frame(1).Visible());
    EXPECT_TRUE(image(1).Picture().isNull());
    EXPECT_EQ(addPicture(300, 300), 3);
    EXPECT_EQ(pics().collectPictures(main->picBack).size(), 3);
}

// New > Picture: the file dialog in the pictures folder; the picture lies on the workspace at
// the last press, even when that press was inside a container; the recovery file is written.
TEST_F(PictureSlots, TheNewPictureCommand)
{
    const int k = container(2000, 2000);
    TestAccess::grpBorder_MouseDown(c(), k, 1, 0, 500, 300);
    ASSERT_EQ(state.LastClickX, 500);
    fakes.dialogs.file = imageFile("new.bmp");
    countingStore.log->clear();
    QTest::keyClick(main->widget(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(fakes.dialogs.asked, QStringList({"open:Add Picture"}));
    ASSERT_EQ(records.PictureCount, 1);
    EXPECT_EQ(frame(0).Container(), &main->picBack);
    EXPECT_EQ(at(frame(0)), QPointF(500, 300));
    EXPECT_EQ(countingStore.log, QStringList({"temp"}));
    EXPECT_TRUE(main->TimerHide.Enabled());

    // Neither Cancel nor a file gone meanwhile adds or saves anything.
    fakes.dialogs.file.clear();
    main->mnuAddPicture.Click();
    EXPECT_EQ(countingStore.log, QStringList({"temp"}));
    fakes.dialogs.file = QDir(dataPath()).filePath("gone.jpg");
    main->mnuAddPicture.Click();
    EXPECT_EQ(records.PictureCount, 1);
    EXPECT_EQ(countingStore.log, QStringList({"temp"}));
}

// Locking paints the image into a flat copy 100 twips in from the frame's corner and hides the
// frame; unlocking brings frame and image back, the image now at (100, 100). Either way the
// menu command writes the recovery file.
TEST_F(PictureSlots, LockAndUnlockRoundTrip)
{
    const int p = addPicture(1000, 800);
    addPicture(0, 0);
    const int q = addPicture(1000, 800); // 3000 x 3000, its image 2760 x 2760
    countingStore.log->clear();
    controlinput::click(input(frame(q)), 500, 500, Qt::RightButton);
    ASSERT_EQ(fakes.popupMenus.popups.size(), 1u);
    EXPECT_FALSE(main->mnuPicLock.Checked);
    main->mnuPicLock.Click();
    EXPECT_TRUE(face(q).Visible());
    EXPECT_FALSE(frame(q).Visible());
    EXPECT_EQ(rect(face(q)), QRectF(1100, 900, 2760, 2760));
    EXPECT_EQ(face(q).Image().toImage().pixelColor(10, 10), QColor(Qt::darkCyan));
    EXPECT_EQ(countingStore.log, QStringList({"temp"}));
    const auto records = pics().collectPictures(main->picBack);
    ASSERT_EQ(records.size(), 3);
    EXPECT_TRUE(records[2].locked);
    EXPECT_EQ(records[2].left, 1000);
    EXPECT_EQ(records[2].width, 3000);

    // A left press on the copy and a move leave it where it is.
    controlinput::press(input(face(q)), 300, 300);
    controlinput::move(input(face(q)), 900, 900, Qt::LeftButton);
    controlinput::release(input(face(q)), 900, 900);
    EXPECT_EQ(at(face(q)), QPointF(1100, 900));

    controlinput::click(input(face(q)), 300, 300, Qt::RightButton);
    EXPECT_TRUE(main->mnuPicLock.Checked) << "the menu shows the lock";
    main->mnuPicLock.Click();
    EXPECT_FALSE(face(q).Visible());
    EXPECT_TRUE(frame(q).Visible());
    EXPECT_EQ(rect(image(q)), QRectF(100, 100, 2760, 2760));
    EXPECT_EQ(rect(frame(q)), QRectF(1000, 800, 3000, 3000));
    EXPECT_EQ(countingStore.log, QStringList({"temp", "temp"}));
    EXPECT_TRUE(frame(p).Visible());
}

// The reader locks every locked record although nothing resets the menu's mark between them.
// A locked picture and a reminder lie over a container they cover, as their frames do.
TEST_F(PictureSlots, ALockedPictureLiesOverTheContainerItCovers)
{
    const int k = container(4000, 4000);
    const int p = addPicture(3000, 3000);
    lock(p);
    ASSERT_TRUE(face(p).Visible());
    main->widget()->show();
    QWidget *surface = main->picBack.clientWidget();
    const QPoint inBoth(int(5000 / forms::twipsPerPixelX()), int(5000 / forms::twipsPerPixelY()));
    QWidget *top = surface->childAt(inBoth);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(forms::controlAt(top, top->mapFrom(surface, inBoth)), &face(p))
        << "container " << k << " lies over the picture";
}

TEST_F(PictureSlots, ThreeLockedRecordsLoadLocked)
{
    state.Loading = true;
    storage::PictureRecord r;
    r.locked = true;
    r.path = imageFile("locked.bmp");
    r.width = r.height = 2000;
    for (int i = 0; i < 3; ++i) {
        r.left = r.top = 1000 * i;
        pics().loadPicture(r, main->picBack);
    }
    for (int p = 0; p < 3; ++p) {
        EXPECT_TRUE(face(p).Visible()) << p;
        EXPECT_FALSE(frame(p).Visible()) << p;
        EXPECT_EQ(rect(face(p)), QRectF(1000 * p + 100, 1000 * p + 100, 1760, 1760));
    }
}

// Records loaded from the data files show their picture exactly as decoded for the size shown,
// whether several name one file, and the file as it is at each load, not as a load before saw it.
TEST_F(PictureSlots, LoadedRecordsShowTheirFileAtTheSizeShown)
{
    const QString path = QDir(dataPath()).filePath("shared.png");
    // A pattern that scaling shows, or one colour.
    const auto writePicture = [&](std::optional<QColor> plain) {
        QImage img(320, 240, QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                img.setPixel(x, y, plain ? plain->rgb() : qRgb(x % 256, y % 256, (x * y) % 256));
        ASSERT_TRUE(img.save(path));
    };
    const auto shown = [](const QPixmap &p) {
        return p.toImage().convertToFormat(QImage::Format_RGB32);
    };
    writePicture(std::nullopt);
    state.Loading = true;
    const struct {
        bool locked;
        double width, height;
    } cases[] = {{false, 2400, 1800}, {true, 2400, 1800}, {false, 2400, 1800}, {true, 3600, 3000}};
    for (const auto &c_ : cases) {
        storage::PictureRecord r;
        r.locked = c_.locked;
        r.path = path;
        r.left = r.top = 500;
        r.width = c_.width;
        r.height = c_.height;
        pics().loadPicture(r, main->picBack);
    }
    for (int p = 0; p < 4; ++p) {
        const QSize at(forms::twipsToPixelsX(image(p).Width()),
                       forms::twipsToPixelsY(image(p).Height()));
        const QImage expected =
            readShownPicture(path, at).image.convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(expected.size(), at) << p;
        EXPECT_EQ(shown(image(p).Picture()), expected) << p;
        EXPECT_EQ(image(p).naturalSize(), QSize(320, 240)) << p;
        if (cases[p].locked) {
            EXPECT_EQ(shown(face(p).Image()), expected) << p;
        }
    }

    pics().forgetLoadDecodes();
    writePicture(QColor(Qt::blue));
    storage::PictureRecord again;
    again.path = path;
    again.width = 2400;
    again.height = 1800;
    pics().loadPicture(again, main->picBack);
    state.Loading = false;
    EXPECT_EQ(QColor(image(4).Picture().toImage().pixel(10, 10)), QColor(Qt::blue));
}

// A record loaded from the data files knows its picture's own size as a picture added from the
// same file does: turned photos turned, files without a picture without one.
TEST_F(PictureSlots, ALoadedRecordKnowsThePictureSizeAsAnAddedOne)
{
    const QString turned = QDir(dataPath()).filePath("turned.jpg");
    {
        QImage photo(320, 240, QImage::Format_RGB32);
        photo.fill(Qt::darkYellow);
        QImageWriter writer(turned, "jpeg");
        writer.setTransformation(QImageIOHandler::TransformationRotate90);
        ASSERT_TRUE(writer.write(photo));
    }
    writeDataFile("garbage.png", "not a picture at all");
    writeDataFile("empty.gif", "");
    const struct {
        QString path;
        QSize natural;
    } cases[] = {
        {imageFile("plain.bmp", 320, 240), {320, 240}},
        {turned, {240, 320}},
        {QDir(dataPath()).filePath("garbage.png"), {}},
        {QDir(dataPath()).filePath("empty.gif"), {}},
    };
    state.Loading = true;
    for (const auto &c_ : cases) {
        ASSERT_TRUE(pics().AddPicture(c_.path, false)) << qPrintable(c_.path);
        const QSize added = image(records.PictureCount - 1).naturalSize();
        storage::PictureRecord r;
        r.path = c_.path;
        r.width = 2400;
        r.height = 1800;
        pics().loadPicture(r, main->picBack);
        const int p = records.PictureCount - 1;
        EXPECT_EQ(image(p).naturalSize(), added) << qPrintable(c_.path);
        const QSize at(forms::twipsToPixelsX(image(p).Width()),
                       forms::twipsToPixelsY(image(p).Height()));
        if (c_.natural.isValid()) {
            EXPECT_EQ(image(p).naturalSize(), c_.natural) << qPrintable(c_.path);
            EXPECT_EQ(image(p).Picture().size(), shownPictureSize(c_.natural, at))
                << qPrintable(c_.path);
        } else {
            EXPECT_TRUE(image(p).naturalSize().isEmpty()) << qPrintable(c_.path);
            EXPECT_TRUE(image(p).Picture().isNull()) << qPrintable(c_.path);
        }
    }
    state.Loading = false;
}

// A frame never takes a negative size: not from a file, and its image not from a frame
// smaller than the border.
TEST_F(PictureSlots, AFrameNeverGetsANegativeSize)
{
    storage::PictureRecord r;
    r.path = imageFile("odd.bmp");
    r.left = 100;
    r.top = 100;
    r.width = -500;
    r.height = 150;
    pics().loadPicture(r, main->picBack);
    EXPECT_EQ(size(frame(0)), QSizeF(0, 150));
    EXPECT_EQ(size(image(0)), QSizeF(0, 0));
    EXPECT_EQ(pics().collectPictures(main->picBack)[0].width, 0);
}

// Detaching refuses a container that holds a picture; a picture on the workspace or a deleted
// one refuses nothing.
TEST_F(PictureSlots, AContainerHoldingAPictureIsNotDetached)
{
    state.Loading = false;
    const int k = container(2000, 2000), other = container(8000, 2000);
    const int p = addPicture(100, 100);
    TestAccess::gesture(ws).DragAnchorX = 0;
    TestAccess::gesture(ws).DragAnchorY = 0;
    ws.dragDrop().grpBorder_DragDrop(k, &input(frame(p)), 500, 400);
    ASSERT_EQ(frame(p).Container(), &c().grpBorder[k]);
    EXPECT_EQ(face(p).Container(), &c().grpBorder[k]) << "the painted copy goes along";
    EXPECT_EQ(at(frame(p)), QPointF(500, 400));

    c().DetachContainer(k, 0, 0);
    EXPECT_EQ(c().detachedWindow(k), nullptr);
    ASSERT_EQ(fakes.msgBox.calls().size(), 1u);
    EXPECT_EQ(fakes.msgBox.calls()[0].text,
              "The option to detach containers that include pictures is currently not available");
    EXPECT_EQ(fakes.msgBox.calls()[0].style,
              sys::vbOKOnly | sys::vbExclamation | sys::vbSystemModal);
    EXPECT_EQ(fakes.msgBox.calls()[0].title, "Quillfern");
    EXPECT_TRUE(main->TimerHide.Enabled());

    c().DetachContainer(other, 0, 0);
    EXPECT_NE(c().detachedWindow(other), nullptr);
    pics().RemovePicture(p, false);
    c().DetachContainer(k, 0, 0);
    EXPECT_NE(c().detachedWindow(k), nullptr);
    EXPECT_EQ(fakes.msgBox.calls().size(), 1u);
}

} // namespace

// A picture of 8000 x 8000 pixels, more than Qt lets one image take whole, is decoded at the size
// its frame shows it at; Original size gives the frame the picture's own size and keeps what is
// decoded within the cap. One that cannot be decoded within the limit at all keeps its empty
// frame, and the user is told which file.
TEST_F(PictureSlots, ALargePictureIsDecodedAtTheSizeItIsShownAt)
{
    const QString jpeg = QDir(dataPath()).filePath("photo.jpg");
    {
        QImage photo(8000, 8000, QImage::Format_Grayscale8);
        photo.fill(128);
        ASSERT_TRUE(photo.save(jpeg, "JPEG"));
    }
    // The header of an 8000 x 8000 bitmap of 32-bit pixels: 256 MB decoded.
    QByteArray bmp("BM");
    const auto le32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i)
            bmp.append(char((v >> (8 * i)) & 0xFF));
    };
    const auto le16 = [&](quint16 v) {
        bmp.append(char(v & 0xFF));
        bmp.append(char(v >> 8));
    };
    le32(54 + 1024);
    le32(0);
    le32(54);
    le32(40);
    le32(8000);
    le32(8000);
    le16(1);
    le16(32);
    for (int i = 0; i < 6; ++i)
        le32(0);
    bmp.append(QByteArray(1024, '\0'));
    writeDataFile("huge.bmp", bmp);
    const QString huge = QDir(dataPath()).filePath("huge.bmp");

    fakes.dialogs.file = jpeg;
    QTest::keyClick(main->widget(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(records.PictureCount, 1);
    EXPECT_EQ(image(0).Picture().size(), QSize(169, 169)); // 2535 twips
    EXPECT_EQ(image(0).naturalSize(), QSize(8000, 8000));
    EXPECT_TRUE(fakes.msgBox.calls().empty());
    state.CurrentPicture = 0;
    pics().mnuPicOriginalSize_Click();
    EXPECT_EQ(size(frame(0)), QSizeF(8000 * 15 + 240, 8000 * 15 + 240));
    const QSize kept = image(0).Picture().size();
    EXPECT_GE(kept.width(), 4000);
    EXPECT_LE(qint64(kept.width()) * kept.height() * 4, MaxShownPictureBytes);

    fakes.dialogs.file = huge;
    QTest::keyClick(main->widget(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(records.PictureCount, 2);
    EXPECT_TRUE(frame(1).Visible());
    EXPECT_TRUE(image(1).Picture().isNull());
    ASSERT_EQ(fakes.msgBox.calls().size(), 1u);
    EXPECT_TRUE(fakes.msgBox.calls()[0].text.contains('"' + huge + '"'))
        << fakes.msgBox.calls()[0].text.toStdString();
}
