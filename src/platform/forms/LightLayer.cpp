#include "platform/forms/LightLayer.h"

#include "platform/forms/AreaCells.h"
#include "platform/forms/Control.h"
#include "platform/forms/ControlDrag.h"
#include "platform/forms/EventDispatch.h"
#include "platform/forms/Form.h"
#include "platform/forms/Guard.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"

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
#include <climits>
#include <iterator>
#include <utility>

namespace forms {

namespace {
const char *const kLayerProperty = "forms.lightLayer";

bool isMouse(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
           type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
}

// Whether a control paints every pixel of its area opaque: an opaque label, or a picture box
// without a border (its drawing always fills it). A box with a Paint handler is left its
// repaints.
bool coversItsArea(const Control *control)
{
    if (const auto *label = dynamic_cast<const Label *>(control))
        return label->BackStyle() == vbOpaque && toQColor(label->BackColor()).alpha() == 255;
    if (const auto *box = dynamic_cast<const PictureBox *>(control))
        return box->BorderStyle() == 0 && !box->events.Paint &&
               toQColor(box->BackColor()).alpha() == 255;
    return false;
}

EventTarget targetOf(Control *control, QWidget *layer)
{
    return {control->events,
            layer,
            nullptr,
            false,
            control->OLEDropAllowed(),
            control,
            control->pixelRect(),
            control->clientOrigin()};
}
} // namespace

LightLayer::LightLayer(Holder &holder, QWidget *widget) : QWidget(widget), m_holder(&holder)
{
    setMouseTracking(true);
    setAcceptDrops(true);
    setGeometry(widget->rect());
    widget->installEventFilter(this);
    widget->setProperty(kLayerProperty, QVariant::fromValue<QObject *>(this));
    lower();
    show();
}

LightLayer *LightLayer::find(const QWidget *holder)
{
    if (!holder) return nullptr;
    return static_cast<LightLayer *>(holder->property(kLayerProperty).value<QObject *>());
}

LightLayer *LightLayer::of(Holder &holder)
{
    QWidget *widget = holder.holderWidget();
    if (!widget) return nullptr;
    if (LightLayer *layer = find(widget)) return layer;
    return new LightLayer(holder, widget);
}

LightLayer::~LightLayer()
{
    // The controls still on it outlive it, on no layer.
    for (const Section &section : m_sections) {
        for (const Stacked &entry : section.entries) {
            if (!entry.control) continue;
            entry.control->m_layerRank = 0;
            entry.control->m_layer = nullptr;
        }
    }
}

std::deque<LightLayer::Stacked>::iterator LightLayer::Section::entryOf(std::uint64_t rank)
{
    return std::lower_bound(entries.begin(), entries.end(), rank,
                            [](const Stacked &e, std::uint64_t r) { return e.rank < r; });
}

std::deque<LightLayer::Stacked>::const_iterator
LightLayer::Section::entryOf(std::uint64_t rank) const
{
    return std::lower_bound(entries.begin(), entries.end(), rank,
                            [](const Stacked &e, std::uint64_t r) { return e.rank < r; });
}

bool LightLayer::holds(const Control *control, std::uint64_t rank) const
{
    const Section &section = sectionOf(rank);
    const auto entry = section.entryOf(rank);
    return entry != section.entries.end() && entry->rank == rank && entry->control == control;
}

// A control joins while it is made, before its kind is known: the ones at the front of the
// lightweight kinds that turned out windowed go to the back of the windowed kinds, in their
// order.
void LightLayer::settleKinds()
{
    Section &light = m_sections[0], &windowed = m_sections[1];
    while (!light.entries.empty()) {
        Control *control = light.entries.back().control;
        if (control && !control->windowedKind()) break;
        light.entries.pop_back();
        if (!control) {
            --light.emptied;
            continue;
        }
        const std::uint64_t rank = rankOf({true, --m_back});
        m_grid.unfile(control, control->filedPlace());
        control->m_layerRank = rank;
        windowed.entries.push_front({rank, control});
        m_grid.file(control, control->filedPlace());
    }
}

std::uint64_t LightLayer::rankOf(const StackKey &key)
{
    return (std::uint64_t(key.windowed) << 63) | std::uint64_t(key.order + (std::int64_t(1) << 62));
}

void LightLayer::take(Control *control)
{
    if (control->m_layerRank == 0) return;
    Section &section = sectionOf(control->m_layerRank);
    std::deque<Stacked> &entries = section.entries;
    const auto entry = section.entryOf(control->m_layerRank);
    if (entry == entries.end() || entry->control != control) return;
    m_grid.unfile(control, control->filedPlace());
    control->m_layerRank = 0;
    ++m_edits;
    // Taken from either end, the entry goes, with the empty ones it uncovers: both ends always
    // hold a control. Else it is left empty until the empty ones are as many as the others.
    if (entry + 1 == entries.end()) {
        entries.pop_back();
        for (; !entries.empty() && !entries.back().control; --section.emptied)
            entries.pop_back();
    } else if (entry == entries.begin()) {
        entries.pop_front();
        for (; !entries.empty() && !entries.front().control; --section.emptied)
            entries.pop_front();
    } else {
        entry->control = nullptr;
        if (++section.emptied > 32 && section.emptied * 2 > entries.size()) {
            std::erase_if(entries, [](const Stacked &e) { return !e.control; });
            section.emptied = 0;
        }
    }
}

void LightLayer::insert(Control *control, StackKey key)
{
    // Its size settled first: settling moves it, which refiles a control already filed. A
    // control added again moves to its new place.
    control->settleSize();
    take(control);
    const std::uint64_t rank = rankOf(key);
    control->m_layerRank = rank;
    m_grid.file(control, control->filedPlace());
    // Almost always at the front or the back of its section, where nothing moves.
    Section &section = sectionOf(rank);
    std::deque<Stacked> &entries = section.entries;
    if (entries.empty() || entries.back().rank < rank)
        entries.push_back({rank, control});
    else if (entries.front().rank > rank)
        entries.push_front({rank, control});
    else
        entries.insert(section.entryOf(rank), {rank, control});
    ++m_edits;
}

const std::vector<Control *> &LightLayer::controls() const
{
    if (m_listedAt != m_edits) {
        m_listed.clear();
        for (const Section &section : m_sections)
            for (const Stacked &entry : section.entries)
                if (entry.control) m_listed.push_back(entry.control);
        m_listedAt = m_edits;
    }
    return m_listed;
}

void LightLayer::placeChanged(Control *control, const QRect &was)
{
    if (control->m_layerRank == 0) return;
    const QRect now = control->filedPlace();
    if (now != was) m_grid.refile(control, was, now);
}

void LightLayer::add(Control *control)
{
    if (control->windowedKind()) {
        insert(control, {true, ++m_front});
    } else {
        settleKinds();
        insert(control, {false, ++m_front});
    }
}

void LightLayer::remove(Control *control)
{
    controlGone(control);
    take(control);
}

void LightLayer::toFront(Control *control)
{
    take(control);
    add(control);
}

void LightLayer::toBack(Control *control)
{
    // Already behind everything (a lightweight kind settles nothing): nothing moves. A pass
    // that sends thousands of icons back in turn then edits nothing.
    const std::deque<Stacked> &light = m_sections[0].entries;
    if (!control->windowedKind() && !light.empty() && light.front().control == control) return;
    take(control);
    if (control->windowedKind()) settleKinds();
    insert(control, {control->windowedKind(), --m_back});
}

Control *LightLayer::controlAt(const QPoint &pixels, const Control *skip) const
{
    settlePendingSizes();
    Control *found = nullptr;
    m_grid.frontToBack(QRect(pixels, QSize(1, 1)), [&](Control *c) {
        if (c == skip || !c->filedPlace().contains(pixels) || !c->Enabled() || !c->takesMouse())
            return true;
        found = c;
        return false;
    });
    return found;
}

std::vector<Control *> LightLayer::controlsMeeting(const QRect &pixels) const
{
    settlePendingSizes();
    std::vector<Control *> meeting;
    m_grid.frontToBack(pixels, [&](Control *c) {
        if (c->filedPlace().intersects(pixels)) meeting.push_back(c);
        return true;
    });
    std::reverse(meeting.begin(), meeting.end());
    return meeting;
}

void LightLayer::pointerChanged(Control *control)
{
    if (control != m_pointerOf) return;
    m_pointerOf = nullptr;
    showPointerOf(control);
}

void LightLayer::controlGone(Control *control)
{
    if (m_press == Press::OnControl && control == m_captured) endPress(Press::Over);
    if (control != m_hovered) return;
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(this, &leave);
}

void LightLayer::controlHidden(Control *control)
{
    const bool pressed = m_press == Press::OnControl && control == m_captured;
    controlGone(control);
    if (pressed) {
        m_press = Press::OnHiddenControl;
        m_captured = control;
    }
}

namespace {
// The layer that holds the press in progress: one pointer, one press.
QPointer<LightLayer> &pressingLayer()
{
    static QPointer<LightLayer> layer;
    return layer;
}
} // namespace

void LightLayer::beginPress(Control *control)
{
    m_press = control ? Press::OnControl : Press::OnHolder;
    m_captured = control;
    pressingLayer() = this;
}

void LightLayer::endPress(Press how)
{
    m_press = how;
    m_captured = nullptr;
    if (how == Press::None && pressingLayer() == this) pressingLayer() = nullptr;
}

void LightLayer::pressTakenAway()
{
    LightLayer *layer = pressingLayer();
    if (layer && layer->m_press != Press::None) layer->endPress(Press::Over);
}

namespace {
int g_batches = 0;
// The layers with areas gathered by the open batch.
std::vector<QPointer<LightLayer>> &batchedLayers()
{
    static std::vector<QPointer<LightLayer>> layers;
    return layers;
}

// The union of many rectangles, joined in pairs and the pairs in pairs.
QRegion unionOf(const std::vector<QRect> &rects)
{
    std::vector<QRegion> parts(rects.begin(), rects.end());
    while (parts.size() > 1) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < parts.size(); i += 2)
            parts[n++] = i + 1 < parts.size() ? parts[i].united(parts[i + 1]) : parts[i];
        parts.resize(n);
    }
    return parts.empty() ? QRegion() : parts.front();
}
} // namespace

