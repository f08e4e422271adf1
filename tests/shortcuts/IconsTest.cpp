/*
 * Covers the icon box beside each shortcut label: its size from the caption size, its position
 * left of the label, following the label into a container and taking that container's colour,
 * which file's icon it shows, and sharing icon lookups across many files of one kind. shown()
 * samples a box once every 15 units into one image pixel, so a box's picture can be compared pixel
 * by pixel with a reference drawn by DrawShellIcon. iconOf draws into the reference with a red
 * no-icon picture, so a wrong choice shows up as a different image.
 */
#include "shortcuts/ShortcutTest.h"
#include "support/TestAccess.h"

#include "core/shortcuts/RelativePaths.h"
#include "core/ui/SystemInfo.h"
#include "platform/forms/Globals.h"
#include "ui/ShellIcon.h"

#include <QDir>
#include <QImage>

namespace {
// What a box shows, pixel by pixel.
QImage shown(const forms::PictureBox &box)
{
    // Dividing by 15 matches the expectation below that a 16-pixel box is 240 wide.
    const int w = int(box.ScaleWidth() / 15), h = int(box.ScaleHeight() / 15);
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, forms::toQColor(box.Point(x * 15, y * 15)).rgb());
    return image;
}
} // namespace

TEST_F(ShortcutTest, TheBoxIsSizedByTheCaptionAndCentredLeftOfTheLabel)
{
    // With a large size of 48, a large box is 48 × 15 = 720 wide.
    state.LargeIconSize = 48;
    const int n = addFile("/etc/hosts", nullptr, 1000, 500);
    const forms::Label &label = s().Link[n];
    const forms::PictureBox &box = s().PicIcon[n];
    EXPECT_EQ(box.Width(), 240) << "size 10 is small: 16 pixels";
    EXPECT_EQ(box.Height(), 240);
    EXPECT_EQ(box.Left(), 710);
    // The box is centred on the label: half the label height, less half of the 240-unit box.
    EXPECT_EQ(box.Top(), 500 + label.Height() / 2 - 120);

    ws.records().links.edit(n)->Size = 12;
    s().placeLink(n, 3000, 2000);
    s().MoveLinkIcon(main->picBack, n);
    EXPECT_EQ(box.Width(), 720) << "LargeIconSize pixels";
    EXPECT_EQ(box.Left(), 3000 - 720 - 50);
    EXPECT_EQ(box.Top(), 2000 + label.Height() / 2 - 360);
    // FontSize holds the Size rounded to a whole number.
    EXPECT_EQ(rec(n).FontSize, 12);

    ws.records().links.edit(n)->Size = 10.5f;
    s().MoveLinkIcon(main->picBack, n);
    EXPECT_EQ(box.Width(), 720) << "above 10 is large";
    EXPECT_EQ(rec(n).FontSize, 10) << "halves round to even";

    // Dragging re-places the box only.
    s().placeLink(n, 5000, 3000);
    // AlignLinkIcon moves the box to the label's new Left without changing its size.
    s().AlignLinkIcon(n);
    EXPECT_EQ(box.Left(), 5000 - 720 - 50);
    EXPECT_EQ(box.Width(), 720);
}

TEST_F(ShortcutTest, TheBoxFollowsItsLabelIntoAContainerAndTakesItsInnerColour)
{
    const int c0 = add(4000, 300);
    c().setColors(c0, 0x336699, c().records()[c0].ForeColor);
    const int n = addFile("/etc/hosts", &c().grpBorder[c0], 900, 900);
    EXPECT_EQ(s().PicIcon[n].Container(), &c().grpBorder[c0]);
    EXPECT_EQ(s().PicIcon[n].BackColor(), 0x336699);

    s().moveLinkInto(n, main->picBack);
    s().placeLink(n, 2000, 2000);
    // placeLink moves only the label, so the box stays in the old container until MoveLinkIcon
    // lays it out again.
    EXPECT_EQ(s().PicIcon[n].Container(), &c().grpBorder[c0]) << "until it is laid out";
    s().MoveLinkIcon(main->picBack, n);
    EXPECT_EQ(s().PicIcon[n].Container(), &main->picBack);
    EXPECT_EQ(s().PicIcon[n].Left(), 2000 - 240 - 50);
}

