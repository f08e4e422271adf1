#include "platform/system/DesktopServices.h"
#include "platform/system/X11Desktop.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <deque>

namespace sys {

namespace {

// Changes one flag of a live window in place; setting the widget's flags the ordinary way
// would re-create its native window, which the window manager then maps and focuses anew.
void setWindowFlagInPlace(QWidget *window, Qt::WindowType flag, bool on)
{
    Qt::WindowFlags flags = window->windowFlags();
    if (flags.testFlag(flag) == on) return;
    flags.setFlag(flag, on);
    window->overrideWindowFlags(flags);
    if (QWindow *handle = window->windowHandle()) handle->setFlags(flags);
}

} // namespace

// Remembers the windows the window manager made active, most recent first, and keeps a
// window of ours from being focused again by the window manager after it gave the focus away.
class DesktopWindows::X11Activation : public QAbstractNativeEventFilter {
public:
    X11Activation()
    {
        note(x11::activeWindow());
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~X11Activation() override
    {
        // At process exit the application may be gone, and the watch with it.
        if (QCoreApplication *app = QCoreApplication::instance()) {
            app->removeNativeEventFilter(this);
            lift();
        }
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType == "xcb_generic_event_t" && x11::isActiveWindowChange(message))
            note(x11::activeWindow());
        return false;
    }

    // The most recent active window other than `ours` that can still be activated.
    quint32 previousActive(quint32 ours) const
    {
        for (quint32 w : m_recent)
            if (w != ours && x11::isActivatable(w)) return w;
        return 0;
    }

    // With no other window to take the focus, the window manager would hand it straight back
    // to ours; so ours refuses the focus until it is brought forward or clicked.
    void refuseFocus(QWidget *window)
    {
        lift();
        m_refusing = window;
        setWindowFlagInPlace(window, Qt::WindowDoesNotAcceptFocus, true);
        if (!m_pressWatch) {
            m_pressWatch = new PressWatch(this);
            m_pressWatch->setParent(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(m_pressWatch);
        }
    }

    void lift()
    {
        if (m_refusing) setWindowFlagInPlace(m_refusing, Qt::WindowDoesNotAcceptFocus, false);
        m_refusing = nullptr;
        if (m_pressWatch) {
            QCoreApplication::instance()->removeEventFilter(m_pressWatch);
            m_pressWatch->deleteLater(); // it may be the caller
            m_pressWatch = nullptr;
        }
    }

    bool refusing(const QWidget *window) const { return window && m_refusing == window; }

private:
    // A press in the refusing window: the user wants it, so it takes the focus again.
    class PressWatch : public QObject {
    public:
        explicit PressWatch(X11Activation *owner) : m_owner(owner) {}
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType()) return false;
            QWidget *window = static_cast<QWidget *>(watched)->window();
            if (!m_owner->refusing(window)) return false;
            m_owner->lift();
            x11::requestActivation(static_cast<quint32>(window->winId()), x11::activeWindow());
            return false;
        }

    private:
        X11Activation *m_owner;
    };

    void note(quint32 window)
    {
        if (!window) return;
        m_recent.erase(std::remove(m_recent.begin(), m_recent.end(), window), m_recent.end());
        m_recent.push_front(window);
        if (m_recent.size() > 16) m_recent.pop_back();
    }

    std::deque<quint32> m_recent;
    QPointer<QWidget> m_refusing;
    QPointer<QObject> m_pressWatch;
};

DesktopWindows::DesktopWindows()
{
    // Started early, so that the window active when the program started is known.
    x11();
}

DesktopWindows::~DesktopWindows() = default;

DesktopWindows::X11Activation *DesktopWindows::x11()
{
    if (!m_x11 && x11::available()) m_x11 = std::make_unique<X11Activation>();
    return m_x11.get();
}

QWidget *DesktopWindows::foreground()
{
    x11();
    return QApplication::activeWindow();
}

void DesktopWindows::forceForeground(QWidget *window)
{
    if (!window) return;
    window->show();
    window->raise();
    X11Activation *x = x11();
    if (!x) {
        window->activateWindow();
        return;
    }
    x->lift();
    const auto id = static_cast<quint32>(window->winId());
    if (x11::windowManagerRunning())
        x11::requestActivation(id, x11::activeWindow());
    else
        x11::setInputFocus(id);
}

void DesktopWindows::foregroundToDesktop(QWidget *window)
{
    X11Activation *x = x11();
    if (!x || !window) return;
    if (!x11::windowManagerRunning()) {
        // Nobody else decides the focus: the root window (the desktop) takes it.
        x11::setInputFocus(0);
        return;
    }
    const auto ours = static_cast<quint32>(window->winId());
    quint32 target = x->previousActive(ours);
    if (!target) target = x11::desktopWindow();
    if (target) {
        x11::requestActivation(target, x11::activeWindow());
        return;
    }
    x->refuseFocus(window);
    x11::setInputFocus(0);
}

} // namespace sys
