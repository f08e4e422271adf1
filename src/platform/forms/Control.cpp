#include "platform/forms/Control.h"

#include "platform/forms/ControlDrag.h"
#include "platform/forms/Form.h"
#include "platform/forms/Guard.h"
#include "platform/forms/LightLayer.h"
#include "platform/forms/Twips.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <unordered_set>
#include <vector>

namespace forms {

namespace {
const char *const kControlProperty = "forms.control";
}

int Control::s_loadHidden = 0;
qint64 Control::s_lastStamp = 0;
int Control::s_loadKeepHolder = 0;

Control::LoadScope::LoadScope(bool keepHolder) : m_keepHolder(keepHolder)
{
    ++s_loadHidden;
    if (keepHolder) ++s_loadKeepHolder;
}

Control::LoadScope::~LoadScope()
{
    if (s_loadHidden > 0) --s_loadHidden;
    if (m_keepHolder && s_loadKeepHolder > 0) --s_loadKeepHolder;
}

Control *controlOf(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property(kControlProperty);
        if (v.isValid()) return static_cast<Control *>(v.value<void *>());
        if (w->isWindow()) break;
    }
    return nullptr;
}

// Whether a shown windowed control of the holder covers part of the area.
static bool windowedControlOver(const QWidget *holder, const QRect &area)
{
    if (!holder || area.isEmpty()) return false;
    for (const QObject *o : holder->children()) {
        if (!o->isWidgetType()) continue;
        // The place first: asking for a property is much dearer, and most siblings lie apart.
        const auto *w = static_cast<const QWidget *>(o);
        if (!w->isHidden() && w->geometry().intersects(area) &&
            o->property(kControlProperty).isValid())
            return true;
    }
    return false;
}

Control *controlAt(const QWidget *widget, const QPoint &pixels, const Control *skip)
{
    if (const auto *layer = dynamic_cast<const LightLayer *>(widget)) {
        if (Control *c = layer->controlAt(pixels, skip)) return c;
        return controlOf(layer->parentWidget());
    }
    return controlOf(widget);
}

Control *controlAtGlobal(const QPoint &globalPixels, const Control *skip)
{
    QWidget *w = QApplication::widgetAt(globalPixels);
    return w ? controlAt(w, w->mapFromGlobal(globalPixels), skip) : nullptr;
}

Qt::CursorShape cursorShapeFor(int pointer)
{
    switch (pointer) {
    case vbCrosshair:
        return Qt::CrossCursor;
    case vbIbeam:
        return Qt::IBeamCursor;
    case vbSizePointer:
    case vbSizeAll:
        return Qt::SizeAllCursor;
    case vbSizeNESW:
        return Qt::SizeBDiagCursor;
    case vbSizeNS:
        return Qt::SizeVerCursor;
    case vbSizeNWSE:
        return Qt::SizeFDiagCursor;
    case vbSizeWE:
        return Qt::SizeHorCursor;
    case vbUpArrow:
        return Qt::UpArrowCursor;
    case vbHourglass:
        return Qt::WaitCursor;
    case vbNoDrop:
        return Qt::ForbiddenCursor;
    case vbArrowHourglass:
        return Qt::BusyCursor;
    case vbArrowQuestion:
        return Qt::WhatsThisCursor;
    default:
        return Qt::ArrowCursor;
    }
}

namespace {
std::unordered_set<Control *> &underlinedControls()
{
    static std::unordered_set<Control *> controls;
    return controls;
}

// The one copy of a name. Names are few (the controls of each form and array): the copies
// stay, where they are (a set's elements do not move).
const QString *keptName(const QString &name)
{
    static std::unordered_set<QString> names;
    return &*names.insert(name).first;
}
} // namespace

std::vector<Control *> Control::underlined()
{
    const std::unordered_set<Control *> &controls = underlinedControls();
    return {controls.begin(), controls.end()};
}

