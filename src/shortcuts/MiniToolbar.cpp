/*
 * Builds and runs the shortcuts' mini toolbar, a white strip of six picture-box buttons whose
 * glyphs are drawn in code. ShowLinkToolbar puts the strip over the topmost selected shortcut's
 * holder, or shows the lock warning instead, and HideLinkToolbar hides it. Pressing a button
 * records a grab point in m_toolbarGrab, and moving with the button held drags the whole strip.
 * Releasing the button restores its flat look and runs its command. The Button enum is the one
 * index shared by the glyphs, the Places table, the picMiniToolbar control array and the release
 * switch.
 */
#include "shortcuts/Shortcuts.h"

#include "core/containers/ContainerGeometry.h"
#include "core/shortcuts/StyleRules.h"
#include "workspace/Services.h"

#include <QPainter>
#include <QPainterPath>

using workspace::Option;

namespace shortcuts {

namespace {

// The enum's order gives each button's index in picMiniToolbar, in Places and in the MouseUp
// switch. ButtonCount sizes Places and bounds the build loop.
enum Button { ZoomIn, ZoomOut, SetSize, Bold, SortUp, SortDown, ButtonCount };

// The 12 x 12 glyphs of the buttons, drawn in code: dark strokes on the white strip.
QPixmap glyph(int button)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 40, 40);
    p.setPen(QPen(ink, 1.2));
    auto letter = [&](const QString &text, const QRectF &box, int pixelSize, bool bold) {
        QFont f(QStringLiteral("Sans Serif"));
        f.setPixelSize(pixelSize);
        f.setBold(bold);
        p.setFont(f);
        p.drawText(box, Qt::AlignCenter, text);
    };
    auto arrow = [&](double x, double from, double to) {
        p.drawLine(QPointF(x, from), QPointF(x, to));
        // The head's sign follows the stroke's direction. For arrow(10, 10.5, 1.5) the stroke runs
        // upward and head is +2.5, so the wings run from (10, 1.5) down to (8, 4) and (12, 4),
        // which makes an upward point.
        const double head = to > from ? -2.5 : 2.5;
        p.drawLine(QPointF(x, to), QPointF(x - 2, to + head));
        p.drawLine(QPointF(x, to), QPointF(x + 2, to + head));
    };
    switch (button) {
    case ZoomIn:
    case ZoomOut:
        p.drawEllipse(QRectF(1, 1, 7, 7));
        p.drawLine(QPointF(7.5, 7.5), QPointF(11, 11));
        p.drawLine(QPointF(3, 4.5), QPointF(6, 4.5));
        // Both zoom glyphs are a lens with a minus sign; ZoomIn adds the vertical stroke that
        // turns it into a plus.
        if (button == ZoomIn) p.drawLine(QPointF(4.5, 3), QPointF(4.5, 6));
        break;
    case SetSize:
        letter(QStringLiteral("A"), QRectF(0, 0, 8, 12), 11, false);
        arrow(10, 10.5, 1.5);
        break;
    case Bold:
        letter(QStringLiteral("B"), QRectF(0, 0, 12, 12), 11, true);
        break;
    case SortUp:
    case SortDown: {
        const bool up = button == SortUp;
        // SortUp puts A above Z and SortDown puts Z above A. Both share the downward arrow drawn
        // by arrow(9.5, 1, 11).
        letter(up ? QStringLiteral("A") : QStringLiteral("Z"), QRectF(0, -1, 7, 7), 6, true);
        letter(up ? QStringLiteral("Z") : QStringLiteral("A"), QRectF(0, 5, 7, 7), 6, true);
        arrow(9.5, 1, 11);
        break;
    }
    default:
        break;
    }
    return pixmap;
}

struct ButtonPlace {
    double left;
    const char *tip;
};
// Left offsets of the buttons inside the strip. buildToolbar makes each button 200 wide and places
// it at top 10.
constexpr ButtonPlace Places[ButtonCount] = {
    {10, "Zoom In"},           {220, "Zoom Out"},       {430, "Set Size"},
    {630, "Toggle Bold Font"}, {850, "Sort Ascending"}, {1080, "Sort Descending"},
};

} // namespace

