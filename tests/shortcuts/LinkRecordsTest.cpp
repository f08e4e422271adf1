/*
 * Checks that shortcuts survive a save and a fresh load of the same data folder. The first test
 * builds shortcuts of several kinds on the background and in a new container, saves, and opens a
 * second workspace through Restarted. It compares that workspace's labels and records with the
 * first, then saves again and compares the files byte for byte. The second test feeds record()
 * values straight to loadLink. The third checks that captionsOf gives each record the font and
 * caption that loadLink later gives its label.
 */
#include "shortcuts/ShortcutTest.h"

#include "storage/Records.h"

#include <QDir>

namespace {

// A workspace started from the data folder as the program starts.
struct Restarted {
    // DataPath is set before Load and LoadSettings so that both read the folder the fixture's
    // workspace saved into.
    explicit Restarted(const QString &dataPath)
    {
        ws.state().DataPath = dataPath;
        main.Load();
        main.LoadSettings();
    }
    ~Restarted()
    {
        main.NoSave = true;
        main.Unload();
    }
    shortcuts::Shortcuts &s() { return ws.shortcuts(); }
    app::Workspace ws;
    // Initialised from ws, which works because ws is declared first and so is built first;
    // swapping the two fields would call main() on an unbuilt workspace.
    app::frmMain &main = ws.main();
};

// Gives a fixed label, size 10 and position 1500, 700, so each case changes only the fields it is
// about.
storage::LinkRecord record(float type, const QString &path)
{
    storage::LinkRecord r;
    r.linkType = type;
    r.path = path;
    r.label = "Label";
    r.size = 10;
    r.left = 1500;
    r.top = 700;
    return r;
}

} // namespace

