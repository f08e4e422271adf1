#include "app/frmMain.h"
#include "platform/system/Services.h"

#include <array>

namespace app {

namespace {
// On/off options whose command only flips the check mark (the features read it when they act),
// with whether it saves at once and whether the change needs a restart.
struct OptionCommand {
    forms::MenuItem *item;
    bool saves;
    bool needsRestart;
};
std::array<OptionCommand, 9> optionCommands(frmMain &w)
{
    return {{
        {&w.mnuDblClick, true, false},
        {&w.mnuConfirmStartAllShortcuts, true, false},
        {&w.mnuDragToDetach, false, false},
        {&w.mnuWideDockingBorderDetached, true, false},
        {&w.mnuAddNewToolbar, false, false},
        {&w.mnuDropShadow, true, true},
        {&w.mnuHighlightRSS, true, false},
        {&w.mnuRSSLoadOnStartup, true, false},
        {&w.mnuRSSOpenDirectly, true, false},
    }};
}
} // namespace

void frmMain::wireMenuCommands()
{
    for (const OptionCommand &o : optionCommands(*this)) {
        if (o.item->onClick) continue;
        o.item->onClick = [this, o] {
            o.item->Checked = !o.item->Checked;
            if (o.needsRestart)
                sys::MsgBox(
                    QStringLiteral(
                        "You will need to restart the program for this setting to take effect"),
                    sys::vbExclamation | sys::vbSystemModal);
            if (o.saves) SaveDesktop(true, false);
        };
    }
    mnuSave.onClick = [this] { mnuSave_Click(); };
}

} // namespace app
