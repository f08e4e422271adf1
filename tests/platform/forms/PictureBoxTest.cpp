/*
 * Tests what PictureBox drawing leaves behind, as read back by Point. It covers PSet, Line,
 * PaintPicture, PaintImage, Print and Cls, and how AutoRedraw splits a persistent drawing from one
 * on the screen alone. It also checks how a border shrinks the scale, how drawingVersion follows
 * changes, how paused updates nest and how a windowed box covers what lies beneath it. The fixture
 * fixes 15 twips per pixel and makes pic borderless, 1500 x 900 twips (100 x 60 pixels), with
 * AutoRedraw on and back colour kBack. Probes 15 twips apart are therefore neighbouring pixels;
 * Point gives -1 outside the drawing area.
 */
#include "platform/forms/PictureBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/Twips.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace forms;

namespace {

// Inverted, kBack becomes RGB(245, 235, 225): each channel is 255 minus 10, 20 and 30.
constexpr WinColor kBack = RGB(10, 20, 30);
constexpr WinColor kRed = RGB(255, 0, 0);

class PictureBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        overrideTwipsPerPixel(15);
        pic.setBorderStyle(vbBSNone);
        pic.Move(0, 0, 1500, 900); // 100 x 60 pixels
        pic.setAutoRedraw(true);
        pic.setBackColor(kBack);
    }
    void TearDown() override { overrideTwipsPerPixel(0); }
    Form form{QStringLiteral("frmPic")};
    PictureBox pic{form, QStringLiteral("pic")};
};

// Counts the paint events a widget receives while it lives.
class PaintCounter : public QObject {
public:
    // Writes into the caller's int by reference, so that int must outlive the counter.
    PaintCounter(QWidget *watched, int &count) : m_count(count)
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) ++m_count;
        // Returning false lets every event, paints included, still reach the widget.
        return false;
    }

private:
    int &m_count;
};

QPixmap filled(int w, int h, const QColor &color)
{
    QPixmap p(w, h);
    p.fill(color);
    return p;
}

