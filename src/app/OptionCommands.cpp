#include "app/frmMain.h"

#include "app/Subsystems.h"

#include <array>

namespace app {

namespace {
// On/off options whose command only flips the check mark (the features read it when they act),
// with whether it saves at once.
struct OptionCommand {
    Option option;
    bool saves;
};
constexpr std::array<OptionCommand, 8> kOptionCommands{{
    {Option::DblClick, true},
    {Option::ConfirmStartAllShortcuts, true},
    {Option::DragToDetach, false},
    {Option::WideDockingBorderDetached, true},
    {Option::AddNewToolbar, false},
    {Option::HighlightRSS, true},
    {Option::RSSLoadOnStartup, true},
    {Option::RSSOpenDirectly, true},
}};
} // namespace

void frmMain::wireMenuCommands()
{
    for (const OptionCommand &o : kOptionCommands) {
        forms::MenuItem &item = menus.item(QLatin1String(optionInfo(o.option).menuItem));
        if (item.onClick) continue;
        item.onClick = [this, o] {
            m_ws.options().toggle(o.option);
            if (o.saves) m_ws.changes().changed();
        };
    }
    mnuSave.onClick = [this] { mnuSave_Click(); };
}

} // namespace app
