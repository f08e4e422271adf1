/*
 * Covers how shortcuts come into being and go away: the slot arrays that hold their labels and
 * icon boxes, AddLink's handling of shortcut files, web shortcuts, RefreshLinks rebuilding the
 * layout from the records, the file and folder menu commands, and hover tracking. The tests act
 * through the shortcut form s(), the container form c() and the records rec(n), and they count
 * saves with tempSaves. One label and one icon box exist before any shortcut. Further slots are
 * added one per shortcut, and a cleared slot keeps its index, so the next shortcut takes a fresh
 * one.
 */
#include "shortcuts/ShortcutTest.h"
#include "support/TestAccess.h"

#include "appearance/frmSplash.h"
#include "storage/Records.h"

#include <QDir>

using shortcuts::LinkInfo;

namespace {
QString fixture(const QString &name)
{
    // Resolves a file under the shortcuts folder of the test data.
    return testing_support::testDataPath("shortcuts/" + name);
}
} // namespace

TEST_F(ShortcutTest, SlotsAreTakenInOrderAndAnEmptiedSlotIsNotReused)
{
    // The first shortcut takes over the label and box that already exist instead of adding new
    // ones.
    EXPECT_EQ(s().Link.Count(), 1);
    EXPECT_EQ(s().PicIcon.Count(), 1);
    const int c0 = add(5000, 500);
    EXPECT_EQ(addFile("/usr/share/doc", &c().grpBorder[c0]), 0);
    EXPECT_EQ(s().Link.Count(), 1) << "the first shortcut takes the controls of slot 0";
    EXPECT_EQ(addFile("/etc/hostname"), 1);
    EXPECT_EQ(s().Link.Count(), 2);
    EXPECT_EQ(s().PicIcon.Count(), 2);

    // The fields a new file shortcut starts with. LinkType 2 is also what the table below gives
    // every file, while web shortcuts get 1.
    const LinkInfo &r = rec(0);
    EXPECT_EQ(r.LinkType, 2);
    EXPECT_EQ(r.IconIndex, 0);
    EXPECT_EQ(r.Color, -1);
    EXPECT_EQ(r.Command, 0);
    EXPECT_FALSE(r.Bold);
    EXPECT_EQ(r.LinkPath, "/usr/share/doc");
    // The caption is the last component of the path.
    EXPECT_EQ(s().Link[0].Caption(), "doc");
    EXPECT_EQ(s().Link[0].Container(), &c().grpBorder[c0]);
    EXPECT_EQ(s().PicIcon[0].Container(), &c().grpBorder[c0]);
    EXPECT_EQ(s().Link[0].ForeColor(), c().grpBorder[c0].ForeColor());
    EXPECT_EQ(s().Link[0].FontName(), "Verdana");
    EXPECT_EQ(s().Link[0].FontSize(), 10);
    // A label inside a container takes the container's ForeColor; a label on the surface takes the
    // surface's.
    EXPECT_EQ(s().Link[1].ForeColor(), main->picBack.ForeColor());
    EXPECT_EQ(rec(1).IconIndex, 1);
    for (int i : {0, 1}) {
        EXPECT_TRUE(s().Link[i].Visible());
        EXPECT_TRUE(s().PicIcon[i].Visible());
        EXPECT_EQ(s().Link[i].BackStyle(), forms::vbTransparent);
        EXPECT_EQ(s().Link[i].BorderStyle(), 0);
    }

    // Fills in the fields ClearLink is expected to blank, plus Confirm, which it leaves alone.
    ws.records().links.edit(0)->Tags = "Work";
    ws.records().links.edit(0)->Icon = "/x.ico";
    ws.records().links.edit(0)->LinkParam = "-v";
    ws.records().links.edit(0)->Confirm = true;
    s().ClearLink(0);
    EXPECT_FALSE(s().Link[0].Visible());
    EXPECT_FALSE(s().PicIcon[0].Visible());
    EXPECT_EQ(s().Link[0].Caption(), "");
    EXPECT_EQ(rec(0).LinkPath, "");
    EXPECT_EQ(rec(0).Tags, "");
    EXPECT_EQ(rec(0).Icon, "");
    EXPECT_EQ(rec(0).LinkParam, "");
    EXPECT_TRUE(rec(0).Confirm) << "the other fields stay";
    EXPECT_EQ(s().Link[0].Container(), &c().grpBorder[c0]);
    // Slot 0 is empty now, but the next shortcut still gets index 2.
    EXPECT_EQ(addFile("/etc/hosts"), 2);
}

