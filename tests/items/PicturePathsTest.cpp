#include "items/PictureTest.h"

#include "support/ControlInput.h"
#include "support/MenuInput.h"

#include <QSignalSpy>
#include <functional>

// The commands of a picture's menu, each chosen as its user chooses it: a right click on the
// image and a click on the item in the menu that shows.
TEST_F(PictureTest, PictureMenuItemsChosenByRightClickAndClick)
{
    const QString small = imageFile("small.bmp", 64, 48);
    const QString other = imageFile("other.bmp", 32, 32);
    const struct {
        const char *item;
        std::function<bool(int p)> seen; // on the picture right-clicked
    } table[] = {
        {"Lock", [&](int p) { return face(p).Visible(); }},
        {"Original size", [&](int p) { return size(image(p)) == QSizeF(960, 720); }},
        {"Delete", [&](int p) { return !frame(p).Visible(); }},
        {"Replace",
         [&](int p) {
             const int n = records.PictureCount - 1;
             return n != p && !frame(p).Visible() && frame(n).Visible() &&
                    at(frame(n)) == at(frame(p));
         }},
    };
    main->Show();
    double x = 500;
    for (const auto &t : table) {
        const int p = addPicture(small, x, 1000);
        x += 4000;
        fakes.dialogs.file = other;
        menuinput::Chooser menus({t.item});
        menuinput::rightClick(image(p), 200, 200);
        ASSERT_EQ(menus.shown.size(), 1) << t.item;
        EXPECT_TRUE(menus.missed.isEmpty()) << t.item << ": " << menus.shown[0].toStdString();
        EXPECT_TRUE(t.seen(p)) << t.item;
    }
}

// "Bring forward" and "Send to back", chosen from the menu of a picture that a later one
// overlaps, put it above and then below the other.
TEST_F(PictureTest, SendToBackAndBringForwardChosenFromThePictureMenu)
{
    main->Show();
    const int p = addPicture(imageFile("p.bmp", 64, 48), 500, 1000);
    const int q = addPicture(imageFile("q.bmp", 64, 48), 1000, 1000);
    const struct {
        const char *item;
        bool above; // p above q afterwards
    } table[] = {{"Bring forward", true}, {"Send to back", false}};
    for (const auto &t : table) {
        menuinput::Chooser menus({t.item});
        menuinput::rightClick(image(p), 200, 200);
        EXPECT_TRUE(menus.missed.isEmpty()) << t.item;
        EXPECT_EQ(frame(p).stackIndex() > frame(q).stackIndex(), t.above) << t.item;
    }
}

// New > Picture... with a file chosen: the model's picture slots grow by the new one, and a
// listener of the slots hears it.
TEST_F(PictureTest, APictureAddedFromTheMenuGrowsTheSlotsOfTheModel)
{
    main->Show();
    fakes.dialogs.file = imageFile("new.bmp");
    QSignalSpy resized(&ws.records().pictures, &workspace::RecordListSignals::resized);
    QSignalSpy slotsInUse(&ws.records().PictureCount, &workspace::SlotCount::changed);
    controlinput::move(main->picBack, 3000, 1200);
    ASSERT_NO_FATAL_FAILURE(menuinput::workspaceCommand(*main, "New > Picture...", {}, 3000, 1200));
    ASSERT_EQ(records.PictureCount, 1);
    ASSERT_EQ(resized.count(), 1);
    EXPECT_EQ(resized[0][0].toInt(), 1);
    ASSERT_EQ(slotsInUse.count(), 1);
    EXPECT_EQ(slotsInUse[0][0].toInt(), 1);
    EXPECT_EQ(ws.records().pictures[0].PicPath, fakes.dialogs.file);
}
