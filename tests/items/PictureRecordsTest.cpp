#include "items/ReminderTest.h"

#include "storage/Records.h"
#include "support/ControlInput.h"
#include "support/MenuInput.h"

namespace {

// The saves write pictures and reminders from their records: what the mouse did to them is in
// the next save.
class PictureRecords : public ReminderTest {
protected:
    const storage::SettingsData &saved()
    {
        EXPECT_TRUE(main->SaveDesktop(true, false));
        return countingStore.lastSettings;
    }
    static storage::PictureRecord picture(bool locked, QRectF frame, const QString &path)
    {
        return {locked, frame.left(), frame.top(), frame.width(), frame.height(), path};
    }
};

// Positions are multiples of 15 twips, so that real mouse events (whole pixels) carry them.
TEST_F(PictureRecords, PicturesDraggedResizedAndLockedWithTheMouseAreSavedSo)
{
    main->Show();
    const QString file = imageFile("p.bmp", 64, 48);
    const int dragged = addPicture(file, 1005, 810);
    const int resized = addPicture(file, 6000, 1005);
    const int locked = addPicture(file, 4500, 4500);

    // Dragged by (300, 210) by its image.
    controlinput::press(input(image(dragged)), 450, 450);
    controlinput::move(input(image(dragged)), 750, 660, Qt::LeftButton);
    controlinput::release(input(image(dragged)), 450, 450);

    // Its top edge pulled 20 pixels up.
    controlinput::move(input(frame(resized)), 1500, 30);
    fakes.cursor.position = QPoint(500, 400);
    controlinput::press(input(frame(resized)), 1500, 30);
    fakes.cursor.position = QPoint(500, 380);
    controlinput::move(input(frame(resized)), 1500, 30, Qt::LeftButton);
    controlinput::release(input(frame(resized)), 1500, 30);

    // Locked from its menu.
    menuinput::Chooser menus({"Lock"});
    menuinput::rightClick(image(locked), 200, 200);
    ASSERT_TRUE(menus.missed.isEmpty());

    // Slot 0 keeps the size of the first frame.
    const QList<storage::PictureRecord> expected = {
        picture(false, {1305, 1020, 2775, 2775}, file),
        picture(false, {6000, 705, 3000, 3300}, file),
        picture(true, {4500, 4500, 3000, 3000}, file),
    };
    EXPECT_EQ(saved().pictures, expected);
    EXPECT_EQ(records.pictures[resized].Height, 3300);
    EXPECT_TRUE(records.pictures[locked].Locked);
}

TEST_F(PictureRecords, AReminderMovedWithTheMouseIsSavedWhereItLies)
{
    const QString alarm = items::Reminders::alarmImagePath(0);
    const int p = addReminder(600, 450, "Call back", "10:00 AM", "Dec-14-2026");
    ASSERT_GE(p, 0);
    controlinput::press(input(face(p)), 300, 300);
    controlinput::move(input(face(p)), 900, 600, Qt::LeftButton);
    controlinput::release(input(face(p)), 900, 600);

    const QList<storage::ReminderRecord> reminders = saved().reminders;
    ASSERT_EQ(reminders.size(), 1);
    EXPECT_EQ(reminders[0].left, 1200);
    EXPECT_EQ(reminders[0].top, 750);
    EXPECT_EQ(reminders[0].time, "10:00 AM");
    EXPECT_EQ(reminders[0].date, "Dec-14-2026");
    EXPECT_EQ(reminders[0].text, "Call back");
    EXPECT_EQ(reminders[0].imagePath, alarm);
    EXPECT_TRUE(saved().pictures.isEmpty()) << "a reminder is no picture";
}

} // namespace
