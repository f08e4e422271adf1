/*
 * Tests the rubber band drawn by dragging on a container's inner area: the anchor lives in
 * state.LastClickX/Y, moves through grpBorder_MouseMove draw the band and hide the labels, and
 * grpBorder_MouseUp picks the shortcuts whose labels fall inside, with Shift and Ctrl choosing how
 * the result merges with the existing selection. The fixture places three shortcuts at known twip
 * positions in one container so each case can predict what the band covers. A release with no band
 * in between acts as a click on the empty area, and an RSS container draws no band.
 */
#include "feeds/Feeds.h"
#include "shortcuts/ShortcutTest.h"
#include "support/TestAccess.h"

#include "support/ControlInput.h"

namespace {
// Short names for the modifier masks passed as the shift argument of the mouse handlers.
constexpr int Sh = forms::vbShiftMask, Ct = forms::vbCtrlMask, Al = forms::vbAltMask;
}

// A container at (3000, 2000), 3000 x 3000, with shortcuts at known places in its inner area.
class RubberBand : public ShortcutTest {
protected:
    RubberBand()
    {
        // Shortcut positions below are relative to this container's inner area.
        k = add(3000, 2000);
        c().setColors(k, 0x400000, 0x00FFFF);
        first = addFile("/etc/hosts", &inner(), 600, 300);
        second = addFile("/etc/passwd", &inner(), 600, 900);
        // far's top of 2000 lies below the band bottom of 1600 the tests use, so it stays outside.
        far = addFile("/etc/group", &inner(), 600, 2000);
    }
    forms::PictureBox &inner() { return c().grpBorder[k]; }
    forms::Label &link(int i) { return s().Link[i]; }
    bool selected(int i) { return s().GetSelection(link(i)); }
    // Press at from (the press stores the anchor), drag through the points, release at the last.
    void band(QPointF from, std::initializer_list<QPointF> through, int shift = 0)
    {
        // The press handler is not called here, so the anchor is written straight into the shared
        // state the move and release read.
        state.LastClickX = float(from.x());
        state.LastClickY = float(from.y());
        QPointF last = from;
        for (const QPointF &p : through) {
            s().grpBorder_MouseMove(k, 1, shift, p.x(), p.y());
            last = p;
        }
        // The release goes to the last point, or to the anchor itself when no move was given,
        // which makes it a plain click.
        s().grpBorder_MouseUp(k, 1, shift, last.x(), last.y());
    }
    int k = 0, first = 0, second = 0, far = 0;
};

TEST_F(RubberBand, APlainClickOnTheEmptyAreaClearsTheSelection)
{
    const int other = add(9000, 2000);
    const struct {
        const char *what;
        int shift;
        bool cleared;
    } table[] = {
        {"plain", 0, true},
        {"Ctrl", Ct, false},
        {"Shift", Sh, false},
        {"Ctrl+Shift counts as plain", Ct | Sh, true},
        {"Alt counts as plain", Al, true},
    };
    for (const auto &t : table) {
        s().SetSelection(link(first), true);
        c().SelectGroup(other);
        // A release with no move before it is a click on the empty area; only plain, Alt, or
        // Ctrl+Shift clicks clear both the shortcut and the container selection.
        s().grpBorder_MouseUp(k, 1, t.shift, 100, 100);
        EXPECT_EQ(!selected(first), t.cleared) << t.what;
        EXPECT_EQ(!c().lblName[other].FontBold(), t.cleared) << t.what;
        EXPECT_FALSE(TestAccess::containerBand(s()).Visible()) << t.what;
    }
}

TEST_F(RubberBand, TheBandReplacesAddsToOrTogglesTheSelection)
{
    const QPointF from(400, 200);
    // The first point is a small move just past the anchor that starts the band; the second covers
    // first (top 300) and second (top 900) down to 1600 but not far at 2000.
    const std::initializer_list<QPointF> overTheFirstTwo = {{410, 210}, {2500, 1600}};
    const struct {
        const char *what;
        int shift;
        bool firstBefore, farBefore;
        bool firstAfter, secondAfter, farAfter;
    } table[] = {
        {"plain: the band's shortcuts replace the selection", 0, true, true, true, true, false},
        {"Shift adds them", Sh, false, true, true, true, true},
        {"Ctrl toggles each and keeps the rest", Ct, true, true, false, true, true},
    };
    for (const auto &t : table) {
        s().UnselectAllLinks(true);
        // Rows preselect first and far to show whether each is kept, dropped or toggled.
        if (t.firstBefore) s().SetSelection(link(first), true);
        if (t.farBefore) s().SetSelection(link(far), true);
        band(from, overTheFirstTwo, t.shift);
        EXPECT_EQ(selected(first), t.firstAfter) << t.what;
        EXPECT_EQ(selected(second), t.secondAfter) << t.what;
        EXPECT_EQ(selected(far), t.farAfter) << t.what;
        EXPECT_FALSE(TestAccess::containerBand(s()).Visible()) << t.what;
        EXPECT_TRUE(TestAccess::toolbarStrip(s()).Visible()) << t.what;
        // After a band the link toolbar appears, attached to the container's inner area.
        EXPECT_EQ(TestAccess::toolbarStrip(s()).Container(), &inner()) << t.what;
    }
}