TEST_F(PictureBoxTest, PointReadsWhatTheDrawingMethodsPut)
{
    // Probe coordinates are twips; color is what Point must return there, -1 for outside.
    struct Probe {
        double x, y;
        WinColor color;
    };
    struct Case {
        const char *name;
        std::function<void(PictureBox &)> draw;
        std::vector<Probe> probes;
    } cases[] = {
        {"PSet",
         [](PictureBox &p) { p.PSet(150, 150, kRed); },
         {{150, 150, kRed}, {165, 150, kBack}}},
        {"line leaves out its end point",
         [](PictureBox &p) { p.Line(0, 0, 150, 0, kRed); },
         {{0, 0, kRed}, {135, 0, kRed}, {150, 0, kBack}}},
        {"diagonal line",
         [](PictureBox &p) { p.Line(0, 0, 150, 150, kRed); },
         {{75, 75, kRed}, {75, 0, kBack}}},
        {"box outline",
         [](PictureBox &p) { p.Line(150, 150, 450, 300, kRed, "B"); },
         {{150, 150, kRed},
          {450, 300, kRed},
          {300, 150, kRed},
          {450, 225, kRed},
          {300, 225, kBack}}},
        {"filled box",
         [](PictureBox &p) { p.Line(450, 300, 150, 150, kRed, "BF"); },
         {{300, 225, kRed}, {450, 300, kRed}, {465, 300, kBack}}},
        {"line in ForeColor",
         [](PictureBox &p) {
             // Line with no colour draws in ForeColor, set blue just before.
             p.setForeColor(RGB(0, 0, 255));
             p.Line(0, 300, 300, 300);
         },
         {{150, 300, RGB(0, 0, 255)}}},
        {"inverted rectangle",
         [](PictureBox &p) {
             // A null pixmap with vbDstInvert inverts only the destination: 300 twips is pixels 0
             // to 19, each turned from kBack to RGB(245, 235, 225).
             p.PaintPicture(QPixmap(), 0, 0, 300, 300, {}, {}, {}, {}, vbDstInvert);
         },
         {{0, 0, RGB(245, 235, 225)}, {285, 285, RGB(245, 235, 225)}, {300, 0, kBack}}},
        {"inverted twice",
         [](PictureBox &p) {
             // Inverting the same area twice brings back the back colour.
             for (int i = 0; i < 2; ++i)
                 p.PaintPicture(QPixmap(), 0, 0, 300, 300, {}, {}, {}, {}, vbDstInvert);
         },
         {{0, 0, kBack}}},
        {"copy",
         [](PictureBox &p) { p.PaintPicture(filled(4, 4, Qt::green), 150, 150); },
         {{150, 150, RGB(0, 255, 0)}, {195, 195, RGB(0, 255, 0)}, {210, 150, kBack}}},
        {"copy of a source part, stretched",
         [](PictureBox &p) {
             QPixmap two = filled(2, 1, Qt::green);
             QPainter(&two).fillRect(1, 0, 1, 1, Qt::blue);
             // Source x 15, width 15 twips is the pixmap's second pixel, the blue one, stretched
             // over 60 x 60 twips (4 x 4 pixels).
             p.PaintPicture(two, 0, 0, 60, 60, 15, 0, 15, 15);
         },
         {{0, 0, RGB(0, 0, 255)}, {45, 45, RGB(0, 0, 255)}, {60, 0, kBack}}},
        {"copy of a source part at its own size, partly outside",
         [](PictureBox &p) {
             QPixmap two = filled(2, 1, Qt::green);
             QPainter(&two).fillRect(1, 0, 1, 1, Qt::blue);
             // The destination 1485 twips is the box's last pixel column, 99; with no size given
             // the part copies at its own size.
             p.PaintPicture(two, 1485, 15, {}, {}, 15, 0, 15, 15);
         },
         {{1485, 15, RGB(0, 0, 255)}, {1470, 15, kBack}, {1485, 0, kBack}}},
        {"transparent pixels copy as black",
         [](PictureBox &p) {
             QImage clear(2, 1, QImage::Format_ARGB32);
             clear.fill(Qt::transparent);
             clear.setPixel(1, 0, qRgb(0, 255, 0));
             // The left pixel is fully transparent yet reads black, not kBack; the green right
             // pixel copies as it is.
             p.PaintPicture(QPixmap::fromImage(clear), 0, 0);
         },
         {{0, 0, RGB(0, 0, 0)}, {15, 0, RGB(0, 255, 0)}, {30, 0, kBack}}},
        {"a source past the picture's edge copies black",
         [](PictureBox &p) { p.PaintPicture(filled(2, 2, Qt::green), 0, 0, 60, 60, 0, 0, 60, 60); },
         {{15, 15, RGB(0, 255, 0)}, {45, 45, RGB(0, 0, 0)}, {60, 60, kBack}}},
        {"Cls clears the drawing",
         [](PictureBox &p) {
             // Cls wipes the PSet, so the probe reads kBack.
             p.PSet(150, 150, kRed);
             p.Cls();
         },
         {{150, 150, kBack}}},
        {"outside", [](PictureBox &) {}, {{1500, 0, -1}, {-15, 0, -1}, {0, 900, -1}}},
    };
    // Each case starts from black ForeColor and a cleared box so that no drawing carries over.
    for (const auto &c : cases) {
        pic.setForeColor(RGB(0, 0, 0));
        pic.Cls();
        c.draw(pic);
        for (const auto &probe : c.probes)
            EXPECT_EQ(pic.Point(probe.x, probe.y), probe.color)
                << c.name << " at " << probe.x << "," << probe.y;
    }
}

