#include "platform/forms/PictureBox.h"

#include "platform/forms/Twips.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace forms {

namespace {
// The rectangle that includes both corner pixels, whichever way round they are given.
QRect spanning(int x1, int y1, int x2, int y2)
{
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                 QPoint(std::max(x1, x2), std::max(y1, y2)));
}

// Whether the picture is opaque, of the size given, and held as 32-bit pixels that a drawing
// of that size can share.
bool coveringPixels(const QPixmap &picture, QSize size)
{
    return !picture.isNull() && picture.size() == size.expandedTo(QSize(1, 1)) &&
           !picture.hasAlphaChannel() && picture.devicePixelRatio() == 1 &&
           picture.toImage().format() == QImage::Format_RGB32;
}

// Qt repaints an opaque widget only where that widget itself is marked: a repaint of what holds
// it leaves it out. Those that a holder's growth brings into sight are marked here, at any depth,
// or their part that was cut off stays unpainted.
void markOpaqueWithin(QWidget *holder, const QRegion &area)
{
    for (QObject *o : holder->children()) {
        auto *child = qobject_cast<QWidget *>(o);
        if (!child || child->isWindow() || !child->isVisible()) continue;
        const QRegion inChild = area.translated(-child->pos()) & child->rect();
        if (inChild.isEmpty()) continue;
        if (child->testAttribute(Qt::WA_OpaquePaintEvent)) child->update(inChild);
        markOpaqueWithin(child, inChild);
    }
}
} // namespace

// The outer widget: draws the border around the inner area.
class PictureFrame : public QWidget {
public:
    // The border and the inner area between them cover every pixel: what lies beneath is
    // not painted where a picture box covers it.
    explicit PictureFrame(PictureBox *box) : m_box(box) { setAttribute(Qt::WA_OpaquePaintEvent); }
    PictureBox *m_box;

protected:
    void paintEvent(QPaintEvent *) override;
};

// The inner area: shows the drawing and holds the child controls.
class PictureSurface : public QWidget {
public:
    PictureSurface(PictureBox *box, QWidget *parent) : QWidget(parent), m_box(box) {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        m_box->paintSurface(painter, event->region());
    }

private:
    PictureBox *m_box;
};

void PictureFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_box) m_box->paintBorder(painter, rect(), palette());
}

PictureBox::PictureBox(Holder &holder, const QString &name) : ContainerControl(holder, name)
{
    resetDrawing();
}

PictureBox::~PictureBox()
{
    if (auto *frame = static_cast<PictureFrame *>(ownWidget())) frame->m_box = nullptr;
}

QWidget *PictureBox::makeWidget()
{
    auto *frame = new PictureFrame(this);
    // A click on a picture box takes the keyboard from a text box, as in the forms run-time:
    // keys typed after a click on the workspace are the workspace's, not a note's. (Drawn by
    // its holder, the box hands that to the holder's widget.)
    frame->setFocusPolicy(Qt::ClickFocus);
    auto *client = new PictureSurface(this, frame);
    rare().client = client;
    const int b = border();
    const QSize inner = innerPixels();
    client->setGeometry(b, b, inner.width(), inner.height());
    client->show();
    addInputWidget(client);
    return frame;
}

PictureBox::Rare &PictureBox::rare()
{
    if (!m_rare) m_rare = std::make_unique<Rare>();
    return *m_rare;
}

PictureSurface *PictureBox::client() const
{
    return m_rare ? m_rare->client.data() : nullptr;
}

const QImage *PictureBox::onScreen() const
{
    return m_rare && !m_rare->screen.isNull() ? &m_rare->screen : nullptr;
}

QWidget *PictureBox::clientWidget()
{
    widget();
    return client();
}

const QWidget *PictureBox::clientWidget() const
{
    return client();
}

void PictureBox::updateInner(const QRect &pixels)
{
    if (PictureSurface *c = client())
        c->update(pixels);
    else
        updateLook(pixels.translated(clientOrigin()));
}

void PictureBox::updateInner()
{
    if (PictureSurface *c = client())
        c->update();
    else
        updateLook();
}

