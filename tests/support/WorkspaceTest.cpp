#include "support/WorkspaceTest.h"

#include "containers/Containers.h"
#include "shortcuts/Shortcuts.h"

WorkspaceTest::WorkspaceTest()
{
    state.DataPath = dataPath();
    ws.setStore(store);
    main->Load();
    state.Loading = false;
}

WorkspaceTest::~WorkspaceTest()
{
    if (main->Loaded()) {
        main->NoSave = true;
        main->Unload();
    }
}

ContainerTest::ContainerTest()
{
    main->picBack.Move(0, 0, 20000, 15000);
    ws.setStore(countingStore);
}

containers::Containers &ContainerTest::c()
{
    return ws.containers();
}

int ContainerTest::add(double x, double y)
{
    state.LastClickX = float(x);
    state.LastClickY = float(y);
    c().mnuNew_Click();
    return records.ContainerCount - 1;
}

int ContainerTest::addShortcut(int i, const QString &path, double x, double y)
{
    shortcuts::Shortcuts &s = ws.shortcuts();
    QString p = path;
    s.AddLink(p, c().grpBorder[i]);
    const int n = records.LinkCount - 1;
    s.Link[n].Move(x, y);
    s.MoveLinkIcon(c().grpBorder[i], n);
    return n;
}