void Control::noteUnderline()
{
    if (m_font.underline())
        underlinedControls().insert(this);
    else
        underlinedControls().erase(this);
}

Control::Control(Holder &holder, QWidget *widget, const QString &name)
    : m_widget(widget), m_holder(&holder), m_name(keptName(name)), m_stackStamp(++s_lastStamp)
{
    if (!widget) {
        m_lightweight = true;
        m_deferred = true;
        if (QWidget *w = holder.holderWidget()) m_font = w->font();
        noteUnderline();
        if (s_loadHidden > 0) {
            s_loadHidden = 0;
            m_visible = false;
        }
        joinLayer(holder);
        return;
    }
    widget->setParent(holder.holderWidget());
    widget->setProperty(kControlProperty, QVariant::fromValue<void *>(this));
    widget->installEventFilter(this);
    // MouseMove is raised while the pointer merely hovers, as the behaviour code expects.
    widget->setMouseTracking(true);
    widget->setAttribute(Qt::WA_Hover, false);
    m_font = widget->font();
    noteUnderline();
    // A loaded element starts hidden anyway: showing it first would only cost a polish and a
    // round of show and hide events.
    if (s_loadHidden > 0) {
        s_loadHidden = 0;
        widget->setAttribute(Qt::WA_WState_ExplicitShowHide);
    } else {
        widget->show();
    }
}

Control::Control(Holder &holder, const QString &name)
    : m_holder(&holder), m_name(keptName(name)), m_lightweight(true), m_stackStamp(++s_lastStamp)
{
    if (QWidget *w = holder.holderWidget()) m_font = w->font();
    noteUnderline();
    if (s_loadHidden > 0) {
        s_loadHidden = 0;
        m_visible = false;
    }
    joinLayer(holder);
}

void Control::joinLayer(Holder &holder)
{
    LightLayer *layer = LightLayer::of(holder);
    m_layer = layer;
    if (layer) layer->add(this);
}

LightLayer *Control::layer() const
{
    return m_layer;
}

QWidget *Control::widget()
{
    if (m_lightweight && !m_makingWidget) {
        m_makingWidget = true;
        QWidget *made = makeWidget();
        m_makingWidget = false;
        if (made) becomeWindowed(made);
    }
    return m_widget;
}

// The widget takes over everything the holder showed and routed for the control.
void Control::becomeWindowed(QWidget *widget)
{
    if (LightLayer *old = layer()) {
        old->remove(this);
        if (m_visible) old->repaintArea(m_pixels);
    }
    m_layer = nullptr;
    m_lightweight = false;
    m_widget = widget;
    QWidget *parent = m_holder ? m_holder->holderWidget() : nullptr;
    widget->setParent(parent);
    widget->setProperty(kControlProperty, QVariant::fromValue<void *>(this));
    widget->installEventFilter(this);
    widget->setMouseTracking(true);
    widget->setAttribute(Qt::WA_Hover, false);
    widget->setGeometry(m_pixels);
    applyShape();
    if (m_font != widget->font()) widget->setFont(m_font);
    applyColors();
    if (m_extras && !m_extras->toolTip.isEmpty()) setToolTipText(m_extras->toolTip);
    if (m_cursor) widget->setCursor(*m_cursor);
    widget->setAcceptDrops(m_oleDrop);
    widget->setEnabled(m_enabled);
    // An editor made late added its input widgets before it became the control's widget: a
    // press on them stays with it from here on, as on an editor made with the control.
    applyMousePropagation();
    applyTabStop();
    if (parent) placeInStack();
    m_deferred = false;
    becameWindowed();
    widget->setVisible(m_visible);
}

