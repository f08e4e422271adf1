#include "support/InputProbe.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMutexLocker>

#include <algorithm>
#include <chrono>
#include <dlfcn.h>

namespace bench_support {

namespace {

// A key nobody handles, stamped with the moment it was posted.
struct ProbeKey : QKeyEvent {
    explicit ProbeKey(qint64 postedNs)
        : QKeyEvent(QEvent::KeyPress, Qt::Key_F35, Qt::NoModifier), postedNs(postedNs)
    {
    }
    qint64 postedNs;
};

// The few calls of Xlib and its test extension the probe makes, found at run time: the
// benchmarks build without their headers.
struct XTest {
    void *(*openDisplay)(const char *) = nullptr;
    int (*closeDisplay)(void *) = nullptr;
    int (*flush)(void *) = nullptr;
    unsigned char (*keysymToKeycode)(void *, unsigned long) = nullptr;
    int (*fakeKeyEvent)(void *, unsigned, int, unsigned long) = nullptr;
    bool loaded = false;
};

const XTest &xtest()
{
    static const XTest x = [] {
        XTest t;
        void *x11 = dlopen("libX11.so.6", RTLD_NOW);
        void *tst = dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11 || !tst) return t;
        t.openDisplay = reinterpret_cast<decltype(t.openDisplay)>(dlsym(x11, "XOpenDisplay"));
        t.closeDisplay = reinterpret_cast<decltype(t.closeDisplay)>(dlsym(x11, "XCloseDisplay"));
        t.flush = reinterpret_cast<decltype(t.flush)>(dlsym(x11, "XFlush"));
        t.keysymToKeycode =
            reinterpret_cast<decltype(t.keysymToKeycode)>(dlsym(x11, "XKeysymToKeycode"));
        t.fakeKeyEvent =
            reinterpret_cast<decltype(t.fakeKeyEvent)>(dlsym(tst, "XTestFakeKeyEvent"));
        t.loaded =
            t.openDisplay && t.closeDisplay && t.flush && t.keysymToKeycode && t.fakeKeyEvent;
        return t;
    }();
    return x;
}

constexpr unsigned long KeysymF6 = 0xffc3;

} // namespace

InputProbe::InputProbe(int everyMs)
{
    m_clock.start();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && xtest().loaded) {
        m_display = xtest().openDisplay(nullptr);
        if (m_display) m_keycode = xtest().keysymToKeycode(m_display, KeysymF6);
        if (m_display && m_keycode == 0) {
            xtest().closeDisplay(m_display);
            m_display = nullptr;
        }
    }
    if (m_display) QCoreApplication::instance()->installEventFilter(this);
    m_poster = std::thread([this, everyMs] {
        auto next = std::chrono::steady_clock::now();
        while (!m_stopping.load()) {
            next += std::chrono::milliseconds(everyMs);
            std::this_thread::sleep_until(next);
            send();
        }
    });
}

InputProbe::~InputProbe()
{
    stop();
}

void InputProbe::send()
{
    if (!m_display) {
        QCoreApplication::postEvent(this, new ProbeKey(m_clock.nsecsElapsed()));
        return;
    }
    {
        const QMutexLocker lock(&m_mutex);
        m_sent.push_back(m_clock.nsecsElapsed());
    }
    xtest().fakeKeyEvent(m_display, m_keycode, 1, 0);
    xtest().fakeKeyEvent(m_display, m_keycode, 0, 0);
    xtest().flush(m_display);
}

void InputProbe::stop()
{
    m_stopping = true;
    if (m_poster.joinable()) m_poster.join();
    if (m_display) {
        QCoreApplication::instance()->removeEventFilter(this);
        const QMutexLocker lock(&m_mutex);
        // Those sent in the last few ms may still be on their way.
        m_lost = std::max(0, int(m_sent.size()) - 2);
        xtest().closeDisplay(m_display);
        m_display = nullptr;
    }
}

bool InputProbe::event(QEvent *event)
{
    if (event->type() != QEvent::KeyPress) return QObject::event(event);
    // Keys still on their way once stopped are not counted: the run they belong to is over.
    if (!m_stopping.load())
        m_waits.push_back(
            double(m_clock.nsecsElapsed() - static_cast<ProbeKey *>(event)->postedNs) / 1e6);
    return true;
}

// Each key from the X server as its window gets it, before its widgets (a widget that leaves it
// passes it on to its parent): the keys come in the order they were sent.
bool InputProbe::eventFilter(QObject *watched, QEvent *event)
{
    // A press that comes with the same time as the release before it is taken for a key held
    // down: it counts all the same.
    if (event->type() == QEvent::KeyPress && watched->isWindowType() &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F6) {
        const QMutexLocker lock(&m_mutex);
        if (!m_sent.empty() && !m_stopping.load()) {
            m_waits.push_back(double(m_clock.nsecsElapsed() - m_sent.front()) / 1e6);
            m_sent.pop_front();
        }
    }
    return false;
}

double InputProbe::longestWait() const
{
    return m_waits.empty() ? 0 : *std::max_element(m_waits.begin(), m_waits.end());
}

double InputProbe::medianWait(size_t count) const
{
    std::vector<double> v(m_waits.begin(),
                          m_waits.begin() + qsizetype(std::min(count, m_waits.size())));
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + qsizetype(v.size() / 2), v.end());
    return v[v.size() / 2];
}

} // namespace bench_support
