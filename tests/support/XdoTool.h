#pragma once

#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPoint>
#include <QProcess>
#include <QStringList>

namespace testing_support {

// Real pointer and key input on the test's display, as the X server gives it to every window.
inline bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// Moves the pointer to a point of the screen, in pixels.
inline bool pointerTo(QPoint p)
{
    return xdotool({"mousemove", QString::number(p.x()), QString::number(p.y())});
}

// The pointer moved to a point over one of the program's windows, once the program has had the
// move delivered (a point the pointer is at already needs none).
inline bool pointerSeenAt(QPoint p)
{
    if (QCursor::pos() == p) return true;
    struct MoveSeen : QObject {
        QPoint at;
        bool seen = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::MouseMove &&
                static_cast<QMouseEvent *>(event)->globalPosition().toPoint() == at)
                seen = true;
            return false;
        }
    } watch;
    watch.at = p;
    QCoreApplication::instance()->installEventFilter(&watch);
    const bool seen = pointerTo(p) && waitFor([&] { return watch.seen; }, kLoadedMachineMs);
    QCoreApplication::instance()->removeEventFilter(&watch);
    return seen;
}

} // namespace testing_support