// Above the windowed siblings stacked before it, below those stacked after it. The windowed
// siblings lie in the order of their stamps, so the walk from the top ends at the first one
// stacked before it: a new control (the usual case) looks at one sibling, not at all of them.
void Control::placeInStack()
{
    const QObjectList &siblings = m_widget->parentWidget()->children();
    QWidget *under = nullptr;
    for (qsizetype i = siblings.size() - 1; i >= 0; --i) {
        QObject *o = siblings[i];
        if (o == m_widget || !o->isWidgetType()) continue;
        const Control *c = controlOf(static_cast<QWidget *>(o));
        if (!c || c->m_widget != o) continue;
        if (c->m_stackStamp < m_stackStamp) break;
        under = static_cast<QWidget *>(o);
    }
    if (under)
        m_widget->stackUnder(under);
    else
        m_widget->raise();
}

bool Control::handlesFocus() const
{
    if (events.takesFocus) return events.takesFocus();
    return events.GotFocus || events.LostFocus || events.KeyDown || events.KeyUp || events.KeyPress;
}

QWidget *Control::surface()
{
    return m_lightweight ? static_cast<QWidget *>(m_layer) : m_widget.data();
}

const QWidget *Control::surface() const
{
    return m_lightweight ? static_cast<QWidget *>(m_layer) : m_widget.data();
}

// Works out the pending sizes before a window paints, so that the areas they change are
// painted in the same frame. Each control pending knows its place in the list, so that one
// taken away meanwhile leaves its place empty at once.
class SizeSettler : public QObject {
public:
    static SizeSettler &instance()
    {
        static auto *settler = new SizeSettler; // lives as long as the program
        return *settler;
    }
    void add(Control *control, QWidget *window)
    {
        control->m_pendingAt = int(m_pending.size());
        m_pending.push_back(control);
        if (!window) return;
        if (!m_windows.contains(window)) {
            window->installEventFilter(this);
            m_windows.removeAll(nullptr);
            m_windows.append(window);
        }
        // The window repaints soon even when nothing was marked yet (a label still empty).
        if (!m_asked.contains(window)) {
            m_asked.append(window);
            QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest),
                                        Qt::LowEventPriority);
        }
    }
    void forget(Control *control)
    {
        if (control->m_pendingAt < 0) return;
        m_pending[std::size_t(control->m_pendingAt)] = nullptr;
        control->m_pendingAt = -1;
    }

    // Those pending when it starts; a settling within (a handler that looks for a control at a
    // point) works out the rest of them and those added since.
    void settle()
    {
        const bool outermost = m_settling++ == 0;
        const std::size_t count = m_pending.size();
        for (std::size_t i = 0; i < count && i < m_pending.size(); ++i) {
            Control *c = std::exchange(m_pending[i], nullptr);
            if (!c) continue;
            c->m_pendingAt = -1;
            runGuarded("size", [&] { c->settleSize(); });
        }
        --m_settling;
        if (!outermost) return;
        const std::size_t done = std::min(count, m_pending.size());
        m_pending.erase(m_pending.begin(), m_pending.begin() + std::ptrdiff_t(done));
        for (std::size_t i = 0; i < m_pending.size(); ++i)
            if (m_pending[i]) m_pending[i]->m_pendingAt = int(i);
        if (m_pending.empty()) m_pending = {};
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest) return false;
        m_asked.removeAll(watched);
        m_asked.removeAll(nullptr);
        settle();
        return false;
    }

private:
    std::vector<Control *> m_pending;
    int m_settling = 0;
    QList<QPointer<QWidget>> m_windows;
    QList<QPointer<QWidget>> m_asked; // sent a repaint since the last settling
};

void Control::sizePending()
{
    if (!m_lightweight || !m_layer) return measureSize();
    if (m_sizePending) return;
    m_sizePending = true;
    if (m_pendingAt < 0) SizeSettler::instance().add(this, m_layer->window());
}

void settlePendingSizes()
{
    SizeSettler::instance().settle();
}

void Control::settlePendingSize()
{
    m_sizePending = false;
    measureSize();
}

QRect Control::pixelRect() const
{
    settleSize();
    if (!m_lightweight) return m_widget ? m_widget->geometry() : QRect();
    return m_pixels;
}

