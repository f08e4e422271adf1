#include "platform/forms/ControlDrag.h"

#include "platform/forms/Control.h"
#include "platform/forms/Twips.h"

#include <QApplication>
#include <QWidget>

#include <utility>

namespace forms {

ControlDrag &ControlDrag::instance()
{
    static ControlDrag drag;
    return drag;
}

void ControlDrag::drag(Control *source, int action)
{
    if (action == 1) {
        if (m_source == source) return;
        cancel();
        m_source = source;
        m_grab = source ? source->surface() : nullptr;
        if (m_grab) m_grab->grabMouse();
        return;
    }
    if (m_source != source) return;
    if (action == 2)
        dropAt(QCursor::pos());
    else
        cancel();
}

Control *ControlDrag::targetAt(const QPoint &globalPixels) const
{
    QWidget *w = QApplication::widgetAt(globalPixels);
    // The dragged control and everything it holds are transparent to the search: look below.
    QWidget *carried = m_source ? m_source->ownWidget() : nullptr;
    if (w && carried && (w == carried || carried->isAncestorOf(w))) {
        const bool wasTransparent = carried->testAttribute(Qt::WA_TransparentForMouseEvents);
        carried->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        w = QApplication::widgetAt(globalPixels);
        carried->setAttribute(Qt::WA_TransparentForMouseEvents, wasTransparent);
    }
    // A lightweight control being dragged is passed over the same way.
    return w ? controlAt(w, w->mapFromGlobal(globalPixels), m_source) : nullptr;
}

// A control that takes no drops hands the drop to the control that holds it.
static Control *dropTaker(Control *c)
{
    auto takes = [](const Control &ctl) {
        const ControlEvents &e = ctl.events;
        return e.takesDrops ? e.takesDrops() : static_cast<bool>(e.DragDrop);
    };
    while (c && !takes(*c)) {
        Holder *holder = c->Container();
        c = holder ? holder->asControl() : nullptr;
    }
    return c;
}

static QPointF localTwips(Control *c, const QPoint &globalPixels)
{
    const QPoint p = c->mapFromGlobal(globalPixels);
    return {p.x() * twipsPerPixelX(), p.y() * twipsPerPixelY()};
}

// Forgotten before it is told: its handler may cancel the drag, which leaves the target again.
void ControlDrag::leaveTarget(Control *source)
{
    Control *target = std::exchange(m_target, nullptr);
    if (target && target->events.DragOver && target->surface()) {
        const QPointF p = localTwips(target, QCursor::pos());
        target->events.DragOver(source, p.x(), p.y(), vbLeave);
    }
}

void ControlDrag::moveTo(const QPoint &globalPixels)
{
    if (!m_source) return;
    Control *target = targetAt(globalPixels);
    if (target != m_target) {
        leaveTarget(m_source);
        // The left target's handler may have ended the drag.
        if (!m_source) return;
        m_target = target;
        if (m_target && m_target->events.DragOver) {
            const QPointF p = localTwips(m_target, globalPixels);
            m_target->events.DragOver(m_source, p.x(), p.y(), vbEnter);
        }
        return;
    }
    if (m_target && m_target->events.DragOver) {
        const QPointF p = localTwips(m_target, globalPixels);
        m_target->events.DragOver(m_source, p.x(), p.y(), vbOver);
    }
}

void ControlDrag::dropAt(const QPoint &globalPixels)
{
    if (!m_source) return;
    Control *source = m_source;
    Control *target = dropTaker(targetAt(globalPixels));
    if (m_grab) m_grab->releaseMouse();
    m_grab = nullptr;
    m_source = nullptr;
    m_target = nullptr;
    if (target && target->events.DragDrop && target->surface()) {
        const QPointF p = localTwips(target, globalPixels);
        target->events.DragDrop(source, p.x(), p.y());
    }
    emit ended(source);
}

// The drag is over before the target hears of it: a handler that cancels again, or starts
// another drag, finds none running.
void ControlDrag::cancel()
{
    if (!m_source) return;
    Control *source = std::exchange(m_source, nullptr);
    if (m_grab) m_grab->releaseMouse();
    m_grab = nullptr;
    leaveTarget(source);
    emit ended(source);
}

} // namespace forms
