#include "app/frmMain.h"

#include <array>

namespace app {

namespace {
// On/off options whose command only flips the check mark (the features read it when they act),
// with whether it saves at once.
struct OptionCommand {
    forms::MenuItem *item;
    bool saves;
};
std::array<OptionCommand, 8> optionCommands(frmMain &w)
{
    return {{
        {&w.mnuDblClick, true},
        {&w.mnuConfirmStartAllShortcuts, true},
        {&w.mnuDragToDetach, false},
        {&w.mnuWideDockingBorderDetached, true},
        {&w.mnuAddNewToolbar, false},
        {&w.mnuHighlightRSS, true},
        {&w.mnuRSSLoadOnStartup, true},
        {&w.mnuRSSOpenDirectly, true},
    }};
}
} // namespace

void frmMain::wireMenuCommands()
{
    for (const OptionCommand &o : optionCommands(*this)) {
        if (o.item->onClick) continue;
        o.item->onClick = [this, o] {
            o.item->Checked = !o.item->Checked;
            if (o.saves) SaveDesktop(true, false);
        };
    }
    mnuSave.onClick = [this] { mnuSave_Click(); };
}

} // namespace app