QPoint Control::mapFromGlobal(const QPoint &globalPixels) const
{
    if (m_lightweight)
        return m_layer ? m_layer->mapFromGlobal(globalPixels) - m_pixels.topLeft() - clientOrigin()
                       : QPoint();
    const QWidget *client = clientWidget();
    return client ? client->mapFromGlobal(globalPixels) : QPoint();
}

QPoint Control::mapToGlobal(const QPoint &clientPixels) const
{
    if (m_lightweight)
        return m_layer ? m_layer->mapToGlobal(clientPixels + m_pixels.topLeft() + clientOrigin())
                       : QPoint();
    const QWidget *client = clientWidget();
    return client ? client->mapToGlobal(clientPixels) : QPoint();
}

void Control::updateLook()
{
    if (m_lightweight) {
        if (m_visible && m_layer) layer()->markDirty(m_pixels);
    } else if (m_widget) {
        m_widget->update();
    }
}

void Control::updateLook(const QRect &part)
{
    if (m_lightweight && m_visible && m_layer)
        layer()->repaintArea(part.translated(m_pixels.topLeft()).intersected(m_pixels));
}

void Control::paintLightweight(QPainter &) const {}

UpdatesPaused::UpdatesPaused(Holder &holder) : m_widget(holder.holderWidget())
{
    if (!m_widget) return;
    m_wasEnabled = m_widget->updatesEnabled();
    if (m_wasEnabled) m_widget->setUpdatesEnabled(false);
}

UpdatesPaused::~UpdatesPaused()
{
    if (m_widget && m_wasEnabled) m_widget->setUpdatesEnabled(true);
}

Control::~Control()
{
    underlinedControls().erase(this);
    if (m_pendingAt >= 0) SizeSettler::instance().forget(this);
    m_cursor.reset();
    if (LightLayer *l = layer()) {
        l->remove(this);
        if (m_visible) l->markDirty(m_pixels);
    }
    if (m_widget) {
        m_widget->removeEventFilter(this);
        m_widget->setProperty(kControlProperty, QVariant());
        delete m_widget.data();
    }
}

void Control::applyGeometry()
{
    const double tx = twipsPerPixelX(), ty = twipsPerPixelY();
    const int x = twipsToPixels(m_left, tx), y = twipsToPixels(m_top, ty);
    const int w = std::max(0, twipsToPixels(m_width, tx));
    const int h = std::max(0, twipsToPixels(m_height, ty));
    if (m_lightweight) {
        const QRect before = m_pixels;
        m_pixels = QRect(x, y, w, h);
        if (before == m_pixels) return;
        if (m_layer) layer()->placeChanged(this, m_visible ? before : QRect());
        if (m_visible && m_layer) {
            layer()->markDirty(before);
            layer()->markDirty(m_pixels);
        }
        if (before.size() != m_pixels.size() && events.Resize) events.Resize();
        return;
    }
    if (!m_widget) return;
    const QSize before = m_widget->size();
    m_widget->setGeometry(x, y, w, h);
    if (before != m_widget->size() && events.Resize) events.Resize();
}

void Control::setLeft(double v)
{
    settleSize();
    m_left = v;
    applyGeometry();
}
void Control::setTop(double v)
{
    settleSize();
    m_top = v;
    applyGeometry();
}
void Control::setWidth(double v)
{
    settleSize();
    m_width = v;
    applyGeometry();
}
void Control::setHeight(double v)
{
    settleSize();
    m_height = v;
    applyGeometry();
}
void Control::Move(double left)
{
    settleSize();
    m_left = left;
    applyGeometry();
}
void Control::Move(double left, double top)
{
    settleSize();
    m_left = left;
    m_top = top;
    applyGeometry();
}
void Control::Move(double left, double top, double width)
{
    settleSize();
    m_left = left;
    m_top = top;
    m_width = width;
    applyGeometry();
}
void Control::Move(double left, double top, double width, double height)
{
    settleSize();
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    applyGeometry();
}

