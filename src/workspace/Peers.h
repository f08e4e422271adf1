#pragma once

// Every peer's whole interface, while the subsystems still reach one another's classes: each
// peer's narrow interface replaces its line here.
#include "ui/FrameArt.h"
#include "ui/MdlHook.h"
#include "workspace/Services.h"