// Which file's icon a shortcut shows: each case is built so that the wrong choice shows
// another icon (a file's, a folder's, or the no-icon picture).
TEST_F(ShortcutTest, TheIconShownIsTheCustomOneTheWebPageTheInterpreterOrTheTarget)
{
    const int c0 = add(4000, 300);
    forms::Holder &in = c().grpBorder[c0];
    const QString folder = dataPath();
    const QString homePage = QDir(programPath()).filePath("Quillfern Home Page.html");
    ASSERT_TRUE(QFileInfo::exists(homePage)) << "the page lies beside the program";

    // A reference box in the same container, drawn with the file expected.
    forms::PictureBox reference(c().grpBorder[c0], "reference");
    reference.setBorderStyle(forms::vbBSNone);
    reference.setAutoRedraw(true);
    reference.Move(0, 0, 240, 240);
    reference.setBackColor(c().grpBorder[c0].BackColor());
    auto iconOf = [&](const QString &file) {
        MainModule::ShellIconStock stock;
        stock.NoIconSmall = QPixmap(16, 16);
        stock.NoIconSmall.fill(Qt::red);
        MainModule::DrawShellIcon(file, reference, false, stock);
        return shown(reference);
    };
    ASSERT_NE(iconOf(folder), iconOf(homePage)) << "folders and files look different";

    const int web = addWeb(folder, &in); // a web shortcut holding a local folder
    // A web shortcut shows the web page's icon even when its path is a local folder.
    EXPECT_EQ(shown(s().PicIcon[web]), iconOf(homePage));

    const int custom = addWeb("https://unreachable.invalid/", &in);
    // A custom Icon path is drawn in place of the web page icon.
    ws.records().links.edit(custom)->Icon = folder;
    s().MoveLinkIcon(in, custom);
    EXPECT_EQ(shown(s().PicIcon[custom]), iconOf(folder));

    const int command = addFile(folder, &in);
    // With Command set to 1, the box shows the icon of the sh interpreter in the system directory,
    // not the folder's icon.
    ws.records().links.edit(command)->Command = 1;
    s().MoveLinkIcon(in, command);
    EXPECT_EQ(shown(s().PicIcon[command]), iconOf(GetSystemDir() + "/sh"));

    const QString root = TestAccess::GetAppDrive(s());
    const QString relative =
        shortcuts::toAppDriveRelative(folder, root, shortcuts::mountRootOf(folder));
    // The path is rewritten relative to the application drive in @ form, and the icon has to be
    // found from the resolved folder.
    ASSERT_TRUE(relative.startsWith('@'));
    const int onDrive = addFile(relative, &in);
    EXPECT_EQ(shown(s().PicIcon[onDrive]), iconOf(folder)) << "resolved from the @ form";
}

TEST_F(ShortcutTest, ALargeBoxHoldsTheLargeIconAtItsOwnSize)
{
    state.LargeIconSize = 48;
    const int c0 = add(4000, 300);
    c().setColors(c0, 0x00FF00, c().records()[c0].ForeColor);
    const int n = addFile(dataPath(), &c().grpBorder[c0]);
    ws.records().links.edit(n)->Size = 12;
    s().MoveLinkIcon(c().grpBorder[c0], n);
    const QImage icon = shown(s().PicIcon[n]);
    ASSERT_EQ(icon.size(), QSize(48, 48));
    const QRgb back = forms::toQColor(0x00FF00).rgb();
    bool drawn = false;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            // Only the top-left 32 × 32 pixels may differ from the green background, and at least
            // one of them must.
            if (x >= 32 || y >= 32)
                ASSERT_EQ(icon.pixel(x, y), back) << x << "," << y;
            else
                drawn = drawn || icon.pixel(x, y) != back;
        }
    }
    EXPECT_TRUE(drawn);
}

TEST_F(ShortcutTest, ManyShortcutsOfOneKindAskTheIconThemeOnce)
{
    for (int i = 0; i < 40; ++i)
        writeDataFile(QString("notes %1.txt").arg(i), "text");
    const int before = MainModule::shellIconTypesLookedUp();
    for (int i = 0; i < 40; ++i)
        addFile(QDir(dataPath()).filePath(QString("notes %1.txt").arg(i)));
    s().RefreshLinks();
    // Forty files of the same type, added and then refreshed, may trigger at most one new
    // icon-theme lookup.
    EXPECT_LE(MainModule::shellIconTypesLookedUp() - before, 1);
}
