#pragma once

// Every peer's whole interface, while the subsystems still reach one another's classes: each
// peer's narrow interface replaces its line here.
#include "app/WorkspaceMenus.h"
#include "appearance/Appearance.h"
#include "appearance/ButtonSets.h"
#include "containers/Containers.h"
#include "containers/frmContainer.h"
#include "dragdrop/DragDrop.h"
#include "items/Pictures.h"
#include "items/Reminders.h"
#include "shortcuts/Shortcuts.h"
#include "ui/FrameArt.h"
#include "ui/MdlHook.h"
#include "workspace/Services.h"