// What a path becomes, with "Resolve shortcuts" on and off.
TEST_F(ShortcutTest, AddLinkResolvesShortcutFilesByTheirDottedEnding)
{
    // A .lnk resolves to its target only when resolving is on. With resolving on, a .URL becomes a
    // web shortcut (type 1) holding its address, and the ending matches in either case. A damaged
    // .lnk falls back to itself as a type-2 file. An Internet shortcut without an address still
    // becomes type 1, with an empty path.
    const struct {
        QString path;
        bool resolve;
        float type;
        QString target, caption;
    } table[] = {
        {fixture("Editor.lnk"), true, 2, R"(C:\Windows\notepad.exe)", "Editor.lnk"},
        {fixture("Editor.lnk"), false, 2, fixture("Editor.lnk"), "Editor.lnk"},
        {fixture("News.URL"), true, 1, "https://news.example.org/today", "News.URL"},
        {fixture("News.URL"), false, 2, fixture("News.URL"), "News.URL"},
        {fixture("Truncated.lnk"), true, 2, fixture("Truncated.lnk"), "Truncated.lnk"},
        {fixture("LinkInfoPastEnd.lnk"), true, 2, fixture("LinkInfoPastEnd.lnk"),
         "LinkInfoPastEnd.lnk"},
        {fixture("NoAddress.url"), true, 1, "", "NoAddress.url"},
        // Blanks are part of a file's name.
        {"/tmp/dup.txt ", true, 2, "/tmp/dup.txt ", "dup.txt "},
        {" /tmp/lead", true, 2, " /tmp/lead", "lead"},
        {"/", true, 2, "/", "/"},
    };
    for (const auto &c : table) {
        ws.options().set(workspace::Option::ExtractURL, c.resolve);
        QString path = c.path;
        s().AddLink(path, main->picBack);
        // The newest shortcut is always the last record.
        const int n = records.LinkCount - 1;
        EXPECT_EQ(rec(n).LinkType, c.type) << qPrintable(c.path);
        EXPECT_EQ(rec(n).LinkPath, c.target) << qPrintable(c.path);
        EXPECT_EQ(s().Link[n].Caption(), c.caption) << qPrintable(c.path);
    }
    // The Internet shortcut without an address is shown but never written.
    const auto records = s().collectLinks(main->picBack);
    // collectLinks leaves out the address-less web shortcut, so it returns one record fewer than
    // the table has rows.
    EXPECT_EQ(records.size(), qsizetype(std::size(table) - 1));
}

TEST_F(ShortcutTest, AWebShortcutLiesAtTheLastClickCaptionedWithItsAddress)
{
    // The address is trimmed before it becomes both the path and the caption. The label lands at
    // the given point, and the box sits 240 wide plus a 50-unit gap to its left.
    const int n = addWeb("  https://example.org/news  ", nullptr, 2000, 900);
    EXPECT_EQ(rec(n).LinkType, 1);
    EXPECT_EQ(rec(n).LinkPath, "https://example.org/news");
    EXPECT_EQ(s().Link[n].Caption(), "https://example.org/news");
    EXPECT_EQ(s().Link[n].Left(), 2000);
    EXPECT_EQ(s().Link[n].Top(), 900);
    EXPECT_TRUE(s().PicIcon[n].Visible());
    EXPECT_EQ(s().PicIcon[n].Left(), 2000 - 240 - 50) << "laid out by AddURL itself";

    QString address = "https://example.org/";
    // An explicit caption is used in place of the address.
    s().AddURL(address, "Example", main->picBack);
    EXPECT_EQ(s().Link[n + 1].Caption(), "Example");
}

