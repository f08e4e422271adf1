/*
 * A label control that paints its whole look into an offscreen QImage, which LabelSurface copies
 * to the screen. Every property setter stores its value and calls changed, which emits
 * propertyChanged and then runs Redraw. Redraw auto-sizes the control when asked, rebuilds the
 * image through Paint, and raises the Change event. Mouse events on the surface go through
 * eventFilter to the labelEvents callbacks, in pixels of the label. ReadProperties and
 * WriteProperties load and save the properties under their names, and a value equal to its default
 * is left out when saving.
 */
#include "feeds/LabelZel.h"

#include "platform/forms/Events.h"
#include "platform/forms/Guard.h"
#include "platform/forms/Twips.h"
#include "rss/VniText.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

namespace feeds {

using forms::WinColor;

namespace {

// The label's window: shows the last painted image.
class LabelSurface : public QWidget {
public:
    // Reads the label's m_picture in place. It draws nothing while that image is null, which lasts
    // until a Paint with non-blank text.
    explicit LabelSurface(const QImage *image) : m_image(image) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_image->isNull()) return;
        QPainter p(this);
        p.drawImage(0, 0, *m_image);
    }

private:
    const QImage *m_image;
};

QColor rgbColor(int r, int g, int b)
{
    return QColor(r, g, b);
}

// A one-pixel line from (x1, y1) up to but not including (x2, y2), as the system draws one.
void lineTo(QPainter &p, int x1, int y1, int x2, int y2, const QColor &c)
{
    p.setPen(c);
    if (x1 == x2 && y1 == y2) return;
    // The end is pulled one pixel back toward the start: lineTo(0, 0, 10, 0) colours x = 0 to 9. A
    // diagonal line is shortened in y alone.
    if (y1 == y2)
        p.drawLine(x1, y1, x2 > x1 ? x2 - 1 : x2 + 1, y2);
    else
        p.drawLine(x1, y1, x2, y2 > y1 ? y2 - 1 : y2 + 1);
}

// An unfilled rectangle whose right and bottom edges are exclusive.
void frame(QPainter &p, int x1, int y1, int x2, int y2, const QColor &c)
{
    // With a one-pixel pen, drawRect covers x1 to x2 - 1, so frame(0, 0, W, H) outlines the image
    // exactly. A size under one pixel draws nothing.
    if (x2 - x1 < 1 || y2 - y1 < 1) return;
    p.setPen(c);
    p.setBrush(Qt::NoBrush);
    p.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

} // namespace

LabelZel::LabelZel(forms::Holder &holder, const QString &name)
    : forms::Control(holder, new LabelSurface(&m_picture), name)
{
    // The base setters store the colours without propertyChanged or a redraw. applyFont checks
    // m_constructed, so setFont stays quiet too, and the single Redraw below paints the first
    // image.
    Control::setBackColor(forms::vbButtonFace);
    Control::setForeColor(0);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    setFont(f);
    m_constructed = true;
    Redraw();
}

LabelZel::~LabelZel() = default;

QString LabelZel::VNIToUnicode(const QString &s) const
{
    return rss::VNIToUnicode(s);
}

QString LabelZel::displayText() const
{
    // With TiengViet on, the stored text is converted by VNIToUnicode only for display; m_text
    // itself stays as set.
    return m_tiengViet ? rss::VNIToUnicode(m_text) : m_text;
}

void LabelZel::changed(const QString &property)
{
    emit propertyChanged(property);
    Redraw();
}

