/*
 * Keeps each shortcut's stored record and its on-screen label and icon in step. Most setters write
 * the record through m_links.edit and leave the label alone, while showRecord copies a record onto
 * its label and takeNewLabel copies a label into a record. Other methods act on the label, icon or
 * toolbar controls directly. A holder is stored as a container index, with -1 for any other
 * holder; holderIndexOf and holderAt convert between the two forms. The drag helpers share
 * DragStartLeft and DragStartTop with the code that records where a press began.
 */
#include "shortcuts/Shortcuts.h"

#include "platform/forms/OleDrag.h"
#include "workspace/Services.h"

namespace shortcuts {

// Only the record moves here; both coordinates are written through one edit handle, so they make
// one change, and showRecord moves the label.
void Shortcuts::placeLink(int j, double x, double y)
{
    if (!exists(j)) return;
    auto r = m_links.edit(j);
    r->Left = float(x);
    r->Top = float(y);
}

void Shortcuts::placeLinkWithIcon(int j, double x, double y)
{
    if (!exists(j)) return;
    placeLink(j, x, y);
    // The icon follows only when the label sits in a holder.
    if (forms::Holder *holder = Link[j].Container()) MoveLinkIcon(*holder, j);
}

void Shortcuts::stackListedLink(int j, double x, double y)
{
    if (!exists(j)) return;
    Link[j].ZOrder(0);
    placeLink(j, x, y);
    SetSelection(Link[j], true);
}

void Shortcuts::moveLinkInto(int j, forms::Holder &holder)
{
    // Only the holder changes; the saved Left and Top are kept as they are and now count in the
    // new holder.
    if (exists(j)) m_links.edit(j)->Holder = qint16(holderIndexOf(&holder));
}

void Shortcuts::placeLinkIn(int j, forms::Holder &holder, double x, double y)
{
    if (!exists(j)) return;
    auto r = m_links.edit(j);
    r->Holder = qint16(holderIndexOf(&holder));
    r->Left = float(x);
    r->Top = float(y);
}

void Shortcuts::raiseLink(int j)
{
    if (Link.exists(j)) Link[j].ZOrder(0);
}

void Shortcuts::setLinkCaption(int j, const QString &caption)
{
    if (exists(j)) m_links.edit(j)->Caption = caption;
}

QString Shortcuts::captionOf(int j) const
{
    // The index is checked against the records alone, not the labels, and anything outside 0 to
    // count-1 gives an empty string.
    return j >= 0 && j < m_links.count() ? m_links[j].Caption : QString();
}

forms::Holder &Shortcuts::holderAt(int index) const
{
    workspace::ContainerOps &c = m_ws.containers();
    // A negative or unknown index falls back to the window surface, so a Holder of -1 written by
    // holderIndexOf reads back as the surface.
    if (index >= 0 && c.innerAreas().exists(index)) return c.innerArea(index);
    return m_window.surface();
}

int Shortcuts::holderIndexOf(const forms::Holder *holder) const
{
    const workspace::ItemAt around = m_ws.itemOf(holder);
    // Any holder that itemOf does not report as a container is stored as -1.
    return around.is(workspace::ItemKind::Container) ? around.index : -1;
}

void Shortcuts::showRecord(int j)
{
    // The label array and the record list can differ in length, so the index is checked against
    // both.
    if (!Link.exists(j) || j >= m_links.count()) return;
    const LinkInfo &r = m_links[j];
    // A slot no shortcut took yet is the template's: its label keeps its own look.
    if (r.LinkType == 0) return;
    forms::Label &label = Link[j];
    // Called where a record's change is told, which must not throw.
    workspace::attempt([&] {
        forms::Holder &holder = holderAt(r.Holder);
        if (label.Container() != &holder) label.setContainer(holder);
        // Each property is set only when it differs. Positions are compared as float because the
        // record stores them as float.
        if (float(label.Left()) != r.Left || float(label.Top()) != r.Top) label.Move(r.Left, r.Top);
        // A size of zero or less leaves the label's font size as it is.
        if (r.Size > 0 && float(label.FontSize()) != r.Size) label.setFontSize(r.Size);
        if (label.Caption() != r.Caption) label.setCaption(r.Caption);
    });
}

void Shortcuts::takeNewLabel(LinkInfo &r, int n) const
{
    const forms::Label &label = Link[n];
    // This is the reverse of showRecord: the record is filled from label n as it stands.
    r.Holder = qint16(holderIndexOf(label.Container()));
    r.Left = float(label.Left());
    r.Top = float(label.Top());
    r.Size = float(label.FontSize());
    r.Caption = label.Caption();
}

void Shortcuts::selectLink(int j, bool sel)
{
    if (Link.exists(j)) SetSelection(Link[j], sel);
}

void Shortcuts::setUnselectedTextColor(int j, qint32 color)
{
    if (Link.exists(j) && !GetSelection(Link[j])) Link[j].setForeColor(color);
}

void Shortcuts::showLinkPointer(int j, bool dragPicture, const QPixmap &picture)
{
    if (!Link.exists(j)) return;
    forms::Label &label = Link[j];
    if (dragPicture) {
        // A pointer that is already custom keeps its icon, and the new picture is not applied.
        if (label.MousePointer() == forms::vbCustom) return;
        label.setMouseIcon(picture);
        label.setMousePointer(forms::vbCustom);
    } else if (label.MousePointer() != forms::vbDefault) {
        label.setMousePointer(forms::vbDefault);
    }
}

void Shortcuts::showLinkHovered(int j, const QPixmap &clickPicture, const QString &tip)
{
    if (!Link.exists(j)) return;
    forms::Label &label = Link[j];
    // Pixmaps are compared by cache key, so the same picture is not set again on every hover.
    if (label.MouseIcon().cacheKey() != clickPicture.cacheKey()) label.setMouseIcon(clickPicture);
    if (label.ToolTipText() != tip) label.setToolTipText(tip);
    if (!label.FontUnderline()) label.setFontUnderline(true);
}

void Shortcuts::startIconDrag(int j, const QPixmap &picture)
{
    if (!Link.exists(j)) return;
    forms::Label &label = Link[j];
    label.setMouseIcon(picture);
    label.setMousePointer(forms::vbCustom);
    label.Drag(1);
}

void Shortcuts::carryLinkFromPressPlace(int j)
{
    if (!Link.exists(j)) return;
    Link[j].Drag(1);
    // The drag begins first, and then only the record, not the icon, is put back at the press
    // place.
    placeLink(j, DragStartLeft, DragStartTop);
}

void Shortcuts::placeLinkAtPressPlace(int j)
{
    placeLinkWithIcon(j, DragStartLeft, DragStartTop);
}

void Shortcuts::setIconShown(int i, bool shown)
{
    if (PicIcon.exists(i)) PicIcon[i].setVisible(shown);
}

void Shortcuts::dragFilesOutOfLink(int j, const QStringList &paths, int allowedEffects)
{
    if (Link.exists(j)) forms::OLEDragFiles(Link[j], paths, allowedEffects);
}

void Shortcuts::dragFilesOutOfIcon(int i, const QStringList &paths, int allowedEffects)
{
    if (PicIcon.exists(i)) forms::OLEDragFiles(PicIcon[i], paths, allowedEffects);
}

void Shortcuts::hideTagButton()
{
    ImgLinkGroup.setVisible(false);
}

void Shortcuts::hideToolbarStrip()
{
    PicLinkToolbar.setVisible(false);
}

void Shortcuts::hideContainerBand()
{
    SelectedRectGroup.setVisible(false);
}

bool Shortcuts::tagFilterShown() const
{
    return FrameLinkGroup.Visible();
}

bool Shortcuts::toolbarStripShown() const
{
    return PicLinkToolbar.Visible();
}

} // namespace shortcuts