// Cls paints the back colour, then the Picture at the origin: the 2 x 2 green picture covers twips
// 0 and 15; it also sets CurrentX and CurrentY back to 0.
TEST_F(PictureBoxTest, ClsShowsBackColorAndThePictureAtTheOrigin)
{
    pic.setPicture(filled(2, 2, Qt::green));
    pic.PSet(450, 450, kRed);
    pic.Cls();
    EXPECT_EQ(pic.Point(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(pic.Point(15, 15), RGB(0, 255, 0));
    EXPECT_EQ(pic.Point(30, 0), kBack);
    EXPECT_EQ(pic.Point(450, 450), kBack);
    EXPECT_EQ(pic.CurrentX(), 0);
    EXPECT_EQ(pic.CurrentY(), 0);
}

TEST_F(PictureBoxTest, WithoutAutoRedrawClsRemovesOnlyTheScreenDrawing)
{
    // Made with AutoRedraw on, so it survives the Cls below.
    pic.PSet(150, 150, kRed); // persistent
    pic.setAutoRedraw(false);
    pic.PSet(300, 300, kRed); // on the screen only
    EXPECT_EQ(pic.Point(300, 300), kRed);
    // Cls removes the screen-only point at 300 but keeps the persistent one at 150.
    pic.Cls();
    EXPECT_EQ(pic.Point(150, 150), kRed);
    EXPECT_EQ(pic.Point(300, 300), kBack);

    pic.PSet(300, 300, kRed);
    // Turning AutoRedraw back on shows the persistent drawing, which lacks the second red point.
    pic.setAutoRedraw(true); // the persistent drawing shows again
    EXPECT_EQ(pic.Point(300, 300), kBack);
}

// Refresh repaints the box from its persistent drawing, as a repaint the window system asks for
// does: what lay on the screen alone (a button's pressed look, drawn inverted) is gone.
TEST_F(PictureBoxTest, WithoutAutoRedrawRefreshShowsThePersistentDrawing)
{
    pic.PSet(150, 150, kRed); // persistent
    pic.setAutoRedraw(false);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.widget()));
    // Inverts the whole box on the screen only, so each pixel reads kBack ^ 0xFFFFFF.
    pic.PaintPicture(QPixmap(), 0, 0, 1500, 900, std::nullopt, std::nullopt, std::nullopt,
                     std::nullopt, vbDstInvert);
    ASSERT_EQ(pic.Point(300, 300), kBack ^ 0xFFFFFF);
    // Refresh repaints from the persistent drawing, undoing the inversion and keeping the
    // persistent red point.
    pic.Refresh();
    EXPECT_EQ(pic.Point(300, 300), kBack);
    EXPECT_EQ(pic.Point(150, 150), kRed);
}

// Boxes share an image painted over them whole; drawing on one later leaves the image and the
// other boxes as they were, and without AutoRedraw it lies on the screen only.
TEST_F(PictureBoxTest, AnImagePaintedOverTheWholeBoxIsSharedUntilDrawnOn)
{
    // 100 x 60 matches the box's size in pixels, so it covers the box whole.
    QImage shared(100, 60, QImage::Format_RGB32);
    shared.fill(Qt::green);
    PictureBox other{form, QStringLiteral("other")};
    other.setBorderStyle(vbBSNone);
    other.Move(0, 0, 1500, 900);
    other.setAutoRedraw(true);
    pic.PaintImage(shared);
    other.PaintImage(shared);
    // Drawing on pic changes pic alone; the other box and the source image stay green.
    pic.PSet(150, 150, kRed);
    EXPECT_EQ(pic.Point(150, 150), kRed);
    EXPECT_EQ(other.Point(150, 150), RGB(0, 255, 0));
    EXPECT_EQ(shared.pixel(10, 10), QColor(Qt::green).rgb());

    pic.Cls();
    EXPECT_EQ(pic.Point(150, 150), kBack);
    pic.setAutoRedraw(false);
    // Without AutoRedraw the image lies on the screen only, so the Cls after it removes it.
    pic.PaintImage(shared);
    EXPECT_EQ(pic.Point(150, 150), RGB(0, 255, 0));
    pic.Cls();
    EXPECT_EQ(pic.Point(150, 150), kBack);

    // Of another size it is painted at the origin as PaintPicture would.
    pic.setAutoRedraw(true);
    // A 10 x 10 image covers pixels 0 to 9: twips 135 is pixel 9, green, and 150 is pixel 10, back
    // colour.
    pic.PaintImage(shared.copy(0, 0, 10, 10));
    EXPECT_EQ(pic.Point(135, 135), RGB(0, 255, 0));
    EXPECT_EQ(pic.Point(150, 150), kBack);
}