bool Control::Visible() const
{
    if (m_lightweight) return m_visible;
    return m_widget && !m_widget->isHidden();
}
void Control::setVisible(bool visible)
{
    // A windowed kind kept lightweight is made when it first shows.
    if (m_deferred && visible) widget();
    if (m_lightweight) {
        if (visible == m_visible) return;
        m_visible = visible;
        if (LightLayer *l = layer()) {
            l->placeChanged(this, visible ? QRect() : m_pixels);
            l->markDirty(m_pixels);
            if (!visible) l->controlHidden(this);
        }
        return;
    }
    if (!m_widget) return;
    // A hidden control loses the focus, as in the run-time, and no other control takes it: Qt
    // would hand it to the next one in the tab chain, which may be a box the user cannot see.
    // The window keeps the keys; the LostFocus of the control runs.
    if (!visible) {
        QWidget *focus = QApplication::focusWidget();
        if (focus && (focus == m_widget || m_widget->isAncestorOf(focus))) focus->clearFocus();
    }
    m_widget->setVisible(visible);
}
bool Control::Enabled() const
{
    if (m_lightweight) return m_enabled;
    return m_widget && m_widget->isEnabled();
}
void Control::setEnabled(bool enabled)
{
    if (m_lightweight) {
        if (enabled == m_enabled) return;
        m_enabled = enabled;
        updateLook();
        return;
    }
    if (!m_widget) return;
    m_widget->setEnabled(enabled);
    applyMousePropagation();
}

void Control::setNativeInput(bool on)
{
    m_nativeInput = on;
    applyMousePropagation();
}

// A disabled control takes no press; its holder has it, as in the run-time.
void Control::applyMousePropagation()
{
    if (!m_widget) return;
    const bool keep = m_nativeInput && m_widget->isEnabled();
    m_widget->setAttribute(Qt::WA_NoMousePropagation, keep);
    if (!m_extras) return;
    for (QObject *o : std::as_const(m_extras->inputWidgets))
        if (o->isWidgetType())
            static_cast<QWidget *>(o)->setAttribute(Qt::WA_NoMousePropagation, keep);
}

void Control::setTabStop(bool on)
{
    m_tabStop = on;
    applyTabStop();
}

// A tab stop keeps the focus policy of its kind (a picture box is none); the policy is kept on
// the widget the first time TabStop takes Tab out of it.
void Control::applyTabStop()
{
    if (!m_widget) return;
    const char *const kindPolicy = "forms.focusPolicy";
    QVariant kept = m_widget->property(kindPolicy);
    if (!kept.isValid()) {
        if (m_tabStop) return;
        kept = static_cast<int>(m_widget->focusPolicy());
        m_widget->setProperty(kindPolicy, kept);
    }
    const int policy = kept.toInt();
    m_widget->setFocusPolicy(
        static_cast<Qt::FocusPolicy>(m_tabStop ? policy : policy & ~Qt::TabFocus));
}

bool Control::isInside(const QWidget *widget) const
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (w == m_widget) return true;
    return false;
}

bool Control::setContainer(Holder &holder)
{
    QWidget *target = holder.holderWidget();
    if (m_lightweight) {
        if (!target) return false;
        if (LightLayer *old = layer()) {
            old->remove(this);
            if (m_visible) old->markDirty(m_pixels);
        }
        m_holder = &holder;
        m_stackStamp = ++s_lastStamp;
        // Placed afresh on the new layer.
        m_pixels = QRect();
        joinLayer(holder);
        applyGeometry();
        return true;
    }
    if (!m_widget || !target || isInside(target)) return false;
    const bool hidden = m_widget->isHidden();
    m_holder = &holder;
    m_stackStamp = ++s_lastStamp;
    m_widget->setParent(target);
    applyGeometry();
    m_widget->setVisible(!hidden);
    return true;
}

