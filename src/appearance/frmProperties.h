#pragma once

#include "appearance/Appearance.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"

#include <QString>

namespace workspace {
class Services;
}

namespace forms {
class MenuItem;
}

namespace appearance {

// A font passed to and from the font dialog.
struct FontChoice {
    QString Name;
    int Size = 0; // points
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
    qint32 Color = 0; // a Windows colour value; the desktop's font dialog leaves it as it is
    int Weight = 400; // 400 normal, 700 bold
};

// "Display Properties": the workspace's eight colours, the wallpaper, the button set, the
// shortcut font and the large-icon size, and the workspace's settings menus. Every control
// only keeps a pending value until Apply (or OK) carries them over to the workspace; the font
// choice takes effect at once.
class frmProperties : public forms::Form {
    Q_OBJECT
public:
    // Apply hands the values to `appearance`, which opened the dialog.
    frmProperties(workspace::Services &ws, Appearance &appearance, const AppearanceMenus &menus);
    ~frmProperties() override;

    // --- the caption bar, by which the window is dragged
    forms::PictureBox picMoveMe;
    forms::Label lblCaption;

    // --- frames
    forms::PictureBox fraTheme, fraColors, fraButtons, fraWallpaper, fraFont, Frame3;
    forms::Label lblThemeFrame, lblColorsFrame, lblButtonsFrame, lblWallpaperFrame, lblFontFrame,
        lblSettingsFrame;

    // --- themes (upper-case names) and colour themes (lower-case names)
    forms::Label lblSelectTheme, lblThemeHolds;
    forms::ComboBox CboThemes;
    forms::ListBox ListColors;
    forms::CommandButton cmdSaveColors, cmdDeleteColors;

    // --- the pending colours, each the back colour of its box
    forms::PictureBox picBackColor, PicLinkColor, picConFor, picContainerLabelColor,
        picContainerTextBack, picContainerTextFor, picBorderColor, picDockBorder;
    forms::Label lblBackColor, lblLinkColor, lblConFor, lblContainerLabelColor,
        lblContainerTextBack, lblContainerTextFor, lblBorderColor, lblDockBorder;

    // --- wallpaper
    forms::PictureBox picWallpaper; // the preview
    forms::Label lblWallpaper;      // lies on the preview: the shortcut font and colour sample
    forms::Image imgWallpaper;      // the chosen picture before it is painted into the preview
    forms::CheckBox chkWallpaper, chkStretch;

    // --- font and icon size
    forms::TextBox txtFontNameSize;
    forms::CommandButton CmdFont;
    forms::Label lblIconSize;
    forms::TextBox txtIconSize;

    // --- button set: the list and the previews of the chosen set, by slot (see ButtonPreviews)
    forms::ComboBox CboButtons;
    forms::ControlArray<forms::PictureBox> PicButton;
    forms::Label lblTitleBarRow, lblContainerRow;

    // --- the workspace's settings menus
    forms::CommandButton cmdGlobalSettings, cmdDockSettings, cmdRemindersSettings,
        cmdContainersSettings, cmdShortcutsSettings;

    forms::CommandButton OKButton, cmdCancel, cmdApply;

    // The wallpaper shown in the preview; clearing the wallpaper box keeps it.
    QString WallpaperPath;
    // A container colour was picked (or a theme loaded) since the last Apply.
    bool ColorsChanged = false;

    void Form_Load();
    void Form_KeyDown(int &KeyCode, int Shift);
    void lblCaption_MouseDown(int Button, int Shift, double X, double Y);
    void MakeRoundedDialog();

    // --- colour boxes
    void picBackColor_Click();
    void PicLinkColor_Click();
    void picConFor_Click();
    void picContainerLabelColor_Click();
    void picContainerTextBack_Click();
    void picContainerTextFor_Click();
    void picBorderColor_Click();
    void picDockBorder_Click();

    // --- wallpaper
    void picWallpaper_Click();
    void SetWallpaperPreview(const QString &path);
    void chkWallpaper_Click();
    void chkStretch_Click();

    // --- font and icon size
    void CmdFont_Click();
    bool ShowFontDialog(FontChoice &choice);
    void ShowFontLabel();
    void txtIconSize_Change();

    // --- button set
    void ListButtonSets();
    void LoadButtonPreviews(const QString &set);
    void ResetButtonPreviewBacks();
    void CboButtons_Click();

    // --- themes and colour themes
    void ListThemes();
    void ListColorThemes();
    void LoadThemeFile(const QString &path);
    void CboThemes_Click();
    void ListColors_MouseUp(int Button, int Shift, double X, double Y);
    void cmdSaveColors_Click();
    void cmdDeleteColors_Click();

    // --- settings menus, popped up under their buttons
    void cmdGlobalSettings_Click();
    void cmdDockSettings_Click();
    void cmdRemindersSettings_Click();
    void cmdContainersSettings_Click();
    void cmdShortcutsSettings_Click();

    // --- Apply, OK, Cancel
    void ApplyDisplayProperties();
    void cmdApply_Click();
    void OKButton_Click();
    void cmdCancel_Click();

    // The dialog's pending values as Apply takes them.
    DisplayProperties pending() const;

private:
    void buildControls();
    void buildThemeControls();
    void buildButtonPreviews();
    void wireEvents();
    // A colour box's click: true when a colour was chosen and put into the box.
    bool chooseColor(forms::PictureBox &box);
    void showPreview(const QPixmap &picture);
    void popupSettings(forms::CommandButton &button, forms::MenuItem &menu);

    workspace::Services &m_ws;
    Appearance &m_appearance;
    AppearanceMenus m_menus;
};

} // namespace appearance