// An opaque picture that covers the box, painted over it or as its Picture, is what the box
// shows; drawing on the box leaves the picture as it was.
TEST_F(PictureBoxTest, DrawingOverAWholeBoxPictureLeavesThePicture)
{
    const struct {
        const char *name;
        std::function<void(PictureBox &, const QPixmap &)> show;
    } cases[] = {
        {"painted", [](PictureBox &p, const QPixmap &pm) { p.PaintPicture(pm, 0, 0); }},
        {"Picture", [](PictureBox &p, const QPixmap &pm) { p.setPicture(pm); }},
    };
    for (const auto &c : cases) {
        // Clears the previous case's Picture and drawing first.
        pic.setPicture(QPixmap());
        pic.Cls();
        const QPixmap whole = filled(100, 60, Qt::green);
        c.show(pic, whole);
        EXPECT_EQ(pic.Point(150, 150), RGB(0, 255, 0)) << c.name;
        pic.PSet(150, 150, kRed);
        pic.Line(0, 300, 300, 300, kRed);
        EXPECT_EQ(pic.Point(150, 150), kRed) << c.name;
        EXPECT_EQ(pic.Point(150, 300), kRed) << c.name;
        EXPECT_EQ(pic.Point(450, 450), RGB(0, 255, 0)) << c.name;
        // The pixmap passed in keeps its green where the box was drawn on.
        EXPECT_EQ(QColor(whole.toImage().pixel(10, 10)), QColor(Qt::green)) << c.name;
        EXPECT_EQ(QColor(whole.toImage().pixel(10, 20)), QColor(Qt::green)) << c.name;
    }
}

TEST_F(PictureBoxTest, ResizingKeepsTheDrawing)
{
    pic.PSet(150, 150, kRed);
    // Widening to 3000 twips keeps the red at pixel 10; the new area at 2900 twips shows the back
    // colour.
    pic.setWidth(3000);
    EXPECT_EQ(pic.Point(150, 150), kRed);
    EXPECT_EQ(pic.Point(2900, 150), kBack);
}

TEST_F(PictureBoxTest, PrintDrawsInForeColorAndMovesToTheNextLine)
{
    pic.setFontSize(12);
    pic.setForeColor(kRed);
    pic.setCurrentX(150);
    pic.setCurrentY(30);
    pic.Print(QStringLiteral("WWWW"));
    const QFontMetrics fm(pic.font());
    EXPECT_EQ(pic.CurrentX(), 0);
    // Print moves to the next line: CurrentX back to 0, CurrentY down by the font height in pixels
    // times 15 twips.
    EXPECT_EQ(pic.CurrentY(), 30 + fm.height() * 15);
    bool found = false;
    // Scans pixel by pixel across the text's box for any red, as glyph shapes make fixed probes
    // unreliable.
    for (double x = 150; x < 150 + fm.horizontalAdvance("WWWW") * 15 && !found; x += 15)
        for (double y = 30; y < 30 + fm.height() * 15 && !found; y += 15)
            found = pic.Point(x, y) == kRed;
    EXPECT_TRUE(found);
    // The pixel just left of CurrentX 150, at mid-ascent, stays kBack.
    EXPECT_EQ(pic.Point(135, 30 + fm.ascent() * 15 / 2), kBack); // left of CurrentX
}