void LabelZel::setText(const QString &text)
{
    m_text = text;
    changed(QStringLiteral("Text"));
}
void LabelZel::setAutoSize(bool on)
{
    m_autoSize = on;
    changed(QStringLiteral("AutoSize"));
}
void LabelZel::setBackColor(WinColor color)
{
    Control::setBackColor(color);
    changed(QStringLiteral("BackColor"));
}
void LabelZel::setForeColor(WinColor color)
{
    Control::setForeColor(color);
    changed(QStringLiteral("ForeColor"));
}
void LabelZel::setBorderColor(WinColor color)
{
    m_borderColor = color;
    changed(QStringLiteral("BorderColor"));
}
void LabelZel::setBorderSize(int pixels)
{
    m_borderSize = pixels;
    changed(QStringLiteral("BorderSize"));
}
void LabelZel::setWordWrap(bool on)
{
    m_wordWrap = on;
    changed(QStringLiteral("WordWrap"));
}
void LabelZel::setTiengViet(bool on)
{
    m_tiengViet = on;
    changed(QStringLiteral("TiengViet"));
}
void LabelZel::setBorderStyle(int style)
{
    m_borderStyle = style;
    changed(QStringLiteral("BorderStyle"));
}
void LabelZel::setTransparent(bool on)
{
    m_transparent = on;
    changed(QStringLiteral("Transparent"));
}
void LabelZel::setEdgeSpace(int pixels)
{
    m_edgeSpace = pixels;
    changed(QStringLiteral("EdgeSpace"));
}
void LabelZel::setOutlineColor(WinColor color)
{
    m_outlineColor = color;
    changed(QStringLiteral("OutlineColor"));
}
void LabelZel::setShadow(bool on)
{
    m_shadow = on;
    changed(QStringLiteral("Shadow"));
}
void LabelZel::setShadowDepth(int pixels)
{
    m_shadowDepth = pixels;
    changed(QStringLiteral("ShadowDepth"));
}
void LabelZel::setShadowStyle(int style)
{
    m_shadowStyle = style;
    changed(QStringLiteral("ShadowStyle"));
}
void LabelZel::setShadowColorStart(WinColor color)
{
    m_shadowColorStart = color;
    changed(QStringLiteral("ShadowColorStart"));
}
void LabelZel::setShadowColorEnd(WinColor color)
{
    m_shadowColorEnd = color;
    changed(QStringLiteral("ShadowColorEnd"));
}
void LabelZel::setAlignment(int alignment)
{
    m_alignment = alignment;
    changed(QStringLiteral("Alignment"));
}
void LabelZel::setBackColorStyle(int style)
{
    m_backColorStyle = style;
    changed(QStringLiteral("BackColorStyle"));
}
void LabelZel::setGradientBackColorStyle(int style)
{
    m_gradientStyle = style;
    changed(QStringLiteral("GradientBackColorStyle"));
}
void LabelZel::setGradientBackColorStart(WinColor color)
{
    m_gradientStart = color;
    changed(QStringLiteral("GradientBackColorStart"));
}
void LabelZel::setGradientBackColorEnd(WinColor color)
{
    m_gradientEnd = color;
    changed(QStringLiteral("GradientBackColorEnd"));
}

// Every font change (Font, or one of its parts) is a change of "Font".
void LabelZel::applyFont()
{
    Control::applyFont();
    if (m_constructed) changed(QStringLiteral("Font"));
}

void LabelZel::applyGeometry()
{
    const QSize before = widget() ? widget()->size() : QSize();
    Control::applyGeometry();
    // Redraw only on a real size change, and never from inside Redraw, which calls
    // Control::applyGeometry itself.
    if (m_constructed && !m_redrawing && widget() && widget()->size() != before) Redraw();
}

void LabelZel::Redraw()
{
    // m_redrawing stops re-entry through applyGeometry while the size is being set.
    if (m_redrawing || !widget()) return;
    m_redrawing = true;
    const QString display = displayText();
    if (m_autoSize) {
        // B is the border, E the edge space and D the shadow depth (0 with no shadow); each takes
        // room around the text.
        const int B = m_borderSize, E = m_edgeSpace, D = m_shadow ? m_shadowDepth : 0;
        const QFontMetrics fm(font());
        int lines = 1;
        if (m_wordWrap) {
            const int W = widget()->width();
            // The wrapped text is measured in the current width less borders, spaces and shadow.
            // The height of 99 does not limit the result, because TextDontClip is set. The line
            // count is that height over the font's line height, rounded: 40 / 13 gives 3.
            const QRect rect(QPoint(B + E, B + E), QPoint(W - B - E - D - 1, 99));
            const int h = labelTextHeight(font(), rect, display, {true, m_alignment, false});
            lines = roundHalfEven(double(h) / fm.height());
        } else {
            // Without wrapping, the width is measured on the text after StripVietnameseMarks, and
            // the height allows one line.
            const QString measured =
                m_tiengViet ? rss::StripVietnameseMarks(rss::VNIToUnicode(m_text)) : m_text;
            setAutoSizedWidth(
                forms::pixelsToTwipsX(fm.horizontalAdvance(measured) + 2 * B + 2 * E + D));
        }
        // For a 13-pixel font with B = 1, E = 1, no shadow and 2 lines, the height is 13 * 2 + 2 +
        // 2 = 30 pixels, converted to twips.
        setAutoSizedHeight(forms::pixelsToTwipsY(fm.height() * lines + 2 * B + 2 * E + D));
        Control::applyGeometry();
    }
    Paint(display);
    m_redrawing = false;
    // Change is raised after each Redraw, including one where Paint drew nothing.
    if (labelEvents.Change) labelEvents.Change();
}

