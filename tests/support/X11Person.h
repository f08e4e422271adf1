#pragma once

#include "platform/forms/Control.h"
#include "platform/forms/Twips.h"
#include "platform/system/Services.h"
#include "support/Fakes.h"
#include "support/XdoTool.h"

#include <QPoint>
#include <QString>
#include <QTest>

// A person at a real X server: the pointer, the keys, the windows and the screen are the
// server's; the services that talk to the person are scripted.
namespace testing_support {

struct PersonFakes {
    FakeMessageBox msgBox;
    FakeInputBox inputBox;
    FakeDialogs dialogs;
    FakeSound sound;
    FakeLauncher launcher;
    sys::ScopedServices installed{{&msgBox, &inputBox, &dialogs, &sound, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, &launcher, nullptr}};
};

// The screen pixel at (x, y) twips inside a control's inner area.
inline QPoint screenAt(const forms::Control &c, double x, double y)
{
    return c.mapToGlobal(QPoint(forms::twipsToPixelsX(x), forms::twipsToPixelsY(y)));
}

// The pointer moved there, and a moment for the program to see it.
inline bool pointerRestsAt(QPoint p)
{
    const bool ok = pointerTo(p);
    QTest::qWait(50);
    return ok;
}

// A click of a button (1 left, 3 right) at a point of the screen.
inline bool clickAt(QPoint p, int button = 1)
{
    const bool ok = pointerRestsAt(p) && xdotool({"click", QString::number(button)});
    QTest::qWait(100);
    return ok;
}

// Keys as xdotool names them ("ctrl+n", "F8", "Escape Escape").
inline bool pressKeys(const QString &keys)
{
    bool ok = true;
    for (const QString &k : keys.split(u' ', Qt::SkipEmptyParts))
        ok = xdotool({"key", k}) && ok;
    QTest::qWait(100);
    return ok;
}

inline bool typeText(const QString &text)
{
    const bool ok = xdotool({"type", "--delay", "20", text});
    QTest::qWait(100);
    return ok;
}

} // namespace testing_support