// Shortcuts of every kind, on the workspace and in a container, come back after a restart
// as they were, and are written again byte for byte.
TEST_F(WorkspaceTest, ShortcutsComeBackAfterARestart)
{
    main->picBack.Move(0, 0, 20000, 15000);
    state.ContainerFor = 0x290700;
    state.ContainerLabel = 0xFFFFFF;
    state.LastClickX = 5000;
    state.LastClickY = 300;
    ws.containers().mnuNew_Click();
    forms::Holder &inner = ws.containers().grpBorder[0];
    auto &s = ws.shortcuts();
    // AddLink takes a modifiable QString, hence the copy. The new shortcut is the last record,
    // LinkCount - 1; it is placed at x, y and its icon is then moved to match.
    auto add = [&](const QString &path, forms::Holder &in, double x, double y) {
        QString p = path;
        s.AddLink(p, in);
        const int n = records.LinkCount - 1;
        s.placeLink(n, x, y);
        s.MoveLinkIcon(in, n);
        return n;
    };
    const int file = add("/etc/hosts", main->picBack, 1200, 600);
    ws.records().links.edit(file)->LinkParam = R"(-v "a b")";
    ws.records().links.edit(file)->Color = 255;
    s.Link[file].setForeColor(255);
    ws.records().links.edit(file)->Bold = true;
    s.Link[file].setFontBold(true);
    ws.records().links.edit(file)->Confirm = true;
    ws.records().links.edit(file)->Tags = "Work,Mail";
    ws.records().links.edit(file)->Exclusive = "ed";
    ws.records().links.edit(file)->Icon = "/usr/share/doc";
    // Added then cleared, this leaves an emptied slot 1 that is dropped on reload. The command,
    // relative and web shortcuts therefore come back as slots 1, 2 and 3.
    const int gone = add("/etc/passwd", main->picBack, 1200, 1200);
    s.ClearLink(gone);
    const int command = add("/etc/group", inner, 400, 500);
    ws.records().links.edit(command)->Command = 1;
    ws.records().links.edit(command)->LinkParam = "ls -l | wc";
    s.setLinkCaption(command, "Count");
    const int relative = add("@/Tools/x.sh", inner, 400, 900);
    ws.records().links.edit(relative)->Size = 12;
    s.MoveLinkIcon(inner, relative);
    // AddURL places the web shortcut at the last click, so it lands at 400 by 1300.
    state.LastClickX = 400;
    state.LastClickY = 1300;
    QString address = "https://example.org/news";
    s.AddURL(address, QString(), inner);
    // These bytes are compared with the second workspace's save at the end.
    ASSERT_TRUE(main->SaveDesktop(false, false));
    const QByteArray settings = readDataFile("Quillfern.ini");
    const QByteArray container = readDataFile("Containers/0.con");

    Restarted again(dataPath());
    auto &r = again.s();
    ASSERT_EQ(again.ws.records().LinkCount, 4) << "the emptied slot is gone";
    EXPECT_EQ(r.Link[0].Caption(), "hosts");
    EXPECT_EQ(r.Link[0].Container(), &again.main.picBack);
    EXPECT_EQ(r.Link[0].Left(), 1200);
    EXPECT_EQ(r.Link[0].Top(), 600);
    EXPECT_EQ(r.Link[0].ForeColor(), 255);
    EXPECT_TRUE(r.Link[0].FontBold());
    EXPECT_EQ(again.ws.records().links[0], ws.records().links[file]);
    // Once loaded, the icon sits at 1200 - 240 - 50 = 910.
    EXPECT_EQ(r.PicIcon[0].Left(), 1200 - 240 - 50) << "laid out once loaded";

    // The records hold what the files keep, as the labels show it.
    const struct {
        // Holder is -1 on the background and 0 in container 0, and slots are counted after the
        // dropped one.
        int slot;
        const char *caption;
        float left, top, size;
        int holder;
    } loaded[] = {
        {0, "hosts", 1200, 600, 10, -1},
        {1, "Count", 400, 500, 10, 0},
        {2, "x.sh", 400, 900, 12, 0},
        {3, "https://example.org/news", 400, 1300, 10, 0},
    };
    for (const auto &l : loaded) {
        const shortcuts::LinkInfo &kept = again.ws.records().links[l.slot];
        EXPECT_EQ(kept.Caption, l.caption) << l.slot;
        EXPECT_EQ(kept.Left, l.left) << l.slot;
        EXPECT_EQ(kept.Top, l.top) << l.slot;
        EXPECT_EQ(kept.Size, l.size) << l.slot;
        EXPECT_EQ(kept.Holder, l.holder) << l.slot;
    }
    EXPECT_EQ(testing_support::labelsNotFollowingRecords(again.ws), QStringList());

    forms::Holder *restoredInner = &again.ws.containers().grpBorder[0];
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(r.Link[i].Container(), restoredInner) << i;
    EXPECT_EQ(r.Link[1].Caption(), "Count");
    EXPECT_EQ(again.ws.records().links[1].Command, 1);
    EXPECT_EQ(again.ws.records().links[1].LinkParam, "ls -l | wc");
    EXPECT_EQ(again.ws.records().links[2].LinkPath, "@/Tools/x.sh");
    EXPECT_EQ(r.Link[2].FontSize(), 12);
    EXPECT_EQ(r.PicIcon[2].Width(), 480) << "a large caption's box";
    EXPECT_EQ(again.ws.records().links[3].LinkType, 1);
    EXPECT_EQ(again.ws.records().links[3].LinkPath, "https://example.org/news");
    EXPECT_EQ(r.Link[3].Left(), 400);
    EXPECT_EQ(r.Link[3].Top(), 1300);
    EXPECT_EQ(r.Link[3].ForeColor(), again.ws.containers().grpBorder[0].ForeColor())
        << "colour -1 follows the container";
    // Reads the picture at the icon index the record names. Restored slot 3 matches original slot
    // 4 because the emptied slot shifted every later index down by one.
    const auto iconShown = [](shortcuts::Shortcuts &in, int j) {
        return in.PicIcon[in.links()[j].IconIndex].Image().toImage();
    };
    EXPECT_EQ(iconShown(r, 3), iconShown(s, 4)) << "the web shortcut's icon is drawn once loaded";

    // Any field lost or reformatted on load would change these bytes.
    ASSERT_TRUE(again.main.SaveDesktop(false, false));
    EXPECT_EQ(readDataFile("Quillfern.ini"), settings);
    EXPECT_EQ(readDataFile("Containers/0.con"), container);
}

