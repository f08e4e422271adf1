#include "app/frmMain.h"
#include "platform/system/Services.h"

namespace app {

namespace {
// On/off options whose command only flips the check mark (the features read it when they act),
// with whether it saves at once and whether the change needs a restart.
struct OptionCommand {
    const char *menu;
    bool saves;
    bool needsRestart;
};
constexpr OptionCommand kOptionCommands[] = {
    {"mnuDblClick", true, false},
    {"mnuConfirmStartAllShortcuts", true, false},
    {"mnuDragToDetach", false, false},
    {"mnuWideDockingBorderDetached", true, false},
    {"mnuAddNewToolbar", false, false},
    {"mnuDropShadow", true, true},
    {"mnuHighlightRSS", true, false},
    {"mnuRSSLoadOnStartup", true, false},
    {"mnuRSSOpenDirectly", true, false},
};
} // namespace

void frmMain::wireMenuCommands()
{
    for (const OptionCommand &o : kOptionCommands) {
        forms::MenuItem &item = menu(QLatin1String(o.menu));
        if (item.onClick) continue;
        item.onClick = [this, &item, o] {
            item.Checked = !item.Checked;
            if (o.needsRestart)
                sys::MsgBox(QStringLiteral("You will need to restart the program for this setting to take effect"),
                            sys::vbExclamation | sys::vbSystemModal);
            if (o.saves) SaveDesktop(true, false);
        };
    }
    menu(QStringLiteral("mnuSave")).onClick = [this] { mnuSave_Click(); };
    // Commands that nothing carries out yet are shown disabled rather than doing nothing.
    for (const auto &item : menus.all()) {
        const bool command = item->children().empty() && !item->isSeparator() && item->Index < 0 &&
                             item->parent() != nullptr;
        if (command && !item->onClick) item->Enabled = false;
    }
}

} // namespace app
