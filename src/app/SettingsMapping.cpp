#include "app/SettingsMapping.h"

#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "feeds/Feeds.h"
#include "storage/Records.h"

namespace app {

void collectSettings(Workspace &ws, storage::SettingsData &s)
{
    frmMain &w = ws.main();
    AppState &g = w.state();
    // The proxy mark is only read: the feeds write whether the proxy is used.
    for (const OptionInfo &o : optionTable())
        if (o.field && o.option != Option::RSSSetProxy) s.*o.field = ws.options().value(o.option);
    s.ConfirmDelete = g.ConfirmDelete;
    ws.feeds().collectSettings(s);
}

void applySettings(Workspace &ws, const storage::SettingsData &s)
{
    frmMain &w = ws.main();
    AppState &g = w.state();
    // The lock comes on with its toolbar button, once the containers are loaded; the proxy
    // mark after the feeds' settings.
    for (const OptionInfo &o : optionTable())
        if (o.field && o.option != Option::Lock && o.option != Option::RSSSetProxy)
            ws.options().set(o.option, s.*o.field);
    g.setConfirmDelete(s.ConfirmDelete);
    ws.feeds().applySettings(s);
    ws.options().set(Option::RSSSetProxy, s.mnuRSSSetProxy);
}

} // namespace app