TEST_F(ShortcutTest, RecordsAreReadAsTheyWereSaved)
{
    const int before = records.LinkCount;
    // Kind 3 and a default-built record both leave the count unchanged.
    s().loadLink(record(3, "/etc/hosts"), main->picBack);
    s().loadLink(storage::LinkRecord(), main->picBack);
    EXPECT_EQ(records.LinkCount, before) << "an unknown kind creates nothing";

    // A saved file shortcut to an Internet shortcut that cannot be read stays as it was, and
    // is written again.
    ws.options().set(workspace::Option::ExtractURL, true);
    // With ExtractURL on, a shortcut to a .url that cannot be read keeps kind 2 and its path, and
    // collectLinks finds it on the background.
    s().loadLink(record(2, "/media/gone/News.url"), main->picBack);
    ASSERT_EQ(records.LinkCount, before + 1);
    EXPECT_EQ(rec(before).LinkType, 2);
    EXPECT_EQ(rec(before).LinkPath, "/media/gone/News.url");
    EXPECT_EQ(s().collectLinks(main->picBack).size(), 1);

    // The spaces around the address are kept, and style, tags, exclusive and parameter are all
    // copied as read.
    storage::LinkRecord web = record(1, " https://example.org/ ");
    web.color = 0x00FF00;
    web.bold = true;
    web.confirm = true;
    web.tags = "News";
    web.exclusive = "n";
    web.param = "unused";
    s().loadLink(web, main->picBack);
    const int n = before + 1;
    EXPECT_EQ(rec(n).LinkPath, " https://example.org/ ") << "as read";
    EXPECT_EQ(s().Link[n].Caption(), "Label");
    EXPECT_EQ(s().Link[n].Left(), 1500);
    EXPECT_EQ(s().Link[n].ForeColor(), 0x00FF00);
    EXPECT_EQ(rec(n).Color, 0x00FF00);
    EXPECT_TRUE(rec(n).Bold && rec(n).Confirm);
    EXPECT_TRUE(s().Link[n].FontBold());
    EXPECT_EQ(rec(n).Tags, "News");
    EXPECT_EQ(rec(n).Exclusive, "n");
    EXPECT_EQ(rec(n).LinkParam, "unused");
}

// What the loader measures ahead on other threads is each label's caption in the font the label
// ends up with: saved sizes, bold, sizes a label refuses.
TEST_F(ShortcutTest, CaptionsMeasuredAheadAreTheLabelsOwn)
{
    QList<storage::LinkRecord> saved{record(2, "/etc/hosts"), record(1, "https://example.org/"),
                                     record(2, "/etc/group"), record(2, "/etc/passwd")};
    saved[1].bold = true;
    saved[1].size = 14;
    saved[1].label = "Web";
    saved[2].size = 0;
    saved[3].size = 40000;
    // Measured before any record is loaded, with one pair per record in the same order.
    const QList<std::pair<QFont, QString>> ahead = s().captionsOf(saved);
    ASSERT_EQ(ahead.size(), saved.size());
    for (int i = 0; i < saved.size(); ++i) {
        // Each loaded record becomes the newest slot, LinkCount - 1.
        s().loadLink(saved[i], main->picBack);
        const forms::Label &label = s().Link[records.LinkCount - 1];
        EXPECT_EQ(label.font(), ahead[i].first) << i;
        EXPECT_EQ(label.Caption(), ahead[i].second) << i;
    }
}
