/*
 * Builds and runs the display properties dialog. The constructor creates every control under its
 * frame, lays them out, centres the window, adds the rounded outline and wires each control event
 * to its handler. Form_Load copies the workspace state into the controls on every opening. The
 * handlers then change only those controls and enable Apply, and pending() gathers the controls
 * into a DisplayProperties that ApplyDisplayProperties hands to Appearance. WallpaperPath and
 * ColorsChanged are the only pending values held outside the controls.
 */
#include "appearance/frmProperties.h"

#include "appearance/RoundedOutline.h"
#include "core/appearance/SkinPaths.h"
#include "platform/forms/Events.h"
#include "platform/forms/Globals.h"
#include "platform/forms/Menu.h"
#include "platform/forms/Twips.h"
#include "platform/system/Services.h"
#include "ui/CommonDialogs.h"
#include "ui/TopmostRegistry.h"
#include "ui/WindowShape.h"
#include "workspace/Services.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace appearance {

namespace {
// Used by both setRoundRegion and RoundedOutline, so the outline runs along the clipped edge.
constexpr int kCornerPixels = 11;
// Added to a settings button's top, in the same units as the control positions, so its menu opens
// just under the button.
constexpr double kSettingsButtonHeight = 735;
} // namespace

// Each control is given its parent, so parents such as the frames, picMoveMe and picWallpaper are
// declared in the header before their children; reordering those members would build a child
// before its parent.
frmProperties::frmProperties(workspace::Services &ws, Appearance &appearance,
                             const AppearanceMenus &menus)
    : forms::Form(QStringLiteral("frmProperties"), forms::FormStyle{true, true, false}),
      picMoveMe(*this, QStringLiteral("picMoveMe")),
      lblCaption(picMoveMe, QStringLiteral("lblCaption")),
      fraTheme(*this, QStringLiteral("fraTheme")), fraColors(*this, QStringLiteral("fraColors")),
      fraButtons(*this, QStringLiteral("fraButtons")),
      fraWallpaper(*this, QStringLiteral("fraWallpaper")),
      fraFont(*this, QStringLiteral("fraFont")), Frame3(*this, QStringLiteral("Frame3")),
      lblThemeFrame(fraTheme, QStringLiteral("lblThemeFrame")),
      lblColorsFrame(fraColors, QStringLiteral("lblColorsFrame")),
      lblButtonsFrame(fraButtons, QStringLiteral("lblButtonsFrame")),
      lblWallpaperFrame(fraWallpaper, QStringLiteral("lblWallpaperFrame")),
      lblFontFrame(fraFont, QStringLiteral("lblFontFrame")),
      lblSettingsFrame(Frame3, QStringLiteral("lblSettingsFrame")),
      lblSelectTheme(fraTheme, QStringLiteral("lblSelectTheme")),
      lblThemeHolds(fraTheme, QStringLiteral("lblThemeHolds")),
      CboThemes(fraTheme, QStringLiteral("CboThemes")),
      ListColors(fraColors, QStringLiteral("ListColors")),
      cmdSaveColors(fraColors, QStringLiteral("cmdSaveColors")),
      cmdDeleteColors(fraColors, QStringLiteral("cmdDeleteColors")),
      picBackColor(fraColors, QStringLiteral("picBackColor")),
      PicLinkColor(fraColors, QStringLiteral("PicLinkColor")),
      picConFor(fraColors, QStringLiteral("picConFor")),
      picContainerLabelColor(fraColors, QStringLiteral("picContainerLabelColor")),
      picContainerTextBack(fraColors, QStringLiteral("picContainerTextBack")),
      picContainerTextFor(fraColors, QStringLiteral("picContainerTextFor")),
      picBorderColor(fraColors, QStringLiteral("picBorderColor")),
      picDockBorder(fraColors, QStringLiteral("picDockBorder")),
      lblBackColor(fraColors, QStringLiteral("lblBackColor")),
      lblLinkColor(fraColors, QStringLiteral("lblLinkColor")),
      lblConFor(fraColors, QStringLiteral("lblConFor")),
      lblContainerLabelColor(fraColors, QStringLiteral("lblContainerLabelColor")),
      lblContainerTextBack(fraColors, QStringLiteral("lblContainerTextBack")),
      lblContainerTextFor(fraColors, QStringLiteral("lblContainerTextFor")),
      lblBorderColor(fraColors, QStringLiteral("lblBorderColor")),
      lblDockBorder(fraColors, QStringLiteral("lblDockBorder")),
      picWallpaper(fraWallpaper, QStringLiteral("picWallpaper")),
      lblWallpaper(picWallpaper, QStringLiteral("lblWallpaper")),
      imgWallpaper(picWallpaper, QStringLiteral("imgWallpaper")),
      chkWallpaper(fraWallpaper, QStringLiteral("chkWallpaper")),
      chkStretch(fraWallpaper, QStringLiteral("chkStretch")),
      txtFontNameSize(fraFont, QStringLiteral("txtFontNameSize")),
      CmdFont(fraFont, QStringLiteral("CmdFont")),
      lblIconSize(fraFont, QStringLiteral("lblIconSize")),
      txtIconSize(fraFont, QStringLiteral("txtIconSize")),
      CboButtons(fraButtons, QStringLiteral("CboButtons")),
      PicButton(fraButtons, QStringLiteral("PicButton")),
      lblTitleBarRow(fraButtons, QStringLiteral("lblTitleBarRow")),
      lblContainerRow(fraButtons, QStringLiteral("lblContainerRow")),
      cmdGlobalSettings(Frame3, QStringLiteral("cmdGlobalSettings")),
      cmdDockSettings(Frame3, QStringLiteral("cmdDockSettings")),
      cmdRemindersSettings(Frame3, QStringLiteral("cmdRemindersSettings")),
      cmdContainersSettings(Frame3, QStringLiteral("cmdContainersSettings")),
      cmdShortcutsSettings(Frame3, QStringLiteral("cmdShortcutsSettings")),
      OKButton(*this, QStringLiteral("OKButton")), cmdCancel(*this, QStringLiteral("cmdCancel")),
      cmdApply(*this, QStringLiteral("cmdApply")), m_ws(ws), m_appearance(appearance),
      m_menus(menus)
{
    buildControls();
    // Centred on the space left over, e.g. a 6000-wide form on a 15360-wide screen lands at (15360
    // - 6000) / 2 = 4680.
    Move((forms::Screen::Width() - Width()) / 2, (forms::Screen::Height() - Height()) / 2);
    // Same kCornerPixels as the region set in MakeRoundedDialog.
    new RoundedOutline(widget(), kCornerPixels);
    wireEvents();
}

