/*
 * Runs the tag features of the shortcuts: a "*" button next to a hovered icon, a menu of every tag
 * in use, and a filter that hides each shortcut the chosen tag does not keep. buildTagControls
 * sets up the button, the frame and its label and hooks up their mouse events, so it must run
 * before the others use these controls. FilterByTag hides shortcuts and their empty containers and
 * shows a "Tag:" frame. UnhideAllTags undoes both and hides the frame, and while that frame is
 * visible ShowLinkTagButton does nothing. Menu arrays reuse item 0 and load higher items, which
 * are unloaded again before the next build.
 */
#include "shortcuts/Shortcuts.h"

#include "core/shortcuts/TagLists.h"
#include "platform/forms/LightLayer.h"
#include "ui/WindowShape.h"
#include "workspace/Services.h"

using workspace::Option;

namespace shortcuts {

namespace {
const QString CrLf = QStringLiteral("\r\n");

// Background and text colour of a surface; both are zero when no surface is found.
struct SurfaceColors {
    qint32 back = 0;
    qint32 fore = 0;
};

// Uses the holder's own colours when it is a control, otherwise its owning form's colours.
SurfaceColors colorsOf(forms::Holder *holder)
{
    if (!holder) return {};
    if (forms::Control *c = holder->asControl()) return {c->BackColor(), c->ForeColor()};
    if (forms::Form *f = holder->ownerForm()) return {f->BackColor(), f->ForeColor()};
    return {};
}
} // namespace

void Shortcuts::buildTagControls()
{
    ImgLinkGroup.setCaption(QStringLiteral("*"));
    ImgLinkGroup.Move(0, 0, 135, 200);
    ImgLinkGroup.setFontName(QStringLiteral("Verdana"));
    ImgLinkGroup.setFontSize(9.75);
    ImgLinkGroup.setFontBold(true);
    ImgLinkGroup.setAlignment(forms::vbCenter);
    ImgLinkGroup.setVisible(false);

    FrameLinkGroup.setBorderStyle(forms::vbBSNone);
    FrameLinkGroup.Move(0, 0, 1500, 255);
    FrameLinkGroup.setVisible(false);
    LblLinkGroup.setAutoSize(true);
    LblLinkGroup.setAlignment(forms::vbCenter);
    LblLinkGroup.setBackStyle(forms::vbTransparent);
    LblLinkGroup.setFontName(QStringLiteral("Verdana"));
    LblLinkGroup.setFontSize(8.25);
    LblLinkGroup.Move(0, 15);

    ImgLinkGroup.events.MouseMove = [this](int b, int s, double x, double y) {
        ImgLinkGroup_MouseMove(b, s, x, y);
    };
    ImgLinkGroup.events.MouseUp = [this](int b, int s, double x, double y) {
        ImgLinkGroup_MouseUp(b, s, x, y);
    };
    LblLinkGroup.events.MouseMove = [this](int b, int s, double x, double y) {
        LblLinkGroup_MouseMove(b, s, x, y);
    };
    LblLinkGroup.events.MouseUp = [this](int b, int s, double x, double y) {
        LblLinkGroup_MouseUp(b, s, x, y);
    };
}

void Shortcuts::ShowLinkTagButton(int Index)
{
    // While a tag filter's frame is up, the button is neither moved nor shown.
    if (FrameLinkGroup.Visible()) return;
    if (!PicIcon.exists(Index)) return;
    const forms::PictureBox &icon = PicIcon[Index];
    forms::Holder *holder = PicIcon[Index].Container();
    if (!holder) return;
    // The button moves into the icon's container so that its coordinates are measured like the
    // icon's.
    if (ImgLinkGroup.Container() != holder) ImgLinkGroup.setContainer(*holder);

    const SurfaceColors around = colorsOf(holder);
    // The icon box of a shortcut has the shortcut's own index.
    const bool tagged = Index < m_links.count() && !m_links[Index].Tags.isEmpty();
    // A tagged shortcut gets a filled button in the container's colours swapped; an untagged one
    // gets a see-through button in the container's text colour.
    if (tagged) {
        ImgLinkGroup.setBackStyle(forms::vbOpaque);
        ImgLinkGroup.setForeColor(around.back);
        ImgLinkGroup.setBackColor(around.fore);
    } else {
        ImgLinkGroup.setBackStyle(forms::vbTransparent);
        ImgLinkGroup.setForeColor(around.fore);
    }
    // With the 135 by 200 size from buildTagControls, the button sits 185 to the left of the icon
    // and 50 above its top.
    ImgLinkGroup.Move(icon.Left() - ImgLinkGroup.Width() - 50,
                      icon.Top() - ImgLinkGroup.Height() + 150);
    ImgLinkGroup.ZOrder(0);
    if (!ImgLinkGroup.Visible()) ImgLinkGroup.setVisible(true);
}

// The shortcut of the hovered icon box.
void Shortcuts::ImgLinkGroup_MouseMove(int, int, double, double)
{
    const int i = FindLinkByIcon();
    // A miss, meaning an index outside the records, shows an empty tag list.
    const QString tags = i >= 0 && i < m_links.count() ? m_links[i].Tags.str() : QString();
    ImgLinkGroup.setToolTipText(QStringLiteral("Tags: ") + tags + CrLf + CrLf +
                                QStringLiteral("Left Click: Select") + CrLf +
                                QStringLiteral("Right Click: Edit Tags"));
}

void Shortcuts::ImgLinkGroup_MouseUp(int Button, int Shift, double X, double Y)
{
    m_window.EnableDisableTimerHide(false);
    m_state.CurrentLink = FindLinkByIcon();
    const int i = m_state.CurrentLink;
    const bool tagged = i >= 0 && i < m_links.count() && !m_links[i].Tags.isEmpty();
    // A left click on a tagged shortcut lists its tags to filter by, and a right click edits them.
    // On an untagged shortcut both clicks end in the properties editor, because a right click
    // reruns this handler as a left click.
    if (Button != forms::vbRightButton) {
        if (tagged)
            BuildLinkTagsSubmenu();
        else
            EditShortcutProperties(true);
    } else if (tagged) {
        EditShortcutProperties(true);
    } else {
        ImgLinkGroup_MouseUp(forms::vbLeftButton, Shift, X, Y);
    }
    // The button hides after every click, including after the recursive call.
    ImgLinkGroup.setVisible(false);
    m_window.EnableDisableTimerHide(true);
}

void Shortcuts::BuildLinkTagsSubmenu()
{
    const int i = m_state.CurrentLink;
    if (i < 0 || i >= m_links.count()) return;
    forms::MenuArray &items = m_menus.mnuSubItem;
    const QStringList tags = tagsOf(m_links[i].Tags);
    // Item 0 is reused and one further item is loaded for each extra tag.
    for (int n = 0; n < tags.size(); ++n) {
        forms::MenuItem &item = n > 0 ? items.Load(n) : items[0];
        item.Caption = tags[n];
        item.Visible = true;
    }
    forms::PopupMenu(m_menus.mnuTags);
    // Once the menu closes, the loaded items are unloaded, leaving item 0 with the last caption.
    for (int n = items.UBound(); n >= 1; --n)
        items.Unload(n);
}

void Shortcuts::mnuSubItem_Click(int Index)
{
    forms::MenuArray &items = m_menus.mnuSubItem;
    if (items.exists(Index)) FilterByTag(items[Index].Caption);
}

void Shortcuts::ClearTagsMenu()
{
    forms::MenuArray &items = m_menus.mnuTagsItem;
    for (int n = items.UBound(); n >= 1; --n)
        items.Unload(n);
}

void Shortcuts::BuildTagsMenu()
{
    ClearTagsMenu();
    QStringList lists;
    // Only slots with a loaded label count, and never more slots than there are records.
    const int loaded = Link.UBound() + 1;
    for (int i = 0; i < loaded && i < m_links.count(); ++i)
        lists << m_links[i].Tags;
    const QStringList tags = tagsMenuItems(lists);
    forms::MenuArray &items = m_menus.mnuTagsItem;
    for (int n = 0; n < tags.size(); ++n) {
        forms::MenuItem &item = n > 0 ? items.Load(n) : items[0];
        item.Caption = tags[n];
        item.Visible = true;
    }
    // With no tags, item 0 becomes a placeholder that mnuTagsItem_Click ignores.
    if (tags.isEmpty()) items[0].Caption = QStringLiteral("[No Tags]");
}

void Shortcuts::mnuTagsItem_Click(int Index)
{
    forms::MenuArray &items = m_menus.mnuTagsItem;
    if (items[0].Caption == QLatin1String("[No Tags]") || !items.exists(Index)) return;
    // Everything is shown first, so a new filter replaces the old one instead of narrowing it.
    UnhideAllTags();
    FilterByTag(items[Index].Caption);
}

void Shortcuts::FilterByTag(const QString &Tag)
{
    const forms::LightLayer::Batch oneRepaint;
    const int loaded = Link.UBound() + 1;
    for (int i = 0; i < loaded && i < m_links.count(); ++i) {
        // Slots with an empty caption are empty records and are left untouched.
        if (!Link.exists(i) || m_links[i].Caption.isEmpty()) continue;
        if (keptByTagFilter(m_links[i].Tags, Tag)) continue;
        Link[i].setVisible(false);
        if (PicIcon.exists(m_links[i].IconIndex)) PicIcon[m_links[i].IconIndex].setVisible(false);
    }

    // Containers left without a visible shortcut go too, notes and pictures alone included.
    workspace::ContainerOps &c = m_ws.containers();
    bool currentSeen = false;
    int lastVisible = 0;
    const forms::ControlArray<forms::PictureBox> &bodies = c.bodies();
    for (int g = 0; g <= bodies.UBound(); ++g) {
        if (!bodies.exists(g)) continue;
        bool holdsOne = false;
        // The scan stops at the first visible shortcut in container g, so currentSeen and
        // lastVisible only reflect the shortcuts scanned up to that point.
        for (int i = 0; i < loaded; ++i) {
            if (!exists(i) || !Link[i].Visible()) continue;
            if (i == m_state.CurrentLink) currentSeen = true;
            lastVisible = i;
            if (m_links[i].Holder == g) {
                holdsOne = true;
                break;
            }
        }
        // Only a visible container is marked, so one that is already hidden keeps its own state.
        if (bodies[g].Visible() && !holdsOne) c.setHiddenByTag(g, true);
    }

    // The frame stands above the topmost visible shortcut of the anchor's container.
    const int anchor = GetTopLinkInContainer(currentSeen ? m_state.CurrentLink : lastVisible);
    workspace::attempt([&] {
        if (!Link.exists(anchor)) return;
        const forms::Label &at = Link[anchor];
        forms::Holder *holder = Link[anchor].Container();
        if (!holder) return;
        const SurfaceColors around = colorsOf(holder);
        LblLinkGroup.setCaption(QStringLiteral("  Tag: ") + Tag + QStringLiteral("  "));
        LblLinkGroup.setLeft(0);
        LblLinkGroup.setForeColor(around.back);
        FrameLinkGroup.setBackColor(around.fore);
        if (FrameLinkGroup.Container() != holder) FrameLinkGroup.setContainer(*holder);
        // The frame sits 330 above the anchor's label and is as wide as the autosized caption,
        // which is padded on both sides.
        FrameLinkGroup.Move(at.Left(), at.Top() - 330, LblLinkGroup.Width());
        MakeControlRound(FrameLinkGroup, 11, 0, 0, 0);
        FrameLinkGroup.ZOrder(0);
        FrameLinkGroup.setVisible(true);
    });
    UnselectAllLinks(true);
}

void Shortcuts::UnhideAllTags()
{
    const forms::LightLayer::Batch oneRepaint;
    const int loaded = Link.UBound() + 1;
    for (int i = 0; i < loaded && i < m_links.count(); ++i) {
        // Only hidden shortcuts with a caption are shown again.
        if (!Link.exists(i) || m_links[i].Caption.isEmpty() || Link[i].Visible()) continue;
        Link[i].setVisible(true);
        if (PicIcon.exists(m_links[i].IconIndex)) PicIcon[m_links[i].IconIndex].setVisible(true);
    }
    workspace::ContainerOps &c = m_ws.containers();
    // Only containers marked HiddenByTag are restored; containers hidden for other reasons stay
    // hidden.
    for (int g = 0; g <= c.bodies().UBound() && g < c.records().size(); ++g) {
        if (!c.exists(g) || !c.records()[g].HiddenByTag) continue;
        c.setHiddenByTag(g, false);
    }
    // Hiding the frame also lets ShowLinkTagButton place the button again.
    FrameLinkGroup.setVisible(false);
}

void Shortcuts::mnuUnhideTags_Click()
{
    UnhideAllTags();
}

void Shortcuts::LblLinkGroup_MouseUp(int Button, int, double, double)
{
    // A left click on the frame's caption ends the filter.
    if (Button == forms::vbLeftButton) UnhideAllTags();
}

void Shortcuts::LblLinkGroup_MouseMove(int, int, double, double)
{
    LblLinkGroup.setToolTipText(QStringLiteral("Show All"));
}

void Shortcuts::mnuTag_Click()
{
    EditShortcutProperties(true);
}

void Shortcuts::mnuShowShortcutTags_Click()
{
    // Marks the workspace changed after the option flips.
    m_ws.options().toggle(Option::ShowShortcutTags);
    m_ws.changes().changed();
}

} // namespace shortcuts
