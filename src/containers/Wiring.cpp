#include "containers/Containers.h"
#include "workspace/Services.h"
#include "workspace/ShortcutOps.h"

namespace containers {

void Containers::wireTimersAndBorderDrags()
{
    TimerSuspendShrink.onTimer = [this] { TimerSuspendShrink_Timer(); };
    TimerDontShrink.onTimer = [this] { TimerDontShrink_Timer(); };
    TimerSuspendAutoExpand.onTimer = [this] { TimerSuspendAutoExpand_Timer(); };
    TimerDblClickLabelDelay.onTimer = [this] { TimerDblClickLabelDelay_Timer(); };
    TimerDisposeWindows.onTimer = [this] { TimerDisposeWindows_Timer(); };

    // Moves and releases over the inner area drive the shortcuts' selection band.
    grpBorder.MouseMove = [this](int i, int b, int s, double x, double y) {
        m_ws.shortcuts().grpBorder_MouseMove(i, b, s, x, y);
    };
    grpBorder.MouseUp = [this](int i, int b, int s, double x, double y) {
        m_ws.shortcuts().grpBorder_MouseUp(i, b, s, x, y);
    };
}

void Containers::unwirePeers()
{
    grpBorder.MouseMove = nullptr;
    grpBorder.MouseUp = nullptr;
    grpBorder.DragOver = nullptr;
    grpBorder.DragDrop = nullptr;
    grpBorder.OLEDragOver = nullptr;
    grpBorder.OLEDragDrop = nullptr;
    picShrink.LostFocus = nullptr;
}

} // namespace containers
