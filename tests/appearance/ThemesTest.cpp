#include "PropertiesDialogTest.h"
#include "containers/Containers.h"
#include "support/WhenShown.h"
#include "ui/FormInputBox.h"
#include "ui/frmInput.h"

#include "core/appearance/ThemeFiles.h"
#include "platform/forms/Globals.h"
#include "support/PeakMemory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>

using appearance::frmProperties;

namespace {

using namespace appearance_testing;

class Themes : public PropertiesDialogTest {
protected:
    // A button set holding the named files, each a 16 x 15 square of one colour.
    void writeSet(const QString &set, const QStringList &files, Qt::GlobalColor colour)
    {
        QImage image(16, 15, QImage::Format_ARGB32);
        image.fill(colour);
        const QString folder = QDir(dataPath()).filePath("Skin/Buttons/" + set);
        QDir().mkpath(folder);
        for (const QString &file : files)
            ASSERT_TRUE(image.save(QDir(folder).filePath(file), "png"));
    }
    static QRgb pixel(const forms::PictureBox &box) { return box.Picture().toImage().pixel(3, 3); }
    // Picks a colour theme in the list as the user does: a left click on its line.
    void pickColorTheme(frmProperties &f, int row)
    {
        f.ListColors.setListIndex(row);
        controlinput::click(f.ListColors, 300, 100 + row * 225.0);
    }
    QStringList colours(const frmProperties &f)
    {
        QStringList c;
        for (const forms::PictureBox *b :
             {&f.picBackColor, &f.PicLinkColor, &f.picConFor, &f.picContainerLabelColor,
              &f.picContainerTextBack, &f.picContainerTextFor, &f.picBorderColor})
            c << QString::number(b->BackColor());
        return c;
    }
};

// A colour theme saved from the dialog is listed, and picking it brings its seven colours back
// (not the dock border), marks the containers' colours as changed and enables Apply.
TEST_F(Themes, AColourThemeSavedAndLoadedGivesTheSameColours)
{
    open([&](frmProperties &f) {
        pick(f.picBackColor, Teal);
        pick(f.PicLinkColor, Yellow);
        pick(f.picConFor, Green);
        pick(f.picBorderColor, Orange);
        const QStringList saved = colours(f);
        fakes.inputBox.answer("Night");
        controlinput::click(f.cmdSaveColors, 100, 100);
        EXPECT_EQ(fakes.inputBox.prompts, QStringList({"Name:"}));
        EXPECT_TRUE(fakes.msgBox.calls().empty()) << "no wallpaper: a colour theme, no question";
        EXPECT_EQ(readDataFile("Skin/Colors/Night.qfc").count("\r\n"), 15);
        ASSERT_EQ(f.ListColors.ListCount(), 1);
        EXPECT_EQ(f.ListColors.List(0), "night");
        EXPECT_EQ(f.ListColors.ListIndex(), -1) << "nothing selected or loaded";

        for (forms::PictureBox *b :
             {&f.picBackColor, &f.PicLinkColor, &f.picConFor, &f.picBorderColor, &f.picDockBorder})
            pick(*b, Purple);
        f.cmdApply_Click();
        fakes.msgBox.clear();
        EXPECT_FALSE(f.cmdApply.Enabled());
        EXPECT_FALSE(f.ColorsChanged);
        pickColorTheme(f, 0);
        EXPECT_EQ(colours(f), saved);
        EXPECT_EQ(f.picDockBorder.BackColor(), Purple) << "never in a theme";
        EXPECT_EQ(f.picWallpaper.BackColor(), Teal);
        EXPECT_EQ(f.lblWallpaper.ForeColor(), Yellow);
        EXPECT_TRUE(f.ColorsChanged);
        EXPECT_TRUE(f.cmdApply.Enabled());
        f.cmdCancel_Click();
    });
}

// With a wallpaper a theme may be saved; an existing name asks to overwrite, and No asks for
// the name again, where the theme question is asked afresh.
TEST_F(Themes, SavingAsksThemeOrColourThemeAndBeforeOverwriting)
{
    writeDataFile("Skin/Night.qft", "old");
    const QString wall = picturePath("Skin/Wallpaper/blue.png");
    state.Wallpaper = wall;
    state.WallpaperStretch = true;
    open([&](frmProperties &f) {
        ASSERT_EQ(f.WallpaperPath, wall);
        f.CboButtons.setText("MINE");
        fakes.inputBox.answer("Night");
        fakes.msgBox.answer(sys::vbYes); // a theme
        fakes.msgBox.answer(sys::vbNo);  // not over the old one
        fakes.inputBox.answer("Night");
        fakes.msgBox.answer(sys::vbNo); // a colour theme this time
        f.cmdSaveColors_Click();
        ASSERT_EQ(fakes.msgBox.calls().size(), 3u);
        EXPECT_EQ(fakes.msgBox.calls()[0].text, "Save as Theme? (Include Wallaper and Buttons)");
        EXPECT_EQ(fakes.msgBox.calls()[0].style,
                  sys::vbYesNo | sys::vbQuestion | sys::vbSystemModal);
        EXPECT_EQ(fakes.msgBox.calls()[1].text, "Overwrite: Night?");
        EXPECT_EQ(fakes.msgBox.calls()[1].style,
                  sys::vbYesNo | sys::vbExclamation | sys::vbSystemModal);
        EXPECT_EQ(readDataFile("Skin/Night.qft"), "old");
        EXPECT_EQ(readDataFile("Skin/Colors/Night.qfc").count("\r\n"), 15);

        fakes.msgBox.clear();
        fakes.inputBox.answer("Night");
        fakes.msgBox.answer(sys::vbYes);
        fakes.msgBox.answer(sys::vbYes);
        f.cmdSaveColors_Click();
        const QByteArray theme = readDataFile("Skin/Night.qft");
        EXPECT_EQ(theme.count("\r\n"), 20);
        EXPECT_TRUE(
            theme.endsWith("[Wallpaper]\r\n" + wall.toUtf8() + "\r\n1\r\n[Buttons]\r\nMINE\r\n"))
            << theme.constData();
        EXPECT_EQ(f.CboThemes.Items(), QStringList({"NIGHT"}));

        // An empty name, and one that would leave the folder, write nothing.
        fakes.msgBox.clear();
        for (const char *name : {"", "../Outside", "a/b"}) {
            fakes.inputBox.answer(name);
            f.cmdSaveColors_Click();
        }
        EXPECT_TRUE(fakes.msgBox.calls().empty());
        EXPECT_FALSE(dataFileExists("Outside.qft"));
        EXPECT_FALSE(dataFileExists("Skin/Outside.qfc"));
        EXPECT_EQ(QDir(dataPath() + "/Skin/Colors").entryList(QDir::Files),
                  QStringList({"Night.qfc"}));
        f.cmdCancel_Click();
    });
}

// A theme is found ignoring case; its bare wallpaper name is a picture of the wallpaper folder
// and its button set fills the previews. Nothing reaches the workspace before Apply.
TEST_F(Themes, PickingAThemeFillsTheDialogOnly)
{
    const QString wall = picturePath("Skin/Wallpaper/Blue.png", QSize(4, 4));
    writeSet("Mine", {"fold.gif", "lock.gif"}, Qt::red);
    writeDataFile("Skin/Night.qft", "[1.01]\r\n[Background]\r\n 8421376 \r\n[Wallpaper]\r\n"
                                    " Blue.png \r\n0\r\n[Buttons]\r\n Mine \r\n");
    writeDataFile("Skin/night.blue.qft", "[1.01]\r\n[Background]\r\n 1 \r\n");
    state.WallpaperStretch = true;
    open([&](frmProperties &f) {
        EXPECT_EQ(f.CboThemes.Items(), QStringList({"NIGHT", "NIGHT"}));
        f.CboThemes.setListIndex(0);
        EXPECT_EQ(f.picBackColor.BackColor(), Teal);
        EXPECT_EQ(f.WallpaperPath, wall);
        EXPECT_EQ(f.chkWallpaper.Value(), forms::vbChecked);
        EXPECT_EQ(f.chkStretch.Value(), forms::vbUnchecked);
        EXPECT_FALSE(f.picWallpaper.Picture().isNull());
        EXPECT_EQ(f.CboButtons.Text(), "Mine");
        EXPECT_EQ(pixel(f.PicButton[10]), qRgb(255, 0, 0)) << "fold.gif";
        EXPECT_EQ(pixel(f.PicButton[2]), qRgb(255, 0, 0)) << "lock.gif";
        EXPECT_TRUE(f.ColorsChanged);
        EXPECT_TRUE(f.cmdApply.Enabled());
        EXPECT_EQ(main->picBack.BackColor(), Black);
        EXPECT_TRUE(state.Wallpaper.isEmpty());
        f.cmdCancel_Click();
    });
}

// A theme is some twenty short lines: a file is read only up to the theme size cap, so a
// huge one picked in the list neither takes the memory nor makes the dialog wait; what lies
// past the cap is not read.
TEST_F(Themes, AHugeThemeFileIsReadOnlyUpToTheCap)
{
    QByteArray theme = "[1.01]\r\n[Background]\r\n 8421376 \r\n";
    theme += QByteArray(appearance::MaxThemeFileBytes, 'x') + "\r\n";
    theme += "[Foreground]\r\n 65535 \r\n";
    writeDataFile("Skin/Long.qft", theme);
    // A sparse file of 64 MB of zero bytes: it costs no disk, only what reading it takes.
    writeDataFile("Skin/Huge.qft", "[1.01]\r\n[Background]\r\n 255 \r\n");
    QFile huge(QDir(dataPath()).filePath("Skin/Huge.qft"));
    ASSERT_TRUE(huge.resize(64 * 1024 * 1024));
    open([&](frmProperties &f) {
        ASSERT_EQ(f.CboThemes.Items(), QStringList({"HUGE", "LONG"}));
        pick(f.PicLinkColor, Green);
        f.CboThemes.setListIndex(1);
        EXPECT_EQ(f.picBackColor.BackColor(), Teal);
        EXPECT_EQ(f.PicLinkColor.BackColor(), Green) << "past the cap";
        testing_support::PeakMemory peak;
        ASSERT_TRUE(peak.start());
        f.CboThemes.setListIndex(0);
        EXPECT_LT(peak.risenMiB(), 16);
        EXPECT_EQ(f.picBackColor.BackColor(), Red);
        f.cmdCancel_Click();
    });
}

// A file of another version loads nothing, yet counts as loaded: Apply asks about the
// containers, and the previews show the workspace's set.
TEST_F(Themes, AnotherVersionLoadsNothingButCountsAsLoaded)
{
    writeSet("Mine", {"rss.gif"}, Qt::green);
    state.ButtonSet = "Mine";
    writeDataFile("Skin/Colors/sea.qfc", "[1.05]\r\n[Background]\r\n 255 \r\n");
    writeDataFile("Skin/Colors/sky.qfc", "[1.01]\r\n");
    const int k = add();
    fakes.msgBox.answer(sys::vbNo);
    open([&](frmProperties &f) {
        ASSERT_EQ(f.ListColors.ListCount(), 2);
        const int sea = f.ListColors.List(0) == "sea" ? 0 : 1;
        f.PicButton[12].setPicture(QPixmap());
        pickColorTheme(f, sea);
        EXPECT_EQ(f.picBackColor.BackColor(), Black);
        EXPECT_EQ(f.CboButtons.Text(), "Mine");
        EXPECT_EQ(pixel(f.PicButton[12]), qRgb(0, 255, 0));
        EXPECT_TRUE(f.cmdApply.Enabled());
        f.cmdApply_Click();
        f.cmdCancel_Click();
    });
    ASSERT_EQ(fakes.msgBox.calls().size(), 1u);
    EXPECT_EQ(fakes.msgBox.lastText(), "Apply new colors to existing containers?");
    EXPECT_EQ(c().grpBorder[k].BackColor(), Navy);
}

// Deleting asks first and never takes the last colour theme.
TEST_F(Themes, DeletingAsksAndKeepsTheLastColourTheme)
{
    writeDataFile("Skin/Colors/sea.qfc", "[1.01]\r\n");
    writeDataFile("Skin/Colors/sky.qfc", "[1.01]\r\n");
    open([&](frmProperties &f) {
        f.cmdDeleteColors_Click();
        EXPECT_TRUE(fakes.msgBox.calls().empty()) << "nothing selected";

        f.ListColors.setListIndex(0);
        const QString first = f.ListColors.Text();
        fakes.msgBox.answer(sys::vbNo);
        controlinput::click(f.cmdDeleteColors, 100, 100);
        ASSERT_EQ(fakes.msgBox.lastText(), "Delete: " + first);
        EXPECT_EQ(fakes.msgBox.calls().back().title, "Delete Color Theme");
        EXPECT_EQ(f.ListColors.ListCount(), 2);

        fakes.msgBox.answer(sys::vbYes);
        f.cmdDeleteColors_Click();
        EXPECT_FALSE(dataFileExists("Skin/Colors/" + first + ".qfc"));
        ASSERT_EQ(f.ListColors.ListCount(), 1);

        f.ListColors.setListIndex(0);
        f.cmdDeleteColors_Click();
        ASSERT_EQ(fakes.msgBox.lastText(), "Can't Delete Last Color Theme");
        EXPECT_EQ(fakes.msgBox.calls().back().title, "Delete Error");
        EXPECT_EQ(f.ListColors.ListCount(), 1);
        f.cmdCancel_Click();
    });
}

// The previews show a set's images, on the pending container colour in the container row; an
// image the set lacks leaves the one shown before.
TEST_F(Themes, ButtonPreviewsShowTheChosenSet)
{
    writeSet("Full", {"rss.gif", "fold.gif", "shrinkall.gif"}, Qt::red);
    writeSet("Part", {"fold.gif"}, Qt::blue);
    open([&](frmProperties &f) {
        ASSERT_EQ(f.CboButtons.Items(), QStringList({"FULL", "PART"}));
        pick(f.picConFor, Orange);
        f.CboButtons.setListIndex(0);
        EXPECT_TRUE(f.cmdApply.Enabled());
        EXPECT_EQ(pixel(f.PicButton[12]), qRgb(255, 0, 0));
        EXPECT_EQ(f.PicButton[10].BackColor(), Orange);
        EXPECT_EQ(f.PicButton[0].BackColor(), f.BackColor()) << "the title-bar row stays grey";
        f.CboButtons.setListIndex(1);
        EXPECT_EQ(pixel(f.PicButton[10]), qRgb(0, 0, 255));
        EXPECT_EQ(pixel(f.PicButton[12]), qRgb(255, 0, 0)) << "Part has no rss.gif";
        f.cmdCancel_Click();
    });
}

// Save asks for the name in the program's own input box, titled for what it saves.
TEST_F(Themes, SaveAsksForTheNameInABoxTitledSaveColorTheme)
{
    FormInputBox inputBox;
    sys::ScopedServices realBox{{.inputBox = &inputBox}};
    QString title, prompt;
    open([&](frmProperties &f) {
        const testing_support::WhenShown<frmInput> box([&](frmInput &in) {
            title = in.widget()->windowTitle();
            prompt = in.lblCaption.Caption();
            QTest::mouseClick(in.cmdCancel.widget(), Qt::LeftButton);
        });
        QTest::mouseClick(f.cmdSaveColors.widget(), Qt::LeftButton);
        f.cmdCancel_Click();
    });
    EXPECT_EQ(title, "Save Color Theme");
    EXPECT_EQ(prompt, "Name:");
}

} // namespace
