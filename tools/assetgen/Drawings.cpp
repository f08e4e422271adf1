/*
 * Paints the program's small bitmaps: the button set by file name, the reminder alarm clocks, and
 * the empty-frame and feed faces at any size. Buttons and clocks go through Canvas, which paints
 * pixel art without smoothing in a white pen, and take() ends painting and returns the image. The
 * button helpers draw at fixed pixel positions on the 16-pixel-wide canvas. emptyIcon and rssIcon
 * paint antialiased shapes scaled from their size.
 */
#include "Drawings.h"

#include <QPainter>
#include <QPainterPath>

namespace assetgen {

namespace {

// Colour of every button mark; kTint below is the paler fill for states shown as filled.
const QColor kInk(255, 255, 255);
const QColor kTint(200, 220, 255);

// Pixel art: no smoothing, since GIF keeps one bit of transparency.
struct Canvas {
    // The image member is declared before the painter, so it exists when the painter begins on it.
    // After the fill the painter is restarted, and the hint and pen are set on the new session.
    Canvas(int w, int h) : image(w, h, QImage::Format_ARGB32), painter(&image)
    {
        image.fill(Qt::transparent);
        painter.end();
        painter.begin(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(kInk, 1));
    }
    // Ends the painter before the image is returned; the painter must not be used after this.
    QImage take()
    {
        painter.end();
        return image;
    }
    QImage image;
    QPainter painter;
};

// Four rows 8, 6, 4 and 2 pixels wide, occupying rows y to y+3. Pointing up puts the 2-pixel row
// at y and the 8-pixel row at y+3.
void chevron(QPainter &p, int x, int y, bool up)
{
    for (int i = 0; i < 4; ++i) {
        const int row = up ? y + 3 - i : y + i; // narrow end first when pointing up
        p.drawLine(x + i, row, x + 7 - i, row);
    }
}

// The keyhole is filled with a fully transparent colour. That clears the body only because
// buttonImage sets the Source composition mode; blending would leave the body intact.
void padlock(QPainter &p, bool open)
{
    p.fillRect(3, 7, 10, 7, kInk);
    p.fillRect(7, 9, 2, 3, QColor(0, 0, 0, 0));
    if (open) {
        // Open, the left leg of the shackle stops at row 3 instead of reaching the body at row 6.
        p.drawLine(5, 2, 5, 3);
        p.drawLine(6, 1, 10, 1);
        p.drawLine(11, 2, 11, 6);
    } else {
        p.drawLine(5, 2, 5, 6);
        p.drawLine(6, 1, 10, 1);
        p.drawLine(11, 2, 11, 6);
    }
}

void folder(QPainter &p, bool filled)
{
    p.drawLine(2, 4, 6, 4);
    p.drawLine(7, 5, 13, 5);
    // With a one-pixel pen, the rectangle's edges cover columns 2 to 13 and rows 5 to 12, so the
    // tint below fills exactly the inside.
    p.drawRect(2, 5, 11, 7);
    if (filled) p.fillRect(3, 6, 10, 6, kTint);
}

void notePage(QPainter &p, bool open)
{
    p.drawRect(3, 2, 9, 11);
    // Text lines on rows 5, 7 and 9.
    for (int y = 5; y <= 10; y += 2)
        p.drawLine(5, y, 10, y);
    if (open) p.fillRect(4, 3, 8, 1, kTint);
}

} // namespace

// Picks the canvas height by name, then dispatches to the drawing for that name. An unknown name
// returns a null image before anything is taken.
QImage buttonImage(const QString &file)
{
    // Title bar buttons are 16 x 16; the container row's are 16 x 15.
    const bool titleBar = file == u"shrinkall.gif" || file == u"foldall.gif" ||
                          file == u"rss.gif" || file == u"lock.gif" || file == u"unlock.gif" ||
                          file == u"dock.gif";
    Canvas c(16, titleBar ? 16 : 15);
    QPainter &p = c.painter;
    // Source mode writes colours as given, transparent ones included, rather than blending them
    // over what is there.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    if (file == u"shrinkall.gif") {
        for (int x : {2, 9})
            for (int y : {2, 9})
                p.drawRect(x, y, 4, 4);
    } else if (file == u"foldall.gif") {
        chevron(p, 4, 3, true);
        chevron(p, 4, 9, true);
    } else if (file == u"rss.gif") {
        p.fillRect(3, 11, 2, 2, kInk);
        // Both arcs are centred on (3,11), the dot's corner. Qt counts angles in sixteenths of a
        // degree from three o'clock, so 0 to 90 * 16 is the upper-right quarter.
        p.drawArc(QRect(-3, 5, 12, 12), 0, 90 * 16);
        p.drawArc(QRect(-7, 1, 20, 20), 0, 90 * 16);
    } else if (file == u"lock.gif") {
        padlock(p, false);
    } else if (file == u"unlock.gif") {
        padlock(p, true);
    } else if (file == u"dock.gif") {
        p.drawLine(2, 2, 13, 2);
        p.drawLine(7, 4, 7, 13);
        chevron(p, 4, 4, true);
    } else if (file == u"shrink.gif") {
        p.drawRect(3, 3, 9, 8);
        p.fillRect(5, 5, 4, 3, kTint);
    } else if (file == u"folderoff.gif") {
        folder(p, false);
    } else if (file == u"folderon.gif") {
        folder(p, true);
    } else if (file == u"noteshow.gif") {
        notePage(p, false);
    } else if (file == u"notehide.gif") {
        notePage(p, true);
    } else if (file == u"fold.gif") {
        chevron(p, 4, 5, true);
    } else if (file == u"unfold.gif") {
        chevron(p, 4, 5, false);
    } else {
        return QImage();
    }
    return c.take();
}

