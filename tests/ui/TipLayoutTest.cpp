/*
 * Tests pure tooltip helpers. parseTipText takes a leading alignment tag off the text, tipSizeFor
 * grows a text size into a tip size, and placeTip picks a tip's top-left corner for a pointer
 * position and a screen size.
 */
#include "core/ui/TipLayout.h"
#include "QStringPrinter.h"

#include <gtest/gtest.h>

using namespace MultiLineTooltips;

namespace {

TEST(TipText, AlignmentPrefixInAnyCase)
{
    // A tag counts only as "<c>" or "<r>", in either case and at the very start. Everything else
    // is left as text with left alignment, including a tag later in the text, "<b>" and an
    // unclosed "<c".
    struct Case {
        const char *raw;
        const char *text;
        Qt::Alignment alignment;
    } cases[] = {
        {"<c>Centred", "Centred", Qt::AlignHCenter},
        {"<C>Centred", "Centred", Qt::AlignHCenter},
        {"<r>Right\nside", "Right\nside", Qt::AlignRight},
        {"<R>Right", "Right", Qt::AlignRight},
        {"<c>", "", Qt::AlignHCenter},
        {"Plain <c>", "Plain <c>", Qt::AlignLeft},
        {"<b>bold", "<b>bold", Qt::AlignLeft},
        {"<c", "<c", Qt::AlignLeft},
        {"", "", Qt::AlignLeft},
    };
    for (const auto &c : cases) {
        const TipText t = parseTipText(QString::fromUtf8(c.raw));
        EXPECT_EQ(t.text, QString::fromUtf8(c.text)) << c.raw;
        EXPECT_EQ(t.alignment, c.alignment) << c.raw;
    }
}

TEST(TipSize, BorderAndMarginAroundTheText)
{
    // Each dimension grows by four pixels: 100 x 30 becomes 104 x 34.
    EXPECT_EQ(tipSizeFor({100, 30}), QSize(104, 34));
}

TEST(TipPlacement, CentredOnThePointerAndKeptOnTheScreen)
{
    const QSize screen(1280, 1024), tip(200, 40);
    // At (640,500) the 200-wide tip is centred (640-100=540) and starts 20 below (520). At
    // (1250,500) it would end at 1350, so it is pulled back to 1280-200=1080. At (640,1000) below
    // would end past 1024, so the top goes to 958 and the bottom to 998.
    struct Case {
        QPoint pointer;
        QPoint topLeft;
    } cases[] = {
        {{640, 500}, {540, 520}},  {{1250, 500}, {1080, 520}}, // ends at the right edge
        {{1279, 0}, {1080, 20}},   {{10, 500}, {0, 520}},
        {{640, 1000}, {540, 958}}, // no room below: above the pointer
    };
    for (const auto &c : cases)
        EXPECT_EQ(placeTip(c.pointer, tip, screen), c.topLeft)
            << c.pointer.x() << "," << c.pointer.y();
}

TEST(TipPlacement, WiderThanTheScreenStartsAtItsLeftEdge)
{
    // A 1500-wide tip cannot fit on a 1280 screen, so its left edge is clamped to 0 rather than
    // going negative.
    EXPECT_EQ(placeTip({900, 100}, {1500, 40}, {1280, 1024}).x(), 0);
}

} // namespace
