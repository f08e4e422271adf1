#pragma once

#include "support/Openbox.h"
#include "support/WaitFor.h"
#include "support/WorkspaceTest.h"
#include "support/XdoTool.h"

#include <QGuiApplication>
#include <QTest>

#include <memory>

// The test's workspace shown on a real X server under openbox, from the corner of the screen,
// without auto-hide; the pointer rests away from it.
class WorkspaceX11Test : public WorkspaceTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
        wm = std::make_unique<testing_support::Openbox>();
        ASSERT_TRUE(wm->running()) << "openbox (Debian package) must be installed";
        ASSERT_TRUE(testing_support::pointerTo({1270, 1010}));
        main->TimerHide.setEnabled(false);
        main->Move(0, 0, 15000, 10500);
        main->Show();
        ASSERT_TRUE(
            QTest::qWaitForWindowExposed(main->widget(), testing_support::kLoadedMachineMs));
    }

    std::unique_ptr<testing_support::Openbox> wm;
};
