/*
 * Arranges the selected shortcuts into a stacked column. The selection is reordered by caption or
 * by top, one shortcut becomes the anchor, and stackLayout computes every other label's place from
 * label and icon heights and the container's size. StackSelectedLinks then moves each visible
 * selected label into the anchor's holder, redraws moved labels and their icons, and marks the
 * workspace changed. The selection list holds link indexes by 1-based position.
 */
#include "shortcuts/Shortcuts.h"

#include "core/containers/ContainerGeometry.h"
#include "core/shortcuts/IconPlacement.h"
#include "core/shortcuts/SelectionOrder.h"
#include "core/shortcuts/StackLayout.h"
#include "platform/forms/Globals.h"
#include "workspace/Services.h"

#include <optional>

namespace shortcuts {

using containers::roundLong;

namespace {

// The selection's items from position 1 to position r.
QList<int> firstPositions(const LinkSelection &list, int r)
{
    QList<int> items;
    // Positions past the selection's end are skipped: an r of 8 on a 5-item selection gives 5
    // items.
    const int n = std::min(r, list.Count());
    items.reserve(n);
    for (int p = 1; p <= n; ++p)
        items.append(list.Item(p));
    return items;
}

void rebuild(LinkSelection &list, const QList<int> &order)
{
    list.Clear();
    for (int i : order)
        list.Add(i);
}

} // namespace

void Shortcuts::mnuAtoZ_Click()
{
    SortSelectedShortcuts(true);
}

void Shortcuts::mnuZtoA_Click()
{
    SortSelectedShortcuts(false);
}

// The column begins one twip above the highest selected shortcut, at the selection's smallest
// Left, with the first in caption order.
void Shortcuts::SortSelectedShortcuts(bool Ascending)
{
    if (SelectedLinks.isEmpty()) return;
    QuickSortShortcutNames(1, SelectedLinks.Count(), Ascending);
    const int t = GetSelectionTopmost();
    // The last position becomes the anchor, because StackSelectedLinks walks from the last
    // position back to the first and skips the anchor, so the rest follow it in that order.
    const int a = SelectedLinks.Item(SelectedLinks.Count());
    if (!exists(a) || !Link.exists(t)) return;
    forms::Label &anchor = Link[a];
    placeLink(a, GetSelectionMinLeft(), m_links[t].Top - 1);
    m_state.CurrentLink = a;
    workspace::attempt([&] {
        if (forms::Holder *holder = anchor.Container()) MoveLinkIcon(*holder, a);
    });
    // False here, because a sort by top would undo the caption order just made.
    StackSelectedLinks(anchor, false);
}

void Shortcuts::QuickSortShortcutNames(int, int r, bool Ascending)
{
    if (SelectedLinks.Count() <= 1) return;
    const QList<int> items = firstPositions(SelectedLinks, r);
    QStringList captions;
    captions.reserve(items.size());
    for (int i : items)
        captions.append(captionOf(i));
    rebuild(SelectedLinks, orderByCaption(items, captions, Ascending));
}

void Shortcuts::QuickSortTop(int, int r)
{
    if (SelectedLinks.Count() <= 1) return;
    const QList<int> items = firstPositions(SelectedLinks, r);
    QList<double> tops;
    tops.reserve(items.size());
    // A slot whose shortcut no longer exists sorts as if it were at top 0.
    for (int i : items)
        tops.append(exists(i) ? m_links[i].Top : 0);
    rebuild(SelectedLinks, orderByTop(items, tops));
}

QList<QPointF> Shortcuts::stackPlaces(const forms::Control &ctl, const QList<int> &Items,
                                      double columnStep) const
{
    const forms::Holder *holder = ctl.Container();
    const forms::Control *around = holder ? holder->asControl() : nullptr;
    // Each icon box as MoveLinkIcon leaves it for the label's size: a size just changed has
    // not reached the boxes yet.
    const auto itemOf = [this](int i) {
        StackedItem item;
        if (!exists(i)) return item;
        // The icon height counts only when the shortcut's icon box exists; otherwise the item
        // keeps StackedItem's default.
        item.labelHeight = Link[i].Height();
        if (PicIcon.exists(m_links[i].IconIndex))
            item.iconHeight = iconSidePixels(Link[i].FontSize(), m_state.LargeIconSize) *
                              forms::Screen::TwipsPerPixelY();
        return item;
    };
    StackFrame frame;
    frame.anchorLeft = ctl.Left();
    frame.anchorTop = ctl.Top();
    frame.anchor = itemOf(ctl.Index());
    // When the holder is not a control, the container size is 0 on both sides.
    frame.containerWidth = around ? around->Width() : 0;
    frame.containerHeight = around ? around->Height() : 0;
    frame.columnStep = columnStep;
    QList<StackedItem> items;
    items.reserve(Items.size());
    for (int i : Items)
        items.append(itemOf(i));
    return stackLayout(frame, items);
}

void Shortcuts::StackSelectedLinks(const forms::Control &ctl, bool Sort)
{
    // Only a loaded Link label can anchor; any other control leaves the selection where it is.
    if (ctl.Name() != u"Link" || !Link.exists(ctl.Index())) return;
    forms::Holder *holder = Link[ctl.Index()].Container();
    const forms::Control *around = holder ? holder->asControl() : nullptr;
    if (Sort) QuickSortTop(1, SelectedLinks.Count());

    // The walk from the last position to the first, without the anchor and hidden labels.
    QList<int> stacked;
    for (int p = SelectedLinks.Count(); p >= 1; --p) {
        const int i = SelectedLinks.Item(p);
        if (i == ctl.Index() || !exists(i) || !Link[i].Visible()) continue;
        stacked.append(i);
    }
    // Columns are spaced by the widest selected label plus 500 twips, and places[n] belongs to
    // stacked[n].
    const QList<QPointF> places = stackPlaces(ctl, stacked, GetSelectionMaxWidth() + 500);

    const qint32 surfaceBack = around ? around->BackColor() : 0;
    const qint32 surfaceFore = around ? around->ForeColor() : 0;
    std::optional<forms::UpdatesPaused> paused;
    // Updates are paused only while labels move, and resume before the move frame is hidden and
    // the toolbar shown.
    if (holder) paused.emplace(*holder);
    for (qsizetype n = 0; n < stacked.size(); ++n) {
        const int i = stacked[n];
        forms::Label &label = Link[i];
        workspace::attempt([&] {
            // This is read before placing: a label coming from another container is redrawn opaque
            // in the new container's colours, which are 0 when the holder is not a control.
            const bool moving = holder && label.Container() != holder;
            label.ZOrder(0);
            if (holder)
                placeLinkIn(i, *holder, places[n].x(), places[n].y());
            else
                placeLink(i, places[n].x(), places[n].y());
            // Still selected, now in this container's colours.
            if (moving) drawLabel(label, forms::vbOpaque, surfaceFore, surfaceBack);
            MoveLinkIcon(*label.Container(), i, IconRedraw::WhenChanged);
        });
    }
    paused.reset();
    m_ws.dragDrop().hideMoveFrame();
    if (!PicLinkToolbar.Visible() && holder) ShowLinkToolbar(*holder);
    m_ws.changes().changed();
}

int Shortcuts::GetTopLinkInContainer(int Index) const
{
    // A missing shortcut is its own answer. Otherwise the search starts from it, even if it is
    // hidden, and the strict less-than keeps the lower index when tops are equal.
    if (!exists(Index)) return Index;
    const int holder = m_links[Index].Holder;
    int result = Index;
    qint32 minimum = roundLong(m_links[Index].Top);
    for (int i = 0; i <= Link.UBound(); ++i) {
        if (!exists(i) || !Link[i].Visible() || m_links[i].Holder != holder) continue;
        if (m_links[i].Top < minimum) {
            minimum = roundLong(m_links[i].Top);
            result = i;
        }
    }
    return result;
}

int Shortcuts::FindLinkByIcon() const
{
    const int loaded = Link.UBound() + 1;
    for (int i = 0; i < loaded && i < m_links.count(); ++i)
        if (m_links[i].IconIndex == HoveredIcon) return i;
    // A result one past the last loaded slot means no shortcut uses the hovered icon box.
    return loaded;
}

} // namespace shortcuts
