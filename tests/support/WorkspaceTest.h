#pragma once

#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "support/RecordingStore.h"
#include "support/WorkspaceFixture.h"

#include <QStringList>

namespace testing_support {
// Each shortcut whose label does not show its record (caption, place, holder, font size), one
// line per difference; empty when every label follows its record.
QStringList labelsNotFollowingRecords(app::Workspace &ws);
} // namespace testing_support

// A workspace on the fixture's folders, its window loaded but nothing read from files. Saves
// are written to the temp data folder and counted by `store`. Each test ends with every
// shortcut's label showing its record.
class WorkspaceTest : public testing_support::WorkspaceFixture {
protected:
    WorkspaceTest();
    ~WorkspaceTest() override;
    // Every container's controls show what its record holds: a path that changed a control
    // and not the record fails the test that took it.
    void TearDown() override;
    double SW() const { return 1280 * 15.0; }

    app::Workspace ws;
    workspace::AppState &state = ws.state();
    const workspace::WorkspaceRecords &records = ws.records();
    app::frmMain *main = &ws.main();
    // Forwards to the workspace's own data folder, which also loads.
    testing_support::RecordingStore store{&ws.dataFolderStore()};
};

namespace containers {
class Containers;
}

// Every live container's title, colours, note and body show what its record holds.
void expectContainersShowTheirRecords(app::Workspace &ws);

// A workspace with a surface of a known size for container tests; saves are counted, not
// written.
class ContainerTest : public WorkspaceTest {
protected:
    ContainerTest();

    containers::Containers &c();
    // A new container by the New command with its top-left corner at (x, y).
    int add(double x = 600, double y = 200);
    // A file shortcut at (x, y) inside container i; its index.
    int addShortcut(int i, const QString &path, double x, double y);

    testing_support::RecordingStore countingStore;
    testing_support::AfterDueSaves<int> &tempSaves = countingStore.tempSaves;
    testing_support::AfterDueSaves<int> &finalSaves = countingStore.finalSaves;
};
