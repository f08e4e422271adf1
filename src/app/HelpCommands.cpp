#include "app/Workspace.h"
#include "app/frmMain.h"
#include "appearance/frmSplash.h"
#include "platform/system/Services.h"

namespace app {

void frmMain::mnuAbout_Click()
{
    EnableDisableTimerHide(false);
    m_ws.splash().showAbout(this);
    EnableDisableTimerHide(true);
}

void frmMain::mnuTips_Click()
{
    PreLaunch();
    sys::services().launcher->open(frmSplash::helpUrl());
}

void frmMain::mnuCheckForUpdate_Click()
{
    frmSplash &splash = m_ws.splash();
    splash.Load();
    splash.CheckForUpdate();
}

} // namespace app
