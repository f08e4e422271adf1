#pragma once

// Value types of the data files: what the settings and recovery file, a container
// file and the item records inside both hold. The window code fills
// them from its controls and records before a save and applies them after a load.
//
// One type serves both directions. Writers write every field. Readers start from what the
// caller passes in (or from the defaults below) and change a field only when its value line
// converts; a std::optional field that stays empty means "leave the control where its
// creation put it". Geometry is in twips as double, written in the Single print form.

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace storage {

// The version line every writer writes; readers take the layout from the line they read.
inline constexpr char CurrentVersion[] = "[1.05]";

// A Windows colour value (0x00BBGGRR; high bit set: a system colour), written as a Long.
using ColorValue = qint32;

// "[Picture]": a picture that is not a reminder.
struct PictureRecord {
    bool locked = false;                 // [Locked]: the painted copy picTemp(p) is shown
    std::optional<double> left, top;     // [PicX] [PicY]: picPlaceholder(p), Single
    std::optional<double> width, height; // [PicW] [PicH]
    QString path;                        // [PicPath] as read (AddPicture trims it)

    bool operator==(const PictureRecord &) const = default;
};

// "[Reminder]": settings file only.
struct ReminderRecord {
    // [PicX] [PicY]: Left and Top of the face picTemp(p). Written as Single; read as whole
    // numbers (32-bit, halves to even; 16 bits would lose wide screens).
    std::optional<double> left, top;
    QString date;              // [Date] as read, untrimmed
    QString time;              // [Time] as read, untrimmed; empty: no reminder
    QString text;              // [Note] .. [END Note]; read back through trimTextBlock
    QString imagePath;         // [PicPath], trimmed on reading
    bool defaultImage = false; // read only: a version before "[1.03]", the image
                               // is alarmclock.gif in the program's folder

    bool operator==(const ReminderRecord &) const = default;
};

// "[Link]": one shortcut. Defaults are what AddLink/AddURL give a new shortcut.
struct LinkRecord {
    // [Size] font size of the label, [LinkX] [LinkY] its Left and Top. Written as Single;
    // read as whole numbers (32-bit, halves to even).
    std::optional<double> size, left, top;
    QString label;                 // [LinkLabel] as read
    std::optional<float> linkType; // [LinkType]: 1 web address, 2 file/folder/command;
                                   // any other value (or none) creates nothing
    QString path;                  // [LinkPath] as read
    QString param;                 // [LinkParam] as read
    ColorValue color = -1;         // [Color]: -1 follows the container's ForeColor
    bool bold = false;             // [Bold]
    bool confirm = false;          // [Confirm] (from "[1.02]")
    qint16 command = 0;            // [Command] (from "[1.02]")
    QString icon;                  // [Icon] (from "[1.02]"); "TEMP" reads as empty
    QString tags;                  // [GROUP] (from "[1.04]"), trimmed
    QString exclusive;             // [EXCLUSIVE] (from "[1.05]"); "0" reads as empty

    bool operator==(const LinkRecord &) const = default;
};

// The settings file Quillfern.ini and the recovery file Quillfern.REC, keys in write order.
// Field names follow the defined names: menu items (their check mark is the setting), globals
// and the controls whose properties the file keeps.
struct SettingsData {
    QString version; // read only: the trimmed version line

    // Kept for the loader.
    bool hidden = false;               // [Hidden]: written "1" by the exit save of a hidden
                                       // workspace; read true for "1" or "True"
    std::optional<qint16> windowState; // [WindowState] 0 normal, 1 minimized, 2 maximized
    std::optional<double> x, y, w, h;  // [X] [Y] [W] [H] workspace bounds, Single

    bool mnuAlign = true;                     // [Align]
    bool mnuCaptureContainers = false;        // [Capture]
    bool ConfirmDelete = true;                // [ConfirmDelete]
                                              // [EnableSounds] written "OFF", ignored on reading
    bool mnuAutoExpand = true;                // [AutoExpand]
    bool mnuAutoShrink = false;               // [AutoShrink]
    bool mnuGlobalHotkey = true;              // [GlobalHotkey]
    bool mnuGlobalHotkeyDetached = true;      // [GlobalHotkeyDetached]
    bool mnuAddNewToolbar = true;             // [AddNewToolbar]
    bool mnuExtractURL = true;                // [ExtractURLs]
    bool mnuAutoFold = true;                  // [FoldOnClick]
    bool mnuTranslucent = false;              // [Translucent]
    bool mnuAnimateDock = true;               // [Animate Dock]
    bool mnuWideDockingBorder = false;        // [Wide Docking Border]
    bool mnuWideDockingBorderDetached = true; // [Wide Docking Detached]
                                              // [Taskbar] written "0", no reader
    QString ButtonSet = QStringLiteral("Plain White on Blue"); // [Buttons]
    qint16 LinkFontSize = 10;                                  // [Font Size]
    QString LinkFontName = QStringLiteral("Verdana");          // [Font Name]
    qint16 LargeIconSize = 32;                                 // [Large Icon Size]
    bool locked = false; // [LOCKED] (mnuLock); read true only for "1"

    // Colours. The defaults are the first-start colours (the design colours).
    ColorValue picBackBackColor = 0x290700;        // [Background]
    ColorValue picPlaceholderBackColor = 0x800000; // [PictureBorder]
    ColorValue ContainerFor = 0x290700;            // [ContainerFor]
    ColorValue ContainerLabel = 0xFFFFFF;          // [ContainerLabel]
    ColorValue DockingColor = 0xFF0000;            // [DockingColor]
    ColorValue txtNoteBackColor = 0xE1FDFF;        // [ContainerTextBack]
    ColorValue txtNoteForeColor = 0;               // [ContainerTextFor]
    ColorValue picBackForeColor = 0xFFFFFF;        // [Foreground]

    // [Wallpaper]: written from Wallpaper (empty = none). Reading never sets Wallpaper itself:
    // it keeps the untrimmed line, and the loader (DataFolder::loadSettings) takes it trimmed
    // only when the file exists.
    QString Wallpaper;
    std::optional<QString> wallpaperLine; // read only
    bool WallpaperStretch = false;        // [Stretch]

    bool mnuShowTime = false;                // [ShowTime]
    bool mnuDropShadow = true;               // [DropShadow]
    bool mnuDragToDetach = false;            // [DragToDetach]
    bool mnuShowShortcutTags = true;         // [ShowTags]
    bool mnuDblClick = true;                 // [Dbl-Click]
    bool mnuConfirmStartAllShortcuts = true; // [ConfirmStartAllShortcuts]
    bool mnuHideFolderLink = false;          // [HideFolderLinkButton]
    bool mnuHideNote = false;                // [HideNoteButton]
    bool mnuRSSOpenDirectly = false;         // [RSSOpenDirectlyOnSite]
    bool mnuRSSLoadOnStartup = false;        // [RSSLoadOnStartup]
    bool mnuHighlightRSS = true;             // [RSSHighlight]
    qint16 RSSchkFullValue = 0;              // [RSSchkFullValue]
    qint16 RSSchkHeadlineValue = 1;          // [RSSchkHeadlineValue]
    qint16 RSSViewerOnTop = 0;               // [RSSViewerOnTop]
    qint32 RSSViewerX = 1000;                // [RSSViewerX]..[RSSViewerH]: Long, read as
    qint32 RSSViewerY = 1000;                //   16-bit integers
    qint32 RSSViewerW = 8295;
    qint32 RSSViewerH = 4665;
    QString ProxyServer;         // [RSSUseProxy]: written "0" when empty or blanks
    bool mnuRSSSetProxy = false; // read only: set when [RSSUseProxy] is not "0"

    // [RSS Search0] .. [RSS Search9]: the captions of mnuRSSSearchItem(k); an empty optional
    // is an element that is not loaded. Element 0 is written only when its caption is not
    // "[No recent search]"; elements 1..9 whenever they are loaded.
    std::array<std::optional<QString>, 10> mnuRSSSearchItem{QStringLiteral("[No recent search]")};

    // The items lying directly on picBack, written pictures, reminders, shortcuts.
    QList<PictureRecord> pictures;
    QList<ReminderRecord> reminders;
    QList<LinkRecord> links;

    bool operator==(const SettingsData &) const = default;
};

// One container file (n.con). Positions are relative to the container's parent, record
// positions to its inner area grpBorder(i).
struct ContainerFileData {
    QString version; // read only: the trimmed version line

    bool IsRSS = false; // header "[RSS]" (else "[Container]")
    // The parent: -1 the workspace, else the file number (in the same save) of the enclosing
    // container, which is its index at the next start. Readers and writers turn a number that
    // is out of range, names the container itself or closes a cycle into -1.
    qint16 parent = -1;
    QString rssTitle; // read only: the title in the "[RSS]" header
                      // (the splash status); the writer writes name

    QString name;                        // [Name] lblName(i).Caption
    std::optional<ColorValue> backColor; // [Backcolor] grpBorder(i).BackColor
    std::optional<ColorValue> foreColor; // [Forecolor] grpBorder(i).ForeColor
    QString Icon;                        // [Icon] the shrink face's image file (read trimmed)
    // [CopyPath] the linked folder; for an RSS container the feed address, which is also the
    // address in the "[RSS]" header. Reading takes an RSS container's address from its header.
    QString CopyPath;
    bool RefreshOnExpand = false; // [RefreshOnExpand] "True"/"False"
    bool noteOn = false;          // [NOTE ON]: NoteOn or the note box shown
    // The note. The writer writes trimTextBlock(note) line by line; the reader appends every
    // line followed by CR LF, as always.
    QString note;
    bool folded = false;                 // [Folded]: chkUnfold(i) shown
    bool Flipped = false;                // [Flipped]
    bool Detached = false;               // [Detached] block
    qint32 DetachedX = 0, DetachedY = 0; // [DetachedX] [DetachedY] screen twips
    bool shrunk = false;                 // [Shrink]: the title lblName(i) hidden
    // [X] [Y] Group(i).Left/Top (Single; a negative [X] reads as 0). [W] [H]: Group(i) size as
    // Single, or, when folded or shrunk, OldWidth/OldHeight written as Long.
    std::optional<double> left, top, width, height;

    QList<PictureRecord> pictures;
    QList<LinkRecord> links;

    bool operator==(const ContainerFileData &) const = default;
};

} // namespace storage
