#include "app/frmMain.h"

namespace app {

void frmMain::ShowMainMenu() { forms::PopupMenu(menus.item(QStringLiteral("mnuMain"))); }

} // namespace app