void LightLayer::markDirty(const QRect &pixels)
{
    if (m_holds > 0)
        m_held += pixels;
    else
        repaintArea(pixels);
}

void LightLayer::repaintArea(const QRect &pixels)
{
    if (g_batches == 0) {
        update(pixels);
        return;
    }
    if (pixels.isEmpty()) return;
    if (m_batched.empty()) batchedLayers().emplace_back(this);
    // A control changed in several ways marks its area several times in a row.
    if (m_batched.empty() || m_batched.back() != pixels) m_batched.push_back(pixels);
}

LightLayer::Batch::Batch()
{
    ++g_batches;
}

LightLayer::Batch::~Batch()
{
    if (--g_batches > 0) return;
    const std::vector<QPointer<LightLayer>> layers = std::exchange(batchedLayers(), {});
    for (const QPointer<LightLayer> &layer : layers) {
        if (!layer) continue;
        std::vector<QRect> rects = std::exchange(layer->m_batched, {});
        // Qt repaints nothing of a hidden widget and nothing outside one: what a command changed
        // off a folded or cut-off area costs no union.
        if (!layer->isVisible()) continue;
        const QRect inside = layer->rect();
        std::erase_if(rects, [&](QRect &r) { return (r &= inside).isEmpty(); });
        if (!rects.empty()) layer->update(unionOf(rects));
    }
}

