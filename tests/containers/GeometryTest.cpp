#include "core/containers/ContainerGeometry.h"

#include <gtest/gtest.h>

using namespace containers;

TEST(ContainerLayout, InnerControlsFollowTheContainerSize)
{
    struct Case {
        double W, H;
        InnerLayout expected;
    };
    const Case cases[] = {
        // 3000 x 3000: title 1620, fold 2610, note buttons 2400, inner 2970, note 2810 x 2530.
        {3000, 3000, {1620, 2610, 2400, 2970, 2970, 2810, 2530, 2810, 2340}},
        {700, 950, {0, 310, 100, 670, 920, 510, 480, 510, 290}},
        {3000, 350, {1620, 2610, 2400, 2970, 320, 2810, 0, 2810, 0}},
        // Narrower than its title row: sizes stop at 0, positions may go left of the edge.
        {100, 20, {0, -290, -500, 70, 0, 0, 0, 0, 0}},
        {0, 0, {0, -390, -600, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        const InnerLayout l = innerLayout(c.W, c.H);
        const InnerLayout &e = c.expected;
        SCOPED_TRACE(testing::Message() << c.W << " x " << c.H);
        EXPECT_EQ(l.titleWidth, e.titleWidth);
        EXPECT_EQ(l.foldLeft, e.foldLeft);
        EXPECT_EQ(l.pinLeft, e.pinLeft);
        EXPECT_EQ(l.borderWidth, e.borderWidth);
        EXPECT_EQ(l.borderHeight, e.borderHeight);
        EXPECT_EQ(l.noteWidth, e.noteWidth);
        EXPECT_EQ(l.noteHeight, e.noteHeight);
        EXPECT_EQ(l.listWidth, e.listWidth);
        EXPECT_EQ(l.listHeight, e.listHeight);
    }
}

TEST(ContainerLayout, TitleRowAtTheTopOrAtTheBottom)
{
    struct Case {
        bool atBottom;
        double H;
        TitleRow expected;
    };
    const Case cases[] = {
        {false, 3000, {30, 40, 340}},
        {true, 3000, {2700, 2700, 100}},
        {true, 1000, {700, 700, 100}},
        {false, 350, {30, 40, 340}},
    };
    for (const Case &c : cases) {
        const TitleRow r = titleRow(c.atBottom, c.H);
        EXPECT_EQ(r.buttonsTop, c.expected.buttonsTop) << c.atBottom << " " << c.H;
        EXPECT_EQ(r.nameTop, c.expected.nameTop);
        EXPECT_EQ(r.noteTop, c.expected.noteTop);
    }
    // The last-update line of an RSS container 3000 high: 2720 under a top title row, else 60.
    EXPECT_EQ(lastUpdateTop(true, 2970), 2720);
    EXPECT_EQ(lastUpdateTop(false, 2970), 60);
}

TEST(ContainerColours, LightenAddsFortyToEachChannelUpTo255)
{
    struct Case {
        qint32 in, out;
    };
    const Case cases[] = {
        {0x290700, 0x512F28}, // the default container colour
        {0xFFFFFF, 0xFFFFFF}, {0x000000, 0x282828},
        {0xD7D8D9, 0xFFFFFF}, // 215 + 40 = 255, 216 and 217 clamp
        {0x0000D6, 0x2828FE}, {0x954815, 0xBD703D},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Lighten(c.in), c.out) << std::hex << c.in;
}

TEST(ContainerFolding, UnfoldOpensDownwardWhenThereIsRoomElseUpward)
{
    struct Case {
        double top;
        qint32 oldHeight;
        double parentHeight;
        bool flipped;
        std::optional<qint32> oldTop;
        double newTop;
    };
    const Case cases[] = {
        {400, 3000, 3500, false, {}, 400},      // 3400 is not greater than 3500
        {500, 3000, 3500, false, {}, 500},      // exactly fits
        {1000, 3000, 3500, true, 1000, 0},      // -1650 clipped at the parent's top
        {4000, 3000, 5000, true, 4000, 1350},   // title bar stays put at the bottom
        {4000.5, 3000, 5000, true, 4000, 1350}, // rounded halves to even
        {200, 3000, 100, true, 200, 0},
    };
    for (const Case &c : cases) {
        const UnfoldPlan p = unfoldPlan(c.top, c.oldHeight, c.parentHeight);
        SCOPED_TRACE(testing::Message() << c.top << " " << c.oldHeight << " " << c.parentHeight);
        EXPECT_EQ(p.Flipped, c.flipped);
        EXPECT_EQ(p.OldTop, c.oldTop);
        EXPECT_EQ(p.top, c.newTop);
    }
}

TEST(ContainerShrinking, ExpandIsPushedInsideTheParent)
{
    struct Case {
        double left, top;
        qint32 w, h;
        double parentW, parentH;
        ExpandPlan expected;
    };
    const Case cases[] = {
        // Fits: nothing moves.
        {100, 100, 3000, 3000, 6000, 6000, {false, false, {}, {}, 100, 100}},
        // 4000 + 3000 > 6000: pushed to 6000 - 3000 - 100.
        {4000, 100, 3000, 3000, 6000, 6000, {true, false, 4000, {}, 2900, 100}},
        {100, 4000, 3000, 3000, 6000, 6000, {false, true, {}, 4000, 100, 2900}},
        {4000, 4000, 3000, 3000, 6000, 6000, {true, true, 4000, 4000, 2900, 2900}},
        // A parent smaller than the container: nothing keeps it inside (200 in a parent 2000
        // high opens at 2000 - 3000 - 100).
        {0, 200, 3000, 3000, 10000, 2000, {false, true, {}, 200, 0, -1100}},
        {500, 0, 3000, 3000, 2000, 10000, {true, false, 500, {}, -1100, 0}},
    };
    for (const Case &c : cases) {
        const ExpandPlan p = expandPlan(c.left, c.top, c.w, c.h, c.parentW, c.parentH);
        SCOPED_TRACE(testing::Message()
                     << c.left << "," << c.top << " in " << c.parentW << "x" << c.parentH);
        EXPECT_EQ(p.MovedLeft, c.expected.MovedLeft);
        EXPECT_EQ(p.Flipped, c.expected.Flipped);
        EXPECT_EQ(p.OldLeft, c.expected.OldLeft);
        EXPECT_EQ(p.OldTop, c.expected.OldTop);
        EXPECT_EQ(p.left, c.expected.left);
        EXPECT_EQ(p.top, c.expected.top);
    }
    EXPECT_EQ(shrunkLeft(4000), 4000);
    EXPECT_EQ(shrunkLeft(-300), 0);
}

// In a parent whose title row is at the top, the push that fits an expanded container stops below
// that row; what lay higher already stays where it was.
TEST(ContainerShrinking, ExpandInAParentStopsBelowItsTitleRow)
{
    struct Case {
        double top;
        qint32 h;
        double parentH;
        bool flipped;
        double expectedTop;
    };
    const Case cases[] = {
        {1500, 950, TitleRowHeight, true, TitleRowHeight}, // a folded parent: 320 - 950 - 100
        {100, 950, TitleRowHeight, true, 100},             // lay over the row already
        {8500, 2000, 8970, true, 6870},                    // pushed, well below the row
        {200, 3000, 2000, true, 200},
        {400, 950, 8970, false, 400},
    };
    for (const Case &c : cases) {
        const ExpandPlan p = expandPlan(100, c.top, 700, c.h, 9000, c.parentH, TitleRowHeight);
        SCOPED_TRACE(testing::Message() << c.top << " " << c.h << " in " << c.parentH);
        EXPECT_EQ(p.Flipped, c.flipped);
        EXPECT_EQ(p.top, c.expectedTop);
        EXPECT_EQ(p.OldTop, c.flipped ? std::optional<qint32>(qint32(c.top)) : std::nullopt);
    }
}