TEST_F(RubberBand, TheBandTakesALabelByItsLeftEdgeAndWholeHeight)
{
    // The band's right edge lies between the first label's left edge + 20 and its right edge.
    band({400, 200}, {{410, 210}, {640, 1600}});
    EXPECT_TRUE(selected(first)) << "only its left 20 twips need to be inside";
    EXPECT_TRUE(selected(second));
    s().UnselectAllLinks(true);
    band({400, 200}, {{410, 210}, {619, 1600}});
    EXPECT_FALSE(selected(first)) << "left + 20 on the band's edge";
    // The band bottom equals second's bottom (900 plus its height); the label must lie strictly
    // inside, so it is not taken.
    band({400, 200}, {{410, 210}, {2500, 900 + link(second).Height()}});
    EXPECT_TRUE(selected(first));
    EXPECT_FALSE(selected(second)) << "its bottom exactly on the band's bottom edge";
    // The band starts at x 600, first's own left edge, which is not enough either.
    band({600, 200}, {{610, 210}, {2500, 1600}});
    EXPECT_FALSE(selected(first)) << "its left exactly on the band's left edge";
}

TEST_F(RubberBand, LabelsOfOtherSurfacesCountButAreNotSelected)
{
    // A shortcut on the workspace surface whose own coordinates fall inside the band.
    const int outside = addFile("/etc/hostname", nullptr, 700, 500);
    // outside's own coordinates (700, 500) fall inside this rectangle, but its label sits on the
    // workspace surface, not in the container.
    band({400, 200}, {{410, 210}, {2500, 700}});
    EXPECT_FALSE(selected(outside));
    EXPECT_TRUE(selected(first));
}

TEST_F(RubberBand, WhileDrawnTheCaptionsArePrintedInPlaceOfTheLabels)
{
    ws.records().links.edit(second)->Color = 0x0000FF;
    // A point 15 twips into the second label and half its height down, where the inner area shows
    // its back colour while the label is a separate widget.
    const double x = 600 + 15, y = 900 + link(second).Height() / 2;
    ASSERT_EQ(inner().Point(x, y), 0x400000) << "before: the label is a separate widget";
    state.LastClickX = 400;
    state.LastClickY = 200;
    s().grpBorder_MouseMove(k, 1, 0, 410, 210);
    EXPECT_TRUE(TestAccess::containerBand(s()).Visible());
    EXPECT_EQ(TestAccess::containerBand(s()).BorderColor(), 0x00FFFF);
    EXPECT_FALSE(link(first).Visible());
    EXPECT_FALSE(link(second).Visible());
    // Somewhere along the printed caption lies its colour.
    bool printed = false;
    // The label area is scanned in 15-twip steps for a point in the record's colour, so the test
    // does not depend on font metrics.
    for (double dx = 0; dx < link(second).Width() && !printed; dx += 15)
        for (double dy = 0; dy < link(second).Height() && !printed; dy += 15)
            printed = inner().Point(600 + dx, 900 + dy) == 0x0000FF;
    EXPECT_TRUE(printed);
    s().grpBorder_MouseMove(k, 1, 0, 2500, 1600);

    s().grpBorder_MouseUp(k, 1, 0, 2500, 1600);
    EXPECT_TRUE(link(first).Visible());
    EXPECT_TRUE(link(second).Visible());
    // After the release the inner area's fore colour is the container's second colour and
    // AutoRedraw is off.
    EXPECT_EQ(inner().ForeColor(), 0x00FFFF);
    EXPECT_FALSE(inner().AutoRedraw());
    // Every scanned point is back to the container's back colour, so the printed captions were
    // cleared.
    for (double dx = 0; dx < link(second).Width(); dx += 15)
        for (double dy = 0; dy < link(second).Height(); dy += 15)
            ASSERT_EQ(inner().Point(600 + dx, 900 + dy), 0x400000) << "no caption stays behind";
}

TEST_F(RubberBand, AMoveWithoutAButtonClearsUnderlines)
{
    link(first).setFontUnderline(true);
    // Button 0 means no button is down, so the move only clears hover underlines.
    s().grpBorder_MouseMove(k, 0, 0, 100, 100);
    EXPECT_FALSE(link(first).FontUnderline());
    EXPECT_FALSE(TestAccess::containerBand(s()).Visible());
}

TEST_F(RubberBand, AnRSSContainerDrawsNoBand)
{
    // Marking the container as RSS makes the same drag focus the feed group instead of drawing a
    // band.
    ws.records().containers.edit(k)->IsRSS = true;
    s().SetSelection(link(first), true);
    band({400, 200}, {{410, 210}, {2500, 1600}});
    EXPECT_FALSE(TestAccess::containerBand(s()).Visible());
    EXPECT_EQ(TestAccess::FocusedRSSGroup(ws.feeds()), k);
    EXPECT_FALSE(selected(first)) << "the release cleared it; no band selected anything";
    EXPECT_FALSE(selected(second));
}

// With real mouse events: the band lets the moves through to the inner area beneath it.
TEST_F(RubberBand, ARealDragSelectsWhatItCovers)
{
    main->Show();
    // Below the title row's buttons. The press anchors the band in the container's own handler.
    state.LastClickX = 300;
    state.LastClickY = 700;
    controlinput::press(inner(), 300, 700);
    // The moves carry the left button as a real drag does; they must reach the inner area through
    // the band once it is drawn.
    controlinput::move(inner(), 350, 750, Qt::LeftButton);
    controlinput::move(inner(), 1500, 1200, Qt::LeftButton);
    controlinput::move(inner(), 2500, 1600, Qt::LeftButton);
    EXPECT_TRUE(TestAccess::containerBand(s()).Visible());
    controlinput::release(inner(), 2500, 1600);
    // The band spans y 700 to 1600, so first at 300 and far at 2000 lie outside and only second at
    // 900 is taken.
    EXPECT_FALSE(selected(first));
    EXPECT_TRUE(selected(second));
    EXPECT_FALSE(selected(far));
    EXPECT_FALSE(TestAccess::containerBand(s()).Visible());
}