void PictureBox::paintLightweight(QPainter &painter) const
{
    // Painting restores the persistent drawing and raises Paint, as the windowed surface does.
    auto *self = const_cast<PictureBox *>(this);
    const QRect own(QPoint(0, 0), pixelRect().size());
    const QRegion area = painter.hasClipping() ? painter.clipRegion() : QRegion(own);
    const QWidget *on = surface();
    paintBorder(painter, own, on ? on->palette() : QPalette());
    const QPoint origin = clientOrigin();
    painter.translate(origin);
    painter.setClipRect(QRect(QPoint(0, 0), innerPixels()), Qt::IntersectClip);
    self->paintSurface(painter, area.translated(-origin) & QRect(QPoint(0, 0), innerPixels()));
}

QSize PictureBox::innerPixels() const
{
    const int b = border();
    return {std::max(0, twipsToPixelsX(Width()) - 2 * b),
            std::max(0, twipsToPixelsY(Height()) - 2 * b)};
}

double PictureBox::ScaleWidth() const
{
    return pixelsToTwipsX(innerPixels().width());
}
double PictureBox::ScaleHeight() const
{
    return pixelsToTwipsY(innerPixels().height());
}

QImage PictureBox::blank(const QSize &size) const
{
    // An opaque Picture that covers the box hides BackColor: the drawing shares its pixels until
    // something is drawn.
    if (coveringPixels(m_picture, size)) return m_picture.toImage();
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(toQColor(BackColor()));
    if (!m_picture.isNull()) {
        QPainter p(&image);
        p.drawPixmap(0, 0, m_picture);
    }
    return image;
}

// The persistent drawing is made only when something draws on it or reads from it; until then
// the surface paints BackColor and Picture directly. Most picture boxes are never drawn on.
void PictureBox::resetDrawing()
{
    ++m_drawingVersion;
    m_image = QImage();
    if (m_rare) {
        m_rare->screen = QImage();
        m_rare->drawnOnScreen = QRegion();
    }
    updateInner();
}

void PictureBox::applyGeometry()
{
    // The drawing is sized before Resize is raised, so that the handler can draw on it.
    const int b = border();
    const QSize inner = innerPixels();
    const QSize before = client() ? client()->size() : QSize();
    if (client()) client()->setGeometry(b, b, inner.width(), inner.height());
    // A resized drawing keeps what was drawn; new area shows BackColor and Picture.
    if (!m_image.isNull() && m_image.size() != inner.expandedTo(QSize(1, 1))) {
        ++m_drawingVersion;
        QImage grown = blank(inner);
        QPainter(&grown).drawImage(0, 0, m_image);
        m_image = grown;
        if (const QImage *shown = onScreen()) {
            QImage screen = blank(inner);
            QPainter(&screen).drawImage(0, 0, *shown);
            m_rare->screen = screen;
        }
    }
    Control::applyGeometry();
    if (QWidget *own = ownWidget())
        own->update();
    else
        updateLook();
    const bool grew = inner.width() > before.width() || inner.height() > before.height();
    PictureSurface *c = client();
    if (c && grew && c->isVisible())
        markOpaqueWithin(c, QRegion(c->rect()) - QRect(QPoint(0, 0), before));
}

void PictureBox::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    resetDrawing();
}

void PictureBox::setAutoRedraw(bool on)
{
    if (on == m_autoRedraw) return;
    m_autoRedraw = on;
    // Turning it on shows the persistent drawing again; screen-only drawings are gone.
    if (on && onScreen()) {
        ++m_drawingVersion;
        m_rare->screen = QImage();
        m_rare->drawnOnScreen = QRegion();
        updateInner();
    }
}

void PictureBox::setBorderStyle(int style)
{
    m_borderStyle = style;
    applyGeometry();
}

void PictureBox::setBackColor(WinColor color)
{
    Control::setBackColor(color);
    resetDrawing(); // as on Windows, a new BackColor erases the drawing
}

void PictureBox::applyColors()
{
    Control::applyColors();
    if (QWidget *own = ownWidget()) own->update();
}

void PictureBox::Cls()
{
    if (m_rare) m_rare->currentX = m_rare->currentY = 0;
    if (m_autoRedraw) {
        resetDrawing();
        return;
    }
    // Without AutoRedraw, Cls removes only what lies on the screen: with nothing there, the
    // drawing stays as it was.
    if (m_rare) {
        if (!m_rare->screen.isNull()) ++m_drawingVersion;
        m_rare->screen = QImage();
        m_rare->drawnOnScreen = QRegion();
    }
    updateInner();
}

