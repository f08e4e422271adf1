#pragma once

#include "platform/forms/Menu.h"

#include <vector>

namespace app {

// {level, name, caption, key text, checked, visible, item array}
const std::vector<forms::MenuRow> &workspaceMenuRows();

} // namespace app