frmProperties::~frmProperties() = default;

void frmProperties::wireEvents()
{
    events.Load = [this] { Form_Load(); };
    events.KeyDown = [this](int &k, int s) { Form_KeyDown(k, s); };
    lblCaption.events.MouseDown = [this](int b, int s, double x, double y) {
        lblCaption_MouseDown(b, s, x, y);
    };
    // lblWallpaper shares picWallpaper's handler, so a click on the sample label that lies over
    // the preview also opens the picture dialog.
    const std::pair<forms::Control *, void (frmProperties::*)()> clicks[] = {
        {&picBackColor, &frmProperties::picBackColor_Click},
        {&PicLinkColor, &frmProperties::PicLinkColor_Click},
        {&picConFor, &frmProperties::picConFor_Click},
        {&picContainerLabelColor, &frmProperties::picContainerLabelColor_Click},
        {&picContainerTextBack, &frmProperties::picContainerTextBack_Click},
        {&picContainerTextFor, &frmProperties::picContainerTextFor_Click},
        {&picBorderColor, &frmProperties::picBorderColor_Click},
        {&picDockBorder, &frmProperties::picDockBorder_Click},
        {&picWallpaper, &frmProperties::picWallpaper_Click},
        {&lblWallpaper, &frmProperties::picWallpaper_Click},
        {&chkWallpaper, &frmProperties::chkWallpaper_Click},
        {&chkStretch, &frmProperties::chkStretch_Click},
        {&CmdFont, &frmProperties::CmdFont_Click},
        {&CboButtons, &frmProperties::CboButtons_Click},
        {&CboThemes, &frmProperties::CboThemes_Click},
        {&cmdSaveColors, &frmProperties::cmdSaveColors_Click},
        {&cmdDeleteColors, &frmProperties::cmdDeleteColors_Click},
        {&cmdGlobalSettings, &frmProperties::cmdGlobalSettings_Click},
        {&cmdDockSettings, &frmProperties::cmdDockSettings_Click},
        {&cmdRemindersSettings, &frmProperties::cmdRemindersSettings_Click},
        {&cmdContainersSettings, &frmProperties::cmdContainersSettings_Click},
        {&cmdShortcutsSettings, &frmProperties::cmdShortcutsSettings_Click},
        {&OKButton, &frmProperties::OKButton_Click},
        {&cmdCancel, &frmProperties::cmdCancel_Click},
        {&cmdApply, &frmProperties::cmdApply_Click},
    };
    for (const auto &[control, handler] : clicks)
        control->events.Click = [this, h = handler] { (this->*h)(); };
    txtIconSize.events.Change = [this] { txtIconSize_Change(); };
    ListColors.events.MouseUp = [this](int b, int s, double x, double y) {
        ListColors_MouseUp(b, s, x, y);
    };
}

