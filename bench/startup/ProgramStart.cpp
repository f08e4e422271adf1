#include "ProgramStart.h"
#include "../../tests/support/TestAccess.h"

#include "StartupProbe.h"

#include "app/MainModule.h"
#include "app/Workspace.h"
#include "app/frmMain.h"
#include "feeds/Feeds.h"
#include "platform/system/Services.h"
#include "rss/clsReader.h"
#include "ui/FormInputBox.h"

namespace startup {

int runProgram(int argc, char **argv, QElapsedTimer started, const QString &dataFolder)
{
    // The steps of MainModule::Main, but for the single-instance lock and with the data folder
    // given instead of the user's.
    StartupProbe qapp(argc, argv, started);
    qapp.setApplicationName(QStringLiteral("Quillfern"));
    qapp.setQuitOnLastWindowClosed(false);

    FormInputBox inputBox;
    sys::services().inputBox = &inputBox;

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
        });

    MainModule::OpenWorkspace(ws);
    return qapp.exec();
}

} // namespace startup
