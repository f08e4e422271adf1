#pragma once

#include "support/WaitFor.h"
#include "support/XdoTool.h"

#include <QApplication>
#include <QEvent>
#include <QObject>

namespace testing_support {

// Counts the button releases that reach the program's widgets.
class ReleaseCounter : public QObject {
public:
    ReleaseCounter() { qApp->installEventFilter(this); }
    ~ReleaseCounter() override { qApp->removeEventFilter(this); }
    ReleaseCounter(const ReleaseCounter &) = delete;
    ReleaseCounter &operator=(const ReleaseCounter &) = delete;
    int releases = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType()) ++releases;
        return false;
    }
};

// A left click at a point of the screen, with modifier keys held (xdotool names, "ctrl"), that
// the program has seen once this returns true. A window manager may hold a click that focuses
// a window until after the window is active.
inline bool clickSeen(QPoint p, const char *modifiers = nullptr)
{
    ReleaseCounter counter;
    if (!pointerTo(p)) return false;
    if (modifiers && !xdotool({"keydown", modifiers})) return false;
    const bool clicked = xdotool({"click", "1"});
    if (modifiers) xdotool({"keyup", modifiers});
    return clicked && waitFor([&] { return counter.releases > 0; }, kLoadedMachineMs);
}

} // namespace testing_support