LightLayer::Hold::Hold(Holder &holder) : m_layer(LightLayer::find(holder.holderWidget()))
{
    if (m_layer) ++m_layer->m_holds;
}

LightLayer::Hold::~Hold()
{
    if (m_layer && --m_layer->m_holds == 0) m_layer->releaseHeld();
}

void LightLayer::releaseHeld()
{
    QRegion area = std::exchange(m_held, QRegion());
    if (area.isEmpty() || !isVisible()) return;
    // Many small areas are repainted as the one area around them: cheaper to clip to.
    if (area.rectCount() > 16) area = area.boundingRect();
    update(area - coveredByOpaqueControls(area));
}

// A picture box paints every pixel of its area, or of its mask where it has one, and the
// windowed controls all lie above the layer.
QRegion LightLayer::coveredByOpaqueControls(const QRegion &area) const
{
    QRegion covered;
    for (QObject *child : parentWidget()->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w == this || !w->isVisible() || !area.intersects(w->geometry())) continue;
        const Control *c = controlOf(w);
        if (!c || c->widget() != w || !qobject_cast<const PictureBox *>(c)) continue;
        const QRegion mask = w->mask();
        covered += mask.isEmpty() ? QRegion(w->geometry())
                                  : mask.translated(w->pos()).intersected(w->geometry());
    }
    return covered;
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

