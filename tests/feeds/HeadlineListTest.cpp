/*
 * Checks how a feed's headline list lays out its lines, sizes its canvas and scroll bars, survives
 * Clear, colours its lines, and bounds its record of opened headlines. HeadlineList adds one feed
 * at the default address. Tests fill or refill the list, run RSS_Resize and SetScrolls where
 * needed, and read the geometry back in twips.
 */
#include "feeds/FeedTest.h"

#include <QFontMetrics>

namespace {

class HeadlineList : public FeedTest {
protected:
    HeadlineList() : feed(addFeed()) {}
    feeds::UserControl1 &l() { return list(feed); }
    double height()
    {
        const QFontMetrics fm(ws.feeds().LstRSS(0).lineFont(ws.feeds().LstRSS(0).line(0).font));
        // One label's height: the font's pixel height plus 4, at 15 twips a pixel. For example, a
        // 16-pixel font gives (16 + 4) * 15 = 300.
        return (fm.height() + 4) * 15.0;
    }
    int feed;
};

TEST_F(HeadlineList, LinesLieTwoLabelHeightsApartWithTheirBulletsAndSeparators)
{
    fill(feed, numbered(40));
    ASSERT_EQ(l().lineCount(), 31) << "a list shows at most 31 headlines";
    const double H = height();
    EXPECT_EQ(l().line(0).left, 405);
    EXPECT_EQ(l().line(0).top, 120);
    for (int i = 1; i < 31; ++i) {
        const feeds::HeadlineLine &line = l().line(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(line.left, 400);
        EXPECT_EQ(line.height, H);
        // Lines are two label heights apart. With H = 300 the tops run 120, 720, 1320 and on.
        EXPECT_EQ(line.top, l().line(i - 1).top + 2 * H);
        EXPECT_EQ(line.bulletTop, line.top + 80);
        // The separator lies 100 twips below the label's bottom.
        EXPECT_EQ(line.separatorY, line.top + H + 100);
        EXPECT_TRUE(line.visible && line.markersShown);
    }
    // Separators end 150 twips short of the view's width.
    EXPECT_EQ(l().separatorX2(), l().picBack().width - 150);
}

TEST_F(HeadlineList, ClearKeepsLineZeroForTheNextFillAndTheAddCount)
{
    fill(feed, numbered(5));
    const int added = l().iListCount;
    l().Clear();
    // Clear leaves one hidden line, which the next AddHeadLine shows at the top again.
    EXPECT_EQ(l().lineCount(), 1);
    EXPECT_FALSE(l().line(0).visible);
    l().AddHeadLine(QStringLiteral("Fresh"), 0);
    EXPECT_TRUE(l().line(0).visible);
    EXPECT_EQ(l().lineText(0), "Fresh");
    EXPECT_EQ(l().line(0).top, 120);
    // iListCount counts every add and is not reset by Clear.
    EXPECT_EQ(l().iListCount, added + 1);
}

TEST_F(HeadlineList, TheCanvasAndTheBarsFollowTheLines)
{
    struct Case {
        const char *what;
        std::vector<QString> lines;
        bool hEnabled, vEnabled;
    };
    std::vector<QString> many;
    for (int i = 0; i < 31; ++i)
        many.push_back(QStringLiteral("Line %1").arg(i));
    const std::vector<Case> cases = {
        {"three short lines", {"a", "b", "c"}, false, false},
        {"31 lines", many, false, true},
        {"a long line", {"short", QString(150, QLatin1Char('W'))}, true, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        l().Clear();
        for (size_t i = 0; i < k.lines.size(); ++i)
            l().AddHeadLine(k.lines[i], int(i));
        l().RSS_Resize();
        l().SetScrolls();
        const feeds::TwipsBox view = l().picBack(), canvas = l().PicFeed();
        const feeds::HeadlineLine &last = l().line(l().lineCount() - 1);
        EXPECT_EQ(l().HScrollEnabled(), k.hEnabled);
        EXPECT_EQ(l().VScrollEnabled(), k.vEnabled);
        if (k.hEnabled) {
            // A line wider than the view makes the canvas its width plus 1000. The bar's range is
            // the excess, and its large change is four times one fortieth of that excess. For
            // example, an excess of 4000 gives h = 100 and a large change of 400.
            EXPECT_EQ(canvas.width, l().lineWidth(1) + 1000);
            EXPECT_EQ(l().HScrollMax(), qRound(canvas.width - view.width));
            const int h = qRound((canvas.width - view.width) / 40);
            EXPECT_EQ(l().HScrollLargeChange(), 4 * h);
        } else {
            EXPECT_EQ(canvas.width, view.width);
        }
        if (k.vEnabled) {
            // The canvas reaches three line heights past the last line's top, and the bar's
            // maximum is that top.
            EXPECT_EQ(canvas.height, last.top + 3 * last.height);
            EXPECT_EQ(l().VScrollMax(), qRound(last.top));
            const int v = qRound((canvas.height - view.height) / 25);
            // The small change is one twenty-fifth of the excess height, and the large change is
            // twice that.
            EXPECT_EQ(l().VScrollLargeChange(), 2 * v);
            EXPECT_EQ(l().VScroll1.SmallChange(), v);
        } else {
            // Without a vertical bar, the canvas is 150 twips taller than the view.
            EXPECT_EQ(canvas.height, view.height + 150);
        }
        EXPECT_EQ(l().VScrollVal(), 0);
        EXPECT_EQ(l().HScrollVal(), 0);
    }
}

TEST_F(HeadlineList, OfTwoLongestLinesTheLowerIndexSetsTheWidth)
{
    l().Clear();
    l().AddHeadLine(QString(80, QLatin1Char('i')), 0);
    l().AddHeadLine(QString(80, QLatin1Char('W')), 1);
    l().RSS_Resize();
    ASSERT_LT(l().lineWidth(0), l().lineWidth(1));
    EXPECT_EQ(l().PicFeed().width, l().lineWidth(0) + 1000);
}

TEST_F(HeadlineList, LayingOutReturnsToTheTopLeftAndForgetsTheUnderlinedLine)
{
    fill(feed, numbered(31));
    l().setVScrollVal(l().VScrollMax());
    l().iUnderlinedLabel = 7;
    // Scrolling moves the canvas up by the bar's value.
    ASSERT_EQ(l().PicFeed().top, -l().VScrollMax());
    // SetScrolls puts both bars back to 0, moves the canvas back and forgets the underlined line.
    l().SetScrolls();
    EXPECT_EQ(l().VScrollVal(), 0);
    EXPECT_EQ(l().PicFeed().top, 0);
    EXPECT_EQ(l().iUnderlinedLabel, -1);
    // A value the bar refuses changes nothing.
    l().setVScrollVal(l().VScrollMax() + 1);
    EXPECT_EQ(l().VScrollVal(), 0);
}

TEST_F(HeadlineList, LinesTakeTheNotesTextColourThenReadAndRecolouredColours)
{
    // Lines take the fore colour of the note text box at fill time, and their back colour comes
    // from setFeedBackColor.
    c().txtNote[0].setForeColor(0x123456);
    l().setFeedBackColor(0xEEEEEE);
    fill(feed, numbered(3));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(l().ForeColor(i), 0x123456);
        EXPECT_EQ(l().line(i).backColor, 0xEEEEEE);
    }
    l().SetRead(1);
    EXPECT_EQ(l().ForeColor(1), 0xC0C0C0);
    l().setFeedBackColor(0xDDDDDD);
    // Recolouring reaches the read line too, and picks up the new back colour.
    l().ChangeHeadlinesForeColor(255);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(l().ForeColor(i), 255);
        EXPECT_EQ(l().line(i).backColor, 0xDDDDDD);
    }
}

TEST_F(HeadlineList, OpenedHeadlinesGrowUntil35000CharactersThenStartAgain)
{
    struct Case {
        int before;
        QString expected;
    };
    fill(feed, document({{"0123456789", "d", "http://a.example/1"}}));
    const QString line = l().lineText(0);
    // Below 35000 characters the line's text is appended. At 35000 the record is emptied, and this
    // line's text is not added either.
    const Case cases[] = {
        {0, line},
        {34999, QString(34999, QLatin1Char('x')) + line},
        {35000, QString()},
    };
    for (const Case &k : cases) {
        l().sOpenedHeadlines = QString(k.before, QLatin1Char('x'));
        l().AddToOpenedHeadlines(0);
        EXPECT_EQ(l().sOpenedHeadlines, k.expected) << k.before;
    }
}

} // namespace
