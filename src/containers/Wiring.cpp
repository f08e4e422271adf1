#include "app/frmMain.h"
#include "containers/Containers.h"

namespace containers {

void Containers::wireWorkspace()
{
    const std::pair<forms::MenuItem *, void (Containers::*)()> commands[] = {
        {&m_main.mnuNew, &Containers::mnuNew_Click},
        {&m_main.mnuFoldAll, &Containers::mnuFoldAll_Click},
        {&m_main.mnuAutoFold, &Containers::mnuAutoFold_Click},
        {&m_main.mnuShrinkAll, &Containers::mnuShrinkAll_Click},
        {&m_main.mnuAutoExpand, &Containers::mnuAutoExpand_Click},
        {&m_main.mnuAutoShrink, &Containers::mnuAutoShrink_Click},
        {&m_main.mnuCaptureContainers, &Containers::mnuCaptureContainers_Click},
        {&m_main.mnuLinkDelete, &Containers::mnuLinkDelete_Click},
        {&m_main.mnuSetContainerLeft, &Containers::mnuSetContainerLeft_Click},
        {&m_main.mnuSetContainerTop, &Containers::mnuSetContainerTop_Click},
        {&m_main.mnuSetContainerSize, &Containers::mnuSetContainerSize_Click},
        {&m_main.mnuClearWorkSpace, &Containers::mnuClearWorkSpace_Click},
        {&m_main.mnuDetachContainer, &Containers::mnuDetachContainer_Click},
        {&m_main.mnuAttachAll, &Containers::mnuAttachAll_Click},
        {&m_main.mnuNewNote, &Containers::mnuNewNote_Click},
        {&m_main.mnuHideNote, &Containers::mnuHideNote_Click},
    };
    for (const auto &[item, handler] : commands)
        item->onClick = [this, h = handler] { (this->*h)(); };

    m_main.PicFoldUnfoldAllToolbar.events.MouseDown = [this](int b, int s, double x, double y) {
        PicFoldUnfoldAllToolbar_MouseDown(b, s, x, y);
    };
    m_main.PicFoldUnfoldAllToolbar.events.MouseUp = [this](int b, int s, double x, double y) {
        PicFoldUnfoldAllToolbar_MouseUp(b, s, x, y);
    };
    m_main.PicShrinkExpandAllToolbar.events.MouseDown = [this](int b, int s, double x, double y) {
        PicShrinkExpandAllToolbar_MouseDown(b, s, x, y);
    };
    m_main.PicShrinkExpandAllToolbar.events.MouseUp = [this](int b, int s, double x, double y) {
        PicShrinkExpandAllToolbar_MouseUp(b, s, x, y);
    };

    m_main.TimerSuspendShrink.onTimer = [this] { TimerSuspendShrink_Timer(); };
    m_main.TimerDontShrink.onTimer = [this] { TimerDontShrink_Timer(); };
    m_main.TimerSuspendAutoExpand.onTimer = [this] { TimerSuspendAutoExpand_Timer(); };
    m_main.TimerDblClickLabelDelay.onTimer = [this] { TimerDblClickLabelDelay_Timer(); };
}

} // namespace containers