// Walked from the front, the controls end where those met so far cover the whole area with
// paint of their own: thousands of shortcuts piled on the same places cost a repaint those
// on top, not all of them.
std::vector<LightLayer::Stacked> LightLayer::paintedIn(const QRegion &area) const
{
    settlePendingSizes();
    // Each cell from the front: a control is drawn when it meets what the opaque controls in
    // front of it leave of the area in the cell, and a cell is left once they cover its part.
    std::vector<Stacked> painted;
    AreaCells open(area);
    const PlaceGrid::Filing &apart = m_grid.keptApart();
    const auto walk = [&](std::uint64_t key, const PlaceGrid::Filing *here) {
        const QRect cell = grid::cellArea(key);
        if (!open.meetsIn(cell, key, cell)) return;
        // The cell's controls and those kept apart, merged by their places in the stack.
        auto a = here ? here->rbegin() : apart.rend(), aEnd = here ? here->rend() : apart.rend();
        auto b = apart.rbegin();
        while (a != aEnd || b != apart.rend()) {
            const PlaceGrid::Filed &f =
                b == apart.rend() || (a != aEnd && a->rank() > b->rank()) ? *a++ : *b++;
            const QRect at = f.control->filedPlace();
            if (!open.meetsIn(cell, key, at)) continue;
            painted.push_back({f.rank(), f.control});
            if (coversItsArea(f.control) && !open.cutIn(cell, key, at)) return;
        }
    };
    const QRect bounds = area.boundingRect();
    if (apart.empty()) {
        for (std::uint64_t key : m_grid.filledCells(bounds))
            walk(key, m_grid.filingAt(key));
    } else {
        // Those kept apart may meet the area where nothing else is filed: every cell is walked.
        const grid::Cells c = grid::cellsOf(bounds);
        for (int x = c.left; x <= c.right; ++x)
            for (int y = c.top; y <= c.bottom; ++y)
                walk(grid::key(x, y), m_grid.filingAt(grid::key(x, y)));
    }
    // Back to front, each once.
    std::sort(painted.begin(), painted.end(),
              [](const Stacked &a, const Stacked &b) { return a.rank < b.rank; });
    painted.erase(std::unique(painted.begin(), painted.end(),
                              [](const Stacked &a, const Stacked &b) { return a.rank == b.rank; }),
                  painted.end());
    return painted;
}

