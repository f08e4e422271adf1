#include "ui/ShellIcon.h"

#include "platform/forms/Form.h"
#include "platform/forms/PictureBox.h"
#include "support/BlockingFifo.h"
#include "support/WorkspaceFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace {

constexpr forms::WinColor kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00, kWhite = 0xFFFFFF;

QPixmap solid(int side, forms::WinColor color)
{
    QPixmap p(side, side);
    p.fill(forms::toQColor(color));
    return p;
}

void plain(forms::PictureBox &box, forms::WinColor back)
{
    box.setBorderStyle(forms::vbBSNone);
    box.setAutoRedraw(true);
    box.setBackColor(back);
}

class ShellIconTest : public testing_support::WorkspaceFixture {
protected:
    ShellIconTest()
    {
        picBack.Move(0, 0, 3000, 3000);
        plain(picBack, kGreen);
        icon.Move(150, 150, 480, 480); // 32 x 32 pixels at 10, 10
        plain(icon, kWhite);
        stock.NoIconBig = solid(32, kRed);
        stock.NoIconSmall = solid(16, kBlue);
    }

    // Whether any pixel of the top-left 16 x 16 differs from the colour.
    bool drawnOver(forms::WinColor color) const
    {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (icon.Point(x * 15, y * 15) != color) return true;
        return false;
    }

    forms::Form form{"frmMain"};
    forms::PictureBox picBack{form, "picBack"};
    forms::PictureBox icon{picBack, "PicIcon"};
    MainModule::ShellIconStock stock;
    QTemporaryDir folder;
};

TEST_F(ShellIconTest, NothingOnDiskShowsTheNoIconPictureOverTheWholeBox)
{
    const QString missing = QDir(folder.path()).filePath("gone.txt");
    MainModule::DrawShellIcon(missing, icon, true, stock);
    EXPECT_EQ(icon.Point(0, 0), kRed);
    EXPECT_EQ(icon.Point(465, 465), kRed);
    MainModule::DrawShellIcon(missing, icon, false, stock);
    EXPECT_EQ(icon.Point(465, 465), kBlue) << "the small picture is stretched over the box";
}

// Within a pass a file is looked at on disk once, however often its icon is drawn; the end of
// the outermost pass lets the next drawing see the file as it is now.
TEST_F(ShellIconTest, APassLooksAtEachFileOnceAndTheNextDrawingLooksAgain)
{
    const QString file = QDir(folder.path()).filePath("notes.txt");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    {
        const MainModule::ShellIconPass outer;
        {
            const MainModule::ShellIconPass inner;
            MainModule::DrawShellIcon(file, icon, true, stock);
        }
        ASSERT_TRUE(QFile::remove(file));
        MainModule::DrawShellIcon(file, icon, true, stock);
        EXPECT_NE(icon.Point(465, 465), kRed) << "the outer pass still shows what it saw";
    }
    MainModule::DrawShellIcon(file, icon, true, stock);
    EXPECT_EQ(icon.Point(465, 465), kRed) << "once the passes end, the file is gone";
}

// A path that names nothing is looked at once within a pass too.
TEST_F(ShellIconTest, APathThatNamesNothingIsLookedAtOncePerPass)
{
    const QString file = QDir(folder.path()).filePath("later.txt");
    {
        const MainModule::ShellIconPass pass;
        MainModule::DrawShellIcon(file, icon, true, stock);
        EXPECT_EQ(icon.Point(465, 465), kRed);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        MainModule::DrawShellIcon(file, icon, true, stock);
        EXPECT_EQ(icon.Point(465, 465), kRed) << "within the pass it still names nothing";
    }
    MainModule::DrawShellIcon(file, icon, true, stock);
    EXPECT_NE(icon.Point(465, 465), kRed) << "the next drawing sees the new file";
}

