/*
 * Checks MakeControlRound on picture boxes and a form: the mask's bounds and cut corners, the
 * reduction of its width and height, the clearing of a box's drawing, a control smaller than the
 * reduction, and the mask across a resize. Sizes are in twips at 15 per pixel, so 1500 twips is
 * 100 pixels. Colours given to the controls are 0xBBGGRR, which is why 0xFF0000 shows as blue.
 */
#include "ui/WindowShape.h"

#include "platform/forms/Form.h"
#include "platform/forms/PictureBox.h"
#include "support/WorkspaceFixture.h"

#include <QImage>
#include <QWidget>

namespace {

using WindowShape = testing_support::WorkspaceFixture;

TEST_F(WindowShape, ControlRegionIsRoundedAndReducedByWidthHeight)
{
    forms::Form form("frmShape");
    forms::PictureBox box(form, "Group");
    box.Move(0, 0, 1500, 900); // 100 x 60 pixels
    struct Case {
        int reduce;
        QRect bounds;
    } cases[] = {{0, {0, 0, 100, 60}}, {2, {0, 0, 98, 58}}};
    for (const Case &c : cases) {
        MakeControlRound(box, 12, c.reduce, 3, 3);
        const QRegion mask = box.widget()->mask();
        EXPECT_EQ(mask.boundingRect(), c.bounds) << c.reduce;
        // The corner radius removes the corner pixels at both ends, and bounds.right() and
        // bounds.bottom() are the last pixels inside.
        EXPECT_FALSE(mask.contains(QPoint(0, 0))) << "corner is cut";
        EXPECT_FALSE(mask.contains(QPoint(c.bounds.right(), c.bounds.bottom())));
        EXPECT_TRUE(mask.contains(QPoint(50, 0))) << "edges are kept";
        EXPECT_TRUE(mask.contains(QPoint(0, 30)));
    }
}

TEST_F(WindowShape, ClearsThePictureBoxDrawing)
{
    forms::Form form("frmShape");
    forms::PictureBox box(form, "Group");
    box.Move(0, 0, 1500, 900);
    box.setAutoRedraw(true);
    box.setBackColor(0xFFFFFF);
    // "BF" fills a box 600 twips (40 pixels) square from the origin, so point (150,150), ten
    // pixels in, is red until the rounding.
    box.Line(0, 0, 600, 600, 0x0000FF, "BF");
    ASSERT_EQ(box.Point(150, 150), 0x0000FF);
    MakeControlRound(box, 12, 0, 3, 3);
    // After rounding, the box reads back its white back colour, so the earlier drawing was
    // cleared.
    EXPECT_EQ(box.Point(150, 150), 0xFFFFFF);
}

TEST_F(WindowShape, ControlSmallerThanTheReductionShowsNothing)
{
    forms::Form form("frmShape");
    forms::PictureBox box(form, "grpBorder");
    // 15 twips is one pixel. Reducing by two would give a negative size, yet the mask must still
    // hide every pixel.
    box.Move(0, 0, 15, 15); // one pixel, reduced by two
    MakeControlRound(box, 12, 2, 3, 3);
    const QRegion mask = box.widget()->mask();
    EXPECT_FALSE(mask.isEmpty()) << "an empty mask would show the whole control";
    EXPECT_FALSE(mask.intersects(box.widget()->rect()));
}

// A folded container keeps its region for when it unfolds; meanwhile what lies beneath the
// region's lower part shows and is painted.
TEST_F(WindowShape, TheRegionStaysThroughAResizeAndCountsOnlyInsideTheControl)
{
    forms::Form form("frmShape");
    form.Move(0, 0, 3000, 3000); // 200 x 200 pixels
    forms::PictureBox under(form, "picUnder");
    under.Move(0, 0, 3000, 3000);
    under.setBackColor(0x0000FF);
    under.makeWindowed();
    forms::PictureBox box(form, "Group");
    // At 15 twips per pixel the box spans pixels 50 to 150 of the form in both directions.
    box.Move(750, 750, 1500, 1500); // 50..150
    box.setBackColor(0xFF0000);
    MakeControlRound(box, 12, 0, 3, 3);
    form.Show();
    struct Step {
        double heightTwips;
        QRect maskBounds;
        QColor belowTheFold;
    } steps[] = {{300, {0, 0, 100, 20}, Qt::red}, {1500, {0, 0, 100, 100}, Qt::blue}};
    for (const Step &s : steps) {
        box.setHeight(s.heightTwips);
        EXPECT_EQ(box.widget()->mask().boundingRect(), s.maskBounds) << s.heightTwips;
        const QImage shown = form.widget()->grab().toImage();
        // Form pixel (100,60) is row 10 of the box, which lies inside it at both heights.
        EXPECT_EQ(shown.pixelColor(100, 60), QColor(Qt::blue)) << s.heightTwips;
        EXPECT_EQ(shown.pixelColor(100, 120), s.belowTheFold) << s.heightTwips;
    }
}

TEST_F(WindowShape, FormRegionIsRounded)
{
    forms::Form form("frmShape");
    form.Move(0, 0, 3000, 1500); // 200 x 100 pixels
    // A form is rounded the same way; radius 11 cuts the corner at (0,0) but keeps the full 200 x
    // 100 bounds.
    MakeControlRound(form, 11, 0, 1, 1);
    const QRegion mask = form.widget()->mask();
    EXPECT_EQ(mask.boundingRect(), QRect(0, 0, 200, 100));
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));
    EXPECT_TRUE(mask.contains(QPoint(100, 50)));
}

} // namespace
