/*
 * Records each call's arguments in the fake services, then returns a scripted answer or a default.
 * The message and input boxes take queued answers front first. The file fake really copies on disk
 * with the system copy helpers. Fakes wires the service fakes into one sys::Services that stays
 * installed as long as it lives.
 */
#include "support/Fakes.h"

#include "platform/forms/Menu.h"
#include "platform/system/FileCopy.h"

#include <QFileInfo>

namespace testing_support {

namespace {
int firstButton(int style)
{
    // The low three bits of the style choose the button set, and the first button of that set is
    // the default answer: vbYesNoCancel answers vbYes, and any set not listed answers vbOK.
    switch (style & 0x7) {
    case sys::vbAbortRetryIgnore:
        return sys::vbAbort;
    case sys::vbYesNoCancel:
    case sys::vbYesNo:
        return sys::vbYes;
    case sys::vbRetryCancel:
        return sys::vbRetry;
    default:
        return sys::vbOK;
    }
}

sys::Services servicesOf(Fakes &f)
{
    // Aggregate order must follow the fields of sys::Services. The popup menus fake is not part of
    // it; Fakes installs that one separately.
    return {&f.msgBox,  &f.inputBox, &f.dialogs,   &f.sound,    &f.clock,         &f.cursor,
            &f.windows, &f.screen,   &f.clipboard, &f.launcher, &f.fileOperations};
}
} // namespace

int FakeMessageBox::show(const QString &text, int style, const QString &title)
{
    m_calls.push_back({text, style, title});
    // The hook runs after the call is recorded, so calls() already holds it, and before any
    // scripted answer is taken.
    if (whileShown) whileShown(m_calls.back());
    if (m_answers.empty()) return firstButton(style);
    const int result = m_answers.front();
    m_answers.pop_front();
    return result;
}

std::optional<QString> FakeInputBox::askOrCancel(const QString &prompt, const QString &defaultText,
                                                 const QString &title)
{
    prompts << prompt;
    defaults << defaultText;
    titles << title;
    // With no scripted answer the box returns an empty string, meaning accepted, not cancelled.
    if (m_answers.empty()) return QString();
    const std::optional<QString> result = m_answers.front();
    m_answers.pop_front();
    return result;
}

std::optional<std::int32_t> FakeDialogs::chooseColor(std::int32_t initial)
{
    asked << QStringLiteral("color");
    initialColors << initial;
    return color;
}

std::optional<QFont> FakeDialogs::chooseFont(const QFont &initial)
{
    asked << QStringLiteral("font");
    fontAskedWith = initial;
    return font;
}

QString FakeDialogs::openFile(const QString &title, const QString &, const QString &)
{
    asked << QStringLiteral("open:") + title;
    return file;
}

QString FakeDialogs::browseForFolder(const QString &title, const QString &)
{
    asked << QStringLiteral("folder:") + title;
    return folder;
}

bool FakeLauncher::startDetached(const QString &program, const QStringList &arguments,
                                 const QString &workingFolder)
{
    started.push_back({program, arguments, workingFolder});
    return result;
}

void FakePopupMenus::popup(forms::MenuItem &menu, forms::MenuItem *defaultItem)
{
    popups.push_back({menu.Name, defaultItem ? defaultItem->Name : QString(), std::nullopt});
    if (whileShown) whileShown(menu);
}

void FakePopupMenus::popupAt(forms::MenuItem &menu, const QPoint &screenPixels)
{
    popups.push_back({menu.Name, QString(), screenPixels});
    if (whileShown) whileShown(menu);
}

sys::TrashResult FakeFileOperations::moveToTrash(const QString &path)
{
    trashed << path;
    sys::TrashResult r;
    // A nonzero error fails the move, but the path is still recorded above.
    if (error) {
        r.error = error;
        return r;
    }
    r.moved = true;
    r.trashedAs = path;
    return r;
}

sys::CopyResult FakeFileOperations::copyInto(const QString &source, const QString &folder,
                                             bool renameOnCollision, const QString &progressTitle)
{
    // The call is recorded before the failure checks, so failed and aborted copies appear too;
    // copyError takes precedence over abortCopies.
    copies.push_back({source, folder, progressTitle, renameOnCollision});
    sys::CopyResult r;
    if (copyError) {
        r.error = copyError;
        return r;
    }
    if (abortCopies) {
        r.aborted = true;
        return r;
    }
    const QString name = QFileInfo(source).fileName();
    QString target = folder + QLatin1Char('/') + name;
    // A taken target name is always swapped for the one keepBothTarget picks in the same folder.
    if (sys::pathTaken(target)) target = sys::keepBothTarget(folder, name);
    sys::CopyProgress progress;
    // The copy runs at once with a fresh progress object that nothing displays; copiedTo is set
    // only when copyTree reports no error.
    r.error = sys::copyTree(source, target, progress);
    if (!r.error) r.copiedTo = target;
    return r;
}

// Members are constructed before `installed`, so their addresses are ready.
Fakes::Fakes() : installed(servicesOf(*this)) {}

} // namespace testing_support
