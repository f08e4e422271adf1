/*
 * Checks the layout helpers: the box side in pixels from the caption size, the box position beside
 * the label, and how font sizes are rounded.
 */
#include "core/shortcuts/IconPlacement.h"

#include <gtest/gtest.h>

using namespace shortcuts;

TEST(IconPlacement, BoxSizeByCaptionSize)
{
    EXPECT_EQ(iconSidePixels(10, 32), 16) << "10 itself is small";
    EXPECT_EQ(iconSidePixels(8.25, 48), 16);
    EXPECT_EQ(iconSidePixels(10.5, 32), 32);
    EXPECT_EQ(iconSidePixels(12, 48), 48);
}

TEST(IconPlacement, BoxLeftOfTheLabelCentredOnItsHeight)
{
    // Left is the label's left minus the box width minus 50: 1000 - 240 - 50 = 710. Top centres
    // the box on the label: 500 + 300/2 - 480/2 = 410, and 0 + 97.5 - 120 = -22.5.
    EXPECT_EQ(iconBoxPosition(1000, 500, 240, 240, 240), QPointF(710, 500));
    EXPECT_EQ(iconBoxPosition(1000, 500, 300, 480, 480), QPointF(470, 410));
    EXPECT_EQ(iconBoxPosition(100, 0, 195, 240, 240), QPointF(-190, -22.5)) << "halves kept";
}

TEST(IconPlacement, FontSizeCopyRoundsHalvesToEven)
{
    EXPECT_EQ(roundFontSize(10.5), 10);
    EXPECT_EQ(roundFontSize(11.5), 12);
    EXPECT_EQ(roundFontSize(8.25), 8);
    EXPECT_EQ(roundFontSize(9.75), 10);
}
