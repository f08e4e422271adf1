#include "items/ReminderTest.h"

#include "storage/Records.h"
#include "support/ControlInput.h"
#include "support/InputTarget.h"

#include <QFile>
#include <QImage>

namespace {

using Reminders = ReminderTest;

// A reminder is a slot showing only its face: the alarm image at its own size, exactly at the
// place given, with the time and the date printed over it, each line centred.
TEST_F(Reminders, AReminderShowsItsFaceWithTimeAndDate)
{
    const int p = addReminder(3000, 2000, "Call", "09:45 AM", "Dec-14-2026", 1);
    ASSERT_EQ(p, 0);
    const items::PictureInfo &r = ws.records().pictures[p];
    EXPECT_TRUE(r.IsReminder);
    EXPECT_EQ(r.ReminderText, "Call");
    EXPECT_EQ(r.ReminderTime, "09:45 AM");
    EXPECT_EQ(r.ReminderDate, "Dec-14-2026");
    EXPECT_EQ(r.PicPath, QDir(programPath()).filePath("alarmclockbl.gif"));
    EXPECT_TRUE(face(p).Visible());
    EXPECT_FALSE(frame(p).Visible());
    EXPECT_EQ(rect(face(p)), QRectF(3000, 2000, 1200, 1080));
    EXPECT_EQ(at(frame(p)), QPointF(3000, 2000));
    EXPECT_TRUE(state.ReminderPending);
    EXPECT_FALSE(main->mnuPicLock.Checked);

    // The printed lines: ink on the pale band, centred; below them the image as it is.
    const QImage drawn = face(p).Image().toImage();
    const QImage plain(r.PicPath);
    for (int line : {0, 1}) {
        int left = drawn.width(), right = -1;
        for (int y = 1 + 15 * line; y < 14 + 15 * line; ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixel(x, y) != plain.pixel(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_GE(right, 0) << "line " << line << " is printed";
        EXPECT_NEAR((left + right) / 2.0, drawn.width() / 2.0, 3) << "line " << line;
    }
    EXPECT_EQ(drawn.pixel(40, 48), plain.pixel(40, 48));
}

// A face is painted from the one printed copy of its image: the hidden image keeps none, the
// screen shows the printed lines wherever the face is dragged, and two faces of the same image
// never show each other's lines.
TEST_F(Reminders, AFaceShowsItsPrintedImageFromItsOneCopy)
{
    const int p = addReminder(3000, 2000, "Call", "09:45 AM", "Dec-14-2026", 1);
    const int q = addReminder(6000, 2000, "Other", "11:20 PM", "Jan-3-2027", 1);
    ASSERT_GE(q, 0);
    EXPECT_TRUE(image(p).Picture().isNull());
    EXPECT_TRUE(image(q).Picture().isNull());

    const QImage plain =
        QImage(ws.records().pictures[p].PicPath).convertToFormat(QImage::Format_RGB32);
    const auto shown = [&](int slot) {
        return inputTarget(face(slot))->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage printed = face(p).Image().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(printed.size(), plain.size());
    EXPECT_NE(printed.copy(0, 0, plain.width(), 30), plain.copy(0, 0, plain.width(), 30))
        << "the lines are printed";
    EXPECT_EQ(printed.copy(0, 40, plain.width(), 20), plain.copy(0, 40, plain.width(), 20));
    EXPECT_EQ(shown(p), printed);
    EXPECT_EQ(face(p).Picture().toImage().convertToFormat(QImage::Format_RGB32), printed)
        << "the face's own picture holds the lines: no unprinted copy is kept beside it";
    EXPECT_NE(shown(q).copy(0, 0, plain.width(), 30), printed.copy(0, 0, plain.width(), 30));

    controlinput::press(input(face(p)), 300, 300);
    controlinput::move(input(face(p)), 900, 600, Qt::LeftButton);
    controlinput::release(input(face(p)), 900, 600);
    EXPECT_EQ(at(face(p)), QPointF(3600, 2300));
    EXPECT_EQ(shown(p), printed);
}

// Reminders loaded from the data files that share one alarm image each show the image as it
// is, with their own lines printed on it.
TEST_F(Reminders, LoadedRemindersOfOneImagePrintTheirOwnLines)
{
    state.Loading = true;
    const QString alarm = items::Reminders::alarmImagePath(1);
    for (const char *time : {"09:45 AM", "11:20 PM"}) {
        storage::ReminderRecord r;
        r.left = r.top = 1000;
        r.time = time;
        r.date = "Dec-14-2026";
        r.text = "Call";
        r.imagePath = alarm;
        rem().loadReminder(r);
    }
    state.Loading = false;
    ASSERT_EQ(records.PictureCount, 2);
    const QImage plain = QImage(alarm).convertToFormat(QImage::Format_RGB32);
    QImage printed[2];
    for (int p = 0; p < 2; ++p) {
        EXPECT_TRUE(face(p).Visible()) << p;
        EXPECT_TRUE(image(p).Picture().isNull()) << p;
        printed[p] = face(p).Image().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(printed[p].size(), plain.size()) << p;
        EXPECT_EQ(printed[p].copy(0, 40, plain.width(), 20), plain.copy(0, 40, plain.width(), 20))
            << p;
        EXPECT_NE(printed[p].copy(0, 0, plain.width(), 30), plain.copy(0, 0, plain.width(), 30))
            << p;
    }
    EXPECT_NE(printed[0].copy(0, 0, plain.width(), 14), printed[1].copy(0, 0, plain.width(), 14))
        << "each face shows its own time";
}

TEST_F(Reminders, WhatAddReminderRefuses)
{
    EXPECT_EQ(addReminder(0, 0, "   ", "09:45 AM", "Dec-14-2026"), 0);
    EXPECT_EQ(ws.records().pictures[0].ReminderText, "[empty]");
    EXPECT_EQ(addReminder(0, 0, "x", "", "Dec-14-2026"), -1) << "an empty time";
    EXPECT_TRUE(fakes.msgBox.calls().empty());

    const QString gone = QDir(programPath()).filePath("alarmclockrd.gif");
    QFile::remove(gone);
    EXPECT_EQ(addReminder(0, 0, "x", "09:45 AM", "Dec-14-2026", 3), -1);
    ASSERT_EQ(fakes.msgBox.calls().size(), 1u);
    EXPECT_EQ(fakes.msgBox.calls()[0].text,
              "Can't find: " + gone + ". Please reinstall the program.");
    EXPECT_EQ(fakes.msgBox.calls()[0].title, "Add Reminder");
    EXPECT_EQ(fakes.msgBox.calls()[0].style,
              sys::vbOKOnly | sys::vbExclamation | sys::vbSystemModal);
    EXPECT_EQ(records.PictureCount, 1);
}

// "Clear reminders" asks whatever the delete setting; Yes removes every reminder, not the
// pictures; only Yes writes the recovery file.
TEST_F(Reminders, ClearRemindersAsksAndSaves)
{
    const int a = addReminder(0, 0, "a", "09:45 AM", "Dec-14-2026");
    const int picture = addPicture(3000, 3000);
    const int b = addReminder(5000, 0, "b", "10:45 AM", "Dec-14-2026");
    state.ConfirmDelete = false;
    countingStore.log->clear();
    fakes.msgBox.answer(sys::vbNo);
    main->mnuRemindersDelete.Click();
    EXPECT_EQ(fakes.msgBox.lastText(), "Are you sure you want to clear all reminders?");
    EXPECT_TRUE(face(a).Visible());
    EXPECT_TRUE(state.ReminderPending);
    EXPECT_EQ(countingStore.log, QStringList()) << "nothing cleared, nothing written";

    fakes.msgBox.answer(sys::vbYes);
    main->mnuRemindersDelete.Click();
    EXPECT_FALSE(face(a).Visible());
    EXPECT_FALSE(face(b).Visible());
    EXPECT_TRUE(ws.records().pictures[b].ReminderTime.isEmpty());
    EXPECT_TRUE(frame(picture).Visible());
    EXPECT_FALSE(state.ReminderPending);
    EXPECT_EQ(countingStore.log, QStringList({"temp"}));
    EXPECT_TRUE(main->TimerHide.Enabled());
}

// The reminder's menu: Edit as default, no Lock, Original size or Replace. Deleting one asks
// while delete confirmation is on, and recounts the reminders left.
TEST_F(Reminders, TheMenuOfAReminderAndDeletingOne)
{
    const int a = addReminder(0, 0, "a", "09:45 AM", "Dec-14-2026");
    const int b = addReminder(5000, 0, "b", "10:45 AM", "Dec-14-2026");
    controlinput::click(input(face(a)), 300, 300, Qt::RightButton);
    ASSERT_EQ(fakes.popupMenus.popups.size(), 1u);
    EXPECT_EQ(fakes.popupMenus.popups[0].defaultItem, "mnuReminderEdit");
    QStringList shown;
    for (const forms::MenuItem *item : main->mnuPicture.children())
        if (item->Visible) shown << item->Name;
    EXPECT_EQ(shown, QStringList({"mnuReminderEdit", "mnuPicDelete", "mnuSep23", "mnuPicFroward",
                                  "mnuPicSendToBack"}));

    fakes.msgBox.answer(sys::vbNo);
    main->mnuPicDelete.Click();
    ASSERT_EQ(fakes.msgBox.lastText(), "Delete Reminder?");
    EXPECT_EQ(fakes.msgBox.calls().back().title, "Delete");
    EXPECT_TRUE(face(a).Visible());
    fakes.msgBox.answer(sys::vbYes);
    main->mnuPicDelete.Click();
    EXPECT_FALSE(face(a).Visible());
    EXPECT_TRUE(state.ReminderPending) << "b is left";
    state.CurrentPicture = b;
    state.ConfirmDelete = false;
    main->mnuPicDelete.Click();
    EXPECT_EQ(fakes.msgBox.calls().size(), 2u);
    EXPECT_FALSE(state.ReminderPending);
}

// A reminder moves by its face; with Ctrl the other reminders move along, the pictures stay.
// A press and release without a move runs none of the release steps; the press makes the face's
// corner the place where new items go.
TEST_F(Reminders, AFaceIsDraggedAndCtrlTakesTheOtherReminders)
{
    const int a = addReminder(3000, 3000, "a", "09:45 AM", "Dec-14-2026");
    const int b = addReminder(9000, 3000, "b", "10:45 AM", "Dec-14-2026");
    const int picture = addPicture(6000, 6000);
    const int away = addReminder(-900, 3000, "c", "10:45 AM", "Dec-14-2026");

    controlinput::click(input(face(a)), 300, 300);
    EXPECT_EQ(state.LastClickX, 3000);
    EXPECT_EQ(state.LastClickY, 3000);
    EXPECT_EQ(at(face(away)), QPointF(-900, 3000)) << "no release step ran";

    controlinput::press(input(face(a)), 300, 300, Qt::LeftButton, Qt::ControlModifier);
    controlinput::move(input(face(a)), 600, 450, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(at(face(a)), QPointF(3300, 3150));
    EXPECT_EQ(at(frame(a)), QPointF(3300, 3150));
    EXPECT_EQ(at(face(b)), QPointF(9300, 3150));
    EXPECT_EQ(at(frame(picture)), QPointF(6000, 6000));
    controlinput::release(input(face(a)), 300, 300, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(at(face(away)), QPointF(100, 3150)) << "every reminder is kept inside";
    EXPECT_EQ(at(frame(a)), QPointF(3300, 3150));
    EXPECT_EQ(face(a).Container(), &main->picBack);
}

TEST_F(Reminders, RestingOnAFaceShowsItsDateTimeAndText)
{
    const int p = addReminder(0, 0, "Call", "09:30 AM", "Jan-5-2010");
    controlinput::move(input(face(p)), 100, 100);
    EXPECT_EQ(face(p).ToolTipText(),
              "Jan-5-2010 | 09:30 AM\r\n" + QString(31, '_') + "\r\n \r\nCall\r\n");
}

// The settings file keeps the reminders lying on the workspace, and only those.
TEST_F(Reminders, TheRecordsOfTheWorkspaceReminders)
{
    addReminder(3000, 2000, "Call\r\nthe dentist", "09:45 AM", "Dec-14-2026", 2);
    const int removed = addReminder(0, 0, "removed", "09:45 AM", "Dec-14-2026");
    pics().RemovePicture(removed, true);
    addPicture(0, 0);
    const QList<storage::ReminderRecord> records = rem().collectReminders();
    ASSERT_EQ(records.size(), 1);
    EXPECT_TRUE(pics().collectPictures(main->picBack).size() == 1) << "no reminder as a picture";
    EXPECT_EQ(records[0].left, 3000);
    EXPECT_EQ(records[0].text, "Call\r\nthe dentist");
    EXPECT_EQ(records[0].imagePath, QDir(programPath()).filePath("alarmclockgr.gif"));

    // Read back: the same reminder in a new slot; a file before "[1.03]" names no image.
    storage::ReminderRecord old = records[0];
    old.defaultImage = true;
    old.imagePath.clear();
    rem().loadReminder(old);
    const int n = ws.records().PictureCount - 1;
    EXPECT_EQ(ws.records().pictures[n].PicPath, QDir(programPath()).filePath("alarmclock.gif"));
    EXPECT_EQ(at(face(n)), QPointF(3000, 2000));
    EXPECT_EQ(ws.records().pictures[n].ReminderText, "Call\r\nthe dentist");
}

} // namespace