const QImage &PictureBox::drawing() const
{
    if (m_image.isNull()) m_image = blank(innerPixels());
    return m_image;
}

QImage &PictureBox::target()
{
    ++m_drawingVersion;
    drawing();
    if (m_autoRedraw) {
        if (m_rare) m_rare->screen = QImage();
        return m_image;
    }
    Rare &r = rare();
    if (r.screen.isNull()) r.screen = m_image.copy();
    return r.screen;
}

void PictureBox::drawn(const QRect &pixels)
{
    if (!m_autoRedraw) rare().drawnOnScreen += pixels;
    if (!m_rare || !m_rare->painting) updateInner(pixels);
}

// Refresh repaints from the persistent drawing: what was drawn on the screen alone is gone.
void PictureBox::beforeRefresh()
{
    if (!m_autoRedraw && m_rare) m_rare->drawnOnScreen = QRegion();
}

void PictureBox::paintSurface(QPainter &painter, const QRegion &region)
{
    if (!m_autoRedraw) {
        if (m_rare) {
            // A repaint that we did not cause uncovers the persistent drawing there.
            const QRegion uncovered = region - m_rare->drawnOnScreen;
            if (!m_rare->screen.isNull() && !uncovered.isEmpty()) {
                QPainter restore(&m_rare->screen);
                restore.setClipRegion(uncovered);
                restore.setCompositionMode(QPainter::CompositionMode_Source);
                restore.drawImage(0, 0, drawing());
            }
            m_rare->drawnOnScreen = QRegion();
        }
        if (events.Paint) {
            rare().painting = true;
            events.Paint();
            m_rare->painting = false;
        }
    }
    if (const QImage *shown = onScreen()) {
        painter.drawImage(0, 0, *shown);
    } else if (!m_image.isNull()) {
        painter.drawImage(0, 0, m_image);
    } else {
        painter.fillRect(QRect(QPoint(0, 0), innerPixels().expandedTo(QSize(1, 1))),
                         toQColor(BackColor()));
        if (!m_picture.isNull()) painter.drawPixmap(0, 0, m_picture);
    }
}

void PictureBox::paintBorder(QPainter &painter, const QRect &r, const QPalette &palette) const
{
    if (m_borderStyle != vbFixedSingle) return;
    if (r.width() < 1 || r.height() < 1) return;
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(palette.color(QPalette::Light));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

bool PictureBox::eventFilter(QObject *watched, QEvent *event)
{
    // Paint is raised by the surface, at the moment the drawing is restored.
    if (event->type() == QEvent::Paint) return false;
    return Control::eventFilter(watched, event);
}

void PictureBox::plot(QImage &image, int x, int y, QRgb rgb)
{
    if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
        reinterpret_cast<QRgb *>(image.scanLine(y))[x] = rgb;
}

void PictureBox::PaintPicture(const QPixmap &picture, double x, double y,
                              std::optional<double> width, std::optional<double> height,
                              std::optional<double> srcX, std::optional<double> srcY,
                              std::optional<double> srcWidth, std::optional<double> srcHeight,
                              int opcode)
{
    const QSize own = picture.size();
    const QRect source(srcX ? twipsToPixelsX(*srcX) : 0, srcY ? twipsToPixelsY(*srcY) : 0,
                       srcWidth ? twipsToPixelsX(*srcWidth) : own.width(),
                       srcHeight ? twipsToPixelsY(*srcHeight) : own.height());
    const QRect dest(twipsToPixelsX(x), twipsToPixelsY(y),
                     width ? twipsToPixelsX(*width) : source.width(),
                     height ? twipsToPixelsY(*height) : source.height());
    if (dest.isEmpty()) return;
    // An opaque picture copied over the whole box at its own size becomes the drawing, shared
    // until drawn on.
    if (opcode == vbSrcCopy && dest == QRect(QPoint(0, 0), own) && source == picture.rect() &&
        coveringPixels(picture, innerPixels())) {
        PaintImage(picture.toImage());
        return;
    }
    QImage &image = target();
    if (opcode == vbDstInvert) {
        const QRect r = dest.intersected(image.rect());
        for (int row = r.top(); row <= r.bottom(); ++row) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
            for (int col = r.left(); col <= r.right(); ++col)
                line[col] ^= 0x00FFFFFF;
        }
        drawn(dest);
        return;
    }
    if (picture.isNull() || source.isEmpty()) return;
    // An opaque picture copied at its own size lands pixel for pixel: no scaled copy first.
    if (opcode == vbSrcCopy && source.size() == dest.size() && picture.rect().contains(source) &&
        !picture.hasAlphaChannel()) {
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawPixmap(dest.topLeft(), picture, source);
        painter.end();
        drawn(dest);
        return;
    }
    // The source is scaled first so that the raster operation combines pixel with pixel.
    QImage scaled(dest.size(), QImage::Format_RGB32);
    scaled.fill(Qt::black);
    {
        QPainter p(&scaled);
        p.drawPixmap(QRect(QPoint(0, 0), dest.size()), picture, source);
    }
    QPainter painter(&image);
    switch (opcode) {
    case vbSrcAnd:
        painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        break;
    case vbSrcPaint:
        painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        break;
    case vbSrcInvert:
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        break;
    case vbNotSrcCopy:
        painter.setCompositionMode(QPainter::RasterOp_NotSource);
        break;
    default:
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        break;
    }
    painter.drawImage(dest.topLeft(), scaled);
    painter.end();
    drawn(dest);
}