// Files looked at ahead are drawn as the drawing's own look at them would draw them; what the
// look-ahead found stands for that look (a file gone since is drawn as it was found).
TEST_F(ShellIconTest, ALookAheadDrawsWhatTheDrawingsOwnLookDraws)
{
    const QDir dir(folder.path());
    ASSERT_TRUE(dir.mkdir("sub"));
    const QString file = dir.filePath("notes.txt");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QStringList paths{file, dir.filePath("sub"), dir.filePath("missing.txt")};
    QList<QImage> own;
    for (const QString &path : paths) {
        MainModule::DrawShellIcon(path, icon, true, stock);
        own.append(icon.Image().toImage());
    }
    MainModule::ShellIconLookAhead ahead(paths);
    ahead.finish();
    ASSERT_TRUE(QFile::remove(file));
    for (int i = 0; i < paths.size(); ++i) {
        MainModule::DrawShellIcon(paths[i], icon, true, stock);
        EXPECT_EQ(icon.Image().toImage(), own[i]) << paths[i].toStdString();
    }
}

TEST_F(ShellIconTest, SmallIconAtTheCornerOverBackColorOrTheBackdrop)
{
    struct Case {
        forms::PictureBox *backdrop;
        forms::WinColor around;
    } cases[] = {
        {nullptr, kWhite},
        {&picBack, kGreen},
    };
    for (const Case &c : cases) {
        stock.backdrop = c.backdrop;
        MainModule::DrawShellIcon(folder.path(), icon, false, stock);
        EXPECT_TRUE(drawnOver(c.around)) << "an icon is drawn at the corner";
        EXPECT_EQ(icon.Point(465, 465), c.around) << "outside the 16 pixels";
        EXPECT_EQ(icon.Point(17 * 15, 0), c.around);
        EXPECT_EQ(icon.Picture().isNull(), c.backdrop == nullptr);
    }
}

// Boxes of one size and colour showing one kind of icon share its drawing; a box of another
// colour or size gets its own, and drawing on one box leaves the others alone.
TEST_F(ShellIconTest, BoxesAlikeShareADrawingThatStaysTheirsAlone)
{
    struct Case {
        double side;
        forms::WinColor back;
    } cases[] = {{480, kWhite}, {480, kGreen}, {600, kWhite}};
    std::vector<std::unique_ptr<forms::PictureBox>> boxes;
    for (const Case &c : cases) {
        boxes.push_back(std::make_unique<forms::PictureBox>(form, "PicIcon"));
        forms::PictureBox &box = *boxes.back();
        box.Move(0, 0, c.side, c.side);
        plain(box, c.back);
        MainModule::DrawShellIcon(folder.path(), box, false, stock);
    }
    MainModule::DrawShellIcon(folder.path(), icon, false, stock);
    icon.Line(0, 0, 465, 465, kRed, "BF");
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const double last = cases[i].side - 15;
        EXPECT_EQ(boxes[i]->Point(last, last), cases[i].back) << i;
        EXPECT_NE(boxes[i]->Point(0, 0), kRed) << i;
    }
    forms::PictureBox again(form, "PicIcon");
    again.Move(0, 0, 480, 480);
    plain(again, kWhite);
    MainModule::DrawShellIcon(folder.path(), again, false, stock);
    EXPECT_EQ(again.Point(465, 465), kWhite) << "what one box drew is not handed to the next";
}

TEST_F(ShellIconTest, BackdropShowsOnlyThroughABoxLyingDirectlyOnIt)
{
    forms::PictureBox inner(picBack, "grpBorder");
    inner.Move(0, 0, 1500, 1500);
    plain(inner, kBlue);
    forms::PictureBox nested(inner, "PicIcon");
    nested.Move(150, 150, 480, 480);
    plain(nested, kWhite);
    stock.backdrop = &picBack;
    MainModule::DrawShellIcon(folder.path(), nested, false, stock);
    EXPECT_EQ(nested.Point(465, 465), kWhite);
}

