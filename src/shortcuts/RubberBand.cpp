/*
 * Draws a rubber band inside a container's inner area while the left button drags over its border,
 * and selects the shortcuts it covers on release. On the first move the band is placed at the
 * pointer in the area's text colour, and the area's captions are printed as text. Each later move
 * reshapes the band from the last click point to the pointer through growBand. Release shows the
 * labels again, selects or toggles those inside, shows the mini toolbar when any lay inside, and
 * hides the band. An RSS container takes neither path.
 */
#include "shortcuts/Shortcuts.h"

#include "core/shortcuts/BandSelection.h"
#include "platform/forms/Events.h"
#include "workspace/Services.h"

namespace shortcuts {

namespace {
// Modifier values with exactly one key held; a band started with either one keeps the existing
// selection.
constexpr int ShiftAlone = forms::vbShiftMask, CtrlAlone = forms::vbCtrlMask;

QRectF rectOf(const forms::Control &c)
{
    return {c.Left(), c.Top(), c.Width(), c.Height()};
}
} // namespace

int Shortcuts::bandContainer() const
{
    const workspace::ItemAt surface = m_ws.itemOf(SelectedRectGroup.Container());
    // -1 when the band lies on anything other than a container's inner area.
    return surface.is(workspace::ItemKind::Container) ? surface.index : -1;
}

void Shortcuts::grpBorder_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    workspace::ContainerOps &c = m_ws.containers();
    if (!c.exists(Index)) return;
    if (c.records()[Index].IsRSS) {
        m_window.ArmShowTimer(Button);
        m_ws.feeds().setFocusedRSSGroup(Index);
        m_ws.feeds().ShowRSSRefresh();
        return;
    }
    m_window.Form_MouseMove(Button, Shift, X, Y);
    const int opened = m_state.ExpandedContainer;
    // A move over any container that is neither the expanded one nor its direct child shrinks the
    // expanded one back.
    if (Index != opened && c.parentContainer(Index) != opened) c.ShrinkBackContainer();

    if (Button != 1) {
        // -1 matches no label index, so every underlined label loses its underline.
        RemoveUnderlines(-1, Link);
    } else {
        const forms::PictureBox &inner = c.innerAreas()[Index];
        // A band left in another container's area is moved into this one before it is used.
        if (SelectedRectGroup.Container() != &inner)
            SelectedRectGroup.setContainer(c.innerArea(Index));
        if (FrameLinkGroup.Visible()) return; // no band while the tag filter is shown
        if (!SelectedRectGroup.Visible()) {
            // A plain drag, or one with several modifiers, clears the selection first.
            if (Shift != ShiftAlone && Shift != CtrlAlone) UnselectAllLinks(true);
            SelectedRectGroup.setBorderColor(inner.ForeColor());
            SelectedRectGroup.Move(X, Y, 1, 1);
            SelectedRectGroup.setVisible(true);
            // ZOrder(0) brings the band in front of the labels.
            SelectedRectGroup.ZOrder(0);
            if (const int k = bandContainer(); k >= 0) c.printLinksAsText(k);
        }
        const QRectF band =
            growBand(rectOf(SelectedRectGroup), QPointF(m_state.LastClickX, m_state.LastClickY),
                     QPointF(X, Y));
        SelectedRectGroup.Move(band.left(), band.top(), band.width(), band.height());
    }
    c.resetBodyPointer(Index);
}

void Shortcuts::grpBorder_MouseUp(int Index, int Button, int Shift, double X, double Y)
{
    workspace::ContainerOps &c = m_ws.containers();
    // Only the low three modifier bits are kept for the Shift-alone and Ctrl-toggle tests; the
    // Ctrl-alone test just below uses the raw value.
    const int s = Shift & 7;
    // The selection is cleared before any other check, even over an RSS container or when no band
    // was drawn.
    if (Shift != CtrlAlone && s != ShiftAlone) {
        UnselectAllLinks(true);
        c.UnselectAllGroups();
    }
    if (!c.exists(Index) || c.records()[Index].IsRSS || !SelectedRectGroup.Visible()) return;

    const int k = bandContainer();
    // The labels must be visible again before the test, since SelectLinksInBand skips hidden
    // labels.
    if (k >= 0) c.endLinksAsText(k);
    const QRectF band = rectOf(SelectedRectGroup);
    // With Ctrl alone each label inside is toggled; otherwise it is selected.
    const bool found = k >= 0 && SelectLinksInBand(band, c.innerArea(k), s == CtrlAlone);
    if (found) ShowLinkToolbar(c.innerArea(Index));
    SelectedRectGroup.setVisible(false);
}

// The captions are printed where the labels were, in their fonts and colours. While the band
// moves over them they must stay, so they go into the surface's persistent drawing for that
// time; EndLinksAsText clears it and gives the surface its own setting back.
void Shortcuts::PaintLinksAsText(forms::PictureBox &Ctl)
{
    SavedForeColor = Ctl.ForeColor();
    // The surface's AutoRedraw setting is saved here so that EndLinksAsText can restore it.
    m_surfaceAutoRedraw = Ctl.AutoRedraw();
    Ctl.setAutoRedraw(true);
    for (int i = 0; i <= Link.UBound(); ++i) {
        // Only loaded labels lying on this surface and having a target path are printed.
        if (!exists(i) || Link[i].Container() != &Ctl || m_links[i].LinkPath.isEmpty()) continue;
        workspace::attempt([&] {
            forms::Label &label = Link[i];
            label.setVisible(false);
            Ctl.setCurrentX(label.Left());
            Ctl.setCurrentY(label.Top());
            Ctl.setFont(label.font());
            // A caption that follows its container's colour is printed in the surface's own
            // text colour, as the label shows it while unselected.
            const qint32 own = m_links[i].Color;
            Ctl.setForeColor(own != -1 ? own : SavedForeColor);
            Ctl.Print(label.Caption());
        });
    }
}

void Shortcuts::EndLinksAsText(forms::PictureBox &Ctl)
{
    // Cls wipes the printed captions before the saved AutoRedraw setting and text colour return.
    Ctl.Cls();
    Ctl.setAutoRedraw(m_surfaceAutoRedraw);
    Ctl.setForeColor(SavedForeColor);
    // Every loaded shortcut with a path is shown again, on any surface, not only on Ctl.
    for (int i = 0; i <= Link.UBound(); ++i)
        if (exists(i) && !m_links[i].LinkPath.isEmpty()) Link[i].setVisible(true);
}

bool Shortcuts::SelectLinksInBand(const QRectF &R, const forms::Holder &surface, bool toggle)
{
    bool found = false;
    for (int i = 0; i <= Link.UBound(); ++i) {
        if (!Link.exists(i)) continue;
        forms::Label &label = Link[i];
        // Only the label's left, top and height take part in the test.
        if (!label.Visible() || !linkInsideBand(label.Left(), label.Top(), label.Height(), R))
            continue;
        // found is set before the holder check, so a label on another surface inside R counts as
        // found without being selected.
        found = true;
        if (label.Container() != &surface) continue;
        SetSelection(label, toggle ? !GetSelection(label) : true);
    }
    return found;
}

} // namespace shortcuts
