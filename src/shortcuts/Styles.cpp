#include "shortcuts/Shortcuts.h"

#include "core/containers/ContainerGeometry.h"
#include "core/shortcuts/StyleRules.h"
#include "platform/forms/Globals.h"
#include "platform/system/Services.h"
#include "ui/CommonDialogs.h"
#include "workspace/Services.h"

#include <cmath>

namespace shortcuts {

using containers::roundLong;

bool Shortcuts::setLinkSize(int i, double points)
{
    if (!exists(i) || !labelAcceptsFontSize(points)) return false;
    m_links.edit(i)->Size = float(points);
    return true;
}

// The topmost selected shortcut takes the size first and anchors the new stack; the others
// follow it in the selection's order.
void Shortcuts::applySizeToSelection(double points)
{
    const int top = GetSelectionTopmost();
    m_state.CurrentLink = top;
    if (setLinkSize(top, points))
        workspace::attempt([&] {
            if (forms::Holder *holder = Link[top].Container()) MoveLinkIcon(*holder, top);
        });
    for (int p = SelectedLinks.Count(); p >= 1; --p)
        if (const int i = SelectedLinks.Item(p); i != top) setLinkSize(i, points);
    if (Link.exists(top)) StackSelectedLinks(Link[top], false);
}

// Each shortcut keeps its own size plus the step, so differences stay. With nothing selected
// there is nothing to zoom: the topmost of an empty selection would name slot 0, selected or
// not.
void Shortcuts::zoomLinks(int step)
{
    if (SelectedLinks.isEmpty()) return;
    const int top = GetSelectionTopmost();
    m_state.CurrentLink = top;
    if (exists(top) && setLinkSize(top, m_links[top].Size + step))
        workspace::attempt([&] {
            if (forms::Holder *holder = Link[top].Container()) MoveLinkIcon(*holder, top);
        });
    for (int p = SelectedLinks.Count(); p >= 1; --p) {
        const int i = SelectedLinks.Item(p);
        if (i != top && exists(i)) setLinkSize(i, m_links[i].Size + step);
    }
    if (Link.exists(top)) StackSelectedLinks(Link[top], false);
}

void Shortcuts::ZoomInLinks()
{
    zoomLinks(2);
}

void Shortcuts::ZoomOutLinks()
{
    zoomLinks(-2);
}

void Shortcuts::SetLinkFontSize()
{
    m_window.EnableDisableTimerHide(false);
    // As with zooming, an empty selection has no shortcut to size.
    if (!SelectedLinks.isEmpty()) {
        const int current = m_state.CurrentLink;
        const QString shown =
            Link.exists(current) ? QString::number(Link[current].FontSize()) : QString();
        QString answer;
        if (sys::InputBox *input = sys::services().inputBox)
            answer = input->ask(QStringLiteral("New Size:"), shown);
        if (const std::optional<int> size = sizeFromAnswer(answer)) applySizeToSelection(*size);
    }
    if (picMiniToolbar.exists(2)) picMiniToolbar[2].setBorderStyle(forms::vbBSNone);
    m_window.EnableDisableTimerHide(true);
}

void Shortcuts::mnuLargeIcons_Click()
{
    selectCurrentLink();
    ZoomInLinks();
}

void Shortcuts::mnuSmallIcons_Click()
{
    selectCurrentLink();
    ZoomOutLinks();
}

void Shortcuts::mnuSizeLink_Click()
{
    selectCurrentLink();
    SetLinkFontSize();
}

// Each shortcut flips by itself: a mixed selection stays mixed.
void Shortcuts::ToggleBoldSelectedLinks()
{
    for (int p = SelectedLinks.Count(); p >= 1; --p) {
        const int i = SelectedLinks.Item(p);
        if (!exists(i)) continue;
        const bool bold = !Link[i].FontBold();
        Link[i].setFontBold(bold);
        m_links.edit(i)->Bold = bold;
    }
    m_ws.changes().changed();
}

void Shortcuts::mnuChooseColor_Click()
{
    m_window.EnableDisableTimerHide(false);
    // The selection's colour to start from; with nothing selected, the swatch's.
    const int top = GetSelectionTopmost();
    const qint32 current =
        !SelectedLinks.isEmpty() && exists(top) ? ownTextColor(top) : PicLinkColor.BackColor();
    const MainModule::ColorChoice choice = MainModule::ShowColor(&m_window.form(), current);
    if (choice.owner) {
        PicLinkColor.setBackColor(choice.color);
        for (int p = SelectedLinks.Count(); p >= 1; --p) {
            const int i = SelectedLinks.Item(p);
            if (!exists(i)) continue;
            Link[i].setForeColor(PicLinkColor.BackColor());
            m_links.edit(i)->Color = PicLinkColor.BackColor();
        }
    }
    m_ws.changes().changed(); // a Cancel changed nothing: nothing is written
    m_window.EnableDisableTimerHide(true);
}

void Shortcuts::mnuColorFromIcon_Click()
{
    for (int p = SelectedLinks.Count(); p >= 1; --p)
        ColorFromIcon(SelectedLinks.Item(p));
    m_ws.changes().changed();
}

// The mean of every pixel of the icon box, the surroundings of the icon's shape included.
void Shortcuts::ColorFromIcon(int Index)
{
    if (!exists(Index) || !PicIcon.exists(m_links[Index].IconIndex)) return;
    const forms::PictureBox &box = PicIcon[m_links[Index].IconIndex];
    const double tx = forms::Screen::TwipsPerPixelX(), ty = forms::Screen::TwipsPerPixelY();
    const int width = static_cast<int>(std::lround(box.ScaleWidth() / tx));
    const int height = static_cast<int>(std::lround(box.ScaleHeight() / ty));
    double red = 0, green = 0, blue = 0, count = 0;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const qint32 c = box.Point(x * tx, y * ty);
            if (c < 0) continue; // outside the drawing
            red += c & 0xFF;
            green += (c >> 8) & 0xFF;
            blue += (c >> 16) & 0xFF;
            ++count;
        }
    }
    if (count == 0) return;
    const qint32 colour =
        roundLong(red / count) | (roundLong(green / count) << 8) | (roundLong(blue / count) << 16);
    Link[Index].setForeColor(colour);
    m_links.edit(Index)->Color = colour;
}

void Shortcuts::PicLinkColor_MouseDown(int, int, double X, double Y)
{
    m_toolbarGrab = QPoint(roundLong(X), roundLong(Y));
}

void Shortcuts::PicLinkColor_MouseMove(int Button, int, double X, double Y)
{
    MoveLinkToolbar(X, Y, Button);
}

void Shortcuts::PicLinkColor_MouseUp(int, int, double, double)
{
    forms::PopupMenu(m_menus.mnuChangeColor);
}

} // namespace shortcuts