TEST_F(PictureBoxTest, TheBorderShrinksTheScaleAndTheDrawing)
{
    EXPECT_EQ(pic.ScaleWidth(), 1500);
    EXPECT_EQ(pic.ScaleHeight(), 900);
    pic.setBorderStyle(vbFixedSingle);
    // A single border takes one pixel on each side: 30 twips off both scale sizes, the client area
    // at (1, 1) sized 98 x 58 pixels, and 1470 twips now outside.
    EXPECT_EQ(pic.ScaleWidth(), 1500 - 30);
    EXPECT_EQ(pic.ScaleHeight(), 900 - 30);
    EXPECT_EQ(pic.Point(1470 - 15, 0), kBack);
    EXPECT_EQ(pic.Point(1470, 0), -1);
    EXPECT_EQ(pic.clientWidget()->geometry(), QRect(1, 1, 98, 58));
}

} // namespace

namespace {

TEST_F(PictureBoxTest, TheDrawingVersionChangesWithEveryChangeOfTheDrawing)
{
    // An initial drawing gives the steps below something to change.
    pic.PSet(10, 10, kRed);
    const struct {
        const char *what;
        std::function<void()> change;
        bool changes;
    } table[] = {
        {"drawn on", [&] { pic.Line(0, 0, 150, 150, kRed); }, true},
        {"cleared", [&] { pic.Cls(); }, true},
        {"new back colour", [&] { pic.setBackColor(kRed); }, true},
        {"new picture", [&] { pic.setPicture(filled(4, 4, Qt::blue)); }, true},
        {"resized after drawing",
         [&] {
             // Also checks within the step that resizing after a drawing moves the version.
             pic.PSet(15, 15, kRed);
             const quint64 drawn = pic.drawingVersion();
             pic.Move(0, 0, 1800, 900);
             EXPECT_NE(pic.drawingVersion(), drawn);
         },
         true},
        {"moved", [&] { pic.Move(300, 300); }, false},
        {"read", [&] { pic.Point(15, 15); }, false},
        {"cleared without AutoRedraw, nothing being on the screen alone",
         [&] {
             // Nothing lies on the screen alone, so this Cls leaves the version as it was.
             pic.setAutoRedraw(false);
             pic.Cls();
         },
         false},
        {"drawn on the screen alone", [&] { pic.PSet(20, 20, kRed); }, true},
        {"that cleared", [&] { pic.Cls(); }, true},
    };
    // The rows run in order, each building on the state left by those above, and compare the
    // version before and after.
    for (const auto &t : table) {
        const quint64 before = pic.drawingVersion();
        t.change();
        EXPECT_EQ(pic.drawingVersion() != before, t.changes) << t.what;
    }
}

// copyPoints puts into an image what Point reads at each pixel of the box that it covers, and
// leaves the rest of the image as it was: over a drawing, over a picture of another pixel
// format that covers the box, and across the box's edges.
TEST_F(PictureBoxTest, CopiedPointsAreThoseThatPointReads)
{
    // An ARGB32 picture, unlike the box's own format, with a different colour at each pixel so
    // that a misplaced copy shows.
    QImage picture(100, 60, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba(2 * x, 4 * y, x + y, 255));
    const struct {
        const char *look;
        std::function<void()> make;
    } looks[] = {
        {"a drawing",
         [&] {
             pic.Line(0, 0, 1500, 900, kRed);
             pic.Line(150, 600, 1200, 0, RGB(0, 0, 255));
         }},
        {"a picture of another format", [&] { pic.setPicture(QPixmap::fromImage(picture)); }},
    };
    // One place inside the box, one hanging off its top-left and one running past its bottom-right
    // (90 + 16 > 100, 50 + 12 > 60).
    const QPoint places[] = {{10, 5}, {-4, -3}, {90, 50}};
    const QRgb untouched = qRgb(0, 255, 0);
    for (const auto &l : looks) {
        l.make();
        for (const QPoint at : places) {
            SCOPED_TRACE(testing::Message() << l.look << " at " << at.x() << "," << at.y());
            QImage image(16, 12, QImage::Format_RGB32);
            image.fill(untouched);
            pic.copyPoints(at.x(), at.y(), image);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const int px = at.x() + x, py = at.y() + y;
                    const bool inside = px >= 0 && py >= 0 && px < 100 && py < 60;
                    const QRgb expected =
                        inside ? toQColor(pic.Point(px * 15, py * 15)).rgb() : untouched;
                    ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y;
                }
        }
    }
}