void LabelZel::Paint(const QString &display)
{
    if (display.trimmed().isEmpty()) return;
    const int W = widget()->width(), H = widget()->height();
    // A see-through label starts from the button-face colour, which becomes the transparency key
    // below.
    const WinColor surfaceColor = m_transparent ? forms::vbButtonFace : BackColor();
    // Keeping the image at least 1 by 1 stops it from being a null QImage, which LabelSurface
    // would skip.
    QImage image(std::max(W, 1), std::max(H, 1), QImage::Format_ARGB32);
    image.fill(forms::toQColor(surfaceColor));
    {
        QPainter p(&image);
        QFont f = font();
        // A see-through label keys on exact pixels, as the run-time's mask colour does.
        if (m_transparent) f.setStyleStrategy(QFont::NoAntialias);
        p.setFont(f);
        int B = m_borderSize;
        const int E = m_edgeSpace;
        const int D = m_shadow ? m_shadowDepth : 0;
        // Shadow style 0 shifts the text right and down, 1 only down and 2 only right; any other
        // style shifts nothing.
        const int sx = (m_shadow && (m_shadowStyle == 0 || m_shadowStyle == 2)) ? D : 0;
        const int sy = (m_shadow && (m_shadowStyle == 0 || m_shadowStyle == 1)) ? D : 0;
        // The QPoint form of QRect has an inclusive corner, hence -1 on the right and bottom.
        const QRect rect(QPoint(B + E + sx, B + E + sy), QPoint(W - B - E - 1, H - B - E - 1));
        const TextLayout layout{m_wordWrap, m_alignment, false};
        p.setPen(forms::toQColor(ForeColor()));
        const int h = drawLabelText(p, rect, display, layout);
        // The line count comes from what was actually drawn, rounded the same way as in
        // autosizing.
        m_lineCount = roundHalfEven(double(h) / QFontMetrics(f).height());

        switch (m_borderStyle) {
        case 1:
            // Style 1 draws B nested one-pixel frames: with B = 2 they are (0,0,W,H) and
            // (1,1,W-1,H-1).
            for (int i = 1; i <= B; ++i)
                frame(p, i - 1, i - 1, W - i + 1, H - i + 1, forms::toQColor(m_borderColor));
            break;
        case 2: {
            // Style 2 outlines the text. It draws the text in the outline colour at every offset
            // within B pixels, then in the fore colour on top: B = 1 gives 9 outline passes plus
            // one.
            const int t = B;
            p.setPen(forms::toQColor(m_outlineColor));
            for (int dy = -t; dy <= t; ++dy)
                for (int dx = -t; dx <= t; ++dx)
                    drawLabelText(p, rect.translated(dx, dy), display, layout);
            p.setPen(forms::toQColor(ForeColor()));
            drawLabelText(p, rect, display, layout);
            break;
        }
        case 3:
        case 4:
        case 5: {
            // The frame takes its own thickness; this paint has placed the text already.
            B = m_borderStyle == 5 ? 3 : 2;
            // Storing the frame's thickness and announcing BorderSize makes the next autosize and
            // WriteProperties use it.
            m_borderSize = B;
            emit propertyChanged(QStringLiteral("BorderSize"));
            const QColor grey = rgbColor(167, 166, 170), white = rgbColor(255, 255, 255);
            // Style 5 is two white frames with a grey one between them.
            if (m_borderStyle == 5) {
                frame(p, 0, 0, W, H, white);
                frame(p, 2, 2, W - 2, H - 2, white);
                frame(p, 1, 1, W - 1, H - 1, grey);
                break;
            }
            // Styles 3 and 4 share an outer ring, grey at top and left and white at right and
            // bottom. For the inner ring, style 3 uses two other greys, and style 4 uses white at
            // top and left and grey at right and bottom.
            lineTo(p, 0, 0, W - 1, 0, grey);
            lineTo(p, 0, 0, 0, H - 1, grey);
            lineTo(p, W - 1, 0, W - 1, H, white);
            lineTo(p, 0, H - 1, W, H - 1, white);
            const bool sunken = m_borderStyle == 3;
            const QColor inner1 = sunken ? rgbColor(133, 135, 140) : white;
            const QColor inner2 = sunken ? rgbColor(220, 223, 228) : grey;
            lineTo(p, 1, 1, W - 2, 1, inner1);
            lineTo(p, 1, 1, 1, H - 2, inner1);
            lineTo(p, W - 2, 1, W - 2, H - 1, inner2);
            lineTo(p, 1, H - 2, W - 1, H - 2, inner2);
            break;
        }
        default:
            break;
        }
    }
    if (m_transparent) {
        // Every pixel of the button-face colour shows what lies behind the label.
        const QRgb key = forms::toQColor(forms::vbButtonFace).rgb();
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((line[x] | 0xFF000000u) == (key | 0xFF000000u)) line[x] = 0;
        }
    }
    m_picture = image;
    // update() only schedules the surface's repaint from the new m_picture.
    widget()->update();
}

