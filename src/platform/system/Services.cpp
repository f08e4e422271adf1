/*
 * Keeps one process-wide set of service pointers, filled on first use with desktop implementations
 * held in function-local statics. ScopedServices swaps in members for a while and puts the whole
 * saved set back when it is destroyed. A program folder that can be overridden and the MsgBox
 * helper both read this shared state.
 */
#include "platform/system/Services.h"

#include "platform/system/DesktopServices.h"

#include <QCoreApplication>

namespace sys {

namespace {
Services realServices()
{
    static DesktopMessageBox msgBox;
    static DesktopInputBox inputBox;
    static DesktopDialogs dialogs;
    static DesktopSound sound;
    static SystemClock clock;
    static DesktopCursor cursor;
    static DesktopWindows windows;
    static DesktopScreen screen;
    static DesktopClipboard clipboard;
    static DesktopLauncher launcher;
    static DesktopFileOperations fileOperations;
    return {&msgBox,  &inputBox, &dialogs,   &sound,    &clock,         &cursor,
            &windows, &screen,   &clipboard, &launcher, &fileOperations};
}
} // namespace

Services &services()
{
    // Initialised on the first call only, so every later caller gets the same object and sees
    // whatever a ScopedServices has written into it.
    static Services current = realServices();
    return current;
}

// m_saved copies the whole set before any member is replaced, so the destructor restores members
// that the replacement left null as well.
ScopedServices::ScopedServices(const Services &r) : m_saved(services())
{
    Services &s = services();
#define QF_TAKE(member)                                                                            \
    if (r.member) s.member = r.member
    QF_TAKE(msgBox);
    QF_TAKE(inputBox);
    QF_TAKE(dialogs);
    QF_TAKE(sound);
    QF_TAKE(clock);
    QF_TAKE(cursor);
    QF_TAKE(windows);
    QF_TAKE(screen);
    QF_TAKE(clipboard);
    QF_TAKE(launcher);
    QF_TAKE(fileOperations);
#undef QF_TAKE
}

ScopedServices::~ScopedServices()
{
    services() = m_saved;
}

namespace {
QString &programFolderOverride()
{
    static QString path;
    return path;
}
} // namespace

QString programFolder()
{
    const QString &path = programFolderOverride();
    // An empty override, which is the initial state, falls back to the executable's folder.
    return path.isEmpty() ? QCoreApplication::applicationDirPath() : path;
}

void setProgramFolder(const QString &path)
{
    programFolderOverride() = path;
}

int MsgBox(const QString &prompt, int style, const QString &title)
{
    MessageBox *box = services().msgBox;
    // With no message box installed, nothing is shown and the call answers vbOK.
    if (!box) return vbOK;
    return box->show(prompt, style, title.isEmpty() ? QStringLiteral("Quillfern") : title);
}

} // namespace sys
