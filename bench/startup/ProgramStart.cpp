#include "ProgramStart.h"
#include "../../tests/support/TestAccess.h"

#include "StartupProbe.h"

#include "app/MainModule.h"
#include "app/Subsystems.h"
#include "app/WorkspaceStore.h"
#include "app/frmMain.h"
#include "feeds/Feeds.h"
#include "platform/system/Services.h"
#include "rss/clsReader.h"
#include "ui/FormInputBox.h"

namespace startup {

namespace {
// The soak's saves answer their message as the person does: OK.
class OkBox : public sys::MessageBox {
public:
    int show(const QString &, int, const QString &) override { return 1; }
};
} // namespace

int runProgram(int argc, char **argv, QElapsedTimer started, const QString &dataFolder)
{
    // The steps of MainModule::Main, but for the single-instance lock and with the data folder
    // given instead of the user's.
    StartupProbe qapp(argc, argv, started);
    qapp.setApplicationName(QStringLiteral("Quillfern"));
    qapp.setQuitOnLastWindowClosed(false);

    FormInputBox inputBox;
    sys::services().inputBox = &inputBox;
    OkBox okBox;
    if (qEnvironmentVariableIntValue("STARTUP_SOAK_ROUNDS") > 0) sys::services().msgBox = &okBox;

    app::Workspace ws;
    ws.state().DataPath = dataFolder;
    feeds::Feeds &feeds = ws.feeds();
    qapp.watch(
        ws.main().widget(),
        [&feeds] {
            return !TestAccess::refreshChainRunning(feeds) && !feeds.RSSBusy() &&
                   !TestAccess::siteIconDownloading(feeds);
        },
        [&feeds] {
            int headlines = 0;
            for (int k = 0; k < TestAccess::RSSCount(feeds); ++k)
                if (const rss::clsReader *reader = TestAccess::RSSReaders(feeds, k))
                    headlines += reader->Count();
            return headlines;
        },
        // A soak round: every feed refreshed (F11), then the workspace saved (F8) to the disk.
        [&ws, &feeds] {
            feeds.mnuRSSRefreshAll_Click();
            TestAccess::mnuSave_Click(ws.main());
            if (auto *store = dynamic_cast<app::DataFolderStore *>(&ws.store()))
                store->finishBackground();
        });

    MainModule::OpenWorkspace(ws);
    return qapp.exec();
}

} // namespace startup
