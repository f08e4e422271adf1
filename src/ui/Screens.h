#pragma once

#include "core/ui/ScreenRules.h"

#include <QObject>
#include <QTimer>

class QScreen;

namespace forms {
class Form;
}

// The desktop's screens as the windows see them (the rule is in core/ui/ScreenRules.h).
namespace ui {

// The present screens in twips, the primary first.
ScreenList presentScreens();
// The screen a window at w belongs to, with the edges where it may dock.
DockArea dockAreaOf(const WindowBounds &w);
WindowBounds boundsOf(const forms::Form &form);

// A shown window out of reach moves onto the nearest of the screens `now`; whether it moved.
bool keepOnScreen(forms::Form &form, const ScreenList &now);

// Reports each change of the desktop's screens once, with the screens before and after: a
// screen added, removed or resized, or another primary. The signals of one change arrive
// together and are reported as one.
class ScreenWatch : public QObject {
    Q_OBJECT
public:
    ScreenWatch();
    // Compares the present screens with those last reported.
    void check();

signals:
    // The first signal of a change came: the window manager may soon move windows off the
    // screens that went, before the change is reported.
    void changing();
    void changed(const ui::ScreenList &before, const ui::ScreenList &now);
    // The change, if any, was reported.
    void settled();

private:
    void watch(QScreen *screen);
    void settle();
    ScreenList m_last;
    QTimer m_settle;
};

} // namespace ui