void PictureBox::PaintImage(const QImage &image)
{
    const QSize size = innerPixels().expandedTo(QSize(1, 1));
    if (image.size() != size || image.format() != QImage::Format_RGB32) {
        PaintPicture(QPixmap::fromImage(image), 0, 0);
        return;
    }
    // Drawing on it later detaches this box's copy.
    if (m_autoRedraw) {
        ++m_drawingVersion;
        m_image = image;
        if (m_rare) m_rare->screen = QImage();
    } else {
        target() = image;
    }
    drawn(QRect(QPoint(0, 0), size));
}

void PictureBox::Print(const QString &text)
{
    QImage &image = target();
    const QFontMetrics fm(font());
    QPainter painter(&image);
    painter.setFont(font());
    painter.setPen(toQColor(ForeColor()));
    // Line breaks in the text start new lines at the left edge, as separate Print calls would.
    const QStringList lines =
        QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    Rare &pen = rare();
    double x = pen.currentX;
    for (const QString &line : lines) {
        const QPoint at(twipsToPixelsX(x), twipsToPixelsY(pen.currentY));
        painter.drawText(at.x(), at.y() + fm.ascent(), line);
        drawn(QRect(at, QSize(fm.horizontalAdvance(line) + 1, fm.height())));
        pen.currentY += pixelsToTwipsY(fm.height());
        x = 0;
    }
    pen.currentX = 0;
}

void PictureBox::Line(double x1, double y1, double x2, double y2)
{
    Line(x1, y1, x2, y2, ForeColor());
}

