#include "app/SettingsMapping.h"

#include "app/Workspace.h"
#include "app/frmMain.h"
#include "feeds/Feeds.h"
#include "storage/Records.h"

namespace app {

namespace {
const QString kNoRecentSearch = QStringLiteral("[No recent search]");
} // namespace

void collectSettings(Workspace &ws, storage::SettingsData &s)
{
    frmMain &w = ws.main();
    AppState &g = w.state();
    // The proxy mark is only read: the feeds write whether the proxy is used.
    for (const OptionInfo &o : optionTable())
        if (o.field && o.option != Option::RSSSetProxy) s.*o.field = ws.options().value(o.option);
    s.ConfirmDelete = g.ConfirmDelete;
    ws.feeds().collectSettings(s);
    forms::MenuArray &searches = w.mnuRSSSearchItem;
    for (int k = 0; k < 10; ++k)
        s.mnuRSSSearchItem[k] =
            searches.exists(k) ? std::optional<QString>(searches[k].Caption) : std::nullopt;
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
    g.ConfirmDelete = s.ConfirmDelete;
    ws.feeds().applySettings(s);
    ws.options().set(Option::RSSSetProxy, s.mnuRSSSetProxy);
    forms::MenuArray &searches = w.mnuRSSSearchItem;
    if (s.mnuRSSSearchItem[0]) searches[0].Caption = s.mnuRSSSearchItem[0]->trimmed();
    for (int k = 1; k < 10; ++k) {
        if (!s.mnuRSSSearchItem[k]) continue;
        forms::MenuItem &item = searches.Load(k);
        item.Caption = s.mnuRSSSearchItem[k]->trimmed();
        item.Visible = true;
    }
}

} // namespace app
