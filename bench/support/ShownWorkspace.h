/*
 * Builds a workspace for a benchmark whose main form is loaded and shown, and unloads it with
 * NoSave set when destroyed.
 */
#pragma once

#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "support/NullStore.h"

#include <QString>

namespace bench_support {

// A loaded workspace window, shown on a surface of 15000 x 12000 twips, whose saves go nowhere.
struct ShownWorkspace {
    explicit ShownWorkspace(const QString &dataPath)
    {
        state.DataPath = dataPath;
        ws.setStore(store);
        main->Load();
        state.Loading = false;
        main->picBack.Move(0, 0, 15000, 12000);
        main->Show();
    }
    ~ShownWorkspace()
    {
        main->NoSave = true;
        main->Unload();
    }
    ShownWorkspace(const ShownWorkspace &) = delete;
    ShownWorkspace &operator=(const ShownWorkspace &) = delete;
    containers::Containers &c() { return ws.containers(); }
    // ws is declared first because members are initialised in declaration order, and the
    // references below are bound to its members.
    app::Workspace ws;
    NullStore store;
    workspace::AppState &state = ws.state();
    const workspace::WorkspaceRecords &records = ws.records();
    app::frmMain *main = &ws.main();
};

} // namespace bench_support
