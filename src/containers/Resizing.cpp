#include "containers/Containers.h"

#include "app/Workspace.h"
#include "platform/forms/Globals.h"
#include "platform/system/Services.h"

#include "ui/OutlineBand.h"

#include <QWidget>

using app::Option;

namespace containers {

namespace {
bool isBody(const forms::Control &Obj)
{
    return Obj.Name() == u"Group";
}

QPoint cursorPos()
{
    return sys::services().cursor->pos();
}

FrameRect frameOf(const forms::Control &Obj)
{
    return {Obj.Left(), Obj.Top(), Obj.Width(), Obj.Height()};
}

} // namespace

void Containers::Group_MouseDown(int Index, int Button, int Shift, double X, double Y)
{
    if (!exists(Index)) return;
    if (m_ws.options().value(Option::Lock)) {
        m_window.ShowLockedWarning(Group[Index], true);
        return;
    }
    BeginResize(Group[Index]);
}

void Containers::Group_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    m_window.ArmShowTimer(Button);
    if (exists(Index)) UpdateResizeCursor(Group[Index], X, Y);
}

void Containers::Group_MouseUp(int Index, int Button, int Shift, double X, double Y)
{
    if (exists(Index)) EndResize(Group[Index]);
}

bool Containers::resizeRefused(const forms::Control &Obj) const
{
    return isBody(Obj) && (isFolded(Obj.Index()) || isShrunk(Obj.Index()));
}

// An outline on the screen, above every window, in place of drawing on the screen itself:
// nothing is left behind when it goes, and the container stays in sight inside it.
void Containers::showResizeBand()
{
    if (!m_resizeBand) m_resizeBand = std::make_unique<ui::OutlineBand>();
    m_resizeBand->place(ResizeBand);
    m_resizeBand->show();
}

void Containers::hideResizeBand()
{
    if (m_resizeBand) m_resizeBand->hide();
}

void Containers::UpdateResizeCursor(forms::Control &Obj, double X, double Y)
{
    if (resizeRefused(Obj)) return;
    if (ResizeActive) {
        ResizePoint = cursorPos();
        ResizeBand = resizeBand(ResizeZone, ResizeRect, ResizePoint);
        showResizeBand();
        return;
    }
    // The pointer shape doubles as the state "over an edge" that the press reads.
    if (const auto hit = resizeZoneAt(X, Y, Obj.Width(), Obj.Height())) {
        ResizeZone = hit->zone;
        Obj.setMousePointer(hit->pointer);
    } else {
        Obj.setMousePointer(forms::vbDefault);
    }
}

void Containers::BeginResize(forms::Control &Obj)
{
    Obj.ZOrder(0);
    if (resizeRefused(Obj) || Obj.MousePointer() == forms::vbDefault) return;
    SuspendAutoShrink();
    ResizeActive = true;
    const QWidget *w = Obj.widget();
    ResizeRect = QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    ResizeBand = ResizeRect;
    showResizeBand();
    ResizePoint = cursorPos();
    ResizeStartX = ResizePoint.x() * forms::Screen::TwipsPerPixelX();
    ResizeStartY = ResizePoint.y() * forms::Screen::TwipsPerPixelY();
}

void Containers::EndResize(forms::Control &Obj)
{
    if (!ResizeActive) return;
    const FrameRect before = frameOf(Obj);
    Obj.setMousePointer(forms::vbDefault);
    ResizeActive = false;
    hideResizeBand();
    ResizePoint = cursorPos();
    const double dx = ResizePoint.x() * forms::Screen::TwipsPerPixelX() - ResizeStartX;
    const double dy = ResizePoint.y() * forms::Screen::TwipsPerPixelY() - ResizeStartY;

    const FrameRect moved = resizedFrame(ResizeZone, before, dx, dy);
    FrameRect kept = moved;
    if (forms::Holder *holder = Obj.Container())
        if (const forms::Control *around = holder->asControl())
            kept = keptInHolder(moved, around->Width(), around->Height());
    const bool body = isBody(Obj);
    const int Index = Obj.Index();
    // A container's body takes its frame through its record.
    const auto moveTo = [&](forms::Control &Obj, const FrameRect &f) {
        if (body)
            setBodyGeometry(Index, f.left, f.top, f.width, f.height);
        else
            Obj.Move(f.left, f.top, f.width, f.height);
    };
    // A pointer dragged past the opposite edge, or a holder too small for the clamps, would
    // leave a negative size: the frame stays as it was, in place and in size.
    auto negative = [](const FrameRect &f) { return f.width < 0 || f.height < 0; };
    if (negative(moved) || negative(kept)) {
        moveTo(Obj, before);
        if (body) SetObjectRelativeSize(Index);
        return;
    }
    moveTo(Obj, kept);
    if (!body || !exists(Index)) return;

    if (kept.width < MinimumContainerSize || kept.height < MinimumContainerSize) {
        m_window.flashGroup(Index);
        moveTo(Obj, before);
    }
    SetObjectRelativeSize(Index);
    PositionContainerTitle(false, Index);
    {
        auto r = m_records.edit(Index);
        r->OldWidth = roundLong(r->Width);
        r->OldHeight = roundLong(r->Height);
    }
    m_ws.changes().changed();
}

} // namespace containers
