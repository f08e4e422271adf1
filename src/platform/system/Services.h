#pragma once

#include <QDateTime>
#include <QFont>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class QWidget;

namespace sys {

// Message box styles and answers in the run-time's numbering.
enum MsgBoxStyle {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    vbSystemModal = 4096
};
enum MsgBoxResult {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7
};

// Every service that talks to the person or the machine has one small interface, a real
// implementation and a recording fake for tests.

class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual int show(const QString &text, int style, const QString &title) = 0;
};

class InputBox {
public:
    virtual ~InputBox() = default;
    // The answer, or nothing when cancelled: for callers that keep a value on Cancel. The box
    // carries the caller's title, or the program's name when it is empty.
    virtual std::optional<QString> askOrCancel(const QString &prompt, const QString &defaultText,
                                               const QString &title = QString()) = 0;
    // The answer, or "" when cancelled.
    QString ask(const QString &prompt, const QString &defaultText, const QString &title = QString())
    {
        return askOrCancel(prompt, defaultText, title).value_or(QString());
    }
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Colours are Windows colour values.
    virtual std::optional<std::int32_t> chooseColor(std::int32_t initial) = 0;
    virtual std::optional<QFont> chooseFont(const QFont &initial) = 0;
    // The chosen path, or "" when cancelled. Filter: "Description|*.a;*.b|..." pairs.
    virtual QString openFile(const QString &title, const QString &filter,
                             const QString &initialFolder) = 0;
    virtual QString browseForFolder(const QString &title, const QString &initialFolder) = 0;
};

class Sound {
public:
    virtual ~Sound() = default;
    // Plays a file named by its bare name, resolved in the program's folder; asynchronous.
    // A missing or cut-off file, or no audio device, plays nothing.
    virtual void play(const QString &bareName) = 0;
    // The desktop's warning bell.
    virtual void beep() = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() = 0;
};

class Cursor {
public:
    virtual ~Cursor() = default;
    virtual QPoint pos() = 0; // screen pixels
    virtual void setPos(const QPoint &pixels) = 0;
    virtual bool leftButtonDown() = 0;
};

class Windows {
public:
    virtual ~Windows() = default;
    // The top-level window that has the focus, or nullptr when another program has it.
    virtual QWidget *foreground() = 0;
    // Raises and activates a window of ours.
    virtual void forceForeground(QWidget *window) = 0;
    // Hands the focus from our window back to the desktop: to the window that was active
    // before ours, else to the desktop's own window, else to no window at all.
    virtual void foregroundToDesktop(QWidget *window) = 0;
};

class Screen {
public:
    virtual ~Screen() = default;
    virtual QSize sizePixels() = 0; // the primary screen
    // Every screen of the desktop in pixels of the whole desktop, the primary first.
    virtual QList<QRect> geometries() = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual QString text() = 0;
    virtual void setText(const QString &text) = 0;
    // Local files, offered as URLs or only in the file managers' list of copied files.
    virtual QStringList files() = 0;
    // Written as text/uri-list and x-special/gnome-copied-files.
    virtual void setFiles(const QStringList &paths, bool cut = false) = 0;
    // The http and https addresses offered as URLs, where no local file is.
    virtual QStringList webAddresses() = 0;
    virtual bool hasText() = 0;
    virtual bool hasFiles() = 0;
};

class Launcher {
public:
    virtual ~Launcher() = default;
    // Opens a local file or folder, or a web address, with the desktop's default handler.
    virtual bool open(const QString &pathOrUrl) = 0;
    // Starts a program detached with its arguments in a working folder.
    virtual bool startDetached(const QString &program, const QStringList &arguments,
                               const QString &workingFolder) = 0;
    // Shows a local file selected in the file manager's window of its folder; opens the folder
    // when no file manager offers that.
    virtual bool showItem(const QString &path) = 0;
};

// What became of a file or folder sent to the trash.
struct TrashResult {
    bool moved = false;
    QString trashedAs; // where it lies now
    int error = 0;     // the system's error number when it was not moved
};

// What became of a copy.
struct CopyResult {
    int error = 0;        // the system's error number when it failed
    bool aborted = false; // the user cancelled it or skipped the file
    QString copiedTo;     // where the copy lies; "" when nothing was copied
};

class FileOperations {
public:
    virtual ~FileOperations() = default;
    // Copies a file or a folder with its contents into folder, in the background behind a
    // progress window with a Cancel button once it takes a while. A name taken in folder is
    // given a free name when renameOnCollision, else the user chooses to replace it (the old
    // one goes to the trash), skip it or keep both. A folder is never copied into itself or
    // below itself. A cancelled copy leaves no part behind and the source untouched.
    virtual CopyResult copyInto(const QString &source, const QString &folder,
                                bool renameOnCollision, const QString &progressTitle) = 0;
    // Moves a file or folder (a link itself, not what it points to) into the desktop's trash,
    // from where the user can restore it. Never deletes anything for good: when the trash
    // cannot take it, it stays where it is.
    virtual TrashResult moveToTrash(const QString &path) = 0;
};

struct Services {
    MessageBox *msgBox = nullptr;
    InputBox *inputBox = nullptr;
    Dialogs *dialogs = nullptr;
    Sound *sound = nullptr;
    Clock *clock = nullptr;
    Cursor *cursor = nullptr;
    Windows *windows = nullptr;
    Screen *screen = nullptr;
    Clipboard *clipboard = nullptr;
    Launcher *launcher = nullptr;
    FileOperations *fileOperations = nullptr;
};

// The services in force: the real ones unless a test has installed others.
Services &services();
// Installs a set for the lifetime of the object (tests); null members keep the current one.
class ScopedServices {
public:
    explicit ScopedServices(const Services &replacement);
    ~ScopedServices();
    ScopedServices(const ScopedServices &) = delete;
    ScopedServices &operator=(const ScopedServices &) = delete;

private:
    Services m_saved;
};

// The program's folder: the executable's, unless a test points it at another folder ("" restores).
// Its own files (icons, sounds) lie there or, installed, where ProgramLayout.h finds them.
QString programFolder();
void setProgramFolder(const QString &path);

// Whether a window of the program that stays above other windows is showing, `except` aside.
// A dialog opened meanwhile must stay above it too, or it opens out of sight.
bool windowOnTopShown(const QWidget *except = nullptr);

// MsgBox(prompt, style, title): one without its own title carries the program's title.
int MsgBox(const QString &prompt, int style = vbOKOnly, const QString &title = QString());

} // namespace sys
