/*
 * Provides the desktop services through Qt: message and input boxes, colour, font and file
 * dialogs, sounds, cursor, screens, clipboard and launching. All of these dialogs go through
 * keepAboveOurWindows: when a window of ours is on top, the dialog is put on top too, and the
 * colour, font and file dialogs then switch to Qt's own widgets. Clipboard files are written both
 * as URLs and in the file managers' own list, and read from the second only when the first gives
 * none. Sounds are cached per name once their file has passed a WAVE check.
 */
#include "platform/system/DesktopServices.h"
#include "platform/system/ProgramLayout.h"
#include "platform/system/core/ClipboardFiles.h"
#include "platform/system/core/RegularFile.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSoundEffect>
#include <QUrl>
#include <QtEndian>

namespace sys {

namespace {

// The file managers' own form of a list of copied or cut files.
const QString GnomeCopiedFiles = QStringLiteral("x-special/gnome-copied-files");

// A dialog opened while a window of ours stays on top stays on top too, or it would open
// behind that window; the desktop's own dialogs cannot be held there, so Qt's are used then.
bool keepAboveOurWindows(QWidget &dialog)
{
    // The dialog itself is left out, so only another window of ours on top counts.
    if (!windowOnTopShown(&dialog)) return false;
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    return true;
}

// A box opens centred on the primary screen, as the program's dialogs do; Qt would centre a box
// without a parent on the screen that holds the pointer. Its size is known once it shows.
class PrimaryScreenMessageBox : public QMessageBox {
protected:
    // The move follows the base show, since only then does rect() hold the box's final size.
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        if (const QScreen *primary = QGuiApplication::primaryScreen())
            move(primary->geometry().center() - rect().center());
    }
};

} // namespace

bool windowOnTopShown(const QWidget *except)
{
    // Only visible top-level windows count; a hidden on-top window is ignored.
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w != except && w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            return true;
    return false;
}

