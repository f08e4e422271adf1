#pragma once

#include "platform/forms/Control.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <memory>
#include <optional>

namespace forms {

// Raster operations of PaintPicture.
enum RasterOp {
    vbSrcCopy = 0xCC0020,
    vbSrcPaint = 0xEE0086,
    vbSrcAnd = 0x8800C6,
    vbSrcInvert = 0x660046,
    vbNotSrcCopy = 0x330008,
    vbDstInvert = 0x550009
};

enum BorderStyle { vbBSNone = 0, vbFixedSingle = 1 };

class PictureFrame;
class PictureSurface;

// A picture box: holds other controls and carries a drawing (BackColor, Picture at 0,0, then
// whatever the drawing methods put on it). All coordinates are twips of the inner area.
// With AutoRedraw the drawing persists; without it, drawings lie on the screen only and a
// repaint of an area (something moved over it, Refresh) restores the persistent drawing
// there and raises Paint.
// While it holds no controls the box is lightweight, drawn by its holder (a shortcut's icon
// costs no widget); it becomes windowed, keeping its state, when it gains a control, when
// code asks for its widget, or when a press gives it the focus and it handles focus or keys.
class PictureBox : public ContainerControl {
    Q_OBJECT
public:
    PictureBox(Holder &holder, const QString &name);
    ~PictureBox() override;

    QWidget *clientWidget() override;
    const QWidget *clientWidget() const override;
    // Gives the box its own widget now, for a box that must lie over its holder's windowed
    // controls by its place in the z-order, as a window does, not below them all.
    void makeWindowed() { widget(); }

    QPixmap Picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);
    // What the box shows: BackColor, Picture and everything drawn on them.
    QPixmap Image() const { return QPixmap::fromImage(drawing()); }
    bool AutoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool on);
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    double ScaleWidth() const;
    double ScaleHeight() const;
    double CurrentX() const { return m_rare ? m_rare->currentX : 0; }
    double CurrentY() const { return m_rare ? m_rare->currentY : 0; }
    void setCurrentX(double x) { rare().currentX = x; }
    void setCurrentY(double y) { rare().currentY = y; }

    void setBackColor(WinColor color) override;

    void Cls();
    // PaintPicture picture, x, y[, width, height, srcX, srcY, srcWidth, srcHeight][, opcode]:
    // sizes default to the picture's; source numbers are twips of the picture.
    void PaintPicture(const QPixmap &picture, double x, double y, std::optional<double> width = {},
                      std::optional<double> height = {}, std::optional<double> srcX = {},
                      std::optional<double> srcY = {}, std::optional<double> srcWidth = {},
                      std::optional<double> srcHeight = {}, int opcode = vbSrcCopy);
    // PaintPicture of an image that covers the whole box: the box shares it instead of copying
    // it, so that many boxes showing the same image hold one copy until one is drawn on.
    void PaintImage(const QImage &image);
    // Draws at CurrentX/CurrentY in the font and ForeColor, then moves to the next line.
    void Print(const QString &text);
    // Line (x1, y1)-(x2, y2), color[, "B" box | "BF" filled box]; without a colour, ForeColor.
    void Line(double x1, double y1, double x2, double y2);
    void Line(double x1, double y1, double x2, double y2, WinColor color,
              const QString &box = QString());
    void PSet(double x, double y);
    void PSet(double x, double y, WinColor color);
    // The colour shown at the point, or -1 outside the drawing.
    WinColor Point(double x, double y) const;
    // Point at every pixel of an area of the inside as large as image, from (left, top) in
    // pixels, drawn into image; where Point has no colour (outside), image keeps its own.
    void copyPoints(int left, int top, QImage &image) const;
    // Whether the persistent drawing is made: until it is, every point is BackColor with
    // Picture at 0,0 over it.
    bool hasDrawing() const { return !m_image.isNull() || onScreen(); }
    // Changes whenever the drawing may have changed (drawn on, cleared, resized, recoloured),
    // so that a caller can tell that what it drew is still there.
    quint64 drawingVersion() const { return m_drawingVersion; }

    void copyLookFrom(const Control &other) override;
    void applyGeometry() override;
    QPoint clientOrigin() const override { return {border(), border()}; }
    bool windowedKind() const override { return true; }
    bool focusOnClick() const override { return true; }
    void paintLightweight(QPainter &painter) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void applyColors() override;
    QWidget *makeWidget() override;
    void beforeRefresh() override;

private:
    friend class PictureFrame;
    friend class PictureSurface;
    int border() const { return m_borderStyle == vbFixedSingle ? 1 : 0; }
    QSize innerPixels() const;
    QImage blank(const QSize &size) const;
    void resetDrawing();
    QImage &target();
    const QImage &drawing() const;
    void drawn(const QRect &pixels);
    // Repaints part of the inner area, or all of it.
    void updateInner(const QRect &pixels);
    void updateInner();
    void paintSurface(QPainter &painter, const QRegion &region);
    void paintBorder(QPainter &painter, const QRect &rect, const QPalette &palette) const;
    void plot(QImage &image, int x, int y, QRgb rgb);

    // What few of thousands of boxes need, made when first needed: the inner area of a box with
    // a widget, drawings on the screen alone, the pen of Print and Line, a Paint in progress.
    // (A shortcut's icon box shows one shared image and needs none of it.)
    struct Rare {
        QPointer<PictureSurface> client;
        QImage screen; // the drawing as shown while it differs from the persistent one
        QRegion drawnOnScreen;
        double currentX = 0, currentY = 0;
        bool painting = false;
    };
    Rare &rare();
    PictureSurface *client() const;
    // The drawing as shown, when it differs from the persistent one (nullptr: it does not).
    const QImage *onScreen() const;

    QPixmap m_picture;
    mutable QImage m_image; // the persistent drawing; null until first needed
    std::unique_ptr<Rare> m_rare;
    quint64 m_drawingVersion = 0;
    int m_borderStyle = vbFixedSingle;
    bool m_autoRedraw = false;
};

} // namespace forms
