/*
 * An application-wide event filter takes over the ToolTip events of widgets that draw a
 * forms::Control with tooltip text, and shows that text in one shared TipPopup instead of Qt's
 * tooltip. The popup is created on first use, re-measured on each show at the shared wrap width,
 * placed near the pointer within the screen, and hidden after kShowMs or on any click, key, wheel
 * or window deactivation, or when its owning widget is left or hidden. Install resets the wrap
 * width to unwrapped; Remove deletes the filter and, with it, the popup.
 */
#include "ui/MultiLineTooltips.h"

#include "core/ui/TipLayout.h"
#include "platform/forms/Control.h"
#include "platform/system/Services.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <climits>

namespace MultiLineTooltips {

namespace {

// Text layout misbehaves near INT_MAX, and no screen is this wide.
constexpr int kUnwrapped = 1 << 20;
constexpr int kShowMs = 10000;

// INT_MAX stands for "no wrap"; setTipText clamps it to kUnwrapped before measuring.
int g_maxWidth = INT_MAX;

// CRLF is replaced first, so "a\r\nb" gives one line break, not two.
QString withLineFeeds(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// Measuring and painting use the same flags, so the painted text fits the size that was measured.
int textFlags(Qt::Alignment alignment)
{
    return Qt::TextWordWrap | Qt::TextExpandTabs | int(alignment);
}

class TipFilter : public QObject {
public:
    explicit TipFilter(QObject *parent) : QObject(parent)
    {
        m_hideTimer.setSingleShot(true);
        connect(&m_hideTimer, &QTimer::timeout, this, &TipFilter::hideTip);
    }
    // The popup is a parentless top-level window, so the filter deletes it; the QPointer turns
    // this into a no-op if the popup is already gone.
    ~TipFilter() override { delete m_tip.data(); }

    TipPopup *tip() const { return m_tip; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ToolTip:
            // Returning true consumes the event, so Qt shows no tooltip of its own and the event
            // does not go on to the parent.
            return watched->isWidgetType() && showFor(static_cast<QWidget *>(watched),
                                                      static_cast<QHelpEvent *>(event)->pos());
        case QEvent::Leave:
            if (watched == m_owner) hideTip();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::WindowDeactivate:
            // The filter sits on the application, so a press, key, wheel or deactivation anywhere
            // hides the tip.
            hideTip();
            break;
        case QEvent::Hide:
            if (watched == m_owner) hideTip();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Only our controls' tooltips are ours to show; other widgets keep Qt's, and a widget
    // without a tooltip lets the event go on to its parent.
    // A lightweight control's tip belongs to the holder's widget that draws it.
    bool showFor(QWidget *widget, const QPoint &at)
    {
        forms::Control *control = forms::controlAt(widget, at);
        // The control must be drawn by this very widget, and it must have a tip.
        if (!control || control->surface() != widget || control->ToolTipText().isEmpty()) {
            if (!widget->toolTip().isEmpty()) hideTip();
            return false;
        }
        // The same control, with its tip still up, keeps the tip where it is and does not restart
        // the timer, so the tip does not follow the pointer.
        if (m_tip && m_tip->isVisible() && m_owner == widget && m_ownerControl == control)
            return true;
        if (!m_tip) m_tip = new TipPopup;
        m_tip->setTipText(control->ToolTipText(), g_maxWidth);
        const sys::Services &s = sys::services();
        const QPoint pointer = s.cursor ? s.cursor->pos() : QCursor::pos();
        // Without the services, Qt's cursor and a 1024x768 screen are used.
        const QSize screen = s.screen ? s.screen->sizePixels() : QSize(1024, 768);
        // The tip has no window frame, so its client area is what must fit.
        m_tip->setGeometry(QRect(placeTip(pointer, m_tip->size(), screen), m_tip->size()));
        m_tip->show();
        m_owner = widget;
        m_ownerControl = control;
        m_hideTimer.start(kShowMs);
        return true;
    }

    void hideTip()
    {
        m_hideTimer.stop();
        // Clearing the owner lets Leave and Hide from the former widget no longer count.
        m_owner = nullptr;
        if (m_tip) m_tip->hide();
    }

    QPointer<TipPopup> m_tip;
    QPointer<QWidget> m_owner;
    QPointer<forms::Control> m_ownerControl;
    QTimer m_hideTimer;
};

TipFilter *g_filter = nullptr;

} // namespace

// Input passes through the popup, and it shows without taking focus from the window under it.
TipPopup::TipPopup() : QWidget(nullptr, Qt::ToolTip | Qt::WindowTransparentForInput)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(QToolTip::font());
    setPalette(QToolTip::palette());
}

void TipPopup::setTipText(const QString &raw, int maxWidth)
{
    // Read each time, so a changed desktop font is followed.
    setFont(QToolTip::font());
    const TipText tip = parseTipText(withLineFeeds(raw));
    m_text = tip.text;
    m_alignment = tip.alignment;
    // For example, a width of 0 becomes 1 and INT_MAX becomes 1<<20.
    const int wrap = std::clamp(maxWidth, 1, kUnwrapped);
    const QRect measured = QFontMetrics(font()).boundingRect(QRect(0, 0, wrap, kUnwrapped),
                                                             textFlags(m_alignment), m_text);
    resize(tipSizeFor(measured.size()));
    update();
}

void TipPopup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &p = palette();
    painter.fillRect(rect(), p.color(QPalette::ToolTipBase));
    painter.setPen(p.color(QPalette::ToolTipText));
    // A one-pixel pen draws the right and bottom edges one pixel further out, hence the -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawText(rect().adjusted(2, 2, -2, -2), textFlags(m_alignment), m_text);
}

bool InstallMultiLineTooltips()
{
    if (g_filter || !qApp) return false;
    g_filter = new TipFilter(qApp);
    qApp->installEventFilter(g_filter);
    // Each install restarts unwrapped; Remove leaves the width as it was.
    g_maxWidth = INT_MAX;
    return true;
}

void SetTooltipMaxWidth(int width)
{
    g_maxWidth = width;
}
int TooltipMaxWidth()
{
    return g_maxWidth;
}

void RemoveMultiLineTooltips()
{
    // The filter's destructor also deletes the popup.
    delete g_filter;
    g_filter = nullptr;
}

TipPopup *TipWindow()
{
    // Null before Install, after Remove, or before any tip is shown.
    return g_filter ? g_filter->tip() : nullptr;
}

} // namespace MultiLineTooltips