// --- the mouse, in pixels of the label

bool LabelZel::eventFilter(QObject *watched, QEvent *event)
{
    // Events for other objects go to the base filter untouched.
    if (watched != widget()) return Control::eventFilter(watched, event);
    bool handled = false;
    forms::runGuarded("label event", [&] {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *e = static_cast<QMouseEvent *>(event);
            if (labelEvents.MouseDown)
                labelEvents.MouseDown(forms::mouseButtonFrom(e->button()),
                                      forms::shiftFrom(e->modifiers()), e->position().x(),
                                      e->position().y());
            // The press counts as handled even with no callback, so it does not travel on past the
            // label.
            handled = true;
            break;
        }
        case QEvent::MouseButtonDblClick: {
            auto *e = static_cast<QMouseEvent *>(event);
            // A left double-click raises DblClick alone; a second press of any other button is a
            // MouseDown.
            if (e->button() == Qt::LeftButton) {
                if (labelEvents.DblClick) labelEvents.DblClick();
            } else if (labelEvents.MouseDown) {
                labelEvents.MouseDown(forms::mouseButtonFrom(e->button()),
                                      forms::shiftFrom(e->modifiers()), e->position().x(),
                                      e->position().y());
            }
            handled = true;
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto *e = static_cast<QMouseEvent *>(event);
            if (labelEvents.MouseUp)
                labelEvents.MouseUp(forms::mouseButtonFrom(e->button()),
                                    forms::shiftFrom(e->modifiers()), e->position().x(),
                                    e->position().y());
            // Click needs a left-button release that lands inside the label's rectangle.
            if (e->button() == Qt::LeftButton && widget() &&
                widget()->rect().contains(e->position().toPoint()) && labelEvents.Click)
                labelEvents.Click();
            handled = true;
            break;
        }
        case QEvent::MouseMove: {
            auto *e = static_cast<QMouseEvent *>(event);
            mouseMoved(forms::mouseButtonsFrom(e->buttons()), forms::shiftFrom(e->modifiers()),
                       e->position().x(), e->position().y());
            handled = true;
            break;
        }
        case QEvent::Leave:
            // Without a button held the window system stops sending moves once the pointer
            // has left: the leave itself is the first move outside.
            if (m_mouseInside && widget()) {
                // Leave carries no position, so the cursor's is mapped in, and button and shift
                // are reported as 0.
                const QPointF at = widget()->mapFromGlobal(QCursor::pos());
                m_mouseInside = false;
                if (labelEvents.MouseLeave) labelEvents.MouseLeave(0, 0, at.x(), at.y());
            }
            break;
        default:
            handled = Control::eventFilter(watched, event);
            break;
        }
    });
    return handled;
}

void LabelZel::mouseMoved(int button, int shift, double x, double y)
{
    const int W = widget()->width(), H = widget()->height();
    // Edges count as inside. m_mouseInside makes MouseLeave fire once per exit, and later outside
    // moves raise nothing.
    if (x < 0 || y < 0 || x > W || y > H) {
        if (!m_mouseInside) return;
        m_mouseInside = false;
        if (labelEvents.MouseLeave) labelEvents.MouseLeave(button, shift, x, y);
        return;
    }
    m_mouseInside = true;
    if (labelEvents.MouseMove) labelEvents.MouseMove(button, shift, x, y);
}