void Control::ZOrder(int position)
{
    m_stackStamp = position == 0 ? ++s_lastStamp : -++s_lastStamp;
    // Brought to the front over a windowed control of its holder, a picture box drawn by the
    // holder takes a widget of its own to lie over it. (A container's buttons, brought to the
    // front beside its note, need none.)
    if (m_lightweight && position == 0 && windowedKind() && m_layer &&
        windowedControlOver(m_layer->parentWidget(), m_pixels))
        widget();
    if (m_lightweight) {
        if (LightLayer *l = layer()) {
            position == 0 ? l->toFront(this) : l->toBack(this);
            updateLook();
        }
        return;
    }
    if (!m_widget) return;
    if (position == 0) {
        m_widget->raise();
        return;
    }
    // Windowed controls stay above the lightweight ones of their holder: the back is just
    // above the layer they are drawn on. (Lowering the layer instead would repaint all of them.)
    QWidget *parent = m_widget->parentWidget();
    LightLayer *l = LightLayer::find(parent);
    if (!l) {
        m_widget->lower();
        return;
    }
    const QObjectList &siblings = parent->children();
    for (qsizetype i = siblings.indexOf(l) + 1; i < siblings.size(); ++i) {
        if (!siblings[i]->isWidgetType()) continue;
        if (siblings[i] != m_widget) m_widget->stackUnder(static_cast<QWidget *>(siblings[i]));
        return;
    }
}

int Control::stackIndex() const
{
    if (m_lightweight) {
        const LightLayer *l = layer();
        if (!l) return -1;
        const auto &all = l->controls();
        return int(std::find(all.begin(), all.end(), this) - all.begin());
    }
    if (!m_widget || !m_widget->parentWidget()) return -1;
    int index = 0;
    for (const QObject *o : m_widget->parentWidget()->children()) {
        if (o == m_widget) return index;
        const auto *w = qobject_cast<const QWidget *>(o);
        const Control *c = w ? controlOf(w) : nullptr;
        if (c && c->ownWidget() == w) ++index;
    }
    return -1;
}

void Control::setTag(const QString &tag)
{
    if (m_extras || !tag.isEmpty()) extras().tag = tag;
}

void Control::setToolTipText(const QString &text)
{
    if (m_extras || !text.isEmpty()) extras().toolTip = text;
    if (!m_widget) return; // a lightweight control's tip is shown by its holder
    // Plain text: the tooltip must never interpret markup from user data.
    m_widget->setToolTip(
        text.isEmpty()
            ? QString()
            : QStringLiteral("<p style='white-space:pre-wrap'>%1</p>").arg(text.toHtmlEscaped()));
}

void Control::setBackColor(WinColor color)
{
    m_backColor = color;
    applyColors();
}
void Control::setForeColor(WinColor color)
{
    m_foreColor = color;
    applyColors();
}

void Control::applyColors()
{
    if (m_lightweight) return updateLook();
    if (!m_widget) return;
    QPalette palette = m_widget->palette();
    palette.setColor(QPalette::Window, toQColor(m_backColor));
    palette.setColor(QPalette::Base, toQColor(m_backColor));
    palette.setColor(QPalette::Button, toQColor(m_backColor));
    palette.setColor(QPalette::WindowText, toQColor(m_foreColor));
    palette.setColor(QPalette::Text, toQColor(m_foreColor));
    palette.setColor(QPalette::ButtonText, toQColor(m_foreColor));
    // Setting an equal palette again still propagates it through every child.
    if (m_widget->testAttribute(Qt::WA_SetPalette) && palette == m_widget->palette()) return;
    m_widget->setPalette(palette);
    m_widget->update();
}

namespace {
// Thousands of controls in a handful of fonts: each changed font takes the copy of a font
// already in use that equals it (in what it asks for and in what it sets), instead of keeping
// one of its own. Never freed, so that no font outlives the application at exit.
void shareFont(QFont &font)
{
    static auto *fonts = new std::vector<QFont>;
    constexpr std::size_t MostKept = 64;
    for (const QFont &f : *fonts)
        if (f == font && f.resolveMask() == font.resolveMask()) {
            font = f;
            return;
        }
    if (fonts->size() < MostKept) fonts->push_back(font);
}
} // namespace

