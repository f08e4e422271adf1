#include "platform/forms/LightLayer.h"

#include "platform/forms/Control.h"
#include "platform/forms/ControlDrag.h"
#include "platform/forms/EventDispatch.h"
#include "platform/forms/Guard.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace forms {

namespace {
const char *const kLayerProperty = "forms.lightLayer";

bool isMouse(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
           type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
}

EventTarget targetOf(Control *control, QWidget *layer)
{
    return {control->events,     layer, nullptr, false, control->OLEDropAllowed(), control,
            control->pixelRect()};
}
} // namespace

LightLayer::LightLayer(QWidget *holder) : QWidget(holder)
{
    setMouseTracking(true);
    setAcceptDrops(true);
    setGeometry(holder->rect());
    holder->installEventFilter(this);
    holder->setProperty(kLayerProperty, QVariant::fromValue<QObject *>(this));
    lower();
    show();
}

LightLayer *LightLayer::find(const QWidget *holder)
{
    if (!holder) return nullptr;
    return static_cast<LightLayer *>(holder->property(kLayerProperty).value<QObject *>());
}

LightLayer *LightLayer::of(QWidget *holder)
{
    if (!holder) return nullptr;
    if (LightLayer *layer = find(holder)) return layer;
    return new LightLayer(holder);
}

void LightLayer::add(Control *control)
{
    m_controls.push_back(control);
}

void LightLayer::remove(Control *control)
{
    std::erase(m_controls, control);
}

void LightLayer::toFront(Control *control)
{
    remove(control);
    m_controls.push_back(control);
}

void LightLayer::toBack(Control *control)
{
    remove(control);
    m_controls.insert(m_controls.begin(), control);
}

Control *LightLayer::controlAt(const QPoint &pixels, const Control *skip) const
{
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) {
        Control *c = *it;
        if (c != skip && c->Visible() && c->Enabled() && c->takesMouse() &&
            c->pixelRect().contains(pixels))
            return c;
    }
    return nullptr;
}

void LightLayer::pointerChanged(Control *control)
{
    if (control != m_pointerOf) return;
    m_pointerOf = nullptr;
    showPointerOf(control);
}

void LightLayer::showPointerOf(Control *control)
{
    if (control == m_pointerOf && control) return;
    m_pointerOf = control;
    if (control && control->hasCursor())
        setCursor(control->cursor());
    else
        unsetCursor();
}

void LightLayer::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    for (Control *c : m_controls) {
        const QRect r = c->pixelRect();
        if (!c->Visible() || r.isEmpty() || !r.intersects(dirty)) continue;
        painter.save();
        painter.translate(r.topLeft());
        painter.setClipRect(QRect(QPoint(0, 0), r.size()));
        c->paintLightweight(painter);
        painter.restore();
    }
}

bool LightLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return false;
}

bool LightLayer::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (isMouse(type)) {
        if (mouse(static_cast<QMouseEvent *>(event))) return true;
        event->ignore(); // on to the holder
        return false;
    }
    switch (type) {
    case QEvent::Leave:
        if (!m_captured) showPointerOf(nullptr);
        break;
    case QEvent::ToolTip:
        if (toolTip(event)) return true;
        event->ignore();
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        return drop(event);
    default:
        break;
    }
    return QWidget::event(event);
}

bool LightLayer::mouse(QMouseEvent *event)
{
    const QEvent::Type type = event->type();
    const bool released = type == QEvent::MouseButtonRelease;
    // While a lightweight control is carried by a control drag, the pointer moves the drag.
    ControlDrag &drag = ControlDrag::instance();
    if (drag.source() && drag.grabWidget() == this && (type == QEvent::MouseMove || released)) {
        const QPoint at = event->globalPosition().toPoint();
        runGuarded("control drag", [&] { released ? drag.dropAt(at) : drag.moveTo(at); });
        if (released && event->buttons() == Qt::NoButton) m_captured = nullptr;
        return true;
    }
    const QPoint at = event->position().toPoint();
    QPointer<Control> control = m_captured ? m_captured.data() : controlAt(at);
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
        m_captured = control;
    showPointerOf(control);
    if (!control) return false;
    dispatchInputEvent(targetOf(control, this), this, event);
    if (released && event->buttons() == Qt::NoButton) m_captured = nullptr;
    event->accept();
    return true;
}

