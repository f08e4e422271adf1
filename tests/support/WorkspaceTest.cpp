/*
 * WorkspaceTest loads the main form on the temporary data folder, with a recording store watching
 * the changes, then marks the model saved. TearDown compares each container's widgets with its
 * record. The destructor compares each shortcut label with its record, then unloads the form if it
 * is still loaded. ContainerTest swaps in a counting store and adds helpers that create containers
 * and shortcuts through the program's own mnuNew_Click and AddLink.
 */
#include "support/WorkspaceTest.h"

#include "containers/Containers.h"
#include "shortcuts/Shortcuts.h"

#include <QStringList>

WorkspaceTest::WorkspaceTest()
{
    state.DataPath = dataPath();
    // The store is set before Load, so any save during the load is recorded. watch lets the
    // store's fields write due saves before a test reads them.
    ws.setStore(store);
    store.watch(ws.changes());
    main->Load();
    state.Loading = false;
    // As at the end of a load: the model is what the files hold.
    ws.changes().markSaved();
}

namespace testing_support {

QStringList labelsNotFollowingRecords(app::Workspace &ws)
{
    QStringList wrong;
    const shortcuts::Shortcuts &s = ws.shortcuts();
    const containers::Containers &c = ws.containers();
    const forms::Holder &surface = ws.window().surface();
    for (int j = 0; j <= s.linkLabels().UBound(); ++j) {
        // Slots no shortcut took keep the template's look.
        if (!s.exists(j) || s.links()[j].LinkType == 0) continue;
        const shortcuts::LinkInfo &r = s.links()[j];
        const forms::Label &label = s.linkLabels()[j];
        const auto differs = [&](const char *what, const QString &shown, const QString &kept) {
            wrong << QStringLiteral("shortcut %1: %2 shown %3, recorded %4")
                         .arg(j)
                         .arg(QLatin1String(what), shown, kept);
        };
        if (label.Caption() != r.Caption) differs("caption", label.Caption(), r.Caption);
        // The label's position is cast to float so it can be compared with the record's values
        // exactly.
        if (float(label.Left()) != r.Left || float(label.Top()) != r.Top)
            differs("place", QStringLiteral("%1,%2").arg(label.Left()).arg(label.Top()),
                    QStringLiteral("%1,%2").arg(r.Left).arg(r.Top));
        if (float(label.FontSize()) != r.Size)
            differs("font size", QString::number(label.FontSize()), QString::number(r.Size));
        // A holder index that is negative, or that names no inner area, means the label belongs on
        // the window's surface.
        const forms::Holder *holder =
            r.Holder >= 0 && c.innerAreas().exists(r.Holder) ? &c.innerArea(r.Holder) : &surface;
        if (label.Container() != holder) differs("holder", QString(), QString::number(r.Holder));
    }
    return wrong;
}

} // namespace testing_support

WorkspaceTest::~WorkspaceTest()
{
    const QStringList wrong = testing_support::labelsNotFollowingRecords(ws);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('\n')).toStdString();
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
        // A hidden body counts as deleted only when neither detachment nor a tag filter explains
        // it being hidden.
        EXPECT_EQ(r.Deleted, !c.Group[i].Visible() && !r.Detached && !r.HiddenByTag);
        const forms::PictureBox &g = c.Group[i];
        // A detached container's body waits hidden in its holder too.
        const forms::Holder *holder = r.ParentIndex == -1 ? &ws.window().surface()
                                      : c.innerAreas().exists(r.ParentIndex)
                                          ? &c.innerArea(r.ParentIndex)
                                          : nullptr;
        // A ParentIndex of -1 expects the window's surface; an index with no inner area expects a
        // null holder.
        EXPECT_EQ(holder, g.Container()) << "ParentIndex " << r.ParentIndex;
        EXPECT_EQ(r.Left, g.Left());
        EXPECT_EQ(r.Top, g.Top());
        EXPECT_EQ(r.Width, g.Width());
        EXPECT_EQ(r.Height, g.Height());
    }
}

ContainerTest::ContainerTest()
{
    // The background gets a fixed size before any container is added, independent of the window's
    // own size.
    main->picBack.Move(0, 0, 20000, 15000);
    ws.setStore(countingStore);
    countingStore.watch(ws.changes());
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
    // Expects mnuNew_Click to append one record, so the new container is the last index,
    // ContainerCount - 1.
    return records.ContainerCount - 1;
}

int ContainerTest::addShortcut(int i, const QString &path, double x, double y)
{
    shortcuts::Shortcuts &s = ws.shortcuts();
    QString p = path;
    s.AddLink(p, c().grpBorder[i]);
    // Expects AddLink to append one link, so the new link is LinkCount - 1. It is then placed at
    // x, y, and its icon is moved to match inside container i.
    const int n = records.LinkCount - 1;
    s.placeLink(n, x, y);
    s.MoveLinkIcon(c().grpBorder[i], n);
    return n;
}