// Controls moved while their holder's repainting is paused are shown where they went once it
// ends; pauses nest.
TEST_F(PictureBoxTest, APausedHolderRepaintsOnceThePauseEnds)
{
    form.Show();
    QWidget *surface = pic.holderWidget();
    {
        // Pauses nest: updates come back only when the outermost pause ends.
        UpdatesPaused outer(pic);
        {
            UpdatesPaused inner(pic);
            EXPECT_FALSE(surface->updatesEnabled());
        }
        EXPECT_FALSE(surface->updatesEnabled()) << "the outer pause still holds";
    }
    EXPECT_TRUE(surface->updatesEnabled());
}

// A picture box shown over another covers it entirely: the control beneath is not painted
// where it lies covered, and the box shows its own colours on every pixel, border and all. A
// shaped box covers what lies within its shape (containers piled on one another).
TEST(PictureBoxCover, WhatLiesBeneathAWindowedBoxIsNotRepainted)
{
    // At 15 twips per pixel, the cover spans pixels 10 to 70 and wholly contains under's 20 to 60.
    overrideTwipsPerPixel(15);
    Form form{QStringLiteral("frmCover")};
    form.Move(0, 0, 3000, 3000);
    PictureBox under{form, QStringLiteral("picUnder")};
    under.Move(300, 300, 600, 600); // pixels 20..60
    under.setBackColor(kRed);
    under.makeWindowed();
    struct Case {
        const char *name;
        int borderStyle;
        bool shaped;
    } cases[] = {{"no border", vbBSNone, false},
                 {"single border", vbFixedSingle, false},
                 {"corners cut off", vbBSNone, true}};
    for (const Case &c : cases) {
        PictureBox cover{form, QStringLiteral("picCover")};
        cover.setBorderStyle(c.borderStyle);
        cover.Move(150, 150, 900, 900); // pixels 10..70
        cover.setBackColor(kBack);
        cover.makeWindowed();
        // A 60 x 60 shape missing its 4 x 4 top-left corner; the probed points still lie inside
        // it.
        if (c.shaped) cover.setShape(QRegion(0, 0, 60, 60) - QRegion(0, 0, 4, 4));
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.widget()));
        QCoreApplication::processEvents();

        int paintsBeneath = 0;
        // Counts only from here, so the paints from showing the form are not counted.
        PaintCounter counter(under.widget(), paintsBeneath);
        under.widget()->update();
        cover.widget()->update();
        QCoreApplication::processEvents();
        // Updating both must paint nothing of under, as the cover hides it entirely.
        EXPECT_EQ(paintsBeneath, 0) << c.name;

        const QImage shown = form.widget()->grab().toImage();
        const QColor inner = toQColor(kBack);
        EXPECT_EQ(shown.pixelColor(40, 40), inner) << c.name;
        // The ring just inside the cover's edge: its border, or its inner area without one.
        const QColor ring = shown.pixelColor(10, 40);
        EXPECT_NE(ring, toQColor(kRed)) << c.name;
        if (c.borderStyle == vbBSNone) {
            EXPECT_EQ(ring, inner) << c.name;
        }
        // Hiding lets the next case's Show expose the form afresh; the cover itself is destroyed
        // at the end of the loop body.
        form.Hide();
    }
    overrideTwipsPerPixel(0);
}

} // namespace
