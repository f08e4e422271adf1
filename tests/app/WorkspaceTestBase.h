#pragma once

#include "app/frmMain.h"
#include "support/WorkspaceFixture.h"

#include <memory>

// A workspace window on the fixture's folders, loaded but not read from files.
class WorkspaceTest : public testing_support::WorkspaceFixture {
protected:
    WorkspaceTest()
    {
        state.DataPath = dataPath();
        main = std::make_unique<app::frmMain>(state);
        main->Load();
        state.Loading = false;
    }
    ~WorkspaceTest() override
    {
        if (main->Loaded()) {
            main->NoSave = true;
            main->Unload();
        }
    }
    double SW() const { return 1280 * 15.0; }

    app::AppState state;
    std::unique_ptr<app::frmMain> main;
};
