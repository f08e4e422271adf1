/*
 * Lists, loads, saves and deletes the theme files behind the properties dialog's theme combo and
 * colour-theme list. Themes sit in the data path's Skin folder and colour themes in its
 * Skin/Colors folder, and both folders are found ignoring case. Picking an entry resolves its file
 * through findTheme and passes it to LoadThemeFile, which only copies the file's values into the
 * dialog's controls and sets ColorsChanged. Saving writes the current colour boxes, plus the
 * wallpaper and button set for a full theme, through QSaveFile; deleting removes one colour theme.
 * Both end by relisting, and ListColorThemes always refills both lists.
 */
#include "appearance/frmProperties.h"

#include "core/appearance/SkinPaths.h"
#include "core/appearance/ThemeFiles.h"
#include "platform/system/Services.h"
#include "storage/ValueForms.h"
#include "workspace/Services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace appearance {

namespace {
// Folder names joined onto the data path; lookups match them ignoring case, but
// cmdSaveColors_Click creates them with exactly this spelling.
const QString kSkin = QStringLiteral("Skin");
const QString kColors = QStringLiteral("Colors");

// The extensions are kept as Latin-1 text and become a QString on each call.
QString themeExtension()
{
    return QString::fromLatin1(ThemeExtension);
}
QString colorThemeExtension()
{
    return QString::fromLatin1(ColorThemeExtension);
}

// The files of a folder, as its listing gives them; none when it is missing.
QStringList filesOf(const QString &folder)
{
    // An empty path means findIgnoringCase found no folder; without this check QDir("") would list
    // the current directory instead.
    if (folder.isEmpty()) return {};
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A theme file named by the user or picked in a list, found ignoring case; "" when there is
// none or the name would leave its folder.
QString findTheme(const QString &dataPath, QStringList folder, const QString &fileName)
{
    // fileName already carries its extension; a name that would leave its folder yields "" before
    // any lookup.
    if (dataPath.isEmpty() || !isPlainSkinName(fileName)) return QString();
    // folder is taken by value so the file name can be appended as the last part, e.g. {Skin,
    // Colors, name.ext}.
    folder << fileName;
    const QString path = findIgnoringCase(dataPath, folder);
    // The isFile test rejects a match that is a folder as well as a missing one.
    return QFileInfo(path).isFile() ? path : QString();
}
} // namespace

// --- listing

void frmProperties::ListThemes()
{
    // Cleared first, so an empty data path leaves the combo empty rather than holding the previous
    // entries.
    CboThemes.Clear();
    const QString data = m_ws.state().DataPath;
    if (data.isEmpty()) return;
    QStringList names = themeNames(filesOf(findIgnoringCase(data, {kSkin})), themeExtension());
    for (QString &name : names)
        name = name.toUpper();
    CboThemes.AddItems(names);
}

void frmProperties::ListColorThemes()
{
    ListColors.Clear();
    const QString data = m_ws.state().DataPath;
    if (!data.isEmpty())
        for (const QString &name :
             themeNames(filesOf(findIgnoringCase(data, {kSkin, kColors})), colorThemeExtension()))
            ListColors.AddItem(name);
    // Every relist of colour themes also relists themes, so Form_Load, save and delete refresh
    // both lists with this one call.
    ListThemes();
}

// --- picking

void frmProperties::CboThemes_Click()
{
    const QString path =
        findTheme(m_ws.state().DataPath, {kSkin}, CboThemes.Text() + themeExtension());
    // A theme whose file has gone leaves the dialog unchanged.
    if (path.isEmpty()) return;
    // Deselects the colour-theme list so it no longer marks a colour theme as current once a full
    // theme is loaded.
    ListColors.setListIndex(-1);
    LoadThemeFile(path);
    OKButton.SetFocus();
    cmdApply.setEnabled(true);
}

void frmProperties::ListColors_MouseUp(int Button, int, double, double)
{
    // Only a left-button release over a selected item loads a file; a right click, or a click
    // below the last entry, does nothing.
    if (Button != forms::vbLeftButton || ListColors.ListIndex() < 0) return;
    const QString path = findTheme(m_ws.state().DataPath, {kSkin, kColors},
                                   ListColors.Text() + colorThemeExtension());
    if (path.isEmpty()) return;
    LoadThemeFile(path);
    cmdApply.setEnabled(true);
}

// Only fills the dialog: nothing reaches the workspace before Apply, and the next Apply asks
// whether to recolour the existing containers.
void frmProperties::LoadThemeFile(const QString &path)
{
    // A step that fails skips the rest of this block; the boxes already set keep their new
    // colours, and ColorsChanged and Apply are still set below.
    workspace::attempt([&] {
        const std::optional<QByteArray> bytes = readThemeFileBytes(path);
        if (!bytes) return;
        const ThemeRead r = readThemeFile(*bytes);
        // Only colours present in the file change a box; absent ones keep their pending value.
        // picDockBorder has no entry, so a theme never changes the dock border.
        const std::pair<const std::optional<qint32> *, forms::PictureBox *> boxes[] = {
            {&r.Background, &picBackColor},
            {&r.PictureBorder, &picBorderColor},
            {&r.ContainerFor, &picConFor},
            {&r.ContainerLabel, &picContainerLabelColor},
            {&r.ContainerTextBack, &picContainerTextBack},
            {&r.ContainerTextFor, &picContainerTextFor},
            {&r.Foreground, &PicLinkColor},
        };
        for (const auto &[colour, box] : boxes)
            if (*colour) box->setBackColor(**colour);
        // Background and Foreground also drive the preview's back colour and its sample label, as
        // the matching colour-box clicks do.
        if (r.Background) picWallpaper.setBackColor(*r.Background);
        if (r.Foreground) lblWallpaper.setForeColor(*r.Foreground);
        if (r.Wallpaper) {
            // A bare name is a picture of the wallpaper folder; anything else is taken as it is.
            const QString inFolder =
                isPlainSkinName(*r.Wallpaper)
                    ? findIgnoringCase(m_ws.state().DataPath,
                                       {kSkin, QStringLiteral("Wallpaper"), *r.Wallpaper})
                    : QString();
            // If the Wallpaper folder has no such file, the name is passed on unchanged and
            // SetWallpaperPreview reports the failure.
            SetWallpaperPreview(!inFolder.isEmpty() && QFileInfo(inFolder).isFile() ? inFolder
                                                                                    : *r.Wallpaper);
            // The stretch setting is applied only when the file also names a wallpaper.
            if (r.Stretch) chkStretch.setValue(*r.Stretch ? forms::vbChecked : forms::vbUnchecked);
        }
        // Without a button set in the file, the workspace's current set is shown again, replacing
        // any set picked earlier in this dialog.
        if (r.Buttons) {
            LoadButtonPreviews(*r.Buttons);
            CboButtons.setText(*r.Buttons);
        } else {
            const QString current = storage::trimBlanks(m_ws.state().ButtonSet);
            LoadButtonPreviews(current);
            CboButtons.setText(current);
        }
    });
    // Set even when the file could not be read, so the next Apply still asks about recolouring the
    // containers.
    ColorsChanged = true;
    cmdApply.setEnabled(true);
}

// --- saving and deleting

void frmProperties::cmdSaveColors_Click()
{
    const QString data = m_ws.state().DataPath;
    sys::InputBox *input = sys::services().inputBox;
    // Without a data path or an input service the button does nothing.
    if (data.isEmpty() || !input) return;
    // The loop asks for the name again when the user declines to overwrite an existing file.
    for (;;) {
        const QString name =
            input->ask(QStringLiteral("Name:"), QString(), QStringLiteral("Save Color Theme"));
        // An empty answer (Cancel too) ends here; so does a name that would leave the folder.
        if (name.isEmpty() || !isPlainSkinName(name)) return;
        // The theme question is asked only while a wallpaper path is pending; otherwise a colour
        // theme is always saved.
        const bool theme =
            !WallpaperPath.isEmpty() &&
            sys::MsgBox(QStringLiteral("Save as Theme? (Include Wallaper and Buttons)"),
                        sys::vbYesNo | sys::vbQuestion | sys::vbSystemModal) == sys::vbYes;
        const QDir dataDir(data);
        // Each folder is created in its own attempt, so a failure on Skin still lets the Colors
        // step run.
        workspace::attempt([&] { dataDir.mkpath(kSkin); });
        workspace::attempt([&] { dataDir.mkpath(kSkin + QLatin1Char('/') + kColors); });
        // A theme goes to Skin/name plus the theme extension, a colour theme to Skin/Colors/name
        // plus the colour-theme extension.
        const QString path =
            theme ? dataDir.filePath(kSkin + QLatin1Char('/') + name + themeExtension())
                  : dataDir.filePath(kSkin + QLatin1Char('/') + kColors + QLatin1Char('/') + name +
                                     colorThemeExtension());
        if (QFileInfo::exists(path) &&
            sys::MsgBox(QStringLiteral("Overwrite: ") + name + QLatin1Char('?'),
                        sys::vbYesNo | sys::vbExclamation | sys::vbSystemModal) != sys::vbYes)
            continue;
        // Only seven colours are saved; the dock border is not part of a theme file.
        ThemeColors colors;
        colors.Background = picBackColor.BackColor();
        colors.PictureBorder = picBorderColor.BackColor();
        colors.ContainerFor = picConFor.BackColor();
        colors.ContainerLabel = picContainerLabelColor.BackColor();
        colors.ContainerTextBack = picContainerTextBack.BackColor();
        colors.ContainerTextFor = picContainerTextFor.BackColor();
        colors.Foreground = PicLinkColor.BackColor();
        std::optional<ThemeExtras> extras;
        if (theme)
            extras = ThemeExtras{WallpaperPath, chkStretch.Value() == forms::vbChecked,
                                 CboButtons.Text()};
        workspace::attempt([&] {
            // QSaveFile writes to a temporary file and replaces the target only on commit, so a
            // failed write leaves any old file as it was.
            QSaveFile file(path);
            if (!file.open(QIODevice::WriteOnly)) return;
            file.write(writeThemeFile(colors, extras));
            file.commit();
        });
        // One save attempt ends the loop, whether or not the write succeeded.
        break;
    }
    workspace::attempt([&] { ListColorThemes(); });
}

void frmProperties::cmdDeleteColors_Click()
{
    if (ListColors.ListIndex() < 0) return;
    // The last remaining colour theme can't be deleted.
    if (ListColors.ListCount() == 1) {
        sys::MsgBox(QStringLiteral("Can't Delete Last Color Theme"),
                    sys::vbOKOnly | sys::vbExclamation | sys::vbSystemModal,
                    QStringLiteral("Delete Error"));
        return;
    }
    const QString name = ListColors.Text();
    if (sys::MsgBox(QStringLiteral("Delete: ") + name,
                    sys::vbYesNo | sys::vbExclamation | sys::vbSystemModal,
                    QStringLiteral("Delete Color Theme")) != sys::vbYes)
        return;
    const QString path =
        findTheme(m_ws.state().DataPath, {kSkin, kColors}, name + colorThemeExtension());
    // If the file is already gone, only the relist runs.
    if (!path.isEmpty()) workspace::attempt([&] { QFile::remove(path); });
    workspace::attempt([&] { ListColorThemes(); });
}

} // namespace appearance
