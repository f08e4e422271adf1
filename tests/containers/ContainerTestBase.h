#pragma once

#include "app/frmMain.h"
#include "containers/Containers.h"
#include "support/WorkspaceFixture.h"

#include <memory>

// A loaded workspace window on the fixture's folders with a surface of a known size; saves
// are counted instead of written unless a test says otherwise.
class ContainerTest : public testing_support::WorkspaceFixture {
protected:
    ContainerTest()
    {
        state.DataPath = dataPath();
        state.ContainerFor = 0x290700;
        state.ContainerLabel = 0xFFFFFF;
        main = std::make_unique<app::frmMain>(state);
        main->Load();
        state.Loading = false;
        main->picBack.Move(0, 0, 20000, 15000);
        main->saveDesktop = [this](bool temp, bool) {
            (temp ? tempSaves : finalSaves)++;
            return true;
        };
    }
    ~ContainerTest() override
    {
        if (main->Loaded()) {
            main->NoSave = true;
            main->Unload();
        }
    }

    containers::Containers &c() { return main->containers(); }
    // A new container by the New command with its top-left corner at (x, y).
    int add(double x = 600, double y = 200)
    {
        state.LastClickX = float(x);
        state.LastClickY = float(y);
        c().mnuNew_Click();
        return state.ContainerCount - 1;
    }

    app::AppState state;
    std::unique_ptr<app::frmMain> main;
    int tempSaves = 0, finalSaves = 0;
};
