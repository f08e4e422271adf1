/*
 * Checks the pure rules behind dragging a shortcut label: when the dragged strip covers another
 * shortcut enough to mark it for a trade, where the trade line runs, when a left edge snaps to a
 * neighbour, and what the hover tooltip says. Each test runs a table of cases through one free
 * function and tags a failure with its description or input, so a broken row is named.
 */
#include "core/dragdrop/LinkDragRules.h"

#include <gtest/gtest.h>

#include <vector>

using namespace dragdrop;

// The candidate: icon 240 x 240 at (710, 1500), its label starting at 1000. The dragged
// shortcut's icon is 240 high too.
TEST(CoversForTrade, TheStripsOverlapAcrossAndTheIconsInHeight)
{
    // Fields are icon left, icon top, icon height and label start, so the candidate's strip runs
    // horizontally from 710 up to 1000 and vertically from 1500 to 1740.
    const TradeCandidate candidate{710, 1500, 240, 1000};
    struct Case {
        const char *what;
        DraggedStrip dragged;
        bool covers;
    };
    // Every edge is tried at the touching value and one twip past it. Touching never counts, so
    // both overlaps are strict. For example, a dragged label ending at 710 meets the icon's left
    // and is refused, while 711 covers it.
    const Case cases[] = {
        {"right on it", {710, 1500, 240, 1600}, true},
        {"the label ends at the other icon", {100, 1500, 240, 710}, false},
        {"the label reaches a twip into it", {100, 1500, 240, 711}, true},
        {"the icon starts at the other label", {1000, 1500, 240, 1900}, false},
        {"the icon starts a twip before it", {999, 1500, 240, 1900}, true},
        {"the icons touch from above", {710, 1260, 240, 1600}, false},
        {"the icons overlap a twip from above", {710, 1261, 240, 1600}, true},
        {"the icons touch from below", {710, 1740, 240, 1600}, false},
        {"the icons overlap a twip from below", {710, 1739, 240, 1600}, true},
        {"a taller dragged icon reaches down to it", {710, 1100, 480, 1600}, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(coversForTrade(c.dragged, candidate), c.covers) << c.what;
}

// The line starts at the centre of the start box, 710 + 120 = 830 and 300 + 120 = 420.
TEST(TradeLine, JoinsTheCentresOrEndsAtTheMarkedLabelInOneColumn)
{
    const Box start{710, 300, 240, 240};
    // In different columns it ends at the other box's centre, (1830, 1620), and the third argument
    // is ignored.
    EXPECT_EQ(tradeLine(start, {1710, 1500, 240, 240}, 2400), (LineEnds{830, 420, 1830, 1620}));
    // With the same left edge, the end x becomes the third argument, the middle of the marked
    // label, while y stays at the box centre.
    EXPECT_EQ(tradeLine(start, {710, 1500, 240, 240}, 1400), (LineEnds{830, 420, 1400, 1620}));
}

TEST(SnapToNeighbour, TheFirstNeighbourNearerThan300TwipsGivesItsLeft)
{
    struct Case {
        double left;
        std::vector<double> neighbours;
        std::optional<double> snapped;
    };
    // The distance limit is strict. 1250 and 750 lie 250 from 1000 and snap, while 1300 and 700
    // lie exactly 300 away and do not. An empty list never snaps.
    const Case cases[] = {
        {1250, {1000}, 1000},
        {750, {1000}, 1000},
        {1300, {1000}, std::nullopt},
        {700, {1000}, std::nullopt},
        {1100, {3000, 1200, 1000}, 1200}, // the first in index order, not the nearest
        {1100, {}, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(snapToNeighbour(c.left, c.neighbours), c.snapped) << c.left;
}

TEST(HoverTooltip, SizeAndFolderOrTheWebAddress)
{
    struct Case {
        float type;
        const char *path, *size, *tip;
    };
    // Type 2 is a file: a size line appears only for a non-empty size other than "0", and the
    // location is the text before the last slash, "/" for a root file and empty without a slash.
    // Lines begin with a space and are joined by CRLF. Type 1 gives the path back unchanged.
    const Case cases[] = {
        {2, "/home/ann/report.pdf", "1.50 KB", " Size: 1.50 KB\r\n Location: /home/ann"},
        {2, "/home/ann/empty", "0", " Location: /home/ann"},
        {2, "/home/ann/missing", "", " Location: /home/ann"},
        {2, "/vmlinuz", "12.0 MB", " Size: 12.0 MB\r\n Location: /"},
        {2, "notes.txt", "", " Location: "},
        {1, "https://example.org/a/b", "", "https://example.org/a/b"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hoverTooltip(c.type, c.path, c.size), c.tip) << c.path;
}
