#pragma once

#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "support/WaitFor.h"

#include <QTest>

namespace testing_support {

// Shows the workspace window on the X server at a fixed place, without auto-hide or saves
// (there is no data folder); whether it was exposed.
inline bool showWorkspaceWindow(app::Workspace &ws)
{
    app::frmMain &main = ws.main();
    main.Load();
    main.NoSave = true;
    ws.state().Loading = false;
    main.TimerHide.setEnabled(false);
    main.Move(1500, 1500, 10065, 5265);
    main.Show();
    return QTest::qWaitForWindowExposed(main.widget(), kLoadedMachineMs);
}

} // namespace testing_support