// What shows through around an icon on the backdrop is the backdrop's points there, read
// alike whether or not something was drawn on it; reading them makes no drawing of an undrawn
// backdrop (on the workspace one would cost megabytes).
TEST_F(ShellIconTest, TheBackdropShowsAroundTheIconAsItsPointsDrawnOrNot)
{
    QImage shade(100, 60, QImage::Format_ARGB32);
    QImage opaque(200, 200, QImage::Format_RGB32);
    for (int y = 0; y < opaque.height(); ++y)
        for (int x = 0; x < opaque.width(); ++x) {
            if (x < shade.width() && y < shade.height())
                shade.setPixel(x, y, qRgba(x * 2, y * 4, (x * 7 + y) % 256, (x * 5 + y * 3) % 256));
            opaque.setPixel(x, y, qRgb(x, y, (x + y) % 256));
        }
    struct Case {
        const char *what;
        QPixmap picture;
        int left, top; // pixels of the icon box on the backdrop
    } cases[] = {
        {"BackColor alone", {}, 10, 10},
        {"a picture with alpha, the box across its corner", QPixmap::fromImage(shade), 90, 50},
        {"a picture covering the backdrop", QPixmap::fromImage(opaque), 37, 121},
        {"the box across the backdrop's corner", QPixmap::fromImage(shade), 185, -7},
    };
    stock.backdrop = &picBack;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        picBack.setPicture(c.picture);
        icon.Move(c.left * 15, c.top * 15);
        MainModule::DrawShellIcon(folder.path(), icon, false, stock);
        EXPECT_FALSE(picBack.hasDrawing());
        const QImage undrawn = icon.Image().toImage();
        picBack.Line(0, 199 * 15, 30 * 15, 199 * 15, kRed); // a drawing, away from the box
        ASSERT_TRUE(picBack.hasDrawing());
        MainModule::DrawShellIcon(folder.path(), icon, false, stock);
        const QImage drawn = icon.Image().toImage();
        ASSERT_EQ(drawn.size(), QSize(32, 32));
        ASSERT_EQ(undrawn.size(), drawn.size());
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                ASSERT_EQ(undrawn.pixel(x, y), drawn.pixel(x, y)) << x << "," << y;
                if (x < 16 && y < 16) continue; // the icon
                const bool inside =
                    c.left + x >= 0 && c.left + x < 200 && c.top + y >= 0 && c.top + y < 200;
                ASSERT_EQ(forms::fromQColor(QColor(drawn.pixel(x, y))),
                          inside ? picBack.Point((c.left + x) * 15, (c.top + y) * 15) : kWhite)
                    << x << "," << y;
            }
    }
}

// A desktop entry may name any file as its icon. A FIFO there is never opened (the open would
// wait for a writer for ever, at every start); an image file there is drawn. A FIFO as the
// target itself is not opened either.
TEST_F(ShellIconTest, IconFilesAreReadOnlyWhenRegular)
{
    const QDir dir(folder.path());
    testing_support::BlockingFifo fifo(dir.filePath("pipe.png"));
    ASSERT_TRUE(fifo.made());
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(forms::toQColor(kRed));
    ASSERT_TRUE(red.save(dir.filePath("red.png")));
    auto entry = [&](const QString &name, const QString &icon) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Desktop Entry]\nName=x\nIcon=" + QFile::encodeName(icon) + "\n");
        return path;
    };
    const QString pipeEntry = entry("pipe.desktop", dir.filePath("pipe.png"));
    const QString imageEntry = entry("image.desktop", dir.filePath("red.png"));

    for (const QString &target : {pipeEntry, dir.filePath("pipe.png")}) {
        MainModule::DrawShellIcon(target, icon, false, stock);
        EXPECT_FALSE(fifo.opened()) << qPrintable(target);
    }
    MainModule::DrawShellIcon(imageEntry, icon, false, stock);
    EXPECT_EQ(icon.Point(0, 0), kRed);
    EXPECT_EQ(icon.Point(15 * 15, 15 * 15), kRed);
    EXPECT_EQ(icon.Point(17 * 15, 0), kWhite);
}

} // namespace
