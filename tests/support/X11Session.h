#pragma once

#include "app/Subsystems.h"
#include "support/Fakes.h"
#include "support/Openbox.h"
#include "support/WaitFor.h"
#include "support/X11Person.h"
#include "ui/FormInputBox.h"

#include <QPoint>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace forms {
class Control;
}

namespace testing_support {

// The program as a person starts it on a fresh data folder under openbox: the workspace
// loaded and shown, the pointer and keys the X server's. The services that would ask the
// person (message boxes, file and colour choices, sounds, launches) are scripted; the
// program's own windows (its input box among them) are real.
class X11Session {
public:
    X11Session();
    ~X11Session();
    X11Session(const X11Session &) = delete;
    X11Session &operator=(const X11Session &) = delete;

    // Whether the X server, openbox and the data folder are there.
    bool ready() const;
    // Starts the program; false when its workspace did not show.
    bool start();
    app::Workspace &ws() { return *m_ws; }

    // The screen pixel at (x, y) twips inside a control's inner area.
    static QPoint screenAt(const forms::Control &c, double x, double y);
    // A left click on an empty spot of the surface that leaves the workspace active, so that
    // keys reach its commands.
    bool clickBackground(double x, double y);

    FakeMessageBox msgBox;
    FakeDialogs dialogs;
    FakeSound sound;
    FakeLauncher launcher;
    // Lines of text are asked with the program's own input box, as the program does.
    FormInputBox inputBox;

private:
    std::unique_ptr<Openbox> m_wm;
    QTemporaryDir m_data;
    std::unique_ptr<sys::ScopedServices> m_services;
    std::unique_ptr<app::Workspace> m_ws;
};

// Real input on the display; each lets the program see it before it returns (clickAt: see
// X11Person.h).
bool key(const QString &keys);
// Presses at `from`, moves in steps to `to` and releases there, as a hand drags.
bool dragTo(QPoint from, QPoint to, int steps = 12);

// Chooses the rows of `path` in the popup menus as they open, one level after the other, with
// the pointer: arm it before the click that opens the menu. The flag turns true once the last
// row was clicked. It looks while the test holds the flag, for timeoutMs at most; a row not
// found fails the test holding it.
std::shared_ptr<bool> chooseInMenus(const QStringList &path, int timeoutMs = kLoadedMachineMs);

} // namespace testing_support
