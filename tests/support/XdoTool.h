#pragma once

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

} // namespace testing_support
