/*
 * Writes and reads the line-oriented settings file: each setting is a bracketed key line followed
 * by one value line, in a fixed order, and then picture, reminder and link records. Tables pairing
 * keys with pointers to SettingsData members drive both directions, so one entry gives a key both
 * its place in the write order and its target on read. The reader looks each line up in a hash
 * built once from the same tables, skips unknown lines, accepts keys in any order and a missing
 * version line, and hands record keys to the record readers with a layout chosen from the version
 * line.
 */
#include "storage/SettingsFile.h"

#include "storage/ItemRecords.h"
#include "storage/TextLines.h"
#include "storage/ValueForms.h"

#include <QHash>

namespace storage {

namespace {

// A search slot 0 holding exactly this text is not written.
const QString NoRecentSearch = QStringLiteral("[No recent search]");

// Menu-backed flags in write order after "[ConfirmDelete]": key and member.
struct MenuKey {
    const char *key;
    bool SettingsData::*member;
};
// The menu flags are split in three groups because writeSettingsFile emits them in three places:
// before [ConfirmDelete], after [EnableSounds] and after [Stretch]. The key table numbers them
// across all three groups in this order.
constexpr MenuKey MenusBeforeSounds[] = {
    {"[Align]", &SettingsData::mnuAlign},
    {"[Capture]", &SettingsData::mnuCaptureContainers},
};
constexpr MenuKey MenusAfterSounds[] = {
    {"[AutoExpand]", &SettingsData::mnuAutoExpand},
    {"[AutoShrink]", &SettingsData::mnuAutoShrink},
    {"[GlobalHotkey]", &SettingsData::mnuGlobalHotkey},
    {"[GlobalHotkeyDetached]", &SettingsData::mnuGlobalHotkeyDetached},
    {"[AddNewToolbar]", &SettingsData::mnuAddNewToolbar},
    {"[ExtractURLs]", &SettingsData::mnuExtractURL},
    {"[FoldOnClick]", &SettingsData::mnuAutoFold},
    {"[Translucent]", &SettingsData::mnuTranslucent},
    {"[Animate Dock]", &SettingsData::mnuAnimateDock},
    {"[Wide Docking Border]", &SettingsData::mnuWideDockingBorder},
    {"[Wide Docking Detached]", &SettingsData::mnuWideDockingBorderDetached},
};
constexpr MenuKey MenusAfterStretch[] = {
    {"[ShowTime]", &SettingsData::mnuShowTime},
    {"[DropShadow]", &SettingsData::mnuDropShadow},
    {"[DragToDetach]", &SettingsData::mnuDragToDetach},
    {"[ShowTags]", &SettingsData::mnuShowShortcutTags},
    {"[Dbl-Click]", &SettingsData::mnuDblClick},
    {"[ConfirmStartAllShortcuts]", &SettingsData::mnuConfirmStartAllShortcuts},
    {"[HideFolderLinkButton]", &SettingsData::mnuHideFolderLink},
    {"[HideNoteButton]", &SettingsData::mnuHideNote},
    {"[RSSOpenDirectlyOnSite]", &SettingsData::mnuRSSOpenDirectly},
    {"[RSSLoadOnStartup]", &SettingsData::mnuRSSLoadOnStartup},
    {"[RSSHighlight]", &SettingsData::mnuHighlightRSS},
};

struct ColorKey {
    const char *key;
    ColorValue SettingsData::*member;
};
// Written with LineWriter::integer and read back with toLong.
constexpr ColorKey Colors[] = {
    {"[Background]", &SettingsData::picBackBackColor},
    {"[PictureBorder]", &SettingsData::picPlaceholderBackColor},
    {"[ContainerFor]", &SettingsData::ContainerFor},
    {"[ContainerLabel]", &SettingsData::ContainerLabel},
    {"[DockingColor]", &SettingsData::DockingColor},
    {"[ContainerTextBack]", &SettingsData::txtNoteBackColor},
    {"[ContainerTextFor]", &SettingsData::txtNoteForeColor},
    {"[Foreground]", &SettingsData::picBackForeColor},
};

struct IntegerKey {
    const char *key;
    qint16 SettingsData::*member;
};
// qint16 members, read with toInteger.
constexpr IntegerKey RssIntegers[] = {
    {"[RSSchkFullValue]", &SettingsData::RSSchkFullValue},
    {"[RSSchkHeadlineValue]", &SettingsData::RSSchkHeadlineValue},
    {"[RSSViewerOnTop]", &SettingsData::RSSViewerOnTop},
};

struct LongKey {
    const char *key;
    qint32 SettingsData::*member;
};
// qint32 members, also read with toInteger.
constexpr LongKey RssViewer[] = {
    {"[RSSViewerX]", &SettingsData::RSSViewerX},
    {"[RSSViewerY]", &SettingsData::RSSViewerY},
    {"[RSSViewerW]", &SettingsData::RSSViewerW},
    {"[RSSViewerH]", &SettingsData::RSSViewerH},
};

// What a key line does when the reader meets it.
enum class Action {
    Hidden,
    WindowState,
    X,
    Y,
    W,
    H,
    Menu,
    ConfirmDelete,
    // The value line is read and ignored; the writer always writes OFF.
    EnableSounds,
    Buttons,
    FontSize,
    FontName,
    LargeIconSize,
    Locked,
    Color,
    Wallpaper,
    Stretch,
    RssInteger,
    RssViewer,
    Proxy,
    RssSearch,
    // Picture, Reminder and Link start a record read by its own reader instead of a single value
    // line.
    Picture,
    Reminder,
    Link
};
struct KeyInfo {
    Action action;
    // For Menu, the flat position across the three menu groups; for Color, RssInteger and
    // RssViewer, the position in that table; for RssSearch, the slot 0 to 9.
    int index = 0; // into the table of the action
};

// Built once, on first use. Lookups use the whole raw line, so a key line with extra blanks around
// it is an unknown line.
const QHash<QString, KeyInfo> &settingsKeyTable()
{
    static const QHash<QString, KeyInfo> table = [] {
        QHash<QString, KeyInfo> t;
        t.insert(QStringLiteral("[Hidden]"), {Action::Hidden});
        t.insert(QStringLiteral("[WindowState]"), {Action::WindowState});
        t.insert(QStringLiteral("[X]"), {Action::X});
        t.insert(QStringLiteral("[Y]"), {Action::Y});
        t.insert(QStringLiteral("[W]"), {Action::W});
        t.insert(QStringLiteral("[H]"), {Action::H});
        // `i` runs on across the three groups: indexes 0-1 are the first group, 2-12 the second
        // and 13-23 the third, which menuMember undoes.
        int i = 0;
        for (const MenuKey &m : MenusBeforeSounds)
            t.insert(QLatin1String(m.key), {Action::Menu, i++});
        for (const MenuKey &m : MenusAfterSounds)
            t.insert(QLatin1String(m.key), {Action::Menu, i++});
        for (const MenuKey &m : MenusAfterStretch)
            t.insert(QLatin1String(m.key), {Action::Menu, i++});
        t.insert(QStringLiteral("[ConfirmDelete]"), {Action::ConfirmDelete});
        t.insert(QStringLiteral("[EnableSounds]"), {Action::EnableSounds});
        t.insert(QStringLiteral("[Buttons]"), {Action::Buttons});
        t.insert(QStringLiteral("[Font Size]"), {Action::FontSize});
        t.insert(QStringLiteral("[Font Name]"), {Action::FontName});
        t.insert(QStringLiteral("[Large Icon Size]"), {Action::LargeIconSize});
        t.insert(QStringLiteral("[LOCKED]"), {Action::Locked});
        // The other indexed tables each restart at 0.
        i = 0;
        for (const ColorKey &c : Colors)
            t.insert(QLatin1String(c.key), {Action::Color, i++});
        t.insert(QStringLiteral("[Wallpaper]"), {Action::Wallpaper});
        t.insert(QStringLiteral("[Stretch]"), {Action::Stretch});
        i = 0;
        for (const IntegerKey &k : RssIntegers)
            t.insert(QLatin1String(k.key), {Action::RssInteger, i++});
        i = 0;
        for (const LongKey &k : RssViewer)
            t.insert(QLatin1String(k.key), {Action::RssViewer, i++});
        t.insert(QStringLiteral("[RSSUseProxy]"), {Action::Proxy});
        // Keys [RSS Search0] to [RSS Search9]; the index is the slot.
        for (int k = 0; k < 10; ++k)
            t.insert(QStringLiteral("[RSS Search%1]").arg(k), {Action::RssSearch, k});
        t.insert(QStringLiteral("[Picture]"), {Action::Picture});
        t.insert(QStringLiteral("[Reminder]"), {Action::Reminder});
        t.insert(QStringLiteral("[Link]"), {Action::Link});
        return t;
    }();
    return table;
}

// Inverts the flat numbering. With a = 2 and b = 11, index 14 gives MenusAfterStretch[1]
// (mnuDropShadow) and index 5 gives MenusAfterSounds[3]. Indexes come only from the key table, so
// they stay within 0 to 23.
bool SettingsData::*menuMember(int index)
{
    constexpr int a = int(std::size(MenusBeforeSounds));
    constexpr int b = int(std::size(MenusAfterSounds));
    if (index < a) return MenusBeforeSounds[index].member;
    if (index < a + b) return MenusAfterSounds[index - a].member;
    return MenusAfterStretch[index - a - b].member;
}

// Each flag is its key line followed by its flag value line.
void writeMenus(LineWriter &out, const SettingsData &s, const MenuKey *begin, const MenuKey *end)
{
    for (const MenuKey *m = begin; m != end; ++m) {
        out.ascii(m->key);
        out.flag(s.*(m->member));
    }
}

} // namespace

QByteArray writeSettingsFile(const SettingsData &s)
{
    LineWriter out;
    // Only a reserve hint; 400 bytes are allowed per record.
    out.reserve(4096 + 400 * (s.pictures.size() + s.reminders.size() + s.links.size()));
    out.ascii(CurrentVersion);
    out.ascii("[Hidden]");
    out.flag(s.hidden);
    out.ascii("[WindowState]");
    // An unset optional is written as 0, so the value line is never missing.
    out.integer(s.windowState.value_or(0));
    out.ascii("[X]");
    out.single(s.x.value_or(0));
    out.ascii("[Y]");
    out.single(s.y.value_or(0));
    out.ascii("[W]");
    out.single(s.w.value_or(0));
    out.ascii("[H]");
    out.single(s.h.value_or(0));
    writeMenus(out, s, std::begin(MenusBeforeSounds), std::end(MenusBeforeSounds));
    out.ascii("[ConfirmDelete]");
    out.flag(s.ConfirmDelete);
    out.ascii("[EnableSounds]");
    out.ascii("OFF");
    writeMenus(out, s, std::begin(MenusAfterSounds), std::end(MenusAfterSounds));
    // [Taskbar] is not in the key table, so the reader skips it and its "0" as unknown lines.
    out.ascii("[Taskbar]");
    out.ascii("0");
    out.ascii("[Buttons]");
    out.value(s.ButtonSet);
    out.ascii("[Font Size]");
    out.integer(s.LinkFontSize);
    out.ascii("[Font Name]");
    out.value(s.LinkFontName);
    out.ascii("[Large Icon Size]");
    out.integer(s.LargeIconSize);
    out.ascii("[LOCKED]");
    out.flag(s.locked);
    // Written in table order, so the Colors table fixes both the order and the key-to-member
    // pairing.
    for (const ColorKey &c : Colors) {
        out.ascii(c.key);
        out.integer(s.*(c.member));
    }
    out.ascii("[Wallpaper]");
    out.value(s.Wallpaper);
    out.ascii("[Stretch]");
    out.flag(s.WallpaperStretch);
    writeMenus(out, s, std::begin(MenusAfterStretch), std::end(MenusAfterStretch));
    for (const IntegerKey &k : RssIntegers) {
        out.ascii(k.key);
        out.integer(s.*(k.member));
    }
    for (const LongKey &k : RssViewer) {
        out.ascii(k.key);
        out.integer(s.*(k.member));
    }
    out.ascii("[RSSUseProxy]");
    // A blank proxy is written as "0", which the reader turns back into an empty ProxyServer.
    if (trimBlanks(s.ProxyServer).isEmpty())
        out.ascii("0");
    else
        out.value(s.ProxyServer);
    // Slot 0 is left out when it is unset or holds the placeholder; slots 1 to 9 are written
    // whenever they are set.
    if (s.mnuRSSSearchItem[0] && *s.mnuRSSSearchItem[0] != NoRecentSearch) {
        out.ascii("[RSS Search0]");
        out.value(*s.mnuRSSSearchItem[0]);
    }
    for (int k = 1; k < 10; ++k) {
        if (!s.mnuRSSSearchItem[k]) continue;
        // Builds, for example, "[RSS Search3]" as bytes.
        out.bytes("[RSS Search" + QByteArray::number(k) + ']');
        out.value(*s.mnuRSSSearchItem[k]);
    }
    // Records come after every key, pictures first, then reminders, then links.
    for (const PictureRecord &r : s.pictures)
        writePictureRecord(out, r);
    for (const ReminderRecord &r : s.reminders)
        writeReminderRecord(out, r);
    for (const LinkRecord &r : s.links)
        writeLinkRecord(out, r);
    return out.take();
}

void readSettingsFile(const QByteArray &bytes, SettingsData &s, bool *cutShort)
{
    LineReader in(bytes);
    const QHash<QString, KeyInfo> &keys = settingsKeyTable();

    // The first line is the version line. A first line that is itself a key means the version
    // line is missing (a damaged file): the version is unknown and the line is read as a key.
    QString pending = in.nextRaw();
    // True only when the first read found no bytes at all (after any BOM); such a file is not
    // reported as cut short.
    const bool empty = in.ranOut();
    s.version = trimBlanks(pending);
    // A first line that matches a key is kept as `pending` and handled as the first key in the
    // loop.
    bool havePending = keys.contains(pending);
    if (havePending) s.version.clear();
    // A missing version leaves the version empty, and the layout is chosen from that empty value.
    const RecordLayout layout = layoutForVersion(s.version);

    while (havePending || !in.atEnd()) {
        const QString line = havePending ? pending : in.nextRaw();
        havePending = false;
        const auto it = keys.constFind(line);
        if (it == keys.constEnd()) continue; // unknown line: skipped, the next line may be a key
        const KeyInfo key = *it;
        switch (key.action) {
        // Record readers take their lines straight from `in`; no value line is read here.
        case Action::Picture:
            s.pictures.append(readPictureRecord(in));
            continue;
        case Action::Reminder:
            s.reminders.append(readReminderRecord(in, layout));
            continue;
        case Action::Link:
            s.links.append(readLinkRecord(in, layout));
            continue;
        default:
            break;
        }
        // `raw` is kept untrimmed for Wallpaper and Stretch; every other key uses the trimmed `v`.
        const QString raw = in.nextValue();
        const QString v = trimBlanks(raw);
        switch (key.action) {
        case Action::Hidden:
            // Any text other than "1" or "True" sets false, unlike the Menu flags, which keep
            // their old value when toFlag fails.
            s.hidden = v == u"1" || v == u"True";
            break;
        case Action::WindowState:
            if (const auto n = toInteger(v)) s.windowState = *n;
            break;
        case Action::X:
            if (const auto f = toSingleAsDouble(v)) s.x = f;
            break;
        case Action::Y:
            if (const auto f = toSingleAsDouble(v)) s.y = f;
            break;
        case Action::W:
            if (const auto f = toSingleAsDouble(v)) s.w = f;
            break;
        case Action::H:
            if (const auto f = toSingleAsDouble(v)) s.h = f;
            break;
        case Action::Menu:
            if (const auto b = toFlag(v)) s.*menuMember(key.index) = *b;
            break;
        case Action::ConfirmDelete:
            if (const auto b = toFlag(v)) s.ConfirmDelete = *b;
            break;
        case Action::EnableSounds:
            break;
        case Action::Buttons:
            s.ButtonSet = v;
            break;
        case Action::FontSize:
            if (const auto n = toInteger(v)) s.LinkFontSize = *n;
            break;
        case Action::FontName:
            s.LinkFontName = v;
            break;
        case Action::LargeIconSize:
            if (const auto n = toInteger(v)) s.LargeIconSize = *n;
            break;
        case Action::Locked:
            // Only "1" locks; any other text unlocks.
            s.locked = v == u"1";
            break;
        case Action::Color:
            if (const auto c = toLong(v)) s.*(Colors[key.index].member) = *c;
            break;
        case Action::Wallpaper:
            // Stored in wallpaperLine as the raw, untrimmed line, not in Wallpaper.
            s.wallpaperLine = raw;
            break;
        case Action::Stretch:
            if (const auto b = toFlag(raw)) s.WallpaperStretch = *b;
            break;
        case Action::RssInteger:
            if (const auto n = toInteger(v)) s.*(RssIntegers[key.index].member) = *n;
            break;
        case Action::RssViewer:
            if (const auto n = toInteger(v)) s.*(RssViewer[key.index].member) = *n;
            break;
        case Action::Proxy:
            // "0" clears the proxy. mnuRSSSetProxy is only ever turned on here, never off.
            if (v != u"0") {
                s.ProxyServer = v;
                s.mnuRSSSetProxy = true;
            } else {
                s.ProxyServer.clear();
            }
            break;
        case Action::RssSearch:
            // Stored trimmed, including the placeholder text; the writer is what drops the
            // placeholder.
            s.mnuRSSSearchItem[key.index] = v;
            break;
        // Already handled before the value was read; listed so that the switch names every action.
        case Action::Picture:
        case Action::Reminder:
        case Action::Link:
            break;
        }
    }
    // in.ranOut() is set once a read asks for a line past the last byte. For example, a file that
    // ends right after a "[X]" line reports cut short.
    if (cutShort) *cutShort = !empty && in.ranOut();
}

} // namespace storage
