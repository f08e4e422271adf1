/*
 * Lays out the display properties dialog in twips: the window, a grey caption strip, six framed
 * groups with their controls, then the three bottom buttons. The helper frame sizes a grey box and
 * puts its bold caption 120 twips in, and label places a transparent caption one 255-twip row
 * high. Repeated rows come from small tables walked in a loop, so a row is moved by changing its
 * table entry. buildControls also calls buildButtonPreviews and buildThemeControls, which place
 * the preview boxes and the theme controls.
 */
#include "appearance/frmProperties.h"

#include "workspace/Services.h"

namespace appearance {

namespace {
constexpr forms::WinColor kDialogGrey = 0xE0E0E0;
constexpr forms::WinColor kCaptionGrey = 0x808080;
constexpr forms::WinColor kWhite = 0xFFFFFF;

void frame(forms::PictureBox &box, forms::Label &caption, const QString &text, double left,
           double top, double width, double height)
{
    box.Move(left, top, width, height);
    box.setBackColor(kDialogGrey);
    // The caption is the box's width less 120 twips on each side, so a 5175-wide frame gets a
    // 4935-wide caption.
    caption.Move(120, 40, width - 240, 255);
    caption.setBackStyle(forms::vbTransparent);
    caption.setFontBold(true);
    caption.setCaption(text);
}

void label(forms::Label &l, const QString &text, double left, double top, double width)
{
    l.Move(left, top, width, 255);
    l.setBackStyle(forms::vbTransparent);
    l.setCaption(text);
}
} // namespace

// The window's design: positions in twips, frames as bordered boxes holding their controls.
void frmProperties::buildControls()
{
    // The window holds the right column, which ends at 5400 + 3375 = 8775, and the bottom buttons,
    // which end at 8040 + 375 = 8415.
    Move(0, 0, 8895, 8520);
    setBackColor(kDialogGrey);
    setCaption(QStringLiteral("Display Properties"));
    setKeyPreview(true);

    picMoveMe.Move(120, 0, 8655, 360);
    picMoveMe.setBorderStyle(forms::vbBSNone);
    picMoveMe.setBackColor(kCaptionGrey);
    label(lblCaption, QStringLiteral("Display Properties"), 120, 60, 8400);
    lblCaption.setForeColor(kWhite);
    lblCaption.setFontBold(true);
    lblCaption.setMousePointer(forms::vbSizeAll);

    // Left column at 120, right column at 5400. In the left column the heights 1215, 3735 and 2175
    // with 105-twip gaps fill 480 to 7815; the right column also starts at 480 and at 5640, so
    // both columns end level.
    frame(fraTheme, lblThemeFrame, QStringLiteral("Theme"), 120, 480, 5175, 1215);
    frame(fraColors, lblColorsFrame, QStringLiteral("Colors"), 120, 1800, 5175, 3735);
    frame(fraButtons, lblButtonsFrame, QStringLiteral("Buttons"), 120, 5640, 5175, 2175);
    frame(fraWallpaper, lblWallpaperFrame, QStringLiteral("Wallpaper"), 5400, 480, 3375, 2895);
    frame(fraFont, lblFontFrame, QStringLiteral("Font"), 5400, 3480, 3375, 2055);
    frame(Frame3, lblSettingsFrame, QStringLiteral("Settings"), 5400, 5640, 3375, 2175);

    // The colour boxes top to bottom, the dock border set apart at the bottom.
    struct ColorRow {
        forms::PictureBox *box;
        forms::Label *caption;
        const char *text;
        double top;
    };
    // Rows step 360 twips from 360; the dock border skips one step to 3240, leaving a gap after
    // Picture Border at 2520.
    const ColorRow rows[] = {
        {&picBackColor, &lblBackColor, "Background", 360},
        {&PicLinkColor, &lblLinkColor, "Foreground", 720},
        {&picConFor, &lblConFor, "Container Background", 1080},
        {&picContainerLabelColor, &lblContainerLabelColor, "Container Foreground", 1440},
        {&picContainerTextBack, &lblContainerTextBack, "Note/RSS Background", 1800},
        {&picContainerTextFor, &lblContainerTextFor, "Note/RSS Foreground", 2160},
        {&picBorderColor, &lblBorderColor, "Picture Border", 2520},
        {&picDockBorder, &lblDockBorder, "Dock Border", 3240},
    };
    for (const ColorRow &r : rows) {
        r.box->Move(240, r.top, 255, 255);
        r.box->setMousePointer(forms::vbArrow);
        // Each caption starts 15 twips below the top of its 255-high box and 105 twips right of
        // the box's edge at 495.
        label(*r.caption, QString::fromLatin1(r.text), 600, r.top + 15, 2160);
    }
    const QString dockTip =
        QStringLiteral("Border color when the workspace is hidden at one of the screen edges");
    picDockBorder.setToolTipText(dockTip);
    lblDockBorder.setToolTipText(dockTip);

    picWallpaper.Move(240, 360, 2895, 1815);
    picWallpaper.setToolTipText(QStringLiteral("Select Wallpaper"));
    // The prompt spans the picture box's inner width and sits at 780 of its 1815 height.
    lblWallpaper.Move(0, 780, 2865, 255);
    lblWallpaper.setBackStyle(forms::vbTransparent);
    lblWallpaper.setAlignment(forms::vbCenter);
    lblWallpaper.setCaption(QStringLiteral("Click to Select Wallpaper"));
    // The image covers the inside of picWallpaper and stretches its picture to that size; it stays
    // hidden until it is shown elsewhere.
    imgWallpaper.setStretch(true);
    imgWallpaper.Move(0, 0, 2865, 1785);
    imgWallpaper.setVisible(false);
    chkWallpaper.Move(240, 2340, 1335, 375);
    chkWallpaper.setCaption(QStringLiteral("&Wallpaper"));
    chkWallpaper.setBackColor(kDialogGrey);
    chkWallpaper.setValue(forms::vbChecked); // ticked by design
    chkStretch.Move(1680, 2340, 1455, 375);
    chkStretch.setCaption(QStringLiteral("S&tretch"));
    chkStretch.setBackColor(kDialogGrey);

    txtFontNameSize.Move(240, 360, 2895, 735);
    txtFontNameSize.setMultiLine(true);
    txtFontNameSize.setLocked(true);
    CmdFont.Move(2040, 1140, 1095, 375);
    CmdFont.setCaption(QStringLiteral("C&hange"));
    // The label sits 45 twips below the top of the 315-high text box beside it.
    label(lblIconSize, QStringLiteral("Large Icon Size:"), 240, 1635, 1575);
    txtIconSize.Move(1860, 1590, 615, 315);
    const QString iconTip = QStringLiteral(
        "Size for large icons: Usually 32 or 48 (if using the Large Icons setting for your "
        "desktop)");
    txtIconSize.setToolTipText(iconTip);
    lblIconSize.setToolTipText(iconTip);

    CboButtons.Move(1320, 1560, 3495, 315);
    buildButtonPreviews();
    buildThemeControls();

    struct SettingsButton {
        forms::CommandButton *button;
        const char *caption;
        double left, top;
    };
    // Three buttons in the first row and two in the second, each 975 by 735, with left edges 960
    // twips apart and the rows 840 apart.
    const SettingsButton settings[] = {
        {&cmdGlobalSettings, "Global Settings", 240, 360},
        {&cmdDockSettings, "Dock", 1200, 360},
        {&cmdRemindersSettings, "Reminders", 2160, 360},
        {&cmdContainersSettings, "Containers", 240, 1200},
        {&cmdShortcutsSettings, "Shortcuts", 1200, 1200},
    };
    for (const SettingsButton &b : settings) {
        b.button->Move(b.left, b.top, 975, 735);
        b.button->setCaption(QString::fromLatin1(b.caption));
    }

    const std::pair<forms::CommandButton *, const char *> bottom[] = {
        {&OKButton, "OK"}, {&cmdCancel, "&Cancel"}, {&cmdApply, "&Apply"}};
    // Left edges are 4920, 6240 and 7560, each button 1215 wide with a 105-twip gap, so Apply ends
    // at 8775, the right column's edge.
    double left = 4920;
    for (const auto &[button, caption] : bottom) {
        button->Move(left, 8040, 1215, 375);
        button->setCaption(QString::fromLatin1(caption));
        left += 1320;
    }
    OKButton.setDefault(true);
}

// The theme list in its own frame; the colour themes beside the colour boxes.
void frmProperties::buildThemeControls()
{
    label(lblSelectTheme, QStringLiteral("Select Theme:"), 240, 420, 1335);
    CboThemes.Move(1560, 360, 3375, 315);
    label(lblThemeHolds, QStringLiteral("Colors, Wallpaper and Buttons"), 1560, 780, 3375);
    // The theme list starts at 2880, 120 twips past the colour captions' right end at 600 + 2160 =
    // 2760; its buttons sit 105 twips below its bottom at 3075.
    ListColors.Move(2880, 360, 2055, 2715);
    cmdSaveColors.Move(2880, 3180, 975, 375);
    cmdSaveColors.setCaption(QStringLiteral("&Save"));
    cmdDeleteColors.Move(3960, 3180, 975, 375);
    cmdDeleteColors.setCaption(QStringLiteral("&Delete"));
}

} // namespace appearance