void LightLayer::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Only the controls in the areas marked: their bounding box may span the whole holder.
    const QRegion &dirty = event->region();
    const QRect bounds = dirty.boundingRect();
    const bool oneRect = dirty.rectCount() <= 1;
    const std::uint64_t edits = m_edits;
    for (const Stacked &f : paintedIn(dirty)) {
        // A picture box's Paint handler may give it a widget, taking it off this layer, or take
        // other controls away.
        if (m_edits != edits && !holds(f.control, f.rank)) continue;
        Control *c = f.control;
        const QRect r = c->pixelRect();
        if (!c->Visible() || r.isEmpty() || !r.intersects(bounds)) continue;
        const QRegion clip = oneRect ? QRegion() : dirty.intersected(r);
        if (!oneRect && clip.isEmpty()) continue;
        painter.save();
        painter.translate(r.topLeft());
        if (oneRect)
            painter.setClipRect(bounds.intersected(r).translated(-r.topLeft()));
        else
            painter.setClipRegion(clip.translated(-r.topLeft()));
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
        if (m_press != Press::OnControl) showPointerOf(nullptr);
        m_hovered = nullptr;
        break;
    case QEvent::WindowDeactivate:
        // The focus went to another window, which has the mouse from here.
        if (m_press != Press::None) endPress(Press::Over);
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
    const bool pressed = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    const bool released = type == QEvent::MouseButtonRelease;
    const bool lastUp = released && event->buttons() == Qt::NoButton;
    // While a lightweight control is carried by a control drag, the pointer moves the drag.
    ControlDrag &drag = ControlDrag::instance();
    if (drag.source() && drag.grabWidget() == this && (type == QEvent::MouseMove || released)) {
        const QPoint at = event->globalPosition().toPoint();
        runGuarded("control drag", [&] { released ? drag.dropAt(at) : drag.moveTo(at); });
        if (lastUp) endPress(Press::None);
        return true;
    }
    // No button is held but this one just pressed, or none at all: an earlier press is over,
    // whether or not its release came here.
    if (m_press != Press::None && ((pressed && event->buttons() == event->button()) ||
                                   (type == QEvent::MouseMove && event->buttons() == Qt::NoButton)))
        endPress(Press::None);
    if (m_press == Press::Over) {
        if (lastUp) endPress(Press::None);
        return true;
    }
    if (m_press == Press::OnHiddenControl) {
        if (!lastUp) return true;
        const QPointer<Control> hidden = m_captured;
        endPress(Press::None);
        if (hidden) dispatchInputEvent(targetOf(hidden, this), this, event);
        return true;
    }
    // A press on the holder itself keeps the mouse there until the last button is up.
    if (m_press == Press::OnHolder) {
        if (lastUp) endPress(Press::None);
        return false;
    }
    const QPoint at = event->position().toPoint();
    const bool captured = m_press == Press::OnControl;
    QPointer<Control> control = captured ? m_captured.data() : controlAt(at);
    if (!captured && control != m_hovered) {
        // The pointer left one control for another or for the holder: to tooltips and hover
        // feedback this is leaving a widget, as it was when each control had one.
        if (m_hovered) {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(this, &leave);
        }
        m_hovered = control;
    }
    if (pressed && !captured) {
        beginPress(control);
        // A control that takes the focus on a press and handles it gets a widget to hold it;
        // this press and its release still come here.
        if (control && control->focusOnClick() && control->handlesFocus())
            if (QWidget *own = control->widget()) own->setFocus(Qt::MouseFocusReason);
    }
    showPointerOf(control);
    if (!control) return false;
    dispatchInputEvent(targetOf(control, this), this, event);
    if (lastUp && m_press == Press::OnControl) endPress(Press::None);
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
std::unique_ptr<QDropEvent> copyOf(QDropEvent *event, const QPoint &at, QEvent::Type type)
{
    const Qt::DropActions actions = event->possibleActions();
    std::unique_ptr<QDropEvent> copy;
    if (type == QEvent::DragEnter)
        copy = std::make_unique<QDragEnterEvent>(at, actions, event->mimeData(), event->buttons(),
                                                 event->modifiers());
    else if (type == QEvent::DragMove)
        copy = std::make_unique<QDragMoveEvent>(at, actions, event->mimeData(), event->buttons(),
                                                event->modifiers());
    else
        copy = std::make_unique<QDropEvent>(QPointF(at), actions, event->mimeData(),
                                            event->buttons(), event->modifiers());
    copy->setDropAction(event->dropAction());
    copy->ignore();
    return copy;
}

// A holder's own widget, where its drag events arrive, and how they are raised there.
QWidget *ownWidgetOf(Holder *holder)
{
    if (Control *c = holder->asControl()) return c->widget();
    return holder->ownerForm() ? holder->ownerForm()->widget() : nullptr;
}
} // namespace

