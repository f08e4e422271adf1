#include "app/frmMain.h"
#include "appearance/frmSplash.h"
#include "platform/system/Services.h"

namespace app {

void frmMain::mnuAbout_Click()
{
    if (!splash) return;
    EnableDisableTimerHide(false);
    splash->showAbout(this);
    EnableDisableTimerHide(true);
}

void frmMain::mnuTips_Click()
{
    PreLaunch();
    sys::services().launcher->open(frmSplash::helpUrl());
}

void frmMain::mnuCheckForUpdate_Click()
{
    if (!splash) return;
    splash->Load();
    splash->CheckForUpdate();
}

} // namespace app
