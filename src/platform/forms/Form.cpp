#include "platform/forms/Form.h"
#include "platform/forms/LightLayer.h"

#include "platform/forms/Guard.h"
#include "platform/forms/LastPress.h"
#include "platform/forms/Twips.h"
#include "platform/system/X11Desktop.h"

#include <QApplication>
#include <QBasicTimer>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainterPath>
#include <QPixmap>
#include <QRegion>
#include <QTimerEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace forms {

std::vector<Form *> &loadedForms()
{
    static std::vector<Form *> forms;
    return forms;
}

Form *findLoadedForm(const QString &name)
{
    for (Form *f : loadedForms())
        if (f->Name().compare(name, Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

namespace {
// Qt names a window's type when it creates the window and whenever its flags change: a fixed
// dialog's palette type goes on afterwards, before the window is mapped; so does the wish to be
// on every desktop.
void markFixedDialog(QWidget *widget, const FormStyle &style)
{
    if (!widget || !sys::x11::available()) return;
    if (style.everyDesktop) sys::x11::setOnEveryDesktop(static_cast<quint32>(widget->winId()));
    if (style.noControlBox)
        sys::x11::setMoveOnlyWindow(static_cast<quint32>(widget->winId()));
    else if (style.fixedDialog && !style.borderless)
        sys::x11::setPaletteWindowType(static_cast<quint32>(widget->winId()));
}

bool fixedSize(const FormStyle &style)
{
    return style.noControlBox || (style.fixedDialog && !style.borderless);
}
} // namespace

void DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

Form::Form(const QString &name, FormStyle style) : m_name(name), m_style(style)
{
    m_widget = new QWidget(nullptr);
    m_widget->setObjectName(name);
    m_widget->setAutoFillBackground(true);
    m_widget->installEventFilter(this);
    m_widget->setMouseTracking(true);
    m_widget->setProperty("forms.form", QVariant::fromValue<void *>(this));
    applyFlags();
    setBackColor(m_backColor);
    applyGeometry();
}

Form::~Form()
{
    auto &forms = loadedForms();
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    delete m_mouseIcon;
    if (m_widget) {
        m_widget->removeEventFilter(this);
        delete m_widget.data();
    }
}

void Form::applyFlags()
{
    Qt::WindowFlags flags = m_style.toolWindow ? Qt::Tool : Qt::Window;
    if (m_style.borderless || m_style.noControlBox) flags |= Qt::FramelessWindowHint;
    // Only the buttons named here: the window manager offers no minimise or maximise.
    if (m_style.fixedDialog && !m_style.borderless)
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (m_style.alwaysOnTop) flags |= Qt::WindowStaysOnTopHint;
    const bool wasVisible = m_widget->isVisible();
    m_applying = true;
    m_widget->setWindowFlags(flags);
    m_applying = false;
    applyGeometry();
    if (wasVisible) m_widget->show();
}

QRect Form::pixelGeometry() const
{
    const double tx = twipsPerPixelX(), ty = twipsPerPixelY();
    return {twipsToPixels(m_left, tx), twipsToPixels(m_top, ty),
            std::max(1, twipsToPixels(m_width, tx)), std::max(1, twipsToPixels(m_height, ty))};
}

void Form::applyGeometry()
{
    if (!m_widget || m_windowState != vbNormal) return;
    const QRect wanted = pixelGeometry();
    m_applying = true;
    // Equal least and greatest sizes: the window manager offers no resizing or maximising.
    if (fixedSize(m_style)) m_widget->setFixedSize(wanted.size());
    m_widget->setGeometry(wanted);
    m_applying = false;
    m_requests.note();
}

void Form::takeGeometryFromWidget()
{
    if (!m_widget || m_applying) return;
    const double tx = twipsPerPixelX(), ty = twipsPerPixelY();
    const QRect g = m_widget->geometry();
    // A window manager answers each placement late, not always in order, and may keep part
    // of the window on the screen: none of that is a move by anyone else, and the numbers
    // stay as the program set them.
    if (m_windowState == vbNormal && m_requests.isAnswer()) return;
    if (twipsToPixels(m_left, tx) != g.x()) m_left = g.x() * tx;
    if (twipsToPixels(m_top, ty) != g.y()) m_top = g.y() * ty;
    if (std::max(1, twipsToPixels(m_width, tx)) != g.width()) m_width = g.width() * tx;
    if (std::max(1, twipsToPixels(m_height, ty)) != g.height()) m_height = g.height() * ty;
    emit geometryChanged();
}

void Form::GeometryRequests::note()
{
    m_lastRequest.start();
}

bool Form::GeometryRequests::isAnswer() const
{
    return m_lastRequest.isValid() && m_lastRequest.elapsed() <= kAnswerMs;
}

void Form::GeometryRequests::forget()
{
    m_lastRequest.invalidate();
}

void Form::setLeft(double v)
{
    m_left = v;
    applyGeometry();
    emit geometryChanged();
}
void Form::setTop(double v)
{
    m_top = v;
    applyGeometry();
    emit geometryChanged();
}
void Form::setWidth(double v)
{
    m_width = v;
    applyGeometry();
    emit geometryChanged();
}
void Form::setHeight(double v)
{
    m_height = v;
    applyGeometry();
    emit geometryChanged();
}
void Form::Move(double left, double top)
{
    m_left = left;
    m_top = top;
    applyGeometry();
    emit geometryChanged();
}
void Form::Move(double left, double top, double width, double height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    applyGeometry();
    emit geometryChanged();
}

// Watches the pointer after a press: the first move with the left button down hands the
// window to the window manager; a release first (a click) hands it nothing.
class Form::ArmedSystemAction : public QObject {
public:
    ArmedSystemAction(Form &form, bool move, Qt::Edges edges)
        : m_form(form), m_move(move), m_edges(edges), m_pressedAt(lastPressOnScreen())
    {
        qApp->installEventFilter(this);
    }
    ~ArmedSystemAction() override
    {
        if (qApp) qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_handedOver) return afterHandOver(watched, event);
        if (event->type() == QEvent::MouseButtonRelease) {
            end();
        } else if (event->type() == QEvent::MouseMove) {
            const auto *e = static_cast<const QMouseEvent *>(event);
            if (!e->buttons().testFlag(Qt::LeftButton)) {
                end();
            } else if (e->globalPosition().toPoint() != m_pressedAt) {
                m_time = e->timestamp();
                QWindow *handle = m_form.m_widget ? m_form.m_widget->windowHandle() : nullptr;
                if (!handle || !handOver(*handle)) end();
            }
        }
        return false;
    }

    void timerEvent(QTimerEvent *event) override
    {
        if (event->timerId() != m_watch.timerId()) return;
        if (m_releaseSent) {
            // Our release came to nothing (no window of the program had the press): the
            // next press starts afresh anyway.
            if (m_clock.elapsed() > kReleaseWaitMs) end();
            return;
        }
        if (sys::x11::leftButtonDown()) return;
        // The button is up. A window manager that took the request only after the release
        // would keep moving the window with the pointer until the next click: it stops here.
        // Then the press ends for the program too.
        sys::x11::cancelMoveResize(m_window);
        sys::x11::sendLeftButtonRelease(m_window, static_cast<quint32>(m_time + m_clock.restart()));
        m_releaseSent = true;
    }

private:
    static constexpr qint64 kReleaseWaitMs = 2000;

    // The window manager takes over from the press: a pointer moving fast has gone on before
    // this first move arrives, and a start from where it is now would lose that much. True
    // while this program waits for the end of the window manager's move.
    bool handOver(QWindow &handle)
    {
        const qreal ratio = handle.devicePixelRatio();
        if (!sys::x11::startMoveResize(
                static_cast<quint32>(handle.winId()), qRound(m_pressedAt.x() * ratio),
                qRound(m_pressedAt.y() * ratio), m_move ? Qt::Edges() : m_edges)) {
            m_move ? handle.startSystemMove() : handle.startSystemResize(m_edges);
            return false;
        }
        // The window manager has the release: neither Qt nor the controls hear of it, and both
        // would take the button as still down (the moves, the next clicks and right clicks
        // going to the control pressed). Their press ends when the window manager's move
        // does, with a release of our own.
        m_handedOver = true;
        m_window = static_cast<quint32>(handle.winId());
        m_clock.start();
        LightLayer::pressTakenAway();
        m_watch.start(10, this);
        return true;
    }

    bool afterHandOver(QObject *watched, QEvent *event)
    {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            // Before ours: the button went up before the window manager took the pointer, and
            // the release is the user's, for everyone. A move the window manager starts only
            // now would wait for the next click: it is called off.
            if (!m_releaseSent) {
                sys::x11::cancelMoveResize(m_window);
                end();
                return false;
            }
            // Ours: Qt's window takes it, which ends the press in Qt; the controls had theirs
            // taken away when the move began.
            if (!watched->isWidgetType()) return false;
            end();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            end();
            return false;
        default:
            return false;
        }
    }

    // Done: the form lets go of it, and it goes once the event that ended it is through.
    void end()
    {
        qApp->removeEventFilter(this);
        m_watch.stop();
        m_form.m_armedAction.release();
        deleteLater();
    }

    Form &m_form;
    bool m_move;
    Qt::Edges m_edges;
    QPoint m_pressedAt;
    bool m_handedOver = false;
    bool m_releaseSent = false;
    quint32 m_window = 0;
    quint64 m_time = 0; // the X server's time of the move that handed the press on
    QElapsedTimer m_clock;
    QBasicTimer m_watch;
};

void Form::armSystemAction(bool move, Qt::Edges edges)
{
    m_requests.forget();
    m_armedAction.reset();
    m_armedAction = std::make_unique<ArmedSystemAction>(*this, move, edges);
}

void Form::startSystemMove()
{
    armSystemAction(true, {});
}

void Form::startSystemResize(Qt::Edges edges)
{
    armSystemAction(false, edges);
}

// Leaving the normal state keeps its numbers; coming back takes them again, before any
// handler of the change reads them.
void Form::enterState(int state)
{
    if (state == m_windowState) return;
    if (m_windowState == vbNormal) {
        m_restored = {m_left, m_top, m_width, m_height};
    } else if (state == vbNormal) {
        m_left = m_restored.left;
        m_top = m_restored.top;
        m_width = m_restored.width;
        m_height = m_restored.height;
    }
    m_windowState = state;
    emit geometryChanged();
}

void Form::setWindowState(int state)
{
    if (state == m_windowState) return;
    enterState(state);
    m_applying = true;
    if (state == vbMinimized)
        m_widget->setWindowState(Qt::WindowMinimized);
    else if (state == vbMaximized)
        m_widget->setWindowState(Qt::WindowMaximized);
    else
        m_widget->setWindowState(Qt::WindowNoState);
    m_applying = false;
    if (state == vbNormal) applyGeometry();
}

void Form::Load()
{
    if (m_loaded) return;
    m_loaded = true;
    loadedForms().push_back(this);
    if (events.Load) events.Load();
}

void Form::Show(int mode, const Form *owner)
{
    Load();
    if (!m_loaded) return;
    if (mode == vbModal) {
        // Above an always-on-top window while it is up, where the user can answer it.
        const bool lifted = !m_style.alwaysOnTop && windowOnTopShown(m_widget);
        if (lifted) setAlwaysOnTop(true);
        m_widget->setWindowModality(Qt::ApplicationModal);
        markFixedDialog(m_widget, m_style);
        m_widget->show();
        m_widget->raise();
        m_widget->activateWindow();
        QEventLoop loop;
        m_modalLoop = &loop;
        loop.exec();
        m_modalLoop = nullptr;
        if (!m_widget) return;
        m_widget->setWindowModality(Qt::NonModal);
        if (lifted) setAlwaysOnTop(false);
        return;
    }
    Q_UNUSED(owner);
    markFixedDialog(m_widget, m_style);
    // A modal dialog holds the windows that were there when it opened; a top-most window that
    // comes while it is open (an alert) takes the user's clicks, as one of the dialog's own.
    QWidget *modal = QApplication::activeModalWidget();
    if (m_style.alwaysOnTop && modal && modal != m_widget && !m_widget->isVisible()) {
        m_widget->winId();
        m_widget->windowHandle()->setTransientParent(modal->windowHandle());
    }
    m_widget->show();
    // The window manager gives the keyboard to the new windows it frames; this one it only
    // moves, so it asks for it as they get it.
    if (m_style.noControlBox) m_widget->activateWindow();
}

void Form::Hide()
{
    QWindow *handle = m_widget ? m_widget->windowHandle() : nullptr;
    const QPointer<QWindow> dialog = handle ? handle->transientParent() : nullptr;
    if (m_widget) m_widget->hide();
    // A window that came over a modal dialog hands the keyboard back to it.
    if (dialog && dialog->isVisible() && QApplication::activeModalWidget() &&
        QApplication::activeModalWidget()->windowHandle() == dialog)
        dialog->requestActivate();
    if (m_modalLoop) m_modalLoop->quit();
}

bool Form::Unload()
{
    if (!m_loaded) return true;
    int cancel = 0;
    if (events.QueryUnload) events.QueryUnload(cancel);
    if (cancel) return false;
    if (events.Unload) events.Unload(cancel);
    if (cancel) return false;
    m_loaded = false;
    auto &forms = loadedForms();
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    Hide();
    emit unloaded();
    return true;
}

bool Form::Visible() const
{
    return m_widget && m_widget->isVisible();
}
void Form::setVisible(bool visible)
{
    if (visible)
        Show();
    else
        Hide();
}
bool Form::Enabled() const
{
    return m_widget && m_widget->isEnabled();
}
void Form::setEnabled(bool enabled)
{
    m_widget->setEnabled(enabled);
}

void Form::previewKeyDown(int &keyCode, int shift)
{
    if (events.KeyDown) events.KeyDown(keyCode, shift);
}

void Form::setCaption(const QString &caption)
{
    m_caption = caption;
    m_widget->setWindowTitle(caption);
}

void Form::setAlwaysOnTop(bool onTop)
{
    if (m_style.alwaysOnTop == onTop) return;
    m_style.alwaysOnTop = onTop;
    QWindow *handle = m_widget->windowHandle();
    if (!handle || !m_widget->testAttribute(Qt::WA_WState_Created)) {
        applyFlags();
        return;
    }
    // A live window is changed in place: on X11 the window manager is asked to move it in or
    // out of the top layer (_NET_WM_STATE_ABOVE). Setting the widget's flags would re-create
    // the native window, which the window manager then maps and focuses anew.
    Qt::WindowFlags flags = m_widget->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    m_widget->overrideWindowFlags(flags);
    handle->setFlags(flags);
    markFixedDialog(m_widget, m_style);
}

void Form::setLayered(bool layered, int alpha)
{
    m_layered = layered;
    m_alpha = std::clamp(alpha, 0, 255);
    m_widget->setWindowOpacity(layered ? m_alpha / 255.0 : 1.0);
    // A fade's steps reach the screen as they are made, not queued up until the next pass
    // of the event loop that happens to flush.
    sys::x11::flush();
}

void Form::setRoundRegion(int cornerPixels, int reducePixels)
{
    const QRect r = m_widget->rect().adjusted(0, 0, -reducePixels, -reducePixels);
    QPainterPath path;
    path.addRoundedRect(QRectF(r), cornerPixels / 2.0, cornerPixels / 2.0);
    m_widget->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void Form::clearRegion()
{
    m_widget->clearMask();
}

void Form::setBackColor(WinColor color)
{
    m_backColor = color;
    QPalette p = m_widget->palette();
    p.setColor(QPalette::Window, toQColor(color));
    m_widget->setPalette(p);
    m_widget->update();
}

void Form::setForeColor(WinColor color)
{
    m_foreColor = color;
    QPalette p = m_widget->palette();
    p.setColor(QPalette::WindowText, toQColor(color));
    m_widget->setPalette(p);
}

void Form::setMousePointer(int pointer)
{
    m_mousePointer = pointer;
    if (pointer == vbDefault)
        m_widget->unsetCursor();
    else if (pointer == vbCustom && m_mouseIcon)
        m_widget->setCursor(QCursor(*m_mouseIcon, 0, 0));
    else
        m_widget->setCursor(cursorShapeFor(pointer));
}

void Form::setMouseIcon(const QPixmap &icon)
{
    delete m_mouseIcon;
    m_mouseIcon = new QPixmap(icon);
    if (m_mousePointer == vbCustom) setMousePointer(vbCustom);
}

void Form::setOLEDropMode(bool manual)
{
    m_widget->setAcceptDrops(manual);
}
void Form::Refresh()
{
    m_widget->repaint();
}

std::vector<Control *> Form::Controls() const
{
    std::vector<Control *> controls;
    if (!m_widget) return controls;
    for (QWidget *w : m_widget->findChildren<QWidget *>()) {
        Control *c = controlOf(w);
        if (c && c->ownWidget() == w) controls.push_back(c);
        if (const LightLayer *layer = dynamic_cast<const LightLayer *>(w))
            controls.insert(controls.end(), layer->controls().begin(), layer->controls().end());
    }
    return controls;
}
void Form::SetFocus()
{
    m_widget->activateWindow();
    m_widget->setFocus(Qt::OtherFocusReason);
}
void Form::ZOrder(int position)
{
    if (position == 0)
        m_widget->raise();
    else
        m_widget->lower();
}

bool Form::paintsOwnArea(const QRegion &region) const
{
    QRegion own = region;
    for (const QObject *o : m_widget->children()) {
        if (!o->isWidgetType()) continue;
        const auto *child = static_cast<const QWidget *>(o);
        const Control *c = controlOf(child);
        if (c && c->ownWidget() == child && !child->isHidden()) own -= child->geometry();
    }
    return !own.isEmpty();
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_widget) return false;
    // The window's own events; the rest are raised as for a control.
    bool handled = false;
    bool own = true;
    runGuarded("form event", [&] { own = windowEvent(event, handled); });
    if (own) return handled;
    const EventTarget target{events, m_widget, m_widget, false, m_widget->acceptDrops(), nullptr};
    return dispatchInputEvent(target, watched, event);
}

bool Form::windowEvent(QEvent *event, bool &handled)
{
    switch (event->type()) {
    case QEvent::Move:
        takeGeometryFromWidget();
        return true;
    case QEvent::Resize:
        takeGeometryFromWidget();
        if (events.Resize) events.Resize();
        return true;
    case QEvent::WindowStateChange: {
        const Qt::WindowStates s = m_widget->windowState();
        const int state = (s & Qt::WindowMinimized)   ? vbMinimized
                          : (s & Qt::WindowMaximized) ? vbMaximized
                                                      : vbNormal;
        // A change the program did not ask for (the window manager's) keeps and restores
        // the normal numbers as one it asked for does.
        const bool restored = state == vbNormal && m_windowState != vbNormal;
        enterState(state);
        if (restored) applyGeometry();
        if (events.Resize) events.Resize();
        return true;
    }
    case QEvent::Paint:
        // Paint is the window's own: a control that repaints (a check box taking the focus) is
        // a window of its own in the run-time and leaves the form's area as it is.
        return !paintsOwnArea(static_cast<QPaintEvent *>(event)->region());
    case QEvent::WindowActivate:
        if (events.Activate) events.Activate();
        return true;
    case QEvent::WindowDeactivate:
        if (events.Deactivate) events.Deactivate();
        return true;
    case QEvent::MouseButtonPress:
        // Without a frame of the window manager's, the window is moved by its background.
        if (auto *press = static_cast<QMouseEvent *>(event);
            m_style.noControlBox && press->button() == Qt::LeftButton) {
            noteLastPress(press->globalPosition().toPoint());
            startSystemMove();
        }
        return false;
    case QEvent::Close: {
        auto *e = static_cast<QCloseEvent *>(event);
        if (Unload())
            e->accept();
        else
            e->ignore();
        handled = true;
        return true;
    }
    default:
        return false;
    }
}

} // namespace forms
