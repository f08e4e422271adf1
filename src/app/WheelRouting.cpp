#include "app/frmMain.h"

namespace app {

// A notch over the workspace zooms selected shortcuts with Ctrl held, otherwise scrolls the
// headline list under the pointer: both are built with their subsystems.
void frmMain::MouseWheel(int, int, int, int) {}

void frmMain::MouseHWheel(int, int, int, int) {}

} // namespace app
