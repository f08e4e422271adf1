#include "app/Subsystems.h"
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

// Opens a folder or a page with the desktop's program for it; a desktop without one would
// otherwise leave the user with nothing at all.
void frmMain::openOrSay(const QString &place, const QString &nothingOpens)
{
    if (sys::services().launcher->open(place)) return;
    EnableDisableTimerHide(false);
    sys::MsgBox(nothingOpens + QLatin1Char('\n') + place, sys::vbOKOnly | sys::vbExclamation,
                QStringLiteral("Quillfern"));
    EnableDisableTimerHide(true);
}

void frmMain::mnuTips_Click()
{
    PreLaunch();
    openOrSay(frmSplash::helpUrl(),
              QStringLiteral("No web browser is set up to open the help. It is at:"));
}

void frmMain::mnuCheckForUpdate_Click()
{
    frmSplash &splash = m_ws.splash();
    splash.Load();
    splash.CheckForUpdate();
}

} // namespace app
