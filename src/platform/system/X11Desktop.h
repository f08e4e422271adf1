#pragma once

#include <QtGlobal>
#include <qnamespace.h>

// The few requests to the X server and its window manager (EWMH) that Qt does not offer:
// who is active, handing the activation to another program's window, and finding the
// desktop's own window. Every function does nothing (or answers 0/false) off X11.
namespace sys::x11 {

// Qt runs on an X server (its xcb platform).
bool available();
// An EWMH window manager runs: the root names a check window that names itself.
bool windowManagerRunning();
// The window the window manager reports as active (_NET_ACTIVE_WINDOW); 0 for none.
quint32 activeWindow();
// The xcb event tells that the active window changed.
bool isActiveWindowChange(const void *xcbEvent);
// Asks the window manager to activate a window on the user's behalf (_NET_ACTIVE_WINDOW).
void requestActivation(quint32 window, quint32 currentlyActive);
// Puts the keyboard focus on a window directly (a desktop without a window manager);
// 0 stands for the root window.
void setInputFocus(quint32 window);
// A managed window of the desktop type (_NET_WM_WINDOW_TYPE_DESKTOP), or 0.
quint32 desktopWindow();
// The window is managed (_NET_CLIENT_LIST), not minimized, and on the current desktop.
bool isActivatable(quint32 window);
// Marks a window as a small palette of its program: a toolbar window in the window manager's
// terms, a utility window for one that has no such type. Window managers give it a title and
// a close button but nothing to minimise or maximise it with; openbox leaves those buttons to
// the type alone. Takes effect when the window is next mapped.
void setPaletteWindowType(quint32 window);
// Hands a window to the window manager for a move (edges empty) or a resize by the pointer with
// the left button down (_NET_WM_MOVERESIZE), from the point of the screen (pixels) where the
// button was pressed: the window manager follows the pointer from there, however far it has
// gone since. False when no window manager takes such requests.
bool startMoveResize(quint32 window, int rootX, int rootY, Qt::Edges edges);
// Tells the window manager to end a move or resize that startMoveResize asked for, if one is
// still going: it began only after the button had gone up, and would otherwise wait for the next
// click (_NET_WM_MOVERESIZE_CANCEL). One that ended with the release is not affected.
void cancelMoveResize(quint32 window);
// The left button is held down now, wherever the pointer is (the window manager may hold the
// pointer for a move); false off X11.
bool leftButtonDown();
// Tells this program's own window that the left button went up at the pointer, as the X server
// would have had the window manager not taken that release: the end of a press handed on with
// startMoveResize. The event comes back through the event loop like any release.
void sendLeftButtonRelease(quint32 window, quint32 time);
// Marks a window the window manager may move but not close, minimise, maximise or resize, and
// draws no frame around: a splash window in EWMH terms (the one type openbox also keeps its
// close button from), with Motif hints asking for the same of other window managers. Takes
// effect when the window is next mapped.
void setMoveOnlyWindow(quint32 window);
// Puts a window on every virtual desktop (_NET_WM_DESKTOP 0xFFFFFFFF), as panels are: set on
// the window for its next mapping and asked of the window manager for a mapped one.
void setOnEveryDesktop(quint32 window);
// Sends the requests queued so far (a property just changed) to the X server now.
void flush();

} // namespace sys::x11
