#pragma once

#include "platform/system/FileCopy.h"
#include "platform/system/Services.h"

#include <QHash>
#include <QUrl>

#include <memory>

class QSoundEffect;

class QMenu;

namespace sys {

// The real services on a Linux desktop.

class DesktopMessageBox : public MessageBox {
public:
    int show(const QString &text, int style, const QString &title) override;
};

class DesktopInputBox : public InputBox {
public:
    std::optional<QString> askOrCancel(const QString &prompt, const QString &defaultText,
                                       const QString &title) override;
};

class DesktopDialogs : public Dialogs {
public:
    std::optional<std::int32_t> chooseColor(std::int32_t initial) override;
    std::optional<QFont> chooseFont(const QFont &initial) override;
    QString openFile(const QString &title, const QString &filter,
                     const QString &initialFolder) override;
    QString browseForFolder(const QString &title, const QString &initialFolder) override;
};

class DesktopSound : public Sound {
public:
    void play(const QString &bareName) override;
    void beep() override;

private:
    QHash<QString, QSoundEffect *> m_effects;
};

class SystemClock : public Clock {
public:
    QDateTime now() override { return QDateTime::currentDateTime(); }
};

class DesktopCursor : public Cursor {
public:
    QPoint pos() override;
    void setPos(const QPoint &pixels) override;
    bool leftButtonDown() override;
};

// On X11 it follows which windows the window manager makes active, so that the focus can go
// back to the one that had it before ours.
class DesktopWindows : public Windows {
public:
    DesktopWindows();
    ~DesktopWindows() override;
    QWidget *foreground() override;
    void forceForeground(QWidget *window) override;
    void foregroundToDesktop(QWidget *window) override;

private:
    class X11Activation;
    X11Activation *x11();
    std::unique_ptr<X11Activation> m_x11;
};

class DesktopScreen : public Screen {
public:
    QSize sizePixels() override;
    QList<QRect> geometries() override;
};

class DesktopClipboard : public Clipboard {
public:
    QString text() override;
    void setText(const QString &text) override;
    QStringList files() override;
    void setFiles(const QStringList &paths, bool cut) override;
    QStringList webAddresses() override;
    bool hasText() override;
    bool hasFiles() override;
};

// What the launcher hands to the desktop for a local path or a web address.
QUrl urlToOpen(const QString &pathOrUrl);

class DesktopLauncher : public Launcher {
public:
    bool open(const QString &pathOrUrl) override;
    bool startDetached(const QString &program, const QStringList &arguments,
                       const QString &workingFolder) override;
    bool showItem(const QString &path) override;
};

// The freedesktop.org trash of the user ($XDG_DATA_HOME/Trash, or the trash folder at the top
// of the file's own mount).
class DesktopFileOperations : public FileOperations {
public:
    TrashResult moveToTrash(const QString &path) override;
    CopyResult copyInto(const QString &source, const QString &folder, bool renameOnCollision,
                        const QString &progressTitle) override;

protected:
    // The question when target's name is taken: Replace, Skip or Keep Both.
    virtual Collision askCollision(const QString &target);
};

// Splits a "Description|*.a;*.b|..." filter into Qt's "Description (*.a *.b);;..." form.
QString qtFileFilter(const QString &filter);

// A RIFF WAVE file with its format chunk and a data chunk that lies wholly inside it.
bool isWholeWavFile(const QString &path);

} // namespace sys