// Every opening starts from the workspace as it is now; a step that fails is skipped.
void frmProperties::Form_Load()
{
    const workspace::WorkspaceWindow &main = m_ws.window();
    const workspace::AppState &g = m_ws.state();
    workspace::attempt([&] { ui::SetOnTop(this, true, false, false); });
    workspace::attempt([&] { MakeRoundedDialog(); });
    workspace::attempt([&] { ListColorThemes(); });
    workspace::attempt([&] { ListButtonSets(); });
    // Upper-cased to match the entries that ListButtonSets puts in the combo.
    workspace::attempt([&] { CboButtons.setText(g.ButtonSet.toUpper()); });
    workspace::attempt([&] { lblWallpaper.setFontName(g.LinkFontName); });
    // Clears what an earlier opening left behind, before the steps below set these values again.
    WallpaperPath.clear();
    ColorsChanged = false;
    workspace::attempt(
        [&] { chkStretch.setValue(g.WallpaperStretch ? forms::vbChecked : forms::vbUnchecked); });
    workspace::attempt([&] {
        picBackColor.setBackColor(g.SurfaceBackColor);
        picWallpaper.setBackColor(g.SurfaceBackColor);
        lblWallpaper.setForeColor(g.SurfaceForeColor);
    });
    workspace::attempt([&] {
        // With no wallpaper the box is unchecked and WallpaperPath stays empty; the preview then
        // shows only its back colour.
        if (g.Wallpaper.isEmpty()) {
            chkWallpaper.setValue(forms::vbUnchecked);
            return;
        }
        WallpaperPath = g.Wallpaper;
        // The picture the workspace shows: the stretched one waits in imgBack.
        const QPixmap shown =
            !main.wallpaper().isNull() ? main.wallpaper() : main.surfaceBox().Picture();
        if (!shown.isNull()) showPreview(shown);
    });
    workspace::attempt([&] {
        PicLinkColor.setBackColor(g.SurfaceForeColor);
        picConFor.setBackColor(g.ContainerFor);
        picContainerLabelColor.setBackColor(g.ContainerLabel);
        picContainerTextBack.setBackColor(g.NoteBackColor);
        picContainerTextFor.setBackColor(g.NoteForeColor);
        picBorderColor.setBackColor(g.PictureBorderColor);
        picDockBorder.setBackColor(g.DockingColor);
    });
    workspace::attempt([&] { txtIconSize.setText(QString::number(g.LargeIconSize)); });
    // The settings above count as changes; the dialog opens with nothing to apply.
    cmdApply.setEnabled(false);
    // LoadButtonPreviews uses the untrimmed, original-case ButtonSet, while the combo above shows
    // it upper-cased.
    workspace::attempt([&] { LoadButtonPreviews(g.ButtonSet); });
    workspace::attempt([&] { ShowFontLabel(); });
}

void frmProperties::MakeRoundedDialog()
{
    setRoundRegion(kCornerPixels);
    // Also rounds the caption bar, and the Refresh repaints it in its new shape.
    MakeControlRound(picMoveMe, 7, 0, 1, 1);
    picMoveMe.Refresh();
}

void frmProperties::Form_KeyDown(int &KeyCode, int)
{
    // Escape behaves as Cancel: the window closes and pending values are dropped.
    if (KeyCode == forms::vk::Escape) cmdCancel_Click();
}

// The caption bar moves the window as a title bar would.
void frmProperties::lblCaption_MouseDown(int Button, int, double, double)
{
    // The drag is handed to the window system, so the handler needs no move tracking of its own.
    if (Button == forms::vbLeftButton) startSystemMove();
}