void PictureBox::Line(double x1, double y1, double x2, double y2, WinColor color,
                      const QString &box)
{
    QImage &image = target();
    const QRgb rgb = toQColor(color).rgb();
    const int px1 = twipsToPixelsX(x1), py1 = twipsToPixelsY(y1);
    const int px2 = twipsToPixelsX(x2), py2 = twipsToPixelsY(y2);
    rare().currentX = x2;
    m_rare->currentY = y2;
    const QString flags = box.toUpper();
    if (flags.startsWith(QLatin1Char('B'))) {
        const QRect r = spanning(px1, py1, px2, py2);
        if (flags.contains(QLatin1Char('F'))) {
            const QRect fill = r.intersected(image.rect());
            for (int y = fill.top(); y <= fill.bottom(); ++y)
                for (int x = fill.left(); x <= fill.right(); ++x)
                    plot(image, x, y, rgb);
        } else {
            for (int x = r.left(); x <= r.right(); ++x) {
                plot(image, x, r.top(), rgb);
                plot(image, x, r.bottom(), rgb);
            }
            for (int y = r.top(); y <= r.bottom(); ++y) {
                plot(image, r.left(), y, rgb);
                plot(image, r.right(), y, rgb);
            }
        }
        drawn(r);
        return;
    }
    // A plain line leaves out its end point, as the system's line drawing does.
    int x = px1, y = py1;
    const int dx = std::abs(px2 - px1), dy = -std::abs(py2 - py1);
    const int sx = px1 < px2 ? 1 : -1, sy = py1 < py2 ? 1 : -1;
    int err = dx + dy;
    while (x != px2 || y != py2) {
        plot(image, x, y, rgb);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    drawn(spanning(px1, py1, px2, py2));
}

void PictureBox::PSet(double x, double y)
{
    PSet(x, y, ForeColor());
}

void PictureBox::PSet(double x, double y, WinColor color)
{
    const int px = twipsToPixelsX(x), py = twipsToPixelsY(y);
    plot(target(), px, py, toQColor(color).rgb());
    rare().currentX = x;
    m_rare->currentY = y;
    drawn(QRect(px, py, 1, 1));
}

WinColor PictureBox::Point(double x, double y) const
{
    const QImage &image = onScreen() ? *onScreen() : drawing();
    const int px = twipsToPixelsX(x), py = twipsToPixelsY(y);
    const QSize inner = innerPixels();
    if (px < 0 || py < 0 || px >= inner.width() || py >= inner.height()) return -1;
    return fromQColor(QColor(image.pixel(px, py)));
}

void PictureBox::copyPoints(int left, int top, QImage &image) const
{
    if (image.isNull()) return;
    const QSize inner = innerPixels();
    std::vector<int> columns(std::size_t(image.width())), rows(std::size_t(image.height()));
    for (int x = 0; x < image.width(); ++x)
        columns[std::size_t(x)] = twipsToPixelsX(pixelsToTwipsX(left + x));
    for (int y = 0; y < image.height(); ++y)
        rows[std::size_t(y)] = twipsToPixelsY(pixelsToTwipsY(top + y));
    // While nothing is drawn, the points are BackColor and Picture, made for the area read
    // alone: the workspace's whole drawing is megabytes, and its icons read a few points each.
    QImage part;
    QPoint origin; // where the source lies in the inner area
    const QImage *shown = onScreen();
    if (!shown && m_image.isNull() && (m_picture.isNull() || m_picture.devicePixelRatio() == 1)) {
        const QRect read =
            QRect(QPoint(columns.front(), rows.front()), QPoint(columns.back(), rows.back())) &
            QRect(QPoint(), inner);
        if (read.isEmpty()) return;
        part = QImage(read.size(), QImage::Format_RGB32);
        part.fill(toQColor(BackColor()));
        if (!m_picture.isNull()) QPainter(&part).drawPixmap(-read.left(), -read.top(), m_picture);
        origin = read.topLeft();
    }
    const QImage &source = !part.isNull() ? part : shown ? *shown : drawing();
    // Where pixels map onto pixels one to one over the whole drawing, a row is copied as it is
    // (the colours of 32-bit pixels come back whole from Point, opaque).
    bool straight = part.isNull() && source.format() == QImage::Format_RGB32 &&
                    image.format() == QImage::Format_RGB32 && source.width() >= inner.width() &&
                    source.height() >= inner.height();
    for (int x = 0; x < image.width(); ++x)
        straight = straight && columns[std::size_t(x)] == left + x;
    const int firstX = std::max(0, -left), endX = std::min(image.width(), inner.width() - left);
    for (int y = 0; y < image.height(); ++y) {
        const int py = rows[std::size_t(y)];
        if (py < 0 || py >= inner.height()) continue;
        if (straight) {
            const auto *from = reinterpret_cast<const QRgb *>(source.constScanLine(py));
            auto *to = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = firstX; x < endX; ++x)
                to[x] = 0xff000000 | from[left + x];
            continue;
        }
        for (int x = 0; x < image.width(); ++x) {
            const int px = columns[std::size_t(x)];
            if (px < 0 || px >= inner.width()) continue;
            const QRgb point = source.pixel(px - origin.x(), py - origin.y());
            image.setPixel(x, y, toQColor(fromQColor(QColor(point))).rgb());
        }
    }
}

void PictureBox::copyLookFrom(const Control &other)
{
    if (auto *o = qobject_cast<const PictureBox *>(&other)) {
        m_picture = o->m_picture;
        m_autoRedraw = o->m_autoRedraw;
        m_borderStyle = o->m_borderStyle;
        Control::copyLookFrom(other);
        resetDrawing();
        return;
    }
    Control::copyLookFrom(other);
}

} // namespace forms
