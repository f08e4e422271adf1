#include "items/PictureTest.h"
#include "support/TestAccess.h"

#include "dragdrop/DragDrop.h"
#include "support/ControlInput.h"
#include "support/InputTarget.h"

#include <QTest>

namespace {

class PictureMenu : public PictureTest {
protected:
    QStringList shownItems()
    {
        QStringList shown;
        for (const forms::MenuItem *item : main->mnuPicture.children())
            if (item->Visible) shown << (item->Name.isEmpty() ? "-" : item->Name);
        return shown;
    }
    // Frame p moved into container k at (x, y) by the drop handler.
    void dropInto(int k, int p, double x, double y)
    {
        TestAccess::gesture(ws).DragAnchorX = 0;
        TestAccess::gesture(ws).DragAnchorY = 0;
        ws.dragDrop().grpBorder_DragDrop(k, &input(frame(p)), x, y);
    }
};

// Which press opens the menu, with which items and default item, and what the lock mark says.
TEST_F(PictureMenu, PressesThatOpenTheMenu)
{
    const QStringList pictureItems = {"mnuPicLock",    "mnuPicOriginalSize", "mnuPicDelete",
                                      "mnuSepPicture", "mnuPicReplace",      "mnuSep23",
                                      "mnuPicFroward", "mnuPicSendToBack"};
    const int unlocked = addPicture(1000, 1000), locked = addPicture(6000, 1000);
    lock(locked);
    const struct {
        const char *what;
        const forms::Control *pressed;
        Qt::MouseButton button;
        bool opens;
        bool lockMark;
    } cases[] = {
        {"right on an image", &image(unlocked), Qt::RightButton, true, false},
        {"middle on an image", &image(unlocked), Qt::MiddleButton, true, false},
        {"right on a painted copy", &face(locked), Qt::RightButton, true, true},
        {"middle on a painted copy", &face(locked), Qt::MiddleButton, false, true},
    };
    for (const auto &c_ : cases) {
        SCOPED_TRACE(c_.what);
        fakes.popupMenus.popups.clear();
        state.CurrentPicture = -1;
        ws.options().set(workspace::Option::PicLock, !c_.lockMark);
        controlinput::press(input(*c_.pressed), 300, 300, c_.button);
        controlinput::release(input(*c_.pressed), 300, 300, c_.button);
        EXPECT_EQ(state.CurrentPicture, c_.pressed->Index());
        ASSERT_EQ(fakes.popupMenus.popups.size(), c_.opens ? 1u : 0u);
        if (!c_.opens) continue;
        EXPECT_EQ(fakes.popupMenus.popups[0].menu, "mnuPicture");
        EXPECT_EQ(fakes.popupMenus.popups[0].defaultItem, "mnuPicLock");
        EXPECT_EQ(main->mnuPicLock.Checked, c_.lockMark);
        EXPECT_EQ(shownItems(), pictureItems);
    }
}

// Original size: the image takes its picture's own size, the frame 240 twips more.
TEST_F(PictureMenu, OriginalSize)
{
    const int p = addPicture(imageFile("small.bmp", 64, 48), 1000, 1000);
    state.CurrentPicture = p;
    countingStore.log->clear();
    main->mnuPicOriginalSize.Click();
    EXPECT_EQ(size(image(p)), QSizeF(960, 720));
    EXPECT_EQ(size(frame(p)), QSizeF(1200, 960));
    EXPECT_TRUE(image(p).Stretch());
    EXPECT_EQ(countingStore.log, QStringList({"temp"}));
}

TEST_F(PictureMenu, APictureIsDeletedWithoutAQuestion)
{
    ASSERT_TRUE(state.ConfirmDelete);
    const int p = addPicture(1000, 1000);
    state.CurrentPicture = p;
    countingStore.log->clear();
    main->mnuPicDelete.Click();
    EXPECT_TRUE(fakes.msgBox.calls().empty());
    EXPECT_FALSE(frame(p).Visible());
    EXPECT_FALSE(face(p).Visible());
    EXPECT_TRUE(pics().collectPictures(main->picBack).isEmpty());
    EXPECT_EQ(countingStore.log, QStringList({"temp"}));
    EXPECT_TRUE(main->TimerHide.Enabled());
}

// Replace makes a new unlocked picture on the workspace at the old frame's numbers and sizes;
// the old slot is dead. Whatever the dialog gave, the recovery file is written.
TEST_F(PictureMenu, Replace)
{
    const int k = container(4000, 4000);
    const int old = addPicture(0, 0);
    dropInto(k, old, 700, 500);
    TestAccess::imgPicture_MouseDown(pics(), old, 1, 0, 0, 0); // CurrentPicture
    lock(old);

    const struct {
        const char *what;
        QString file;
        bool replaced;
    } cases[] = {
        {"cancelled", {}, false},
        {"a file gone meanwhile", QDir(dataPath()).filePath("gone.bmp"), false},
        {"a new picture", imageFile("new.jpg"), true},
    };
    ASSERT_TRUE(main->SaveDesktop(true, false)); // what the set-up made is written
    for (const auto &c_ : cases) {
        SCOPED_TRACE(c_.what);
        countingStore.log->clear();
        fakes.dialogs.file = c_.file;
        state.CurrentPicture = old;
        main->mnuPicReplace.Click();
        EXPECT_EQ(countingStore.log, c_.replaced ? QStringList({"temp"}) : QStringList());
        EXPECT_EQ(records.PictureCount, c_.replaced ? 2 : 1);
        EXPECT_EQ(face(old).Visible(), !c_.replaced);
    }
    const int n = 1;
    EXPECT_EQ(frame(n).Container(), &main->picBack);
    EXPECT_EQ(rect(frame(n)), QRectF(700, 500, 2775, 2775));
    EXPECT_EQ(size(image(n)), QSizeF(2535, 2535));
    EXPECT_TRUE(frame(n).Visible());
    EXPECT_FALSE(face(n).Visible());
    EXPECT_FALSE(frame(old).Visible());
    EXPECT_EQ(pics().collectPictures(c().grpBorder[k]).size(), 0);
    EXPECT_TRUE(fakes.msgBox.calls().empty());
}

// Bring forward and send to back change the order inside the picture's own holder only.
TEST_F(PictureMenu, BringForwardAndSendToBackStayInTheHolder)
{
    const int k = container(4000, 4000);
    const int p = addPicture(0, 0), q = addPicture(0, 0);
    dropInto(k, p, 100, 100);
    dropInto(k, q, 200, 200);
    auto order = [&](const forms::Control &ctl) { return ctl.stackIndex(); };
    state.CurrentPicture = p;
    main->mnuPicFroward.Click();
    EXPECT_GT(order(frame(p)), order(frame(q)));
    EXPECT_TRUE(c().lblName[k].isLightweight()); // below every picture
    EXPECT_EQ(frame(p).Container(), &c().grpBorder[k]);
    main->mnuPicSendToBack.Click();
    EXPECT_EQ(order(frame(p)), 0);
    EXPECT_EQ(order(face(p)), 1);
}

// A double click opens the image file with the desktop's program, after the workspace has
// docked away; so does a double click on a locked picture.
TEST_F(PictureMenu, ADoubleClickOpensTheImage)
{
    main->Move(3000, -100, 10065, 5265); // touching the top edge
    main->DockWhere = 3;
    const int p = addPicture(imageFile("open.bmp"), 1000, 1000);
    const int q = addPicture(imageFile("locked.bmp"), 6000, 1000);
    lock(q);
    controlinput::doubleClick(input(image(p)), 150, 150);
    EXPECT_EQ(fakes.launcher.opened, QStringList({QDir(dataPath()).filePath("open.bmp")}));
    EXPECT_EQ(main->Top(), 40 - main->Height()) << "docked away first";
    QTest::mouseDClick(inputTarget(face(q)), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(fakes.launcher.opened.size(), 2);
    EXPECT_EQ(fakes.launcher.opened[1], QDir(dataPath()).filePath("locked.bmp"));
    EXPECT_EQ(image(p).ToolTipText(), "Double-Click: Open | Right-Click: Options");
    EXPECT_EQ(face(q).ToolTipText(), "Double-Click: View | Right-Click: Options");
}

} // namespace