// --- colour boxes

bool frmProperties::chooseColor(forms::PictureBox &box)
{
    // The colour dialog opens on the box's current colour; a choice without an owner counts as
    // cancelled, and the box and Apply stay as they were.
    const MainModule::ColorChoice choice = MainModule::ShowColor(this, box.BackColor());
    if (!choice.owner) return false;
    box.setBackColor(choice.color);
    cmdApply.setEnabled(true);
    return true;
}

void frmProperties::picBackColor_Click()
{
    // The background is mirrored into the wallpaper preview so the preview matches the choice.
    if (chooseColor(picBackColor)) picWallpaper.setBackColor(picBackColor.BackColor());
}

void frmProperties::PicLinkColor_Click()
{
    if (chooseColor(PicLinkColor)) lblWallpaper.setForeColor(PicLinkColor.BackColor());
}

void frmProperties::picConFor_Click()
{
    // Only the two container colours set ColorsChanged; the note, border and dock colours never
    // cause the recolour question.
    if (chooseColor(picConFor)) ColorsChanged = true;
}

void frmProperties::picContainerLabelColor_Click()
{
    if (chooseColor(picContainerLabelColor)) ColorsChanged = true;
}

void frmProperties::picContainerTextBack_Click()
{
    chooseColor(picContainerTextBack);
}

void frmProperties::picContainerTextFor_Click()
{
    chooseColor(picContainerTextFor);
}

void frmProperties::picBorderColor_Click()
{
    chooseColor(picBorderColor);
}

void frmProperties::picDockBorder_Click()
{
    chooseColor(picDockBorder);
}

// --- wallpaper

void frmProperties::picWallpaper_Click()
{
    // The dialog starts in the data path's Skin/Wallpaper folder, built with this exact spelling
    // rather than found ignoring case.
    const QString path = CommonDialog::ShowOpenFileDialog(
        this, QStringLiteral("Open Picture"),
        QStringLiteral("Picture Files") + QChar(0) + QStringLiteral("*.jpg; *.bmp; *.gif"),
        m_ws.state().DataPath + QStringLiteral("/Skin/Wallpaper/"));
    // A cancelled dialog changes nothing.
    if (path.isEmpty()) return;
    SetWallpaperPreview(path);
    cmdApply.setEnabled(true);
}