LightLayer::DropTarget LightLayer::dropTargetAt(const QPoint &pixels) const
{
    Control *control = controlAt(pixels);
    if (control && control->OLEDropAllowed()) return {control, nullptr};
    // Else the first of the holders that takes drops.
    for (Holder *h = m_holder; h;) {
        Control *c = h->asControl();
        if (c ? c->OLEDropAllowed() : (ownWidgetOf(h) && ownWidgetOf(h)->acceptDrops()))
            return {nullptr, h};
        h = c ? c->Container() : nullptr;
    }
    return {};
}

void LightLayer::deliver(const DropTarget &target, QDropEvent *event, QEvent::Type type)
{
    const QPoint at = event->position().toPoint();
    if (target.control) {
        auto copy = copyOf(event, at, type);
        dispatchInputEvent(targetOf(target.control, this), this, copy.get());
        event->setDropAction(copy->dropAction());
        event->setAccepted(copy->isAccepted());
        return;
    }
    QWidget *own = target.holder ? ownWidgetOf(target.holder) : nullptr;
    if (!own) return event->ignore();
    auto copy = copyOf(event, mapTo(own, at), type);
    if (Control *c = target.holder->asControl()) {
        const EventTarget t{c->events, own, c->clientWidget(), false, c->OLEDropAllowed(), c};
        dispatchInputEvent(t, own, copy.get());
    } else {
        Form *form = target.holder->ownerForm();
        const EventTarget t{form->events, own, own, false, own->acceptDrops(), nullptr};
        dispatchInputEvent(t, own, copy.get());
    }
    event->setDropAction(copy->dropAction());
    event->setAccepted(copy->isAccepted());
}

void LightLayer::leaveDropTarget()
{
    // Forgotten first: the handler may start another drag.
    const DropTarget was = std::exchange(m_drop, DropTarget{});
    QDragLeaveEvent leave;
    if (was.control) {
        dispatchInputEvent(targetOf(was.control, this), this, &leave);
    } else if (QWidget *own = was.holder ? ownWidgetOf(was.holder) : nullptr) {
        Control *c = was.holder->asControl();
        if (c) {
            const EventTarget t{c->events, own, c->clientWidget(), false, c->OLEDropAllowed(), c};
            dispatchInputEvent(t, own, &leave);
        } else {
            Form *form = was.holder->ownerForm();
            const EventTarget t{form->events, own, own, false, own->acceptDrops(), nullptr};
            dispatchInputEvent(t, own, &leave);
        }
    }
}

bool LightLayer::drop(QEvent *event)
{
    if (event->type() == QEvent::DragLeave) {
        leaveDropTarget();
        return true;
    }
    auto *e = static_cast<QDropEvent *>(event);
    const DropTarget target = dropTargetAt(e->position().toPoint());
    if (event->type() == QEvent::Drop) {
        m_drop = {};
        deliver(target, e, QEvent::Drop);
        return true;
    }
    const bool entered = !(target == m_drop) || event->type() == QEvent::DragEnter;
    if (entered && (m_drop.control || m_drop.holder)) leaveDropTarget();
    m_drop = target;
    deliver(target, e, entered ? QEvent::DragEnter : QEvent::DragMove);
    return true;
}

} // namespace forms
