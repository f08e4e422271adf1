#include "shortcuts/Shortcuts.h"

#include "platform/forms/OleDrag.h"

namespace shortcuts {

void Shortcuts::placeLink(int j, double x, double y)
{
    if (Link.exists(j)) Link[j].Move(x, y);
}

void Shortcuts::placeLinkWithIcon(int j, double x, double y)
{
    if (!Link.exists(j)) return;
    Link[j].Move(x, y);
    if (forms::Holder *holder = Link[j].Container()) MoveLinkIcon(*holder, j);
}

void Shortcuts::stackListedLink(int j, double x, double y)
{
    if (!Link.exists(j)) return;
    Link[j].ZOrder(0);
    Link[j].Move(x, y);
    SetSelection(Link[j], true);
}

void Shortcuts::moveLinkInto(int j, forms::Holder &holder)
{
    if (Link.exists(j)) Link[j].setContainer(holder);
}

void Shortcuts::raiseLink(int j)
{
    if (Link.exists(j)) Link[j].ZOrder(0);
}

void Shortcuts::setLinkCaption(int j, const QString &caption)
{
    if (Link.exists(j)) Link[j].setCaption(caption);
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
    Link[j].Move(DragStartLeft, DragStartTop);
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