// The picture scaled into the preview, where it stays as the preview's own picture.
void frmProperties::showPreview(const QPixmap &picture)
{
    // The preview's inner size comes in twips and is converted to pixels for scaling.
    const QSize inner(forms::twipsToPixelsX(picWallpaper.ScaleWidth()),
                      forms::twipsToPixelsY(picWallpaper.ScaleHeight()));
    // A null picture or a zero-sized preview leaves the preview as it was.
    if (picture.isNull() || inner.isEmpty()) return;
    // The aspect ratio is dropped, so the picture fills the whole preview; e.g. a 1920x1080
    // picture in a 100x75 preview is squashed to 100x75.
    picWallpaper.setPicture(picture.scaled(inner, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void frmProperties::SetWallpaperPreview(const QString &path)
{
    // The box is checked and the path recorded before loading, so both stay set even when the
    // picture fails to load.
    chkWallpaper.setValue(forms::vbChecked);
    WallpaperPath = path;
    // A regular file only: opening a FIFO would wait for a writer.
    QPixmap picture;
    // A file that QImageReader can't read gives a null image, and so a null pixmap.
    if (QFileInfo(path).isFile()) picture = QPixmap::fromImage(QImageReader(path).read());
    if (picture.isNull()) {
        // The path stays chosen; the preview keeps what it showed.
        sys::MsgBox(QStringLiteral("Error Loading Wallpaper"),
                    sys::vbOKOnly | sys::vbExclamation | sys::vbSystemModal);
        return;
    }
    // imgWallpaper keeps the picture at full size; only the preview gets the scaled copy.
    imgWallpaper.setPicture(picture);
    showPreview(picture);
}

void frmProperties::chkWallpaper_Click()
{
    cmdApply.setEnabled(true);
    // Unchecking clears the preview picture but not WallpaperPath, and checking again does not
    // bring the picture back.
    if (chkWallpaper.Value() == forms::vbUnchecked) {
        picWallpaper.setPicture(QPixmap());
        picWallpaper.Refresh();
    }
}

void frmProperties::chkStretch_Click()
{
    cmdApply.setEnabled(true);
}

void frmProperties::txtIconSize_Change()
{
    cmdApply.setEnabled(true);
}

// --- button set

void frmProperties::ListButtonSets()
{
    CboButtons.Clear();
    const QString data = m_ws.state().DataPath;
    if (data.isEmpty()) return;
    const QDir folder(findIgnoringCase(data, {QStringLiteral("Skin"), QStringLiteral("Buttons")}));
    // A missing Buttons folder leaves the combo empty.
    if (folder.path().isEmpty() || !folder.exists()) return;
    // Every entry is listed, a stray file too: the list shows the folder as it is.
    QStringList names;
    for (const QString &name :
         folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
        names << name.toUpper();
    CboButtons.AddItems(names);
}

void frmProperties::CboButtons_Click()
{
    LoadButtonPreviews(CboButtons.Text());
    cmdApply.setEnabled(true);
}

// --- settings menus

void frmProperties::popupSettings(forms::CommandButton &button, forms::MenuItem &menu)
{
    // The menu's position is the frame's offset plus the button's offset inside it, moved down by
    // the button height.
    forms::PopupMenu(menu, *this, Frame3.Left() + button.Left(),
                     Frame3.Top() + button.Top() + kSettingsButtonHeight);
}

void frmProperties::cmdGlobalSettings_Click()
{
    popupSettings(cmdGlobalSettings, m_menus.mnuGlobalSettings);
}

void frmProperties::cmdDockSettings_Click()
{
    popupSettings(cmdDockSettings, m_menus.mnuDock);
}

void frmProperties::cmdRemindersSettings_Click()
{
    popupSettings(cmdRemindersSettings, m_menus.mnuReminders);
}

void frmProperties::cmdContainersSettings_Click()
{
    popupSettings(cmdContainersSettings, m_menus.mnuContainers);
}

void frmProperties::cmdShortcutsSettings_Click()
{
    popupSettings(cmdShortcutsSettings, m_menus.mnuShortcuts);
}

// --- Apply, OK, Cancel

DisplayProperties frmProperties::pending() const
{
    // Each value is read from its control at the moment of Apply; the icon size is passed as the
    // text box's raw text.
    DisplayProperties p;
    p.Background = picBackColor.BackColor();
    p.Foreground = PicLinkColor.BackColor();
    p.ContainerBackground = picConFor.BackColor();
    p.ContainerForeground = picContainerLabelColor.BackColor();
    p.NoteBackground = picContainerTextBack.BackColor();
    p.NoteForeground = picContainerTextFor.BackColor();
    p.PictureBorder = picBorderColor.BackColor();
    p.DockBorder = picDockBorder.BackColor();
    p.IconSize = txtIconSize.Text();
    p.WallpaperOn = chkWallpaper.Value() == forms::vbChecked;
    p.Stretch = chkStretch.Value() == forms::vbChecked;
    p.WallpaperPath = WallpaperPath;
    p.ButtonSet = CboButtons.Text();
    return p;
}

// The existing containers are recoloured only when the user says so, and is asked only when a
// container colour changed.
void frmProperties::ApplyDisplayProperties()
{
    bool recolour = false;
    if (ColorsChanged) {
        // ColorsChanged is cleared whatever the answer, so after a No the next Apply does not ask
        // again until another container colour or theme is chosen.
        recolour = sys::MsgBox(QStringLiteral("Apply new colors to existing containers?"),
                               sys::vbYesNo | sys::vbQuestion | sys::vbSystemModal) == sys::vbYes;
        ColorsChanged = false;
    }
    m_appearance.ApplyDisplayProperties(pending(), recolour);
}

void frmProperties::cmdApply_Click()
{
    ApplyDisplayProperties();
    // Disabled again, so OK does not apply the same values twice.
    cmdApply.setEnabled(false);
}

void frmProperties::OKButton_Click()
{
    // An enabled Apply is the only sign that something changed since opening or the last Apply;
    // otherwise OK just closes.
    if (cmdApply.Enabled()) ApplyDisplayProperties();
    Unload();
}

void frmProperties::cmdCancel_Click()
{
    // Values already applied stay in effect; only the pending ones are dropped.
    Unload();
}

} // namespace appearance