// --- saved properties: each under its name; a value equal to its default is not written

void LabelZel::ReadProperties(const PropertyBag &bag)
{
    // Returns the bag's value for key, or def when the key is absent.
    const auto get = [&bag](const char *key, const QVariant &def) {
        const auto it = bag.find(QLatin1String(key));
        return it == bag.end() ? def : it.value();
    };
    const bool wasConstructed = m_constructed;
    // With m_constructed off, setFont raises no change, and members are set directly, so exactly
    // one Redraw happens at the end.
    m_constructed = false; // one redraw at the end
    // The current font is the default, so a bag without Font keeps it.
    setFont(get("Font", font()).value<QFont>());
    m_text = get("Text", QStringLiteral("Tie61ng Viet")).toString();
    m_autoSize = get("AutoSize", false).toBool();
    m_wordWrap = get("WordWrap", false).toBool();
    m_tiengViet = get("TiengViet", true).toBool();
    Control::setBackColor(get("BackColor", WinColor(forms::vbButtonFace)).toInt());
    Control::setForeColor(get("ForeColor", WinColor(forms::vbWindowText)).toInt());
    m_borderColor = get("BorderColor", WinColor(forms::vbWindowText)).toInt();
    m_borderSize = get("BorderSize", 1).toInt();
    m_borderStyle = get("BorderStyle", 0).toInt();
    m_transparent = get("Transparent", true).toBool();
    m_edgeSpace = get("EdgeSpace", 1).toInt();
    m_outlineColor = get("OutlineColor", 0xFFFFFF).toInt();
    m_shadow = get("Shadow", false).toBool();
    m_shadowDepth = get("ShadowDepth", 3).toInt();
    m_shadowStyle = get("ShadowStyle", 3).toInt();
    // The default is the ForeColor just read, the same value WriteProperties compares against.
    m_shadowColorStart = get("ShadowColorStart", ForeColor()).toInt();
    m_shadowColorEnd = get("ShadowColorEnd", 0).toInt();
    m_alignment = get("Alignment", 0).toInt();
    m_backColorStyle = get("BackColorStyle", 0).toInt();
    m_gradientStyle = get("GradientBackColorStyle", 0).toInt();
    m_gradientStart = get("GradientBackColorStart", 0).toInt();
    m_gradientEnd = get("GradientBackColorEnd", 0xFFFFFF).toInt();
    m_constructed = wasConstructed;
    Redraw();
}

void LabelZel::WriteProperties(PropertyBag &bag) const
{
    const auto put = [&bag](const char *key, const QVariant &value, const QVariant &def) {
        // Defaults here must match those in ReadProperties, or a value left unwritten would come
        // back different.
        if (value != def) bag.insert(QLatin1String(key), value);
    };
    // Font is always written, whatever its value.
    bag.insert(QStringLiteral("Font"), font());
    put("Text", m_text, QStringLiteral("Tie61ng Viet"));
    put("AutoSize", m_autoSize, false);
    put("WordWrap", m_wordWrap, false);
    put("TiengViet", m_tiengViet, true);
    put("BackColor", BackColor(), WinColor(forms::vbButtonFace));
    put("ForeColor", ForeColor(), WinColor(forms::vbWindowText));
    put("BorderColor", m_borderColor, WinColor(forms::vbWindowText));
    put("BorderSize", m_borderSize, 1);
    put("BorderStyle", m_borderStyle, 0);
    put("Transparent", m_transparent, true);
    put("EdgeSpace", m_edgeSpace, 1);
    put("OutlineColor", m_outlineColor, 0xFFFFFF);
    put("Shadow", m_shadow, false);
    put("ShadowDepth", m_shadowDepth, 3);
    put("ShadowStyle", m_shadowStyle, 3);
    put("ShadowColorStart", m_shadowColorStart, ForeColor());
    put("ShadowColorEnd", m_shadowColorEnd, 0);
    put("Alignment", m_alignment, 0);
    put("BackColorStyle", m_backColorStyle, 0);
    put("GradientBackColorStyle", m_gradientStyle, 0);
    put("GradientBackColorStart", m_gradientStart, 0);
    put("GradientBackColorEnd", m_gradientEnd, 0xFFFFFF);
}

} // namespace feeds
