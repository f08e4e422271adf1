#include "shortcuts/Shortcuts.h"

#include "core/shortcuts/IconPlacement.h"
#include "core/shortcuts/RelativePaths.h"
#include "core/ui/SystemInfo.h"
#include "platform/forms/Globals.h"
#include "platform/forms/Twips.h"
#include "platform/system/ProgramLayout.h"
#include "platform/system/Services.h"
#include "ui/ShellIcon.h"
#include "workspace/Services.h"

#include <QDir>
#include <QPainter>

namespace shortcuts {

QPixmap Shortcuts::noIconPicture(int side)
{
    // A blank page with a folded corner.
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const double s = side / 16.0;
    const QPolygonF page({QPointF(3 * s, 1 * s), QPointF(10 * s, 1 * s), QPointF(13 * s, 4 * s),
                          QPointF(13 * s, 15 * s), QPointF(3 * s, 15 * s)});
    p.setPen(QPen(QColor(90, 90, 90), std::max(1.0, s)));
    p.setBrush(Qt::white);
    p.drawPolygon(page);
    p.drawLine(QPointF(10 * s, 1 * s), QPointF(10 * s, 4 * s));
    p.drawLine(QPointF(10 * s, 4 * s), QPointF(13 * s, 4 * s));
    return pixmap;
}

void Shortcuts::MoveLinkIcon(forms::Holder &Ctl, int Index)
{
    MoveLinkIcon(Ctl, Index, IconRedraw::Always);
}

void Shortcuts::MoveLinkIcon(forms::Holder &Ctl, int Index, IconRedraw redraw)
{
    if (!exists(Index) || !PicIcon.exists(m_links[Index].IconIndex)) return;
    forms::PictureBox &box = PicIcon[m_links[Index].IconIndex];
    const forms::Label &label = Link[Index];

    const int side = iconSidePixels(label.FontSize(), m_state.LargeIconSize);
    const double width = side * forms::Screen::TwipsPerPixelX(),
                 height = side * forms::Screen::TwipsPerPixelY();
    // A box already of that size is left as it is: laying out thousands of them again costs
    // nothing then.
    if (box.Width() != width || box.Height() != height)
        box.Move(box.Left(), box.Top(), width, height);
    qint32 colour = 0;
    const int container = containerOf(Index);
    workspace::attempt([&] {
        if (container >= 0) colour = m_ws.containers().innerAreas()[container].BackColor();
    });
    if (box.Container() != &Ctl) box.setContainer(Ctl);
    // The drag frame travels in the icon box last laid out.
    m_ws.dragDrop().fitMoveFrameTo(box);
    AlignLinkIcon(Index);
    const auto fontSize = roundFontSize(label.FontSize());
    if (m_links[Index].FontSize != fontSize) m_links.edit(Index)->FontSize = fontSize;
    if (redraw == IconRedraw::WhenChanged && iconStillDrawn(Index, colour)) return;
    workspace::attempt([&] { DrawFileIcon(Index, colour); });
}

// What DrawFileIcon drew on a box depends only on the box's holder, size and colour, on the
// icon's file and size and, on the workspace surface, on the surface's drawing at the box's
// place; the box still shows it while none of them changed and nothing else drew on it.
bool Shortcuts::iconStillDrawn(int Index, qint32 colour) const
{
    const LinkInfo &r = m_links[Index];
    if (r.IconIndex < 0 || std::size_t(r.IconIndex) >= m_drawnIcons.size()) return false;
    const DrawnIcon &drawn = m_drawnIcons[std::size_t(r.IconIndex)];
    if (!drawn.holder) return false;
    const forms::PictureBox &box = PicIcon[r.IconIndex];
    if (box.Container() != drawn.holder || box.drawingVersion() != drawn.version ||
        drawn.large != isLargeCaption(Link[Index].FontSize()) || drawn.file != iconFileOf(r))
        return false;
    if (drawn.holder == &m_window.surface())
        return box.BackColor() == drawn.back && backdropOf(box) == drawn.backdrop;
    return box.BackColor() == colour && drawn.back == colour;
}

// A surface with nothing drawn on it keeps its drawing's version when it is resized: what shows
// through then changes only where the box's part on its inside does.
Shortcuts::Backdrop Shortcuts::backdropOf(const forms::PictureBox &box) const
{
    const forms::PictureBox &surface = m_window.surfaceBox();
    const QRect at(forms::twipsToPixelsX(box.Left()), forms::twipsToPixelsY(box.Top()),
                   forms::twipsToPixelsX(box.ScaleWidth()),
                   forms::twipsToPixelsY(box.ScaleHeight()));
    const QRect inside(0, 0, forms::twipsToPixelsX(surface.ScaleWidth()),
                       forms::twipsToPixelsY(surface.ScaleHeight()));
    return {surface.drawingVersion(), at, at & inside};
}

QString Shortcuts::iconFileOf(const LinkInfo &r) const
{
    return iconFileOf(r.Icon, r.LinkType, r.Command, r.LinkPath);
}

QStringList Shortcuts::iconFilesOf(const QList<storage::LinkRecord> &saved) const
{
    QStringList files;
    files.reserve(saved.size());
    for (const storage::LinkRecord &r : saved)
        if (r.linkType) files.append(iconFileOf(r.icon, *r.linkType, r.command, r.path));
    return files;
}

QString Shortcuts::iconFileOf(const QString &icon, float linkType, int command,
                              const QString &path) const
{
    if (!icon.isEmpty()) return icon;
    // Every web shortcut shows the icon of a local web page.
    if (linkType == 1) {
        // Finding the program's files looks on disk: done once per program folder.
        static QString folder, page;
        const QString program = sys::programFolder();
        if (program != folder || page.isEmpty()) {
            folder = program;
            page = QDir(sys::programFilesFolder())
                       .filePath(QStringLiteral("Quillfern Home Page.html"));
        }
        return page;
    }
    if (command != 0) return GetSystemDir() + QStringLiteral("/sh"); // the command interpreter
    return isAppDriveRelative(path) ? ResolveAppDrivePath(path) : path;
}

void Shortcuts::MoveLinkIcon(int Index, IconRedraw redraw)
{
    if (!Link.exists(Index)) return;
    if (forms::Holder *holder = Link[Index].Container()) MoveLinkIcon(*holder, Index, redraw);
}

void Shortcuts::AlignLinkIcon(int Index)
{
    if (!exists(Index) || !PicIcon.exists(m_links[Index].IconIndex)) return;
    forms::PictureBox &box = PicIcon[m_links[Index].IconIndex];
    const forms::Label &label = Link[Index];
    const QPointF at =
        iconBoxPosition(label.Left(), label.Top(), label.Height(), box.Width(), box.Height());
    if (box.Left() != at.x() || box.Top() != at.y()) box.Move(at.x(), at.y());
    sendIconToBack(box);
}

// Labels and other controls lie over the box; the stretched wallpaper stays behind everything.
void Shortcuts::sendIconToBack(forms::PictureBox &box)
{
    if (m_iconOrderKept && m_iconOrderKept->contains(box.Container())) return;
    box.ZOrder(1);
    if (box.Container() == &m_window.surface()) m_window.sendWallpaperBack();
}

void Shortcuts::DrawFileIcon(int Index, qint32 pColor)
{
    if (!exists(Index) || !PicIcon.exists(m_links[Index].IconIndex)) return;
    const LinkInfo &r = m_links[Index];
    forms::PictureBox &box = PicIcon[r.IconIndex];
    forms::Holder *holder = box.Container();
    if (m_ws.itemOf(holder).is(workspace::ItemKind::Container)) box.setBackColor(pColor);

    const QString file = iconFileOf(r);
    MainModule::ShellIconStock stock;
    stock.NoIconBig = NoIconBig;
    stock.NoIconSmall = NoIconSmall;
    // The box may be larger (LargeIconSize); the desktop's large icon keeps its own size.
    stock.backdrop = &m_window.surfaceBox();
    const bool large = isLargeCaption(Link[Index].FontSize());
    const std::size_t at = std::size_t(r.IconIndex);                 // PicIcon has it: not negative
    if (at < m_drawnIcons.size()) m_drawnIcons[at].holder = nullptr; // none known until drawn
    MainModule::DrawShellIcon(file, box, large, stock);
    if (!holder) return;
    if (at >= m_drawnIcons.size()) m_drawnIcons.resize(at + 1);
    const bool onSurface = holder == &m_window.surface();
    m_drawnIcons[at] = {holder,          file,  box.drawingVersion(),
                        box.BackColor(), large, onSurface ? backdropOf(box) : Backdrop()};
}

} // namespace shortcuts
