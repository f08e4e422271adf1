#pragma once

#include "support/TestAccess.h"
#include "support/WorkspaceTest.h"

#include "containers/Containers.h"
#include "items/Pictures.h"
#include "platform/forms/ControlDrag.h"

#include <QDir>
#include <QImage>
#include <QPointF>
#include <QRectF>

// Pictures on a 20000 x 15000 workspace surface; image files are written into the data folder.
class PictureTest : public ContainerTest {
protected:
    ~PictureTest() override { forms::ControlDrag::instance().cancel(); }
    void TearDown() override { expectControlsShowRecords(); }

    // Each slot's controls show its record: the holder, the frame's place and size, which of
    // frame and face shows, and where the face lies. A path that moves a control without
    // its record fails here, after every test of these fixtures.
    void expectControlsShowRecords()
    {
        const auto &list = records.pictures;
        for (int p = 0; p < records.PictureCount; ++p) {
            SCOPED_TRACE(testing::Message() << "picture slot " << p);
            ASSERT_LT(p, list.count());
            ASSERT_TRUE(pics().picPlaceholder.exists(p) && pics().picTemp.exists(p));
            const items::PictureInfo &r = list[p];
            const forms::Holder *holder = r.Container < 0
                                              ? static_cast<const forms::Holder *>(&main->picBack)
                                              : &c().innerArea(r.Container);
            EXPECT_EQ(frame(p).Container(), holder);
            EXPECT_EQ(face(p).Container(), holder);
            EXPECT_EQ(rect(frame(p)), QRectF(r.Left, r.Top, r.Width, r.Height));
            EXPECT_EQ(frame(p).Visible(), !r.Hidden && !r.Locked);
            EXPECT_EQ(face(p).Visible(), !r.Hidden && r.Locked);
            const double offset = face(p).Visible() && !r.IsReminder ? 100 : 0;
            EXPECT_EQ(at(face(p)), QPointF(r.Left + offset, r.Top + offset));
        }
    }

    items::Pictures &pics() { return ws.pictures(); }
    const forms::PictureBox &frame(int p) { return pics().picPlaceholder[p]; }
    const forms::Image &image(int p) { return pics().imgPicture[p]; }
    const forms::PictureBox &face(int p) { return pics().picTemp[p]; }
    // Real input goes to a control's widget; the control itself is only read.
    static forms::Control &input(const forms::Control &c)
    {
        return const_cast<forms::Control &>(c);
    }
    static QRectF rect(const forms::Control &c)
    {
        return {c.Left(), c.Top(), c.Width(), c.Height()};
    }
    static QSizeF size(const forms::Control &c) { return {c.Width(), c.Height()}; }
    static QPointF at(const forms::Control &c) { return {c.Left(), c.Top()}; }

    // An image file of w x h pixels in the data folder.
    QString imageFile(const QString &name, int w = 64, int h = 48)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        const QString path = QDir(dataPath()).filePath(name);
        img.save(path);
        return path;
    }
    // A new picture of that file with its frame at (x, y); its slot.
    int addPicture(const QString &path, double x, double y)
    {
        if (!pics().AddPicture(path, false)) return -1;
        pics().PlaceNewPicture(x, y);
        return records.PictureCount - 1;
    }
    int addPicture(double x, double y)
    {
        return addPicture(imageFile(QStringLiteral("picture.bmp")), x, y);
    }
    // A container at (x, y) whose inner area is 3970 x 3970.
    int container(double x, double y)
    {
        const int k = add(x, y);
        c().setBodyGeometry(k, x, y, 4000, 4000);
        TestAccess::SetObjectRelativeSize(c(), k);
        return k;
    }
    void lock(int p)
    {
        state.CurrentPicture = p;
        ws.options().set(workspace::Option::PicLock, false);
        pics().TogglePictureLock();
    }
};
