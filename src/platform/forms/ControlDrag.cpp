#include "platform/forms/ControlDrag.h"

#include "platform/forms/Control.h"
#include "platform/forms/Twips.h"

#include <QApplication>
#include <QWidget>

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
        if (source && source->widget()) source->widget()->grabMouse();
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
    QWidget *carried = m_source ? m_source->widget() : nullptr;
    if (w && carried && (w == carried || carried->isAncestorOf(w))) {
        const bool wasTransparent = carried->testAttribute(Qt::WA_TransparentForMouseEvents);
        carried->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        w = QApplication::widgetAt(globalPixels);
        carried->setAttribute(Qt::WA_TransparentForMouseEvents, wasTransparent);
    }
    return controlOf(w);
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
    const QPoint p = c->clientWidget()->mapFromGlobal(globalPixels);
    return {p.x() * twipsPerPixelX(), p.y() * twipsPerPixelY()};
}

void ControlDrag::leaveTarget()
{
    if (m_target && m_target->events.DragOver && m_target->widget()) {
        const QPointF p = localTwips(m_target, QCursor::pos());
        m_target->events.DragOver(m_source, p.x(), p.y(), vbLeave);
    }
    m_target = nullptr;
}

void ControlDrag::moveTo(const QPoint &globalPixels)
{
    if (!m_source) return;
    Control *target = targetAt(globalPixels);
    if (target != m_target) {
        leaveTarget();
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
    if (source->widget()) source->widget()->releaseMouse();
    m_source = nullptr;
    m_target = nullptr;
    if (target && target->events.DragDrop && target->widget()) {
        const QPointF p = localTwips(target, globalPixels);
        target->events.DragDrop(source, p.x(), p.y());
    }
}

void ControlDrag::cancel()
{
    if (!m_source) return;
    leaveTarget();
    if (m_source->widget()) m_source->widget()->releaseMouse();
    m_source = nullptr;
}

} // namespace forms
