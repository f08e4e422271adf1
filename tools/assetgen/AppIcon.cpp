/*
 * Describes the icon once, as an ordered list of rounded rectangles on a 256-unit grid, and
 * renders that list two ways. appIcon paints it antialiased into a square image of any size, and
 * appIconSvg writes it as SVG rect elements. Later shapes cover earlier ones in both outputs, so
 * the list order is the stacking order.
 */
#include "AppIcon.h"

#include <QPainter>
#include <QRectF>

#include <vector>

namespace assetgen {

namespace {

// Side of the drawing's coordinate space. appIcon scales by size / Grid, so a 32-pixel icon uses a
// factor of 0.125.
constexpr double Grid = 256;

struct Shape {
    QRectF rect;
    double radius;
    QColor fill;
};

std::vector<Shape> drawing()
{
    const QColor tile(0x1E, 0x4F, 0x9A), body(0xF4, 0xF7, 0xFC), title(0x7F, 0xB2, 0xF0),
        note(0xFF, 0xE3, 0x8A), orange(0xF2, 0x8C, 0x1E), green(0x3B, 0xAA, 0x5C),
        violet(0x8E, 0x5B, 0xD6);
    std::vector<Shape> shapes{
        {{16, 16, 224, 224}, 44, tile},
        // The large container: body, title row squared off at its lower edge, shortcuts.
        {{36, 52, 116, 156}, 12, body},
        {{36, 52, 116, 30}, 12, title},
        {{36, 68, 116, 14}, 0, title},
        // The folded container and a note.
        {{164, 52, 56, 30}, 12, title},
        {{164, 96, 56, 112}, 10, note},
    };
    const QColor shortcutColours[] = {orange, green, violet, green, violet, orange};
    for (int i = 0; i < 6; ++i) {
        // Two columns and three rows: i = 3 gives x = 52 + 52 = 104 and y = 96 + 36 = 132.
        const double x = 52 + (i % 2) * 52, y = 96 + (i / 2) * 36;
        shapes.push_back({{x, y, 32, 24}, 6, shortcutColours[i]});
    }
    // Lines of the note's text.
    for (int i = 0; i < 4; ++i)
        shapes.push_back({{176, 114.0 + i * 22, i == 3 ? 20.0 : 32.0, 8}, 4, note.darker(135)});
    return shapes;
}

} // namespace

QImage appIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Shapes keep their grid coordinates; the painter maps them onto the requested pixel size.
    p.scale(size / Grid, size / Grid);
    p.setPen(Qt::NoPen);
    for (const Shape &s : drawing()) {
        p.setBrush(s.fill);
        p.drawRoundedRect(s.rect, s.radius, s.radius);
    }
    return image;
}

QByteArray appIconSvg()
{
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                     "viewBox=\"0 0 256 256\" stroke=\"none\">\n";
    for (const Shape &s : drawing()) {
        const auto n = [](double v) { return QByteArray::number(v, 'g', 6); };
        svg += "  <rect x=\"" + n(s.rect.x()) + "\" y=\"" + n(s.rect.y()) + "\" width=\"" +
               n(s.rect.width()) + "\" height=\"" + n(s.rect.height()) + "\"";
        // A zero radius leaves out rx so the SVG rect stays square-cornered; a lone rx also sets
        // the vertical radius.
        if (s.radius > 0) svg += " rx=\"" + n(s.radius) + "\"";
        // name() gives "#rrggbb", which SVG accepts as a fill colour.
        svg += " fill=\"" + s.fill.name().toLatin1() + "\"/>\n";
    }
    svg += "</svg>\n";
    return svg;
}

} // namespace assetgen
