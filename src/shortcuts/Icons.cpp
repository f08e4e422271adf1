#include "shortcuts/Shortcuts.h"

#include "app/Attempt.h"
#include "app/Workspace.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "platform/forms/Globals.h"
#include "shortcuts/core/IconPlacement.h"
#include "shortcuts/core/RelativePaths.h"
#include "ui/ShellIcon.h"
#include "ui/core/SystemInfo.h"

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
    if (!exists(Index) || !PicIcon.exists(LinkList[Index].IconIndex)) return;
    forms::PictureBox &box = PicIcon[LinkList[Index].IconIndex];
    const forms::Label &label = Link[Index];

    const int side = iconSidePixels(label.FontSize(), m_state.LargeIconSize);
    box.Move(box.Left(), box.Top(), side * forms::Screen::TwipsPerPixelX(),
             side * forms::Screen::TwipsPerPixelY());
    qint32 colour = 0;
    const int container = containerOf(Index);
    app::attempt([&] {
        if (container >= 0) colour = m_ws.containers().grpBorder[container].BackColor();
    });
    // The drag marker ShapeMove is parked in the box here once dragging is built.
    if (box.Container() != &Ctl) box.setContainer(Ctl);
    AlignLinkIcon(Index);
    LinkList[Index].FontSize = roundFontSize(label.FontSize());
    app::attempt([&] { DrawFileIcon(Index, colour); });
}

void Shortcuts::AlignLinkIcon(int Index)
{
    if (!exists(Index) || !PicIcon.exists(LinkList[Index].IconIndex)) return;
    forms::PictureBox &box = PicIcon[LinkList[Index].IconIndex];
    const forms::Label &label = Link[Index];
    const QPointF at =
        iconBoxPosition(label.Left(), label.Top(), label.Height(), box.Width(), box.Height());
    box.Move(at.x(), at.y());
    sendIconToBack(box);
}

// Labels and other controls lie over the box; the stretched wallpaper stays behind everything.
void Shortcuts::sendIconToBack(forms::PictureBox &box)
{
    box.ZOrder(1);
    if (box.Container() == &m_main.picBack) m_main.imgBack.ZOrder(1);
}

void Shortcuts::DrawFileIcon(int Index, qint32 pColor)
{
    if (!exists(Index) || !PicIcon.exists(LinkList[Index].IconIndex)) return;
    const LinkInfo &r = LinkList[Index];
    forms::PictureBox &box = PicIcon[r.IconIndex];
    forms::Holder *holder = box.Container();
    forms::Control *inside = holder ? holder->asControl() : nullptr;
    if (inside && inside->Name() == u"grpBorder") box.setBackColor(pColor);

    const QString file = iconFileOf(r);
    MainModule::ShellIconStock stock;
    stock.NoIconBig = NoIconBig;
    stock.NoIconSmall = NoIconSmall;
    // The box may be larger (LargeIconSize); the desktop's large icon keeps its own size.
    stock.backdrop = &m_main.picBack;
    MainModule::DrawShellIcon(file, box, isLargeCaption(Link[Index].FontSize()), stock);
}

} // namespace shortcuts
