#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "feeds/Feeds.h"
#include "support/WaitFor.h"
#include "support/WhenShown.h"
#include "support/X11Session.h"
#include "support/XdoTool.h"
#include "ui/frmInput.h"

#include <QTest>
#include <gtest/gtest.h>

// The menu of the frame's RSS button as the program shows it under a window manager, its rows
// clicked with the X server's pointer, and the proxy typed into the program's own prompt.

namespace {

using testing_support::chooseInMenus;
using testing_support::clickAt;
using testing_support::kLoadedMachineMs;
using testing_support::waitFor;
using testing_support::X11Session;

// A click on the RSS button, then on the row of the menu it opens.
void rssButtonRow(X11Session &s, const QString &row)
{
    auto chosen = chooseInMenus({row});
    ASSERT_TRUE(clickAt(X11Session::screenAt(s.ws().main().PicRSSRefreshALL, 60, 60)));
    EXPECT_TRUE(waitFor([&] { return *chosen; }, kLoadedMachineMs)) << row.toStdString();
}

} // namespace

TEST(FeedMenusX11, TheRssButtonsRowsAndTheProxyPromptTakeRealClicksAndKeys)
{
    X11Session s;
    if (!s.ready()) GTEST_SKIP() << "needs an X server and openbox";
    ASSERT_TRUE(s.start());
    app::frmMain &main = s.ws().main();
    s.ws().options().set(workspace::Option::AddNewToolbar, false);
    main.TimerHide.setEnabled(false);

    ASSERT_NO_FATAL_FAILURE(rssButtonRow(s, "Load on startup"));
    EXPECT_TRUE(waitFor([&] { return main.mnuRSSLoadOnStartup.Checked; }, kLoadedMachineMs));
    ASSERT_NO_FATAL_FAILURE(rssButtonRow(s, "Open directly on the site"));
    EXPECT_TRUE(waitFor([&] { return main.mnuRSSOpenDirectly.Checked; }, kLoadedMachineMs));

    // The prompt is modal: the keys are typed inside its own loop, once it has them.
    QString prompt;
    testing_support::WhenShown<frmInput> typed(
        [&](frmInput &in) {
            prompt = in.lblCaption.Caption();
            testing_support::xdotool({"key", "ctrl+a"});
            testing_support::xdotool({"type", "--delay", "20", "proxy.example:3128"});
            testing_support::xdotool({"key", "Return"});
            waitFor([&] { return !in.Visible(); }, kLoadedMachineMs);
        },
        testing_support::kLoadedMachineMs, testing_support::Showing::Active);
    ASSERT_NO_FATAL_FAILURE(rssButtonRow(s, "Proxy Server"));
    ASSERT_TRUE(typed.finish());
    EXPECT_EQ(prompt, "Proxy Server:");
    EXPECT_TRUE(waitFor([&] { return main.mnuRSSSetProxy.Checked; }, kLoadedMachineMs));
    EXPECT_EQ(s.ws().feeds().settings().ProxyServer, "proxy.example:3128");
}
