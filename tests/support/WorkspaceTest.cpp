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

void WorkspaceTest::TearDown()
{
    if (main->Loaded()) expectContainersShowTheirRecords(ws);
}

void expectContainersShowTheirRecords(app::Workspace &ws)
{
    const containers::Containers &c = ws.containers();
    for (int i = 0; i < ws.records().ContainerCount; ++i) {
        if (!c.exists(i)) continue;
        const containers::ContainerInfo &r = c.records()[i];
        SCOPED_TRACE(testing::Message() << "container " << i);
        EXPECT_EQ(r.Name.toStdString(), c.lblName[i].Caption().toStdString());
        EXPECT_EQ(r.BackColor, c.grpBorder[i].BackColor());
        EXPECT_EQ(r.ForeColor, c.grpBorder[i].ForeColor());
        EXPECT_EQ(r.ForeColor, c.lblName[i].ForeColor());
        EXPECT_EQ(r.Note.toStdString(), c.txtNote[i].Text().toStdString());
        EXPECT_EQ(r.NoteShown, c.txtNote[i].Visible());
        EXPECT_EQ(r.Folded, c.unfoldButtons()[i].Visible());
        EXPECT_EQ(r.Shrunk, !c.lblName[i].Visible());
        EXPECT_EQ(r.Deleted, !c.Group[i].Visible() && !r.Detached && !r.HiddenByTag);
        const forms::PictureBox &g = c.Group[i];
        EXPECT_EQ(r.Left, g.Left());
        EXPECT_EQ(r.Top, g.Top());
        EXPECT_EQ(r.Width, g.Width());
        EXPECT_EQ(r.Height, g.Height());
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