QImage alarmClock(const QString &file)
{
    struct Look {
        const char *file;
        QColor body, band;
    };
    static const Look looks[] = {
        {"alarmclock.gif", QColor(240, 200, 0), QColor(255, 250, 205)},
        {"alarmclockbl.gif", QColor(40, 90, 230), QColor(215, 228, 255)},
        {"alarmclockgr.gif", QColor(30, 160, 60), QColor(215, 245, 215)},
        {"alarmclockrd.gif", QColor(215, 40, 40), QColor(255, 222, 222)},
    };
    const Look *look = nullptr;
    for (const Look &l : looks)
        if (file == QLatin1String(l.file)) look = &l;
    if (!look) return QImage();

    // Opaque all over: the face is painted on a box whose own colour would show through.
    Canvas c(80, 72);
    QPainter &p = c.painter;
    const QColor ink(40, 40, 40);
    p.fillRect(0, 0, 80, 72, look->band);
    p.setPen(look->body.darker(130));
    // A one-pixel pen on a 79 x 71 rectangle outlines the outermost pixels of the 80 x 72 canvas.
    p.drawRect(0, 0, 79, 71);
    // Bells, legs and the case.
    p.setPen(ink);
    p.setBrush(look->body);
    p.drawEllipse(QPoint(26, 33), 6, 5);
    p.drawEllipse(QPoint(54, 33), 6, 5);
    p.drawLine(30, 63, 27, 68);
    p.drawLine(50, 63, 53, 68);
    p.drawEllipse(QPoint(40, 48), 17, 17);
    // The dial with its hour marks and hands at ten past ten.
    p.setBrush(Qt::white);
    p.drawEllipse(QPoint(40, 48), 13, 13);
    // Marks at twelve, three, six and nine, 11 pixels from the centre, inside the 13-pixel dial.
    for (const QPoint &mark : {QPoint(40, 37), QPoint(51, 48), QPoint(40, 59), QPoint(29, 48)})
        p.fillRect(mark.x(), mark.y(), 1, 1, ink);
    p.drawLine(40, 48, 34, 43);
    p.drawLine(40, 48, 47, 41);
    // A hub of 3 x 3 pixels centred on the dial's centre, covering where the hands meet.
    p.fillRect(39, 47, 3, 3, look->body.darker(150));
    return c.take();
}

QImage emptyIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // A 32-pixel icon gets an inset of 4, a 24 x 24 frame with corner radius about 5.3, and a dash
    // pen about 1.3 wide (never below 1).
    const double inset = size / 8.0;
    QPainterPath frame;
    frame.addRoundedRect(QRectF(inset, inset, size - 2 * inset, size - 2 * inset), size / 6.0,
                         size / 6.0);
    p.setPen(QPen(QColor(255, 255, 255, 110), std::max(1.0, size / 24.0), Qt::DashLine));
    p.setBrush(QColor(255, 255, 255, 28));
    p.drawPath(frame);
    return image;
}

QImage rssIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const double s = size;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF2, 0x8C, 0x1E));
    // The half-pixel inset keeps the antialiased edge of the square inside the image.
    p.drawRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), s / 5.0, s / 5.0);
    // The dot's centre and the arcs' common centre. At 16 pixels this is (3.52, 12.48), with a dot
    // radius of 1.44 and arcs 1.76 wide at radii 5.44 and 8.96.
    const QPointF corner(s * 0.22, s * 0.78);
    p.setBrush(Qt::white);
    p.drawEllipse(corner, s * 0.09, s * 0.09);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, s * 0.11, Qt::SolidLine, Qt::FlatCap));
    for (const double r : {s * 0.34, s * 0.56})
        p.drawArc(QRectF(corner.x() - r, corner.y() - r, 2 * r, 2 * r), 0, 90 * 16);
    return image;
}

} // namespace assetgen
