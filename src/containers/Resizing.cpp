#include "containers/Containers.h"

#include "platform/forms/Globals.h"
#include "platform/system/Services.h"
#include "workspace/Services.h"

#include "ui/OutlineBand.h"

#include <QWidget>

using workspace::Option;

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

// The frame the released pointer makes of before, pulled back inside the holder; nothing when
// no resize was on. negative: a pointer dragged past the opposite edge, or a holder too small
// for the clamps, left a negative size.
std::optional<FrameRect> Containers::finishResize(forms::Control &Obj, const FrameRect &before,
                                                  bool &negative)
{
    negative = false;
    if (!ResizeActive) return std::nullopt;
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
    const auto below = [](const FrameRect &f) { return f.width < 0 || f.height < 0; };
    negative = below(moved) || below(kept);
    return kept;
}

// A negative size leaves the frame as it was, in place and in size.
std::optional<FrameRect> Containers::EndResize(forms::Control &Obj, const FrameRect &before)
{
    bool negative = false;
    const std::optional<FrameRect> frame = finishResize(Obj, before, negative);
    if (frame && negative) return before;
    return frame;
}

// A container's body takes its frame through its record.
void Containers::EndResize(forms::Control &Obj)
{
    const int Index = Obj.Index();
    if (!exists(Index)) return;
    const ContainerInfo &r = m_records[Index];
    const FrameRect before{r.Left, r.Top, r.Width, r.Height};
    bool negative = false;
    const std::optional<FrameRect> frame = finishResize(Obj, before, negative);
    if (!frame) return;
    const auto moveTo = [&](const FrameRect &f) {
        setBodyGeometry(Index, f.left, f.top, f.width, f.height);
    };
    if (negative) {
        moveTo(before);
        SetObjectRelativeSize(Index);
        return;
    }
    moveTo(*frame);
    if (!exists(Index)) return;

    if (frame->width < MinimumContainerSize || frame->height < MinimumContainerSize) {
        m_window.flashGroup(Index);
        moveTo(before);
    }
    SetObjectRelativeSize(Index);
    PositionContainerTitle(false, Index);
    {
        auto e = m_records.edit(Index);
        e->OldWidth = roundLong(e->Width);
        e->OldHeight = roundLong(e->Height);
    }
    m_ws.changes().changed();
}

} // namespace containers