TEST_F(ShortcutTest, RefreshLinksLaysEveryShortcutOutAndCountsOnTheSplash)
{
    // With no shortcuts at all, slot 0 is still visited and left hidden.
    s().RefreshLinks();
    EXPECT_FALSE(s().Link[0].Visible()) << "no shortcut: slot 0 is visited, nothing shows";
    EXPECT_FALSE(s().PicIcon[0].Visible());

    const int c0 = add(600, 200);
    const int c1 = add(5000, 200);
    addFile("/etc/hosts", &c().grpBorder[c1]);
    addFile("/etc/hostname", &c().grpBorder[c0]);
    addFile("/etc/passwd");
    // Moves only label 0. RefreshLinks has to bring its icon box along to the new Left.
    s().placeLink(0, 300, 800);
    state.CurrentContainer = c1;
    ws.splash().showSplash();
    // The refresh runs with Loading set and the main form hidden, the setting in which the splash
    // counter is expected to read 2/2.
    state.Loading = true;
    main->Hide();
    s().RefreshLinks();
    state.Loading = false;
    EXPECT_EQ(ws.splash().lblLoad.Caption(), "2/2");
    ws.splash().Unload();
    // CurrentContainer starts at c1 and ends at c0, the container of shortcut 1, the
    // highest-indexed shortcut that sits in a container. Shortcut 2 on the surface does not change
    // it.
    EXPECT_EQ(state.CurrentContainer, c0) << "the container of the last such shortcut";
    EXPECT_EQ(s().PicIcon[0].Left(), 300 - 240 - 50) << "the box follows its label";
}

TEST_F(ShortcutTest, NewFileAndFolderShortcutsLieAtTheLastClickAndSave)
{
    // The last click decides where the new shortcut lands, and the fake dialog supplies the
    // answer.
    state.LastClickX = 3000;
    state.LastClickY = 1200;
    fakes.dialogs.file = "/etc/hosts";
    main->mnuAddFileLink.Click();
    EXPECT_EQ(fakes.dialogs.asked, QStringList{"open:Add File Shortcut"});
    ASSERT_EQ(records.LinkCount, 1);
    EXPECT_EQ(s().Link[0].Left(), 3000);
    EXPECT_EQ(s().Link[0].Top(), 1200);
    EXPECT_EQ(s().PicIcon[0].Left(), 3000 - 240 - 50);
    EXPECT_EQ(tempSaves, 1);
    // Auto-hide is switched back on after the dialog.
    EXPECT_TRUE(main->TimerHide.Enabled());

    fakes.dialogs.folder = "/";
    main->mnuAddFolderLink.Click();
    ASSERT_EQ(records.LinkCount, 2);
    EXPECT_EQ(s().Link[1].Caption(), "/") << "a root keeps its whole name";
    EXPECT_EQ(tempSaves, 2);

    // Cancelled (or blank) answers create and save nothing, and auto-hide comes back.
    fakes.dialogs.file.clear();
    // A folder answer made only of blanks counts as a cancel, just like the empty file answer.
    fakes.dialogs.folder = "   ";
    main->mnuAddFileLink.Click();
    main->mnuAddFolderLink.Click();
    EXPECT_EQ(records.LinkCount, 2);
    EXPECT_EQ(tempSaves, 2);
    EXPECT_TRUE(main->TimerHide.Enabled());
}

TEST_F(ShortcutTest, HoveringAnIconRemembersIt)
{
    ws.options().set(workspace::Option::ShowShortcutTags, false);
    addFile("/etc/hosts");
    addFile("/etc/hostname");
    // Moving the mouse over icon box 1 records 1 as the hovered icon.
    TestAccess::PicIcon_MouseMove(s(), 1, 0, 0, 10, 10);
    EXPECT_EQ(s().HoveredIcon, 1);
}