void Shortcuts::buildToolbar()
{
    PicLinkToolbar.setBorderStyle(forms::vbFixedSingle);
    PicLinkToolbar.setBackColor(0xFFFFFF);
    PicLinkToolbar.Move(0, 0, LinkToolbarWidth, 250);
    // The strip stays hidden until ShowLinkToolbar places it.
    PicLinkToolbar.setVisible(false);
    for (int i = 0; i < ButtonCount; ++i) {
        // Element 0 of the control array already exists; the other buttons are loaded here.
        forms::PictureBox &button = i == 0 ? picMiniToolbar[0] : picMiniToolbar.Load(i);
        button.setBorderStyle(forms::vbBSNone);
        button.setBackColor(0xFFFFFF);
        button.Move(Places[i].left, 10, 200, 200);
        button.setPicture(glyph(i));
        button.setToolTipText(QString::fromLatin1(Places[i].tip));
        button.setVisible(true);
    }
    PicLinkColor.setBorderStyle(forms::vbFixedSingle);
    PicLinkColor.Move(1320, 30, 150, 150);
    PicLinkColor.setToolTipText(QStringLiteral("Select Color"));
}

void Shortcuts::ShowLinkToolbar(forms::Holder &Ctl)
{
    // With nothing selected, the strip is hidden and containers keep their selection.
    if (SelectedLinks.isEmpty()) {
        HideLinkToolbar(false);
        return;
    }
    const int top = GetSelectionTopmost();
    if (!exists(top)) return;
    // A locked workspace shows its warning at the topmost selected label instead of the strip.
    if (m_ws.options().value(Option::Lock)) {
        m_window.ShowLockedWarning(Link[top], true);
        return;
    }
    if (PicLinkToolbar.Container() != &Ctl) PicLinkToolbar.setContainer(Ctl);
    PicLinkColor.setBackColor(m_state.ContainerLabel);
    const forms::Control *surface = Ctl.asControl();
    // A holder that is not a control passes a width of 0 to linkToolbarPosition.
    const double surfaceWidth = surface ? surface->Width() : 0;
    const QPointF at = linkToolbarPosition(m_links[top].Left, m_links[top].Top, surfaceWidth,
                                           PicLinkToolbar.Width());
    PicLinkToolbar.Move(at.x(), at.y());
    PicLinkToolbar.setVisible(true);
    // The strip is raised last so it sits above the other controls in its holder.
    PicLinkToolbar.ZOrder(0);
}

void Shortcuts::HideLinkToolbar(bool UnselectContainers)
{
    if (UnselectContainers) m_ws.containers().UnselectGroupsWithToolbar();
    PicLinkToolbar.setVisible(false);
    // The tag button is hidden together with the strip.
    ImgLinkGroup.setVisible(false);
}

// The strip follows the pointer: X and Y are in the pressed button's coordinates, which move
// with the strip. It is not kept inside its surface.
void Shortcuts::MoveLinkToolbar(double X, double Y, int Button)
{
    if (Button != 1) return;
    // With a grab at (50, 40), a move event at (70, 45) shifts the strip by (20, 5). Because the
    // button moves with the strip, each event adds only the pointer's movement since the previous
    // one.
    PicLinkToolbar.Move(PicLinkToolbar.Left() + (X - m_toolbarGrab.x()),
                        PicLinkToolbar.Top() + (Y - m_toolbarGrab.y()));
}

void Shortcuts::picMiniToolbar_MouseDown(int Index, int, int, double X, double Y)
{
    // The press point is stored, rounded, for MoveLinkToolbar, and a border shows the button as
    // pressed.
    m_toolbarGrab = QPoint(containers::roundLong(X), containers::roundLong(Y));
    if (picMiniToolbar.exists(Index)) picMiniToolbar[Index].setBorderStyle(forms::vbFixedSingle);
}

void Shortcuts::picMiniToolbar_MouseMove(int, int Button, int, double X, double Y)
{
    MoveLinkToolbar(X, Y, Button);
}

// Whatever the mouse button, and whether or not the strip was dragged, the release runs the
// button's command.
void Shortcuts::picMiniToolbar_MouseUp(int Index, int, int, double, double)
{
    // The flat look comes back before the command runs.
    if (picMiniToolbar.exists(Index)) picMiniToolbar[Index].setBorderStyle(forms::vbBSNone);
    switch (Index) {
    case ZoomIn:
        ZoomInLinks();
        break;
    case ZoomOut:
        ZoomOutLinks();
        break;
    case SetSize:
        SetLinkFontSize();
        break;
    case Bold:
        ToggleBoldSelectedLinks();
        break;
    case SortUp:
        SortSelectedShortcuts(true);
        break;
    case SortDown:
        SortSelectedShortcuts(false);
        break;
    default:
        break;
    }
}

} // namespace shortcuts