bool LightLayer::toolTip(QEvent *event)
{
    const auto *help = static_cast<QHelpEvent *>(event);
    const Control *control = controlAt(help->pos());
    if (!control || control->ToolTipText().isEmpty()) return false;
    // Plain text: the tooltip must never interpret markup from user data.
    QToolTip::showText(help->globalPos(),
                       QStringLiteral("<p style='white-space:pre-wrap'>%1</p>")
                           .arg(control->ToolTipText().toHtmlEscaped()),
                       this, control->pixelRect());
    return true;
}

namespace {
// The first of a widget's holders that takes drops from other programs.
QWidget *dropHolderOf(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->acceptDrops()) return w;
        if (w->isWindow()) break;
    }
    return nullptr;
}

// Hands a drag event on to a lightweight control or to a holder widget, as `type`, and takes
// back whether it was accepted.
void deliver(QWidget *layer, Control *control, QWidget *holder, QDropEvent *event,
             QEvent::Type type)
{
    const QPoint at = control || !holder ? event->position().toPoint()
                                         : layer->mapTo(holder, event->position().toPoint());
    const Qt::DropActions actions = event->possibleActions();
    const QMimeData *mime = event->mimeData();
    std::unique_ptr<QDropEvent> copy;
    if (type == QEvent::DragEnter)
        copy = std::make_unique<QDragEnterEvent>(at, actions, mime, event->buttons(),
                                                 event->modifiers());
    else if (type == QEvent::DragMove)
        copy = std::make_unique<QDragMoveEvent>(at, actions, mime, event->buttons(),
                                                event->modifiers());
    else
        copy = std::make_unique<QDropEvent>(QPointF(at), actions, mime, event->buttons(),
                                            event->modifiers());
    copy->setDropAction(event->dropAction());
    copy->ignore();
    if (control)
        dispatchInputEvent(targetOf(control, layer), layer, copy.get());
    else if (holder)
        QCoreApplication::sendEvent(holder, copy.get());
    event->setDropAction(copy->dropAction());
    event->setAccepted(copy->isAccepted());
}
} // namespace

void LightLayer::leaveDropTarget(QDropEvent *)
{
    QDragLeaveEvent leave;
    if (m_dropControl)
        dispatchInputEvent(targetOf(m_dropControl, this), this, &leave);
    else if (m_dropWidget)
        QCoreApplication::sendEvent(m_dropWidget, &leave);
    m_dropControl = nullptr;
    m_dropWidget = nullptr;
}

bool LightLayer::drop(QEvent *event)
{
    if (event->type() == QEvent::DragLeave) {
        leaveDropTarget(nullptr);
        return true;
    }
    auto *e = static_cast<QDropEvent *>(event);
    Control *control = controlAt(e->position().toPoint());
    if (control && !control->OLEDropAllowed()) control = nullptr;
    QWidget *holder = control ? nullptr : dropHolderOf(parentWidget());
    if (event->type() == QEvent::Drop) {
        deliver(this, control, holder, e, QEvent::Drop);
        m_dropControl = nullptr;
        m_dropWidget = nullptr;
        return true;
    }
    const bool entered =
        control != m_dropControl || holder != m_dropWidget || event->type() == QEvent::DragEnter;
    if (entered && (m_dropControl || m_dropWidget)) leaveDropTarget(e);
    m_dropControl = control;
    m_dropWidget = holder;
    if (!control && !holder) {
        e->ignore();
        return true;
    }
    deliver(this, control, holder, e, entered ? QEvent::DragEnter : QEvent::DragMove);
    return true;
}

} // namespace forms
