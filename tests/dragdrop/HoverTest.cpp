/*
 * Tests what moving the pointer over a shortcut does, by calling the Link_MouseMove handler
 * directly. Each move rebuilds the tooltip from the target's size and folder, underlines only the
 * shortcut under the pointer, and picks the mouse pointer and icon from the click mode, the
 * modifier keys and the button state. The fixture's hover passes no button at 50, 50, so a test
 * that needs the button down calls the handler itself.
 */
#include "dragdrop/LinkDragTest.h"
#include "support/TestAccess.h"

#include "core/shortcuts/RelativePaths.h"

#include <QDir>

namespace {

class Hover : public LinkDragTest {
protected:
    // The handler takes the link index, the button, the shift state and the position.
    void hover(int i, int shift = 0) { TestAccess::Link_MouseMove(s(), i, 0, shift, 50, 50); }
    QString tip(int i) { return link(i).ToolTipText(); }
};

TEST_F(Hover, TheTooltipTellsTheTargetsSizeAndFolder)
{
    // 1536 bytes shows as "1.50 KB", that is 1536 / 1024 with two decimals; the empty file shows
    // no size line.
    writeProgramFile("Files/report.txt", QByteArray(1536, 'x'));
    writeProgramFile("Files/empty.txt", QByteArray());
    const QString files = QDir(programPath()).filePath("Files");
    const QString report = files + "/report.txt";
    // The '@' form of the same file: the tooltip measures it on the program's drive and shows the
    // full folder.
    const QString atForm = shortcuts::toAppDriveRelative(report, TestAccess::GetAppDrive(s()),
                                                         shortcuts::mountRootOf(report));
    ASSERT_TRUE(atForm.startsWith('@'));
    const struct {
        const char *what;
        QString target;
        bool web;
        // A folder's location is its parent, a file at the root shows "/", a bare name shows an
        // empty location, and a web address shows itself, brackets included.
        QString tooltip;
    } table[] = {
        {"a file", report, false, " Size: 1.50 KB\r\n Location: " + files},
        {"an empty file", files + "/empty.txt", false, " Location: " + files},
        {"a folder", files, false, " Location: " + programPath()},
        {"a missing file", files + "/gone.txt", false, " Location: " + files},
        {"a file at the root", "/quillfern-missing", false, " Location: /"},
        {"no folder at all", "notes.txt", false, " Location: "},
        {"an @ path, measured on the program's drive", atForm, false,
         " Size: 1.50 KB\r\n Location: " + files},
        {"a web address", "https://example.org/a/b?c=<d>", true, "https://example.org/a/b?c=<d>"},
    };
    for (const auto &t : table) {
        const int i = t.web ? addWeb(t.target) : addFile(t.target);
        hover(i);
        EXPECT_EQ(tip(i), t.tooltip) << t.what;
    }
}

TEST_F(Hover, TheTooltipIsReadAgainOnEveryMove)
{
    // Two bytes read "2.00 Bytes"; after the file grows to 2048 bytes the next move reads "2.00
    // KB", so the size is measured again on each move.
    writeProgramFile("grows.txt", "ab");
    const int i = addFile(QDir(programPath()).filePath("grows.txt"));
    hover(i);
    EXPECT_TRUE(tip(i).startsWith(" Size: 2.00 Bytes\r\n"));
    writeProgramFile("grows.txt", QByteArray(2048, 'x'));
    hover(i);
    EXPECT_TRUE(tip(i).startsWith(" Size: 2.00 KB\r\n"));
}

TEST_F(Hover, OnlyTheShortcutUnderThePointerIsUnderlined)
{
    const int a = addFile("/etc/hosts", nullptr, 1000, 500);
    const int k = container(4000, 200);
    // a lies on the workspace and b inside a container, so the underline moves between shortcuts
    // in different holders.
    const int b = addFile("/etc/passwd", &inner(k), 1000, 500);
    hover(a);
    EXPECT_TRUE(link(a).FontUnderline());
    hover(b);
    EXPECT_FALSE(link(a).FontUnderline());
    EXPECT_TRUE(link(b).FontUnderline());
    // A drag step moves the underline too, but adds none of its own.
    press(a);
    moveBy(a, 10, 0);
    EXPECT_FALSE(link(b).FontUnderline());
    EXPECT_FALSE(link(a).FontUnderline());
}

// The program's own pointer says that a click starts the shortcut: in single-click mode with
// no modifier. Everywhere else the arrow shows, which also ends the hourglass of a launch.
TEST_F(Hover, ThePointerShowsWhetherAClickStartsTheShortcut)
{
    const int i = addFile("/etc/hosts");
    // The cache keys tell the click and drag pictures apart without comparing pixels.
    const qint64 click = main->PicClick.Picture().cacheKey();
    const qint64 drag = main->PicDrag.Picture().cacheKey();
    const struct {
        const char *what;
        bool singleClick;
        int shift;
        int pointer;
    } table[] = {
        {"single-click mode", true, 0, forms::vbCustom},
        {"single-click mode with Shift", true, Shift, forms::vbDefault},
        {"single-click mode with Ctrl", true, Ctrl, forms::vbDefault},
        {"double-click mode", false, 0, forms::vbDefault},
    };
    for (const auto &t : table) {
        ws.options().set(workspace::Option::DblClick, !t.singleClick);
        hover(i, t.shift);
        EXPECT_EQ(link(i).MousePointer(), t.pointer) << t.what;
        EXPECT_EQ(link(i).MouseIcon().cacheKey(), click) << t.what;
    }

    ws.options().set(workspace::Option::DblClick, false);
    // Set to the hourglass first, so the next checks show that a move with the button down
    // replaces it with the drag picture and that a plain hover brings back the click picture.
    link(i).setMousePointer(forms::vbHourglass);
    TestAccess::Link_MouseMove(s(), i, 1, 0, 50, 50); // with the button down the drag picture stays
    EXPECT_EQ(link(i).MousePointer(), forms::vbCustom);
    EXPECT_EQ(link(i).MouseIcon().cacheKey(), drag);
    hover(i);
    EXPECT_EQ(link(i).MouseIcon().cacheKey(), click);
}

TEST_F(Hover, ALaunchShowsTheHourglassUntilThePointerMovesAgain)
{
    const int i = addFile("/etc/hosts");
    // The click sets the hourglass, and the next move puts the default arrow back.
    s().LinkClick(i, *main);
    EXPECT_EQ(link(i).MousePointer(), forms::vbHourglass);
    hover(i);
    EXPECT_EQ(link(i).MousePointer(), forms::vbDefault);
}

} // namespace
