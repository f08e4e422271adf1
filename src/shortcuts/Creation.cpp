/*
 * Creates and removes shortcuts. The constructor binds the named controls, sets up slot 0's label
 * and icon box as the template, and shows each record that changes. addLink and addURL take the
 * next label and icon slots, load them into a container and fill a LinkInfo record; LinkCount and
 * IconCount advance only once the controls have loaded. Menu handlers place new shortcuts at the
 * last click, ClearLink empties and hides one, and refreshLinks redraws every icon in one batch,
 * noting the holders whose icon boxes already lie in shortcut order.
 */
#include "shortcuts/Shortcuts.h"

#include "core/shortcuts/IconPlacement.h"
#include "core/shortcuts/ShortcutFiles.h"
#include "core/ui/FileText.h"
#include "platform/forms/Globals.h"
#include "platform/forms/LightLayer.h"
#include "platform/system/Services.h"
#include "shortcuts/frmInternetShortcut.h"
#include "storage/ValueForms.h"
#include "ui/CommonDialogs.h"
#include "ui/FrameArt.h"
#include "ui/ShellIcon.h"
#include "ui/SpecialFolders.h"
#include "workspace/Services.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

using workspace::Option;

namespace shortcuts {

Shortcuts::Shortcuts(workspace::Services &ws, const ShortcutMenus &menus)
    : Link(ws.window().surface(), QStringLiteral("Link")),
      PicIcon(ws.window().surface(), QStringLiteral("PicIcon")),
      SelectedRectGroup(ws.window().surface(), QStringLiteral("SelectedRectGroup")),
      PicLinkToolbar(ws.window().surface(), QStringLiteral("PicLinkToolbar")),
      picMiniToolbar(PicLinkToolbar, QStringLiteral("picMiniToolbar")),
      PicLinkColor(PicLinkToolbar, QStringLiteral("PicLinkColor")),
      ImgLinkGroup(ws.window().surface(), QStringLiteral("ImgLinkGroup")),
      FrameLinkGroup(ws.window().surface(), QStringLiteral("FrameLinkGroup")),
      LblLinkGroup(FrameLinkGroup, QStringLiteral("LblLinkGroup")),
      PicJumpToLink(ws.window().surface(), QStringLiteral("PicJumpToLink")),
      PicJumpToLinkTop(PicJumpToLink, QStringLiteral("PicJumpToLinkTop")),
      PicJumpToIcon(PicJumpToLinkTop, QStringLiteral("PicJumpToIcon")),
      lblJumpToLink(PicJumpToLinkTop, QStringLiteral("lblJumpToLink")),
      lblJunpToItemHelp(PicJumpToLinkTop, QStringLiteral("lblJunpToItemHelp")),
      lblGo(PicJumpToLinkTop, QStringLiteral("lblGo")),
      lblClosePicJumpTo(PicJumpToLinkTop, QStringLiteral("lblClosePicJumpTo")),
      cboSearch(PicJumpToLinkTop, QStringLiteral("cboSearch")), m_ws(ws),
      m_links(ws.records().links), m_window(ws.window()), m_menus(menus), m_state(ws.state())
{
    // Record 0 matches the template in slot 0, so record indexes line up with label slots.
    m_links.resize(1);
    // The connection's context is m_links, not this object, so the destructor disconnects it
    // explicitly; the lambda calls showRecord with the changed index.
    m_showRecords = QObject::connect(&m_links, &workspace::RecordListSignals::changed, &m_links,
                                     [this](int j) { showRecord(j); });
    buildTemplate();
    buildToolbar();
    buildTagControls();
    buildJumpPanel();
    // Events are wired last, once every control they reach has been built.
    wireEvents();
}

Shortcuts::~Shortcuts()
{
    QObject::disconnect(m_showRecords);
}

// Slot 0 as designed, hidden until the first shortcut takes it; later slots copy its look.
void Shortcuts::buildTemplate()
{
    forms::Label &label = Link[0];
    label.Move(600, 200, 1000, 240);
    label.setAutoSize(true);
    label.setBackStyle(forms::vbTransparent);
    label.setFontName(QStringLiteral("Verdana"));
    label.setFontSize(10);
    label.setForeColor(0xFFFFFF);
    label.setMouseIcon(ui::frameart::clickPointer());
    label.setMousePointer(forms::vbCustom);
    label.setVisible(false);

    forms::PictureBox &box = PicIcon[0];
    box.setBorderStyle(forms::vbBSNone);
    box.setAutoRedraw(true); // the drawn icon survives repaints
    // The box is 16 by 16 pixels, converted to twips separately for each axis.
    box.Move(310, 200, 16 * forms::Screen::TwipsPerPixelX(), 16 * forms::Screen::TwipsPerPixelY());
    box.setBackColor(0x290700);
    box.setMouseIcon(ui::frameart::clickPointer());
    box.setMousePointer(forms::vbCustom);
    box.setVisible(false);

    SelectedRectGroup.setShape(forms::vbShapeRectangle);
    SelectedRectGroup.setVisible(false);

    NoIconSmall = noIconPicture(16);
    NoIconBig = noIconPicture(32);
}

bool Shortcuts::exists(int Index) const
{
    // Both the record and the loaded label must be there; a record alone, or a label past the
    // records, does not count.
    return Index >= 0 && Index < m_links.count() && Link.exists(Index);
}

int Shortcuts::containerOf(int Index) const
{
    return exists(Index) ? m_links[Index].Holder : -1;
}

qint32 Shortcuts::holderForeColor(const forms::Holder &holder) const
{
    // New labels take this as their fore colour, so a shortcut reads in its container's text
    // colour; it is 0 when the holder has neither a control nor an owner form.
    if (const forms::Control *c = holder.asControl()) return c->ForeColor();
    if (const forms::Form *f = holder.ownerForm()) return f->ForeColor();
    return 0;
}

void Shortcuts::playSound(const QString &name)
{
    if (sys::Sound *sound = sys::services().sound) sound->play(name);
}

void Shortcuts::newRecord(int n, const LinkInfo &r)
{
    // An n equal to the count appends; past it, the list grows with default records in between;
    // below it, record n is overwritten. With 3 records, an n of 5 makes 6 records and fills
    // indexes 3 and 4 with defaults.
    if (n == m_links.count()) {
        m_links.append(r);
        return;
    }
    if (n > m_links.count()) m_links.resize(n + 1);
    m_links.set(n, r);
}

// The new label and icon box of slot n in their container, as every creator leaves them:
// unselected, unframed, not underlined.
void Shortcuts::placeNewLabel(int n, int ic, forms::Holder &container)
{
    // Slot 0 of both arrays exists from the start as the template, so only other slots are loaded;
    // the container checks below also cover a slot 0 now put in another holder.
    if (ic != 0) PicIcon.Load(ic, container);
    if (n != 0) Link.Load(n, container);
    if (Link[n].Container() != &container) Link[n].setContainer(container);
    if (PicIcon[ic].Container() != &container) PicIcon[ic].setContainer(container);
    forms::Label &label = Link[n];
    if (label.BackStyle() != forms::vbTransparent) label.setBackStyle(forms::vbTransparent);
    if (label.BorderStyle() != 0) label.setBorderStyle(0);
    if (label.FontUnderline()) label.setFontUnderline(false);
}

void Shortcuts::AddLink(QString &Path, forms::Holder &Container)
{
    addLink(Path, Container, true);
}

// The path is taken byte for byte: "dup.txt " and "dup.txt" are two files.
void Shortcuts::addListedLink(QString &Path, forms::Holder &Container)
{
    // The shortcut is added with shortcut files resolved, but its label and icon box are left
    // hidden.
    addLink(Path, Container, true, nullptr, false);
}

void Shortcuts::makeRoomForLinks(int count)
{
    if (count <= 0) return;
    m_links.reserve(m_links.count() + count);
    // Icon indexes stop where their type does.
    const int icons = std::min(PicIcon.UBound() + 1 + count,
                               int(std::numeric_limits<decltype(LinkInfo::IconIndex)>::max()) + 1);
    m_drawnIcons.reserve(std::size_t(icons));
}

void Shortcuts::addLink(QString &Path, forms::Holder &Container, bool resolveShortcutFiles,
                        const SavedLook *saved, bool shown)
{
    QString target;
    const ShortcutFileKind kind = shortcutFileKind(Path);
    // With ExtractURL on, a shortcut file is followed to its target. An internet shortcut becomes
    // a URL shortcut captioned with the file's name; any other kind is added here with the target
    // as its path.
    if (resolveShortcutFiles && m_ws.options().value(Option::ExtractURL) &&
        kind != ShortcutFileKind::None) {
        target = GetShortcutTarget(Path);
        if (kind == ShortcutFileKind::InternetShortcut) {
            addURL(target, GetFileName(Path), Container, shown);
            return;
        }
    }

    // The new shortcut takes the next slots, but the counters move only at the end, so a load
    // failure leaves them and the records as they were.
    const int n = m_ws.records().LinkCount;
    const int ic = m_state.IconCount;
    try {
        placeNewLabel(n, ic, Container);
    } catch (const std::exception &) {
        return; // no controls, no shortcut
    }
    LinkInfo r;
    r.Bold = false;
    r.Color = -1;
    r.IconIndex = static_cast<qint16>(ic);
    r.LinkType = 2;
    r.Command = 0;
    // The given path is used when no target was resolved or it came out empty.
    r.LinkPath = target.isEmpty() ? Path : target;
    r.FontSize = static_cast<qint16>(m_state.LinkFontSize);

    forms::Label &label = Link[n];
    {
        const forms::MeasureOnce measure(label);
        label.setFontSize(m_state.LinkFontSize);
        // A saved size overrides the workspace's size, and a saved caption replaces the file name.
        if (saved && saved->fontSize) label.setFontSize(*saved->fontSize);
        label.setFontName(m_state.LinkFontName);
        label.setEnabled(true);
        label.setCaption(saved ? saved->caption : GetFileName(Path));
        label.setForeColor(holderForeColor(Container));
        label.setFontBold(saved && saved->bold);
    }
    takeNewLabel(r, n);
    newRecord(n, r);
    // The label stays hidden when shown is false, as addListedLink asks, and the icon box follows
    // the label.
    label.setVisible(shown);
    PicIcon[ic].setVisible(shown);
    label.ZOrder(0);
    m_ws.records().LinkCount.set(n + 1);
    m_state.IconCount = ic + 1;
}

void Shortcuts::AddURL(QString &sPath, const QString &strCaption, forms::Holder &container)
{
    addURL(sPath, strCaption, container, true);
}

void Shortcuts::addURL(QString &sPath, const QString &strCaption, forms::Holder &container,
                       bool shown, const SavedLook *saved)
{
    // The caller's string is trimmed too, since sPath is a reference.
    sPath = storage::trimBlanks(sPath);
    const int n = m_ws.records().LinkCount;
    const int ic = m_state.IconCount;
    try {
        placeNewLabel(n, ic, container);
    } catch (const std::exception &) {
        return;
    }
    forms::Label &label = Link[n];
    LinkInfo r;
    r.LinkType = 1;
    r.IconIndex = static_cast<qint16>(ic);
    r.Color = -1;
    r.Bold = false;
    r.LinkPath = sPath;
    {
        const forms::MeasureOnce measure(label);
        label.setFontBold(saved && saved->bold);
        label.setFontName(m_state.LinkFontName);
        label.setFontSize(m_state.LinkFontSize);
        if (saved && saved->fontSize) label.setFontSize(*saved->fontSize);
        label.setEnabled(true);
        // An empty caption shows the address itself.
        label.setCaption(strCaption.isEmpty() ? sPath : strCaption);
    }
    label.Move(m_state.LastClickX, m_state.LastClickY);
    takeNewLabel(r, n);
    newRecord(n, r);
    label.ZOrder(0);
    label.setForeColor(holderForeColor(container));
    label.setVisible(shown);
    // While loading, the load's end draws every icon once the labels have their saved looks.
    if (!m_state.Loading ||
        !iconsDrawnAtLoadEnd(!m_state.Wallpaper.isEmpty(), m_state.WallpaperStretch))
        workspace::attempt([&] { MoveLinkIcon(container, n); });
    PicIcon[ic].setVisible(shown);
    m_ws.records().LinkCount.set(n + 1);
    m_state.IconCount = ic + 1;
}

void Shortcuts::ClearLink(int Index)
{
    // A missing shortcut is left alone. Otherwise the record stays in the list and LinkCount is
    // not lowered; only its strings are emptied and its label and icon hidden.
    if (!exists(Index)) return;
    {
        // The edit is scoped so that it ends before the record is read back below.
        auto e = m_links.edit(Index);
        e->Icon.clear();
        e->LinkPath.clear();
        e->LinkParam.clear();
        e->Tags.clear();
        e->Caption.clear();
    }
    const LinkInfo &r = m_links[Index];
    Link[Index].setVisible(false);
    if (PicIcon.exists(r.IconIndex)) {
        // Both the picture and the drawing are removed, since the box keeps its drawing across
        // repaints.
        PicIcon[r.IconIndex].setPicture(QPixmap());
        PicIcon[r.IconIndex].Cls();
        PicIcon[r.IconIndex].setVisible(false);
    }
}

void Shortcuts::RefreshLinks()
{
    refreshLinks(IconRedraw::Always);
}

void Shortcuts::refreshLinks(IconRedraw redraw)
{
    // Both objects live for the whole loop, so every icon is drawn within one pass and one
    // repaint.
    const MainModule::ShellIconPass pass;
    const forms::LightLayer::Batch oneRepaint;
    const std::unordered_set<const forms::Holder *> kept = holdersKeepingIconOrder();
    // The set is exposed through m_iconOrderKept for the loop's duration, and the outer value is
    // restored afterwards, so a nested refresh leaves an enclosing one's set in place.
    const auto *outer = std::exchange(m_iconOrderKept, &kept);
    const int loaded = Link.UBound() + 1;
    for (int i = 0; i < loaded; ++i) {
        if (!Link.exists(i)) continue;
        const int c = containerOf(i);
        // CurrentContainer ends as the container of the last shortcut that has one.
        if (c >= 0) m_state.CurrentContainer = c;
        // While loading behind a hidden window, the splash reports progress as i of loaded - 1.
        if (m_state.Loading && !m_window.form().Visible()) m_window.SetSplashCount(i, loaded - 1);
        workspace::attempt([&] {
            if (forms::Holder *holder = Link[i].Container()) MoveLinkIcon(*holder, i, redraw);
        });
    }
    m_iconOrderKept = outer;
    // Sent back after each box on the surface, the wallpaper ends behind them all.
    if (kept.contains(&m_window.surface())) m_window.sendWallpaperBack();
}

// Sending each holder's icon boxes to the back in the order of their shortcuts leaves the last
// one backmost. Where they already lie so, at the back of their kind and in that order, the
// sending moves nothing. (Nothing of their kind waits to be settled behind them: that lies
// right before them, not of their kind.)
std::unordered_set<const forms::Holder *> Shortcuts::holdersKeepingIconOrder() const
{
    std::unordered_map<const forms::Holder *, std::vector<const forms::Control *>> sent;
    const forms::Holder *last = nullptr;
    std::vector<const forms::Control *> *boxes = nullptr;
    for (int i = 0; i <= Link.UBound(); ++i) {
        if (!Link.exists(i) || !exists(i) || !PicIcon.exists(m_links[i].IconIndex)) continue;
        const forms::Holder *holder = Link[i].Container();
        if (!holder) continue;
        // A holder's shortcuts mostly follow each other.
        if (holder != last) boxes = &sent[last = holder];
        boxes->push_back(&PicIcon[m_links[i].IconIndex]);
    }
    std::unordered_set<const forms::Holder *> kept;
    for (const auto &[holder, boxes] : sent) {
        const forms::LightLayer *layer = forms::LightLayer::find(holder->holderWidget());
        if (!layer) continue;
        // For example, boxes b1, b2, b3 in shortcut order are kept when the stack reads b3, b2, b1
        // straight on from b3, and b3 is either first or follows a control that is not
        // windowedKind. A gap, another order or fewer than three entries from b3 leaves the holder
        // out.
        const std::vector<forms::Control *> &stack = layer->controls();
        const auto back = std::find(stack.begin(), stack.end(), boxes.back());
        if (stack.end() - back < std::ptrdiff_t(boxes.size()) ||
            !std::equal(boxes.rbegin(), boxes.rend(), back) ||
            (back != stack.begin() && (*std::prev(back))->windowedKind()))
            continue;
        kept.insert(holder);
    }
    return kept;
}

void Shortcuts::mnuAddFileLink_Click()
{
    // The hide timer is off while the dialog is open and back on afterwards.
    m_window.EnableDisableTimerHide(false);
    QString file = CommonDialog::ShowOpenFileDialog(
        &m_window.form(), QStringLiteral("Add File Shortcut"),
        QStringLiteral("All Files (*.*)|*.*"), MainModule::GetSpecialFolderPath(38));
    // The dialog's answer is cut at the first NUL; without one, indexOf gives -1 and left keeps
    // the whole string.
    file = file.left(file.indexOf(QChar(0)));
    if (!file.isEmpty()) addLinkAtLastClick(file);
    m_window.EnableDisableTimerHide(true);
}

// A shortcut made from the menu lies where the pointer last was over the workspace, or where
// the user last pressed inside a container: in that container, whose coordinates the last
// click is then in.
forms::Holder &Shortcuts::lastClickHolder()
{
    workspace::ContainerOps &c = m_ws.containers();
    const int k = m_state.LastClickContainer;
    // Hidden containers and RSS containers do not take new shortcuts; the workspace surface takes
    // them instead.
    const bool inContainer = c.exists(k) && c.bodies()[k].Visible() && !c.records()[k].IsRSS;
    return inContainer ? c.innerArea(k) : m_window.surface();
}

// Icon and caption of a new shortcut stay inside its container.
void Shortcuts::keepNewLinkInside(int Index)
{
    m_ws.dragDrop().KeepInsideContainer(Link[Index]);
    // The label may have moved, so its icon is aligned to it again.
    AlignLinkIcon(Index);
}

void Shortcuts::addLinkAtLastClick(QString &Path)
{
    forms::Holder &holder = lastClickHolder();
    AddLink(Path, holder);
    // The new shortcut is the last one counted.
    const int n = m_ws.records().LinkCount - 1;
    if (exists(n)) {
        placeLink(n, m_state.LastClickX, m_state.LastClickY);
        MoveLinkIcon(holder, n);
        keepNewLinkInside(n);
    }
    m_ws.changes().changed();
}

// A web address typed into "Add URL"; the dialog saves once when it closes.
void Shortcuts::addURLAtLastClick(QString &address)
{
    forms::Holder &holder = lastClickHolder();
    // The count before the call tells whether AddURL added a shortcut, and it is also the index
    // that shortcut took.
    const int before = m_ws.records().LinkCount;
    AddURL(address, QString(), holder);
    // AddURL placed it at the last click; in a container it stays inside, as the menu's file
    // shortcuts do.
    if (&holder != &m_window.surface() && m_ws.records().LinkCount > before)
        keepNewLinkInside(before);
}

void Shortcuts::mnuAddFolderLink_Click()
{
    m_window.EnableDisableTimerHide(false);
    QString folder = BrowseForFolder(QStringLiteral("Add Folder Shortcut:"));
    // A blank folder choice adds nothing.
    if (!storage::trimBlanks(folder).isEmpty()) addLinkAtLastClick(folder);
    m_window.EnableDisableTimerHide(true);
}

void Shortcuts::mnuAddLink_Click()
{
    m_window.EnableDisableTimerHide(false);
    {
        frmInternetShortcut dialog(*this);
        dialog.Load();
        dialog.Show(forms::vbModal, &m_window.form());
        // The dialog may already have unloaded itself, so Unload is called only while it is still
        // loaded.
        if (dialog.Loaded()) dialog.Unload();
    }
    // One save for every address added while the window was open.
    m_ws.changes().changed();
    m_window.EnableDisableTimerHide(true);
}

void Shortcuts::PicIcon_MouseMove(int Index, int Button, int, double, double)
{
    // HoveredIcon is set last, and FindLinkByIcon maps it back to its shortcut.
    m_window.ArmShowTimer(Button);
    if (m_ws.options().value(Option::ShowShortcutTags)) ShowLinkTagButton(Index);
    HoveredIcon = Index;
}

} // namespace shortcuts