int DesktopMessageBox::show(const QString &text, int style, const QString &title)
{
    PrimaryScreenMessageBox box;
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setWindowTitle(title);
    // Only the icon group of style chooses the icon; a value matching none of the four shows no
    // icon.
    switch (style & 0x70) {
    case vbCritical:
        box.setIcon(QMessageBox::Critical);
        break;
    case vbQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case vbExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case vbInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    struct Choice {
        QMessageBox::StandardButton button;
        int result;
    };
    std::vector<Choice> choices;
    // The low bits choose the button set; any value not listed gives a single OK.
    switch (style & 0x7) {
    case vbOKCancel:
        choices = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
        break;
    case vbAbortRetryIgnore:
        choices = {{QMessageBox::Abort, vbAbort},
                   {QMessageBox::Retry, vbRetry},
                   {QMessageBox::Ignore, vbIgnore}};
        break;
    case vbYesNoCancel:
        choices = {
            {QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
        break;
    case vbYesNo:
        choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
        break;
    case vbRetryCancel:
        choices = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
        break;
    default:
        choices = {{QMessageBox::Ok, vbOK}};
        break;
    }
    QMessageBox::StandardButtons buttons;
    for (const Choice &c : choices)
        buttons |= c.button;
    box.setStandardButtons(buttons);
    // Button3 is tested first. vbYesNo with vbDefaultButton2 gives index 1, so No is the default;
    // Button3 on a two-button box gives 2, which is past the end and leaves Qt's default.
    const size_t defaultIndex = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
    if (defaultIndex < choices.size()) box.setDefaultButton(choices[defaultIndex].button);
    // System-modal boxes are application-modal here and stay above every other window; any
    // box stays above a window of ours that is on top.
    box.setWindowModality(Qt::ApplicationModal);
    if (style & vbSystemModal)
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    else
        keepAboveOurWindows(box);
    // exec returns the standard button that closed the box, which is mapped back to its result
    // below.
    const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const Choice &c : choices)
        if (c.button == clicked) return c.result;
    // A return matching no choice gives vbCancel for a box with several buttons and vbOK for a box
    // with one.
    return choices.size() > 1 ? vbCancel : vbOK;
}

std::optional<QString> DesktopInputBox::askOrCancel(const QString &prompt,
                                                    const QString &defaultText,
                                                    const QString &title)
{
    QInputDialog dialog;
    // An empty title becomes the program's name.
    dialog.setWindowTitle(title.isEmpty() ? QStringLiteral("Quillfern") : title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    keepAboveOurWindows(dialog);
    // Cancel gives nullopt, so an accepted empty answer stays distinct from cancelling.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

std::optional<std::int32_t> DesktopDialogs::chooseColor(std::int32_t initial)
{
    // Colours come and go as 0x00BBGGRR.
    QColorDialog dialog(QColor(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF));
    if (keepAboveOurWindows(dialog)) dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid())
        return std::nullopt;
    const QColor c = dialog.selectedColor();
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

std::optional<QFont> DesktopDialogs::chooseFont(const QFont &initial)
{
    QFontDialog dialog(initial);
    if (keepAboveOurWindows(dialog)) dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.selectedFont();
}

QString qtFileFilter(const QString &filter)
{
    // Parts are taken in pairs, description then patterns: "Text|*.txt;*.log" gives "Text (*.txt
    // *.log)". A trailing unpaired part is dropped, and an empty filter gives an empty string.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return out.join(QStringLiteral(";;"));
}

QString DesktopDialogs::openFile(const QString &title, const QString &filter,
                                 const QString &initialFolder)
{
    // Links are returned as themselves, not resolved to their targets.
    QFileDialog dialog(nullptr, title, initialFolder, qtFileFilter(filter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontResolveSymlinks);
    if (keepAboveOurWindows(dialog)) dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Cancelling, or accepting with nothing selected, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

QString DesktopDialogs::browseForFolder(const QString &title, const QString &initialFolder)
{
    QFileDialog dialog(nullptr, title, initialFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (keepAboveOurWindows(dialog)) dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

bool isWholeWavFile(const QString &path)
{
    // Sounds are short; a longer one is no sound of ours.
    const QByteArray b = readRegularFile(path, 4 << 20).value_or(QByteArray());
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE") return false;
    qint64 at = 12;
    bool format = false;
    // Chunks are walked as a 4-byte id plus a little-endian 32-bit size; any chunk overrunning the
    // file fails, and odd sizes skip a pad byte. A data chunk before any fmt chunk gives false.
    while (at + 8 <= b.size()) {
        const QByteArray id = b.mid(at, 4);
        const qint64 size = qFromLittleEndian<quint32>(b.constData() + at + 4);
        if (at + 8 + size > b.size()) return false;
        if (id == "fmt ") format = true;
        if (id == "data") return format;
        at += 8 + size + (size & 1);
    }
    return false;
}

void DesktopSound::play(const QString &bareName)
{
    const QString path = QDir(programFilesFolder()).filePath(bareName);
    // The reference inserts an empty entry when the name is new, so a file that fails the check is
    // removed again and is checked anew on the next call.
    QSoundEffect *&effect = m_effects[bareName];
    if (!effect) {
        // Qt's player waits forever for the rest of a cut-off file, and hangs the program
        // when the effect is destroyed at exit: such a file plays nothing.
        if (!isWholeWavFile(path)) {
            m_effects.remove(bareName);
            return;
        }
        // Parented to the application and kept in the cache, so each name is loaded and checked
        // only once.
        effect = new QSoundEffect(qApp);
        effect->setSource(QUrl::fromLocalFile(path));
    }
    effect->play();
}

void DesktopSound::beep()
{
    QApplication::beep();
}

QPoint DesktopCursor::pos()
{
    return QCursor::pos();
}
void DesktopCursor::setPos(const QPoint &pixels)
{
    QCursor::setPos(pixels);
}
bool DesktopCursor::leftButtonDown()
{
    return QGuiApplication::mouseButtons() & Qt::LeftButton;
}

QSize DesktopScreen::sizePixels()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen, 1024 by 768 is assumed.
    return screen ? screen->size() : QSize(1024, 768);
}

QList<QRect> DesktopScreen::geometries()
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary) return {QRect(QPoint(0, 0), sizePixels())};
    // The primary screen comes first, then the others in Qt's order.
    QList<QRect> all{primary->geometry()};
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen != primary) all.push_back(screen->geometry());
    return all;
}

QString DesktopClipboard::text()
{
    return QGuiApplication::clipboard()->text();
}
void DesktopClipboard::setText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

QStringList DesktopClipboard::files()
{
    QStringList files;
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    if (!mime) return files;
    for (const QUrl &url : mime->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    // Some file managers offer a copied file only in their own list.
    if (files.isEmpty()) files = parseGnomeCopiedFiles(mime->data(GnomeCopiedFiles));
    return files;
}

void DesktopClipboard::setFiles(const QStringList &paths, bool cut)
{
    auto *mime = new QMimeData;
    QList<QUrl> urls;
    for (const QString &p : paths)
        urls << QUrl::fromLocalFile(p);
    mime->setUrls(urls);
    // The cut flag goes only into the file managers' list; the URL list is the same for copy and
    // cut.
    mime->setData(GnomeCopiedFiles, gnomeCopiedFiles(paths, cut));
    // The clipboard takes ownership of mime, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(mime);
}

QStringList DesktopClipboard::webAddresses()
{
    QStringList addresses;
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    // Web addresses are reported only when the clipboard holds no files, so a copied local file is
    // never also a web address.
    if (!mime || !files().isEmpty()) return addresses;
    for (const QUrl &url : mime->urls())
        if (url.scheme() == u"http" || url.scheme() == u"https") addresses << url.toString();
    return addresses;
}

bool DesktopClipboard::hasText()
{
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    // A clipboard holding URLs does not count as text, even when it offers their text too.
    return mime && mime->hasText() && !mime->hasUrls();
}

bool DesktopClipboard::hasFiles()
{
    return !files().isEmpty();
}

QUrl urlToOpen(const QString &pathOrUrl)
{
    // A local path is taken as it is: reading it as typed input would trim its blanks, and
    // "dup.txt " would open "dup.txt".
    if (pathOrUrl.startsWith(QLatin1Char('/'))) return QUrl::fromLocalFile(pathOrUrl);
    // Anything else is read by Qt's rules for typed input, with a bare name taken as a local file.
    return QUrl::fromUserInput(pathOrUrl, QString(), QUrl::AssumeLocalFile);
}

bool DesktopLauncher::open(const QString &pathOrUrl)
{
    const QUrl url = urlToOpen(pathOrUrl);
    // An input that yields no valid URL fails without asking the desktop.
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool DesktopLauncher::startDetached(const QString &program, const QStringList &arguments,
                                    const QString &workingFolder)
{
    return QProcess::startDetached(program, arguments, workingFolder);
}

bool DesktopLauncher::showItem(const QString &path)
{
    // The freedesktop file-manager interface selects the item in its folder's window.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes the list of item URIs and a startup id, which is left empty.
    call << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
    // The call blocks for up to 5000 ms while waiting for the file manager's reply.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
    if (reply.type() == QDBusMessage::ReplyMessage) return true;
    // Without a file manager that answers, the item's folder is opened, with nothing selected.
    const QString folder = QFileInfo(path).absolutePath();
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

} // namespace sys
