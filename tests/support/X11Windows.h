#pragma once

#include "support/WaitFor.h"
#include "support/WhenShown.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace forms {
class Form;
}

// What the X server and its window manager say of the program's windows, read as another
// program (a pager, a compositor) reads them.
namespace testing_support::x11 {

// _MOTIF_WM_HINTS as set on the window; nothing when it carries none.
struct MotifHints {
    quint32 flags = 0;
    quint32 functions = 0;
    quint32 decorations = 0;
};
constexpr quint32 MwmHintsFunctions = 1, MwmHintsDecorations = 2;
constexpr quint32 MwmFuncAll = 1, MwmFuncResize = 2, MwmFuncMove = 4, MwmFuncMinimize = 8,
                  MwmFuncMaximize = 16, MwmFuncClose = 32;
constexpr quint32 MwmDecorAll = 1, MwmDecorBorder = 2, MwmDecorResizeH = 4, MwmDecorTitle = 8,
                  MwmDecorMenu = 16, MwmDecorMinimize = 32, MwmDecorMaximize = 64;
std::optional<MotifHints> motifHints(const QWidget *window);

// _NET_WM_ALLOWED_ACTIONS without the "_NET_WM_ACTION_" prefix ("CLOSE", "MINIMIZE", ...).
QStringList allowedActions(const QWidget *window);
// _NET_WM_WINDOW_TYPE without the "_NET_WM_WINDOW_TYPE_" prefix, in the window's order.
QStringList windowTypes(const QWidget *window);
// _NET_WM_STATE without the "_NET_WM_STATE_" prefix ("ABOVE", "DEMANDS_ATTENTION", ...).
QStringList windowStates(const QWidget *window);
// Where the window manager stacks the window among those it manages, 0 at the bottom; -1 for
// one it does not list (yet). The second takes any program's window by its id.
int stackPosition(const QWidget *window);
int stackPosition(quint32 window);
// Where the window lies on the screen as the X server has it, in pixels.
QPoint screenPlace(const QWidget *window);
// Whether `upper` is stacked above `lower` by the window manager.
bool stackedAbove(const QWidget *upper, const QWidget *lower);

// The window's opacity (_NET_WM_WINDOW_OPACITY, 0..255) as the X server holds it now, read
// over a connection of its own: what the program has sent, not what it still keeps queued.
class ServerView {
public:
    ServerView();
    ~ServerView();
    ServerView(const ServerView &) = delete;
    ServerView &operator=(const ServerView &) = delete;
    bool connected() const { return m_connection != nullptr; }
    // Nothing when the window carries no opacity (fully opaque).
    std::optional<int> opacity(quint32 window) const;

private:
    void *m_connection = nullptr;
};

// When a loaded form of that name is shown and taken in by the window manager (listed, its
// allowed actions set), runs `step` on it,
// as WhenShown does (also from inside its modal loop), and fails the test as WhenShown does when
// it never comes up within timeoutMs.
class WhenListed : public DialogWatch {
public:
    WhenListed(const QString &formName, std::function<void(forms::Form &)> step,
               int timeoutMs = kLoadedMachineMs,
               std::source_location where = std::source_location::current());
};

} // namespace testing_support::x11