void Control::setFontName(const QString &name)
{
    // A command that sets the font of thousands of shortcuts mostly sets the one they have.
    if ((m_font.resolveMask() & QFont::FamiliesResolved) && m_font.families().size() == 1 &&
        m_font.family() == name)
        return;
    m_font.setFamily(name);
    shareFont(m_font);
    applyFont();
}
void Control::setFontSize(double points)
{
    if (points > 0) m_font.setPointSizeF(points);
    shareFont(m_font);
    applyFont();
}
void Control::setFontBold(bool on)
{
    m_font.setBold(on);
    shareFont(m_font);
    applyFont();
}
void Control::setFontItalic(bool on)
{
    m_font.setItalic(on);
    shareFont(m_font);
    applyFont();
}
void Control::setFontUnderline(bool on)
{
    m_font.setUnderline(on);
    shareFont(m_font);
    noteUnderline();
    applyFont();
}
void Control::setFont(const QFont &font)
{
    m_font = font;
    shareFont(m_font);
    noteUnderline();
    applyFont();
}
void Control::applyFont()
{
    if (m_lightweight) return updateLook();
    if (!m_widget) return;
    if (m_widget->testAttribute(Qt::WA_SetFont) && m_widget->font() == m_font &&
        m_widget->font().resolveMask() == m_font.resolveMask())
        return;
    m_widget->setFont(m_font);
}

void Control::setMousePointer(int pointer)
{
    m_mousePointer = pointer;
    if (pointer == vbDefault) {
        setCursorTo(nullptr);
    } else if (pointer == vbCustom && m_mouseIcon && !m_mouseIcon->isNull()) {
        const QCursor cursor(*m_mouseIcon, 0, 0);
        setCursorTo(&cursor);
    } else {
        const QCursor cursor(cursorShapeFor(pointer));
        setCursorTo(&cursor);
    }
}

void Control::setPointerShape(Qt::CursorShape shape)
{
    const QCursor cursor(shape);
    setCursorTo(&cursor);
}

QCursor Control::cursor() const
{
    return m_cursor ? *m_cursor : QCursor();
}

void Control::setCursorTo(const QCursor *cursor)
{
    if (cursor)
        m_cursor = *cursor;
    else
        m_cursor.reset();
    if (m_lightweight) {
        if (LightLayer *l = layer()) l->pointerChanged(this);
    } else if (m_widget) {
        if (cursor)
            m_widget->setCursor(*cursor);
        else
            m_widget->unsetCursor();
    }
}

void Control::setMouseIcon(const QPixmap &icon)
{
    m_mouseIcon = std::make_shared<const QPixmap>(icon);
    if (m_mousePointer == vbCustom) setMousePointer(vbCustom);
}

QPixmap Control::MouseIcon() const
{
    return m_mouseIcon ? *m_mouseIcon : QPixmap();
}

void Control::Refresh()
{
    beforeRefresh();
    if (m_lightweight) {
        if (m_visible && m_layer) m_layer->repaint(m_pixels);
        return;
    }
    if (m_widget) m_widget->repaint();
}

void Control::SetFocus()
{
    // A picture box drawn by its holder takes the focus with a widget of its own.
    QWidget *w = widget();
    if (!w) return;
    w->setFocus(Qt::OtherFocusReason);
    // Another window of the program has the keys (the floating toolbar whose button made this
    // control): the control's window takes them over. Never while a modal window is up, and
    // never from another program.
    QWidget *active = QApplication::activeWindow();
    QWidget *window = w->window();
    if (active && active != window && window->isVisible() && !QApplication::activeModalWidget() &&
        !QApplication::activePopupWidget())
        window->activateWindow();
}

void Control::Drag(int action)
{
    ControlDrag::instance().drag(this, action);
}

