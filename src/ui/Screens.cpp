/*
 * Gives the platform's screens in twips for the window rules, and watches Qt's screen signals.
 * ScreenWatch folds a burst of signals into one check: the first signal emits changing, and every
 * signal restarts a zero-interval single-shot timer. When the timer fires, check emits changed
 * only if the twips list differs from the one last reported, then emits settled.
 */
#include "ui/Screens.h"

#include "platform/forms/Form.h"
#include "platform/forms/Twips.h"
#include "platform/system/Services.h"

#include <QGuiApplication>
#include <QScreen>

namespace ui {

ScreenList presentScreens()
{
    // For example, a screen at x 1920 with 15 twips per pixel starts at 28800 twips.
    const double tx = forms::twipsPerPixelX(), ty = forms::twipsPerPixelY();
    sys::Screen *screen = sys::services().screen;
    // Without a screen service, one 1024x768 screen is assumed.
    const QList<QRect> rects = screen ? screen->geometries() : QList<QRect>{QRect(0, 0, 1024, 768)};
    ScreenList list;
    for (const QRect &r : rects)
        list.push_back({r.x() * tx, r.y() * ty, r.width() * tx, r.height() * ty});
    return list;
}

DockArea dockAreaOf(const WindowBounds &w)
{
    return dockAreaOf(w, presentScreens());
}

WindowBounds boundsOf(const forms::Form &form)
{
    return {form.Left(), form.Top(), form.Width(), form.Height()};
}

bool keepOnScreen(forms::Form &form, const ScreenList &now)
{
    // Minimized, maximized or hidden windows are left where they are.
    if (!form.Visible() || form.WindowState() != forms::vbNormal) return false;
    const Placement p = keepReachable(boundsOf(form), now, now, false, 0);
    if (p.moved) form.Move(p.bounds.left, p.bounds.top, p.bounds.width, p.bounds.height);
    return p.moved;
}

ScreenWatch::ScreenWatch() : m_last(presentScreens())
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(0);
    connect(&m_settle, &QTimer::timeout, this, &ScreenWatch::check);
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app) return;
    for (QScreen *s : QGuiApplication::screens())
        watch(s);
    connect(app, &QGuiApplication::screenAdded, this, [this](QScreen *s) {
        watch(s);
        settle();
    });
    connect(app, &QGuiApplication::screenRemoved, this, &ScreenWatch::settle);
    connect(app, &QGuiApplication::primaryScreenChanged, this, &ScreenWatch::settle);
}

void ScreenWatch::watch(QScreen *screen)
{
    connect(screen, &QScreen::geometryChanged, this, &ScreenWatch::settle);
}

void ScreenWatch::settle()
{
    // The timer is idle only before the first signal of a burst, so changing fires once per burst.
    if (!m_settle.isActive()) emit changing();
    m_settle.start();
}

static bool same(const ScreenList &a, const ScreenList &b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](auto &x, auto &y) {
               return x.left == y.left && x.top == y.top && x.width == y.width &&
                      x.height == y.height;
           });
}

void ScreenWatch::check()
{
    ScreenList now = presentScreens();
    if (!same(now, m_last)) {
        // m_last is replaced before the emit, so a check run from a slot compares against the new
        // list.
        ScreenList before = std::exchange(m_last, now);
        emit changed(before, now);
    }
    // settled is emitted even when nothing changed.
    emit settled();
}

} // namespace ui
