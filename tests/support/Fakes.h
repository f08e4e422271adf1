#pragma once

#include "platform/forms/Menu.h"
#include "platform/system/Services.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace testing_support {

// Recording fakes of the services. Answers are scripted; what the program asked is recorded.

struct MsgBoxCall {
    QString text;
    int style = 0;
    QString title;
};

class FakeMessageBox : public sys::MessageBox {
public:
    int show(const QString &text, int style, const QString &title) override;
    // Answers are taken in order; without one a box answers its first button.
    void answer(int result) { m_answers.push_back(result); }
    const std::vector<MsgBoxCall> &calls() const { return m_calls; }
    QString lastText() const { return m_calls.empty() ? QString() : m_calls.back().text; }
    void clear()
    {
        m_calls.clear();
        m_answers.clear();
    }
    // Runs while a box is shown, before it answers: the world may change meanwhile.
    std::function<void(const MsgBoxCall &)> whileShown;

private:
    std::deque<int> m_answers;
    std::vector<MsgBoxCall> m_calls;
};

class FakeInputBox : public sys::InputBox {
public:
    std::optional<QString> askOrCancel(const QString &prompt, const QString &defaultText,
                                       const QString &title) override;
    void answer(const QString &text) { m_answers.push_back(text); }
    // The next box is cancelled.
    void cancel() { m_answers.push_back(std::nullopt); }
    QStringList prompts;
    QStringList defaults;
    QStringList titles;

private:
    std::deque<std::optional<QString>> m_answers;
};

class FakeDialogs : public sys::Dialogs {
public:
    std::optional<std::int32_t> chooseColor(std::int32_t initial) override;
    std::optional<QFont> chooseFont(const QFont &initial) override;
    QString openFile(const QString &title, const QString &filter,
                     const QString &initialFolder) override;
    QString browseForFolder(const QString &title, const QString &initialFolder) override;

    std::optional<std::int32_t> color;
    std::optional<QFont> font;
    std::optional<QFont> fontAskedWith; // the font the last font dialog started from
    QString file;
    QString folder;
    QStringList asked;                 // "color", "font", "open:<title>", "folder:<title>"
    QList<std::int32_t> initialColors; // where each colour dialog started
};

class FakeSound : public sys::Sound {
public:
    void play(const QString &bareName) override { played << bareName; }
    void beep() override { ++beeps; }
    QStringList played;
    int beeps = 0;
};

class FakeClock : public sys::Clock {
public:
    QDateTime now() override { return current; }
    QDateTime current = QDateTime(QDate(2026, 12, 14), QTime(9, 30));
};

class FakeCursor : public sys::Cursor {
public:
    QPoint pos() override { return position; }
    void setPos(const QPoint &pixels) override
    {
        position = pixels;
        moves.push_back(pixels);
    }
    bool leftButtonDown() override { return leftDown; }
    QPoint position{-1000, -1000};
    bool leftDown = false;
    std::vector<QPoint> moves;
};

class FakeWindows : public sys::Windows {
public:
    QWidget *foreground() override { return front; }
    void forceForeground(QWidget *window) override
    {
        forced.push_back(window);
        front = window;
    }
    void foregroundToDesktop(QWidget *window) override
    {
        handedBack.push_back(window);
        if (front == window) front = nullptr;
    }
    QWidget *front = nullptr;
    std::vector<QWidget *> forced;
    std::vector<QWidget *> handedBack; // the windows that gave the focus to the desktop
};

class FakeScreen : public sys::Screen {
public:
    QSize sizePixels() override { return size; }
    // One screen of `size` at the origin unless a test lays out several.
    QList<QRect> geometries() override
    {
        return screens.isEmpty() ? QList<QRect>{QRect(QPoint(0, 0), size)} : screens;
    }
    QSize size{1280, 1024};
    QList<QRect> screens;
};

class FakeClipboard : public sys::Clipboard {
public:
    QString text() override { return m_text; }
    void setText(const QString &text) override
    {
        m_text = text;
        m_files.clear();
    }
    QStringList files() override { return m_files; }
    void setFiles(const QStringList &paths, bool cut) override
    {
        m_files = paths;
        m_text.clear();
        this->cut = cut;
    }
    QStringList webAddresses() override { return {}; }
    bool hasText() override { return !m_text.isEmpty(); }
    bool hasFiles() override { return !m_files.isEmpty(); }
    bool cut = false;

private:
    QString m_text;
    QStringList m_files;
};

class FakeLauncher : public sys::Launcher {
public:
    bool open(const QString &pathOrUrl) override
    {
        opened << pathOrUrl;
        return result;
    }
    bool startDetached(const QString &program, const QStringList &arguments,
                       const QString &workingFolder) override;
    bool showItem(const QString &path) override
    {
        shown << path;
        return result;
    }
    QStringList opened;
    QStringList shown;
    struct Start {
        QString program;
        QStringList arguments;
        QString folder;
    };
    std::vector<Start> started;
    bool result = true;
};

class FakePopupMenus : public forms::PopupMenus {
public:
    void popup(forms::MenuItem &menu, forms::MenuItem *defaultItem) override;
    void popupAt(forms::MenuItem &menu, const QPoint &screenPixels) override;
    struct Popup {
        QString menu;
        QString defaultItem;
        std::optional<QPoint> at; // screen pixels; none at the pointer
    };
    std::vector<Popup> popups;
    // Runs while the menu is up: it may read the items or click one.
    std::function<void(forms::MenuItem &menu)> whileShown;
};

// Records what went to the trash; the files stay where they are. error makes every move fail
// with that number. Copies are recorded and made at once, without a window, under a free name
// when the name is taken; copyError fails them, abortCopies cancels them.
class FakeFileOperations : public sys::FileOperations {
public:
    sys::TrashResult moveToTrash(const QString &path) override;
    sys::CopyResult copyInto(const QString &source, const QString &folder, bool renameOnCollision,
                             const QString &progressTitle) override;
    QStringList trashed; // every path asked for, moved or not
    int error = 0;
    struct Copy {
        QString source, folder, title;
        bool renameOnCollision = false;
    };
    std::vector<Copy> copies;
    int copyError = 0;
    bool abortCopies = false;
};

// One of each, installed for the lifetime of the object.
struct Fakes {
    Fakes();
    FakeMessageBox msgBox;
    FakeInputBox inputBox;
    FakeDialogs dialogs;
    FakeSound sound;
    FakeClock clock;
    FakeCursor cursor;
    FakeWindows windows;
    FakeScreen screen;
    FakeClipboard clipboard;
    FakeLauncher launcher;
    FakePopupMenus popupMenus;
    FakeFileOperations fileOperations;
    sys::ScopedServices installed;
    forms::ScopedPopupMenus popupsInstalled{popupMenus};
};

} // namespace testing_support
