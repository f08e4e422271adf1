/*
 * Paints a headline list from its UserControl1 model and turns Qt mouse events into the model's
 * label, canvas and background handlers. The model keeps all geometry in twips, and each line's
 * position is relative to the canvas box PicFeed. canvasOrigin, labelRect and canvasPoint convert
 * between those twips and the view's pixels. paintEvent draws only the lines that cross the dirty
 * area, then the underline. A line that takes a mouse move is remembered in m_captured and keeps
 * getting moves until one falls outside its rectangle or the pointer leaves the view; releases go
 * to that line before any hit-test.
 */
#include "feeds/HeadlineView.h"

#include "feeds/LabelText.h"
#include "feeds/UserControl1.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Events.h"
#include "platform/forms/Guard.h"
#include "platform/forms/Twips.h"
#include "rss/VniText.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace feeds {

namespace {
constexpr qint32 BulletColor = 0xC0C0C0;
constexpr qint32 SeparatorColor = 0xE0E0E0;
constexpr qint32 UnderlineColor = 0xFF0000;
// Bullet left edge and side length in twips from the canvas's left; each line supplies the
// bullet's top.
constexpr double BulletLeft = 240, BulletSize = 75;

int px(double twips)
{
    return forms::twipsToPixelsX(twips);
}
int py(double twips)
{
    return forms::twipsToPixelsY(twips);
}
} // namespace