void Control::setOLEDropMode(bool manual)
{
    m_oleDrop = manual;
    if (m_widget) m_widget->setAcceptDrops(manual);
}

void Control::copyLookFrom(const Control &other)
{
    // An element loaded into a holder of its own stays there.
    const bool keepHolder = s_loadKeepHolder > 0;
    s_loadKeepHolder = 0;
    if (!keepHolder && other.m_holder && other.m_holder != m_holder) setContainer(*other.m_holder);
    settleSize();
    m_left = other.m_left;
    m_top = other.m_top;
    m_width = other.Width();
    m_height = other.Height();
    m_backColor = other.m_backColor;
    m_foreColor = other.m_foreColor;
    m_font = other.m_font;
    noteUnderline();
    if (other.Tag() != Tag()) setTag(other.Tag());
    if (other.ToolTipText() != ToolTipText()) setToolTipText(other.ToolTipText());
    if (other.m_mouseIcon) m_mouseIcon = other.m_mouseIcon;
    if (other.m_mousePointer == vbCustom && other.m_cursor) {
        // The same pointer: sharing the model's cursor spares making one from the picture.
        m_mousePointer = vbCustom;
        setCursorTo(&*other.m_cursor);
    } else if (other.m_mousePointer != vbDefault || m_mousePointer != vbDefault) {
        setMousePointer(other.m_mousePointer);
    }
    if (other.m_oleDrop != m_oleDrop) setOLEDropMode(other.m_oleDrop);
    if (other.m_tabStop != m_tabStop) setTabStop(other.m_tabStop);
    if (other.Enabled() != Enabled()) setEnabled(other.Enabled());
    applyFont();
    applyColors();
    applyGeometry();
    setVisible(false);
}

Control::Extras &Control::extras()
{
    if (!m_extras) m_extras = std::make_unique<Extras>();
    return *m_extras;
}

void Control::addInputWidget(QWidget *child)
{
    if (!child || (m_extras && m_extras->inputWidgets.contains(child))) return;
    extras().inputWidgets.append(child);
    child->installEventFilter(this);
    child->setMouseTracking(true);
    applyMousePropagation();
}

void Control::setShape(const QRegion &shape)
{
    extras().shape = shape;
    extras().shaped = true;
    if (widget()) applyShape();
}

// Qt lets a mask reach past its widget, where it would hide what lies beneath from repaints:
// the mask is the region's part inside the control.
void Control::applyShape()
{
    if (!m_extras || !m_extras->shaped || !m_widget) return;
    const QRegion inside = m_extras->shape & QRect(QPoint(0, 0), m_widget->size());
    // An empty mask would show the whole control; a pixel far outside shows none of it.
    const QRegion mask = inside.isEmpty() ? QRegion(-1000000, -1000000, 1, 1) : inside;
    // A shaped picture box stays opaque within its shape: Qt leaves out whatever it covers
    // there, such as the containers piled beneath one another when all of them open at once.
    if (m_widget->mask() != mask) m_widget->setMask(mask);
}

bool Control::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget && event->type() == QEvent::Resize) applyShape();
    if (watched != m_widget) {
        // The inner widgets bring only the mouse; the rest arrives at the control's own widget.
        if (!m_extras || !m_extras->inputWidgets.contains(watched)) return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            break;
        default:
            return false;
        }
    }
    // While this control is carried by a control drag, the pointer moves the drag.
    ControlDrag &drag = ControlDrag::instance();
    const bool moved = event->type() == QEvent::MouseMove;
    if (drag.source() == this && (moved || event->type() == QEvent::MouseButtonRelease)) {
        const QPoint at = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        runGuarded("control drag", [&] { moved ? drag.moveTo(at) : drag.dropAt(at); });
        return true;
    }
    const EventTarget target{events, m_widget, clientWidget(), m_nativeInput, m_oleDrop, this};
    return dispatchInputEvent(target, watched, event);
}

} // namespace forms
