#include "support/WorkspaceTest.h"

#include "app/MainModule.h"
#include "appearance/frmSplash.h"

#include <QTest>

// When the desktop has no program to open a folder or a web page, the user is told so, with
// the place that could not be opened.
class NoOpener : public WorkspaceTest {};

TEST_F(NoOpener, TheSettingsFolderAndTheHelpSaySoWhenNothingOpensThem)
{
    main->Show();
    const struct {
        const char *what;
        std::function<void()> ask;
        QString place;
    } cases[] = {
        {"Open settings folder", [&] { main->mnuQuillfernDir.Click(); },
         MainModule::GetDataFolder()},
        {"F1", [&] { QTest::keyClick(main->widget(), Qt::Key_F1); }, frmSplash::helpUrl()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (bool opens : {true, false}) {
            fakes.msgBox.clear();
            fakes.launcher.opened.clear();
            fakes.launcher.result = opens;
            c.ask();
            EXPECT_EQ(fakes.launcher.opened, QStringList{c.place});
            if (opens) {
                EXPECT_TRUE(fakes.msgBox.calls().empty());
                continue;
            }
            ASSERT_EQ(fakes.msgBox.calls().size(), 1u);
            EXPECT_TRUE(fakes.msgBox.lastText().endsWith("\n" + c.place));
            EXPECT_EQ(fakes.msgBox.calls()[0].style, sys::vbOKOnly | sys::vbExclamation);
            EXPECT_EQ(fakes.msgBox.calls()[0].title, "Quillfern");
            EXPECT_TRUE(main->TimerHide.Enabled());
        }
    }
}