HeadlineView::HeadlineView(UserControl1 &list, QWidget *parent) : QWidget(parent), m_list(list)
{
    // Moves must arrive with no button held, or the hover capture in mouseMoveEvent would never
    // start.
    setMouseTracking(true);
    // paintEvent fills the whole dirty rectangle with the back colour first, so Qt need not clear
    // it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QPoint HeadlineView::canvasOrigin() const
{
    const TwipsBox c = m_list.PicFeed();
    return {px(c.left), py(c.top)};
}

QRect HeadlineView::labelRect(int i) const
{
    const HeadlineLine &l = m_list.line(i);
    // The label's left and top are canvas-relative, so the canvas origin is added; the width comes
    // from lineWidth, not from the line record.
    return QRect(canvasOrigin() + QPoint(px(l.left), py(l.top)),
                 QSize(px(m_list.lineWidth(i)), py(l.height)));
}

QPointF HeadlineView::canvasPoint(const QPoint &at) const
{
    const TwipsBox c = m_list.PicFeed();
    // Inverse of canvasOrigin: the pixel point is converted to twips and the canvas offset
    // removed, giving coordinates in the same space as the line records.
    return {forms::pixelsToTwipsX(at.x()) - c.left, forms::pixelsToTwipsY(at.y()) - c.top};
}

bool HeadlineView::onCanvas(const QPoint &at) const
{
    const TwipsBox c = m_list.PicFeed();
    return QRect(canvasOrigin(), QSize(px(c.width), py(c.height))).contains(at);
}

int HeadlineView::lineUnder(const QPoint &at) const
{
    const QPointF p = canvasPoint(at);
    // lineAt answers in twips; its answer is accepted only if the pixel rectangle agrees.
    const int i = m_list.lineAt(p.x(), p.y());
    if (i >= 0 && labelRect(i).contains(at)) return i;
    // Rounding to pixels may put the label a pixel away from its twips.
    for (int k : {i, i + 1}) {
        if (k < 0 || k >= m_list.lineCount() || !m_list.line(k).visible) continue;
        if (labelRect(k).contains(at)) return k;
    }
    return -1;
}

void HeadlineView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QColor back = forms::toQColor(m_list.FeedBackColor());
    p.fillRect(event->rect(), back);
    const int n = m_list.lineCount();
    // An empty list gets only the background fill.
    if (n == 0) return;
    // The lines in view: from the last one starting above the top of the area.
    const TwipsBox c = m_list.PicFeed();
    const double top = forms::pixelsToTwipsY(event->rect().top()) - c.top;
    // QRect::bottom() is inclusive, so one pixel is added to reach the area's true lower edge.
    const double bottom = forms::pixelsToTwipsY(event->rect().bottom() + 1) - c.top;
    // Binary search for the last line whose top is at or above the area's top; it needs lines
    // ordered by rising top. With tops 0, 300 and 600 and top = 450, first ends at 1.
    int first = 0, lo = 0, hi = n - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (m_list.line(mid).top <= top) {
            first = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    first = std::max(0, first - 1);
    // Drawing stops at the first line that starts below the area.
    for (int i = first; i < n && m_list.line(i).top <= bottom; ++i)
        drawLine(p, i);
    if (m_list.underlineVisible()) {
        const TwipsBox u = m_list.LineUnderline();
        const QPoint o = canvasOrigin();
        p.setPen(forms::toQColor(UnderlineColor));
        // The underline is drawn from u.left to u.width, with -1 leaving the right end out, as the
        // separator does.
        p.drawLine(o.x() + px(u.left), o.y() + py(u.top), o.x() + px(u.width) - 1,
                   o.y() + py(u.top));
    }
}

void HeadlineView::drawLine(QPainter &p, int i)
{
    const HeadlineLine &l = m_list.line(i);
    const QPoint o = canvasOrigin();
    // Bullet and separator are drawn even when the line's label is hidden.
    if (l.markersShown) {
        p.fillRect(QRect(o + QPoint(px(BulletLeft), py(l.bulletTop)),
                         QSize(px(BulletSize), py(BulletSize))),
                   forms::toQColor(BulletColor));
        p.setPen(forms::toQColor(SeparatorColor));
        const int y = o.y() + py(l.separatorY);
        p.drawLine(o.x() + px(m_list.separatorX1()), y, o.x() + px(m_list.separatorX2()) - 1, y);
    }
    if (!l.visible) return;
    const QRect r = labelRect(i);
    p.fillRect(r, forms::toQColor(l.backColor));
    p.setFont(m_list.lineFont(l.font));
    // The text is converted by VNIToUnicode, inset by LabelInset on every side, and drawn
    // unwrapped and left-aligned.
    p.setPen(forms::toQColor(l.foreColor));
    // Feed text is plain text: an ampersand is shown, not taken as an access key.
    drawLabelText(p, r.adjusted(LabelInset, LabelInset, -LabelInset, -LabelInset),
                  rss::VNIToUnicode(l.text), TextLayout{false, 0, true});
}

int HeadlineView::route(const QPoint &at, int button, int shift, LineHandler onLine,
                        AreaHandler onCanvasArea, AreaHandler onView)
{
    if (const int i = lineUnder(at); i >= 0) {
        const QPoint in = at - labelRect(i).topLeft();
        (m_list.*onLine)(i, button, shift, in.x(), in.y());
        return i;
    }
    if (onCanvas(at)) {
        const QPointF c = canvasPoint(at);
        (m_list.*onCanvasArea)(button, shift, c.x(), c.y());
    } else {
        (m_list.*onView)(button, shift, forms::pixelsToTwipsX(at.x()),
                         forms::pixelsToTwipsY(at.y()));
    }
    return -1;
}

void HeadlineView::mouseMoveEvent(QMouseEvent *event)
{
    forms::runGuarded("headline list", [&] {
        const QPoint at = event->position().toPoint();
        const int button = forms::mouseButtonsFrom(event->buttons());
        const int shift = forms::shiftFrom(event->modifiers());
        // The bounds check drops a capture whose line no longer exists; that move then goes
        // through normal routing.
        if (m_captured >= 0 && m_captured < m_list.lineCount()) {
            const QRect r = labelRect(m_captured);
            const QPoint in = at - r.topLeft();
            const int line = m_captured;
            // The label's right and bottom edges still count as inside; only a move past them ends
            // the capture. After the leave the move reaches no other handler, and the next move is
            // hit-tested afresh.
            if (in.x() < 0 || in.y() < 0 || in.x() > r.width() || in.y() > r.height()) {
                m_captured = -1;
                m_list.LblHeadline_MouseLeave(line);
            } else {
                m_list.LblHeadline_MouseMove(line, button, shift, in.x(), in.y());
            }
            return;
        }
        // The line that takes the move keeps the pointer from here on.
        m_captured = route(at, button, shift, &UserControl1::LblHeadline_MouseMove,
                           &UserControl1::PicFeed_MouseMove, &UserControl1::picBack_MouseMove);
    });
}

void HeadlineView::mousePressEvent(QMouseEvent *event)
{
    forms::runGuarded("headline list", [&] {
        const QPoint at = event->position().toPoint();
        // A press reports the one button that changed, whereas a move reports every button held.
        const int button = forms::mouseButtonFrom(event->button());
        const int shift = forms::shiftFrom(event->modifiers());
        route(at, button, shift, &UserControl1::LblHeadline_MouseDown,
              &UserControl1::PicFeed_MouseDown, &UserControl1::picBack_MouseDown);
    });
}

void HeadlineView::mouseReleaseEvent(QMouseEvent *event)
{
    forms::runGuarded("headline list", [&] {
        const QPoint at = event->position().toPoint();
        // A captured line gets the release even off its label, with possibly negative offsets.
        // Without a capture, a release off every line is dropped, so the canvas and view receive
        // no MouseUp.
        const int i = m_captured >= 0 ? m_captured : lineUnder(at);
        if (i < 0 || i >= m_list.lineCount()) return;
        const QPoint in = at - labelRect(i).topLeft();
        m_list.LblHeadline_MouseUp(i, forms::mouseButtonFrom(event->button()),
                                   forms::shiftFrom(event->modifiers()), in.x(), in.y());
    });
}

// A second click on a line is its release alone (the line has no double-click); on the
// canvas and the view it is their double-click.
void HeadlineView::mouseDoubleClickEvent(QMouseEvent *event)
{
    forms::runGuarded("headline list", [&] {
        const QPoint at = event->position().toPoint();
        if (lineUnder(at) >= 0) return;
        // A second press of another button counts as a plain press on the canvas or view.
        if (event->button() != Qt::LeftButton) {
            mousePressEvent(event);
            return;
        }
        if (onCanvas(at))
            m_list.PicFeed_DblClick();
        else
            m_list.picBack_DblClick();
    });
}

void HeadlineView::leaveEvent(QEvent *)
{
    forms::runGuarded("headline list", [&] {
        if (m_captured < 0) return;
        const int line = m_captured;
        m_captured = -1;
        // The capture is cleared first, and the index is checked because the lines may have been
        // removed since it was taken.
        if (line < m_list.lineCount()) m_list.LblHeadline_MouseLeave(line);
    });
}

} // namespace feeds
