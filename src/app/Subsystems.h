#pragma once

// The composition root with every subsystem's whole class, for the code above them: app and the
// tests.
#include "app/MainModule.h"
#include "app/Workspace.h"
#include "app/WorkspaceMenus.h"
#include "appearance/Appearance.h"
#include "appearance/ButtonSets.h"
#include "appearance/frmSplash.h"
#include "containers/Containers.h"
#include "containers/frmContainer.h"
#include "dragdrop/DragDrop.h"
#include "feeds/DetachedRSS.h"
#include "feeds/Feeds.h"
#include "items/Pictures.h"
#include "items/Reminders.h"
#include "shortcuts/Shortcuts.h"
#include "ui/FrameArt.h"
#include "ui/MdlHook.h"
