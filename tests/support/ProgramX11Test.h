#pragma once

#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "platform/forms/Globals.h"
#include "support/Openbox.h"
#include "support/X11Person.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// The program started on a data folder of its own, on a real X server under openbox, with the
// program's files beside it as installed; a person's pointer, keys and windows.
class ProgramX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
        wm = std::make_unique<testing_support::Openbox>();
        ASSERT_TRUE(wm->running()) << "openbox (Debian package) must be installed";
        ASSERT_TRUE(data.isValid());
        forms::App().setPath(qEnvironmentVariable("QUILLFERN_BIN_DIR"));
        // The pointer rests away from where the workspace opens.
        ASSERT_TRUE(testing_support::pointerRestsAt({1270, 1010}));
    }

    void TearDown() override { forms::App().setPath(QString()); }

    // A start of the program on the data folder: the workspace loaded and shown.
    std::unique_ptr<app::Workspace> start()
    {
        auto ws = std::make_unique<app::Workspace>();
        ws->state().DataPath = data.path();
        ws->main().Load();
        ws->main().LoadSettings();
        return ws;
    }

    std::unique_ptr<testing_support::Openbox> wm;
    QTemporaryDir data;
    testing_support::PersonFakes fakes;
};
