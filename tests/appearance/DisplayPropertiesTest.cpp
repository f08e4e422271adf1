#include "PropertiesDialogTest.h"
#include "containers/Containers.h"
#include "feeds/Feeds.h"
#include "feeds/UserControl1.h"
#include "items/Pictures.h"
#include "shortcuts/Shortcuts.h"
#include "support/PaintCount.h"
#include "support/TestAccess.h"

#include "platform/forms/Globals.h"
#include "platform/forms/Twips.h"

#include <QDir>
#include <QImage>
#include <QTest>
#include <functional>

using appearance::frmProperties;

namespace {

using namespace appearance_testing;

class DisplayProperties : public PropertiesDialogTest {
protected:
    shortcuts::Shortcuts &s() { return ws.shortcuts(); }

    // A file shortcut in holder at (x, y) with its icon laid out.
    int addLink(forms::Holder &holder, double x, double y)
    {
        QString path = QDir(dataPath()).filePath(QStringLiteral("target %1.txt").arg(x));
        s().AddLink(path, holder);
        const int n = records.LinkCount - 1;
        s().placeLink(n, x, y);
        s().MoveLinkIcon(holder, n);
        return n;
    }
};

// Opening starts from the workspace as it is, with nothing to apply.
TEST_F(DisplayProperties, OpeningShowsTheWorkspacesValues)
{
    state.ButtonSet = "Plain White on Blue";
    state.LargeIconSize = 48;
    state.WallpaperStretch = true;
    open([&](frmProperties &f) {
        EXPECT_EQ(f.picBackColor.BackColor(), Black);
        EXPECT_EQ(f.picWallpaper.BackColor(), Black);
        EXPECT_EQ(f.PicLinkColor.BackColor(), White);
        EXPECT_EQ(f.lblWallpaper.ForeColor(), White);
        EXPECT_EQ(f.picConFor.BackColor(), Navy);
        EXPECT_EQ(f.picContainerLabelColor.BackColor(), White);
        EXPECT_EQ(f.picContainerTextBack.BackColor(), White);
        EXPECT_EQ(f.picContainerTextFor.BackColor(), Black);
        EXPECT_EQ(f.picBorderColor.BackColor(), Grey);
        EXPECT_EQ(f.picDockBorder.BackColor(), 0xFF0000);
        EXPECT_EQ(f.CboButtons.Text(), "PLAIN WHITE ON BLUE");
        EXPECT_EQ(f.txtIconSize.Text(), "48");
        EXPECT_EQ(f.chkStretch.Value(), forms::vbChecked);
        EXPECT_EQ(f.chkWallpaper.Value(), forms::vbUnchecked) << "no wallpaper";
        EXPECT_TRUE(f.picWallpaper.Picture().isNull());
        EXPECT_EQ(f.txtFontNameSize.Text(), "Font and Size: Verdana 10");
        EXPECT_EQ(f.lblWallpaper.FontName(), "Verdana");
        EXPECT_FALSE(f.cmdApply.Enabled());
        EXPECT_FALSE(f.ColorsChanged);
        EXPECT_TRUE(f.WallpaperPath.isEmpty());
        EXPECT_EQ(f.Left(), (forms::Screen::Width() - 8895) / 2);
        f.cmdCancel_Click();
    });
}

// A stretched wallpaper is shown from the picture that waits in imgBack, scaled into the
// preview.
TEST_F(DisplayProperties, OpeningWithAStretchedWallpaperShowsItScaled)
{
    state.Wallpaper = picturePath("wall.png");
    state.WallpaperStretch = true;
    main->imgBack.setPicture(QPixmap(state.Wallpaper));
    open([&](frmProperties &f) {
        EXPECT_EQ(f.chkWallpaper.Value(), forms::vbChecked);
        EXPECT_EQ(f.WallpaperPath, state.Wallpaper);
        const QImage preview = f.picWallpaper.Picture().toImage();
        EXPECT_EQ(preview.size(), QSize(forms::twipsToPixelsX(f.picWallpaper.ScaleWidth()),
                                        forms::twipsToPixelsY(f.picWallpaper.ScaleHeight())));
        EXPECT_EQ(preview.pixel(2, 2), qRgb(255, 0, 0));
        EXPECT_EQ(preview.pixel(preview.width() - 2, preview.height() - 2), qRgb(0, 0, 255));
        EXPECT_FALSE(f.cmdApply.Enabled());
        f.cmdCancel_Click();
    });
}

// Each colour box takes the chosen colour; the container colours mark ColorsChanged, the
// background and foreground show in the wallpaper sample at once. Cancelling the colour dialog
// changes nothing.
TEST_F(DisplayProperties, ColourBoxesKeepTheChosenColour)
{
    open([&](frmProperties &f) {
        const struct {
            forms::PictureBox *box;
            bool marksContainers;
        } boxes[] = {
            {&f.picBackColor, false},
            {&f.PicLinkColor, false},
            {&f.picConFor, true},
            {&f.picContainerLabelColor, true},
            {&f.picContainerTextBack, false},
            {&f.picContainerTextFor, false},
            {&f.picBorderColor, false},
            {&f.picDockBorder, false},
        };
        for (const auto &b : boxes) {
            SCOPED_TRACE(b.box->Name().toStdString());
            f.ColorsChanged = false;
            f.cmdApply.setEnabled(false);
            const qint32 before = b.box->BackColor();
            fakes.dialogs.color.reset();
            controlinput::click(*b.box, 100, 100);
            EXPECT_EQ(b.box->BackColor(), before);
            EXPECT_FALSE(f.ColorsChanged);
            EXPECT_FALSE(f.cmdApply.Enabled());

            pick(*b.box, Orange);
            EXPECT_EQ(b.box->BackColor(), Orange);
            EXPECT_EQ(f.ColorsChanged, b.marksContainers);
            EXPECT_TRUE(f.cmdApply.Enabled());
        }
        EXPECT_EQ(f.picWallpaper.BackColor(), Orange);
        EXPECT_EQ(f.lblWallpaper.ForeColor(), Orange);
        f.cmdCancel_Click();
    });
}

// Apply carries every value over to every kind of item; the existing containers take the new
// container colours only on Yes, the notes, the frame and the shortcuts always. It ends with
// one save.
TEST_F(DisplayProperties, ApplyRecoloursEveryKindOfItem)
{
    for (const int answer : {sys::vbYes, sys::vbNo}) {
        SCOPED_TRACE(answer == sys::vbYes ? "Yes" : "No");
        state.ContainerFor = Navy;
        state.ContainerLabel = White;
        // a feed container, made as at start-up (nothing fetched), and a picture
        state.Loading = true;
        QString address = QStringLiteral("http://news.example/rss");
        ASSERT_TRUE(ws.feeds().AddRSS(address, -1));
        state.Loading = false;
        const int feed = records.ContainerCount - 1;
        const int feedSlot = c().records()[feed].FeedIndex;
        // A face of its own, as a feed container has once its site icon came.
        ws.records().containers.edit(feed)->Icon =
            QDir(dataPath()).filePath(QStringLiteral("favicon.ico"));
        feeds::UserControl1 &headlines = ws.feeds().LstRSS(feedSlot);
        const qint32 listBack = headlines.UCBackBackColor();
        const qint32 listLabel = TestAccess::lblRSSLastUpdate(ws.feeds(), feedSlot).ForeColor();
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString picture = QDir(dataPath()).filePath(QStringLiteral("picture.bmp"));
        ASSERT_TRUE(image.save(picture));
        ASSERT_TRUE(ws.pictures().AddPicture(picture, false));
        ws.pictures().PlaceNewPicture(3000, 3000);
        const int frame = records.PictureCount - 1;
        const int first = records.ContainerCount;
        const int k = add(600, 600);
        c().chkFold_MouseDown(add(5000, 600), 1, 0, 1, 1); // a folded one too
        const int onSurface = addLink(main->picBack, 9000, 6000);
        const int plain = addLink(c().grpBorder[k], 400, 600);
        const int selected = addLink(c().grpBorder[k], 400, 1200);
        const int coloured = addLink(c().grpBorder[k], 400, 1800);
        ws.records().links.edit(coloured)->Color = Purple;
        s().Link[coloured].setForeColor(Purple);
        s().SetSelection(s().Link[selected], true);
        fakes.msgBox.clear();
        fakes.msgBox.answer(answer);
        const int saves = tempSaves;

        open([&](frmProperties &f) {
            pick(f.picBackColor, Teal);
            pick(f.PicLinkColor, Yellow);
            pick(f.picConFor, Green);
            pick(f.picContainerLabelColor, Red);
            pick(f.picContainerTextBack, Olive);
            pick(f.picContainerTextFor, Grey);
            pick(f.picBorderColor, Orange);
            pick(f.picDockBorder, Purple);
            controlinput::click(f.cmdApply, 100, 100);
            EXPECT_FALSE(f.cmdApply.Enabled());
            EXPECT_FALSE(f.ColorsChanged);
            f.cmdCancel_Click();
        });
        ASSERT_EQ(fakes.msgBox.calls().size(), 1u);
        EXPECT_EQ(fakes.msgBox.calls()[0].text, "Apply new colors to existing containers?");
        EXPECT_EQ(fakes.msgBox.calls()[0].style,
                  sys::vbYesNo | sys::vbQuestion | sys::vbSystemModal);
        EXPECT_EQ(tempSaves, saves + 1);

        // the settings
        EXPECT_EQ(state.ContainerFor, Green);
        EXPECT_EQ(state.ContainerLabel, Red);
        EXPECT_EQ(state.NoteBackColor, Olive);
        EXPECT_EQ(state.NoteForeColor, Grey);
        EXPECT_EQ(state.PictureBorderColor, Orange);
        EXPECT_EQ(state.DockingColor, Purple);
        // the frame
        for (forms::PictureBox *b : {&main->picBack, &main->picMoveMe, &main->PicDock})
            EXPECT_EQ(b->BackColor(), Teal) << b->Name().toStdString();
        EXPECT_EQ(main->BackColor(), Teal);
        EXPECT_EQ(main->picBack.ForeColor(), Yellow);
        EXPECT_EQ(main->lblCaption.ForeColor(), Yellow);
        // the containers, folded ones too, only on Yes
        const bool yes = answer == sys::vbYes;
        for (int i = first; i < records.ContainerCount; ++i) {
            SCOPED_TRACE(i);
            const qint32 back = yes ? Green : Navy, text = yes ? Red : White;
            EXPECT_EQ(c().grpBorder[i].BackColor(), back);
            EXPECT_EQ(c().grpBorder[i].ForeColor(), text);
            EXPECT_EQ(c().lblName[i].ForeColor(), text);
            for (auto *button :
                 {&c().foldButtons(), &c().unfoldButtons(), &c().shrinkButtons(), &c().pinButtons(),
                  &c().notePinButtons(), &c().folderLinkOnButtons(), &c().folderLinkOffButtons(),
                  &c().shrunkFaces()})
                EXPECT_EQ((*button)[i].BackColor(), back) << (*button)[i].Name().toStdString();
            EXPECT_EQ(c().renameBoxes()[i].BackColor(), back);
            EXPECT_EQ(c().Group[i].BackColor(), containers::Lighten(back));
            // notes always
            EXPECT_EQ(c().txtNote[i].BackColor(), Olive);
            EXPECT_EQ(c().txtNote[i].ForeColor(), Grey);
        }
        // headline lists: the container colour behind them only on Yes, the note colour always
        EXPECT_EQ(headlines.UCBackBackColor(), yes ? Green : listBack);
        EXPECT_EQ(headlines.FeedBackColor(), Olive);
        // the age label of a feed container with a face: its container's text colour on Yes
        EXPECT_EQ(TestAccess::lblRSSLastUpdate(ws.feeds(), feedSlot).ForeColor(),
                  yes ? Red : listLabel);
        // picture frames always
        EXPECT_EQ(ws.pictures().picPlaceholder[frame].BackColor(), Orange);
        // the shortcuts: the font, and the colours of the surface they lie on
        const qint32 inside = yes ? Red : White, insideBack = yes ? Green : Navy;
        EXPECT_EQ(s().Link[onSurface].ForeColor(), Yellow);
        EXPECT_EQ(s().Link[plain].ForeColor(), inside);
        EXPECT_EQ(s().Link[coloured].ForeColor(), Purple);
        EXPECT_TRUE(s().GetSelection(s().Link[selected]));
        EXPECT_EQ(s().Link[selected].BackColor(), inside);
        EXPECT_EQ(s().Link[selected].ForeColor(), insideBack);
    }
}

// Applying draws nothing while the containers and shortcuts change: the window is repainted
// once, after the command, in the new colours.
TEST_F(DisplayProperties, ApplyingRepaintsTheWindowOnceItEnds)
{
    const int k = add(600, 600);
    main->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main->widget()));
    QCoreApplication::processEvents();
    testing_support::PaintCount counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    appearance::DisplayProperties p;
    p.Background = Teal;
    p.ContainerBackground = Green;
    p.ContainerForeground = White;
    a().ApplyDisplayProperties(p, true);
    EXPECT_EQ(counter.paints, 0);
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&counter);
    EXPECT_GT(counter.paints, 0);
    const QImage shown = main->widget()->grab().toImage();
    const QPoint inside = c().grpBorder[k].mapToGlobal(QPoint(20, 40));
    EXPECT_EQ(shown.pixelColor(main->widget()->mapFromGlobal(inside)), forms::toQColor(Green));
}

// Each icon box shows its icon over what lies behind it as it is after applying, whatever
// changed: the surface's colour, its wallpaper, the containers' colour, or nothing. (The page of
// a missing target leaves the box's corner to what lies behind.)
TEST_F(DisplayProperties, EachIconShowsWhatLiesBehindItAfterApplying)
{
    const QString wall = picturePath("wall.png", QSize(400, 300)); // red where the icon lies
    const int k = add(3000, 600);
    const int onSurface = addLink(main->picBack, 600, 600);
    const int inside = addShortcut(k, QDir(dataPath()).filePath("gone.txt"), 400, 600);
    const auto corner = [&](int link) {
        const forms::PictureBox &box = s().PicIcon[records.links[link].IconIndex];
        return box.Image().toImage().pixelColor(0, 0);
    };
    struct Case {
        const char *name;
        qint32 background, containers;
        bool wallpaper;
        QColor surfaceShows;
    };
    const Case cases[] = {
        {"the containers' colour", Black, Green, false, forms::toQColor(Black)},
        {"the surface's colour", Teal, Green, false, forms::toQColor(Teal)},
        {"a wallpaper", Teal, Green, true, QColor(Qt::red)},
        {"the same wallpaper again", Teal, Navy, true, QColor(Qt::red)},
        {"no wallpaper", Teal, Navy, false, forms::toQColor(Teal)},
        {"nothing", Teal, Navy, false, forms::toQColor(Teal)},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.name);
        appearance::DisplayProperties p;
        p.Background = t.background;
        p.Foreground = White;
        p.ContainerBackground = t.containers;
        p.ContainerForeground = White;
        p.WallpaperOn = t.wallpaper;
        p.WallpaperPath = t.wallpaper ? wall : QString();
        a().ApplyDisplayProperties(p, true);
        EXPECT_EQ(corner(onSurface), t.surfaceShows);
        EXPECT_EQ(corner(inside), forms::toQColor(t.containers));
    }
}

// An icon lying across the edge of the workspace surface shows the surface where the surface
// has grown under it since it was drawn, after applying changes nothing else.
TEST_F(DisplayProperties, AnIconAcrossTheSurfacesEdgeShowsWhereTheSurfaceGrewUnderIt)
{
    main->picBack.setBackColor(Teal);
    const int link = addLink(main->picBack, 600, 600);
    const forms::PictureBox &box = s().PicIcon[records.links[link].IconIndex];
    const int side = forms::twipsToPixelsX(box.ScaleWidth());
    // Half of the box past the surface's right edge.
    const double past = box.Left() + box.Width() / 2 - main->picBack.ScaleWidth();
    s().placeLink(link, s().Link[link].Left() - past, s().Link[link].Top());
    s().MoveLinkIcon(main->picBack, link);
    const QPoint outerColumn(side - 1, side / 2);
    const auto shown = [&] { return box.Image().toImage().pixelColor(outerColumn); };
    ASSERT_NE(shown(), forms::toQColor(Teal));

    main->picBack.setWidth(main->picBack.Width() + 3000);
    ASSERT_GT(main->picBack.ScaleWidth(), box.Left() + box.Width());
    appearance::DisplayProperties p;
    p.Background = Teal;
    p.Foreground = White;
    p.ContainerBackground = Navy;
    p.ContainerForeground = White;
    a().ApplyDisplayProperties(p, true);
    EXPECT_EQ(shown(), forms::toQColor(Teal));
}

// Applying lays every icon out at its shortcut again, as at the start: where icons overlap, the
// earlier shortcut's lies on top, even when the later one's was laid out on its own since.
TEST_F(DisplayProperties, ApplyingStacksOverlappingIconsInShortcutOrder)
{
    const int k = add(600, 600);
    const QString gone = QDir(dataPath()).filePath("gone.txt");
    const auto box = [&](int link) -> const forms::PictureBox & {
        return s().PicIcon[records.links[link].IconIndex];
    };
    const int first = addShortcut(k, gone, 400, 600);
    const int side = forms::twipsToPixelsX(box(first).ScaleWidth());
    const int second = addShortcut(k, gone, 400 + side / 2 * forms::twipsPerPixelX(), 600);
    s().MoveLinkIcon(c().grpBorder[k], first); // alone: now behind the second
    main->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main->widget()));
    // Where the second icon's page covers the first one's margin.
    const QPoint firstAt(side - 1, side / 2), secondAt(side - 1 - side / 2, side / 2);
    const QPoint at(forms::twipsToPixelsX(box(first).Left()) + firstAt.x(),
                    forms::twipsToPixelsY(box(first).Top()) + firstAt.y());
    const auto shown = [&] {
        QCoreApplication::processEvents();
        return c().grpBorder[k].clientWidget()->grab().toImage().pixelColor(at);
    };
    const auto own = [&](int link, QPoint p) { return box(link).Image().toImage().pixelColor(p); };
    ASSERT_NE(own(first, firstAt), own(second, secondAt));
    ASSERT_EQ(shown(), own(second, secondAt));

    appearance::DisplayProperties p;
    p.Background = Black;
    p.Foreground = White;
    p.ContainerForeground = White;
    for (const qint32 colour : {Green, Teal}) { // the second time all lie in order already
        SCOPED_TRACE(colour);
        p.ContainerBackground = colour;
        a().ApplyDisplayProperties(p, true);
        EXPECT_EQ(shown(), own(first, firstAt));
        EXPECT_EQ(own(first, firstAt), forms::toQColor(colour));
    }
}

// Changing only the Background colour asks nothing and leaves the containers as they are.
TEST_F(DisplayProperties, OnlyTheBackgroundChangesNoQuestionAndNoContainer)
{
    const int k = add();
    open([&](frmProperties &f) {
        pick(f.picBackColor, Teal);
        f.cmdApply_Click();
        f.cmdCancel_Click();
    });
    EXPECT_TRUE(fakes.msgBox.calls().empty());
    EXPECT_EQ(main->picBack.BackColor(), Teal);
    EXPECT_EQ(c().grpBorder[k].BackColor(), Navy);
}

// Cancel (and Esc) closes the dialog and changes nothing, however much was edited.
TEST_F(DisplayProperties, CancelAndEscChangeNothing)
{
    const int k = add();
    const int link = addLink(c().grpBorder[k], 400, 600);
    const int saves = tempSaves;
    for (const bool byEsc : {false, true}) {
        SCOPED_TRACE(byEsc ? "Esc" : "Cancel");
        bool closed = false;
        open([&](frmProperties &f) {
            pick(f.picBackColor, Teal);
            pick(f.picConFor, Green);
            f.txtIconSize.setText("48");
            f.chkWallpaper.setValue(forms::vbUnchecked);
            if (byEsc)
                QTest::keyClick(f.txtIconSize.widget(), Qt::Key_Escape);
            else
                controlinput::click(f.cmdCancel, 100, 100);
            closed = !f.Loaded();
        });
        EXPECT_TRUE(closed);
    }
    EXPECT_EQ(tempSaves, saves);
    EXPECT_TRUE(fakes.msgBox.calls().empty());
    EXPECT_EQ(main->picBack.BackColor(), Black);
    EXPECT_EQ(c().grpBorder[k].BackColor(), Navy);
    EXPECT_EQ(state.ContainerFor, Navy);
    EXPECT_EQ(state.LargeIconSize, 32);
    EXPECT_EQ(s().Link[link].FontName(), "Verdana");
}

// OK applies only what is pending: nothing right after opening, nothing again after Apply.
TEST_F(DisplayProperties, OkAppliesOnlyPendingChanges)
{
    const struct {
        const char *name;
        bool applyFirst;
        bool change;
        int saves;
    } cases[] = {
        {"OK at once", false, false, 0},
        {"OK after a change", false, true, 1},
        {"OK after Apply", true, true, 1},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        const int saves = tempSaves;
        open([&](frmProperties &f) {
            // Each case to a colour the workspace does not have yet.
            if (k.change) pick(f.picBackColor, k.applyFirst ? Purple : Teal);
            if (k.applyFirst) f.cmdApply_Click();
            controlinput::click(f.OKButton, 100, 100);
            EXPECT_FALSE(f.Loaded());
        });
        EXPECT_EQ(tempSaves - saves, k.saves);
    }
}

// The save after Apply writes the new values to the recovery file.
TEST_F(DisplayProperties, TheSaveAfterApplyWritesTheNewValues)
{
    ws.setStore(store);
    open([&](frmProperties &f) {
        pick(f.picBackColor, Teal);
        pick(f.picDockBorder, Purple);
        f.txtIconSize.setText("48");
        f.OKButton_Click();
    });
    ws.changes().flush(); // as the end of the click's pass
    const QByteArray rec = readDataFile("Quillfern.REC");
    EXPECT_TRUE(rec.contains("[Background]\r\n 8421376 \r\n")) << rec.constData();
    EXPECT_TRUE(rec.contains("[DockingColor]\r\n 8388736 \r\n"));
    EXPECT_TRUE(rec.contains("[Large Icon Size]\r\n 48 \r\n"));
}

// F4 opens the dialog once the key's handling is over, by the timer; two presses before it
// ticks, or the command again while the dialog is open, open no second dialog.
TEST_F(DisplayProperties, F4TwiceOpensOneDialog)
{
    main->Show();
    QTest::keyClick(main->picBack.widget(), Qt::Key_F4);
    QTest::keyClick(main->picBack.widget(), Qt::Key_F4);
    ASSERT_TRUE(main->TimerShowProperties.Enabled());
    EXPECT_EQ(forms::findLoadedForm("frmProperties"), nullptr) << "not before the tick";

    int openings = 0;
    const testing_support::WhenShown<frmProperties> shown([&](frmProperties &f) {
        ++openings;
        EXPECT_TRUE(TestAccess::propertiesOpen(a()));
        EXPECT_FALSE(main->TimerHide.Enabled()) << "no sliding away meanwhile";
        a().mnuProperties_Click();
        a().TimerShowProperties_Timer(); // the modal loop runs the timer: no second dialog
        int dialogs = 0;
        for (forms::Form *d : forms::loadedForms())
            if (d->Name() == "frmProperties") ++dialogs;
        EXPECT_EQ(dialogs, 1);
        f.Unload();
    });
    a().TimerShowProperties_Timer();
    EXPECT_EQ(openings, 1);
    EXPECT_FALSE(main->TimerShowProperties.Enabled());
    EXPECT_FALSE(TestAccess::propertiesOpen(a()));
    EXPECT_TRUE(main->TimerHide.Enabled());
}

// The icon size takes a number an icon can have; large-font shortcuts show it after Apply.
TEST_F(DisplayProperties, TheIconSizeChangesOnlyForAUsableNumber)
{
    const int big = addLink(main->picBack, 1000, 1000);
    ws.records().links.edit(big)->Size = 12;
    const int small = addLink(main->picBack, 1000, 3000);
    const struct {
        const char *text;
        int size;
    } cases[] = {{"48", 48}, {"", 48}, {"abc", 48}, {"0", 48}, {"100000", 48}, {"24", 24}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.text);
        open([&](frmProperties &f) {
            f.txtIconSize.setText(QString::fromLatin1(k.text));
            EXPECT_TRUE(f.cmdApply.Enabled());
            f.OKButton_Click();
        });
        EXPECT_EQ(state.LargeIconSize, k.size);
        const auto iconOf = [&](int j) -> forms::PictureBox & {
            return s().PicIcon[ws.records().links[j].IconIndex];
        };
        EXPECT_EQ(iconOf(big).Width(), k.size * forms::twipsPerPixelX());
        EXPECT_EQ(iconOf(small).Width(), 16 * forms::twipsPerPixelX());
    }
}

// The shortcut font's name reaches every label at Apply; sizes stay.
TEST_F(DisplayProperties, TheFontIsChosenAtOnceAndItsNameAppliedToEveryShortcut)
{
    const int link = addLink(main->picBack, 1000, 1000);
    ws.records().links.edit(link)->Size = 14;
    fakes.dialogs.font = QFont("Tahoma", 12);
    open([&](frmProperties &f) {
        controlinput::click(f.CmdFont, 100, 100);
        EXPECT_TRUE(f.cmdApply.Enabled());
        EXPECT_EQ(state.LinkFontName, "Tahoma") << "chosen at once";
        EXPECT_EQ(state.LinkFontSize, 12);
        EXPECT_EQ(f.txtFontNameSize.Text(), "Font and Size: Tahoma 12");
        EXPECT_EQ(f.txtFontNameSize.FontName(), "Tahoma");
        EXPECT_EQ(f.txtFontNameSize.FontSize(), 12);
        EXPECT_EQ(f.lblWallpaper.FontName(), "Tahoma");
        EXPECT_EQ(s().Link[link].FontName(), "Verdana") << "until Apply";
        f.cmdApply_Click();
        EXPECT_EQ(s().Link[link].FontName(), "Tahoma");
        EXPECT_EQ(s().Link[link].FontSize(), 14);
        f.cmdCancel_Click();
    });
    ASSERT_TRUE(fakes.dialogs.fontAskedWith);
    EXPECT_EQ(fakes.dialogs.fontAskedWith->family(), "Verdana");
    EXPECT_EQ(fakes.dialogs.fontAskedWith->pointSize(), 10);
}

// Cancelling the font dialog changes no setting, yet Apply is enabled; Cancel in the
// properties dialog does not take back a chosen font.
TEST_F(DisplayProperties, TheFontChoiceOutlivesCancel)
{
    fakes.dialogs.font.reset();
    open([&](frmProperties &f) {
        f.CmdFont_Click();
        EXPECT_TRUE(f.cmdApply.Enabled());
        EXPECT_EQ(f.txtFontNameSize.Text(), "Font and Size: Verdana 10");
        fakes.dialogs.font = QFont("Tahoma", 12);
        f.CmdFont_Click();
        f.cmdCancel_Click();
    });
    EXPECT_EQ(state.LinkFontName, "Tahoma");
    EXPECT_EQ(state.LinkFontSize, 12);
}

// A picture chosen for the wallpaper ticks the box and shows in the preview; a file that is
// no picture says so and keeps the path; cancelling changes nothing.
TEST_F(DisplayProperties, ChoosingAWallpaper)
{
    const QString picture = picturePath("wall.png");
    writeDataFile("notes.txt", "no picture");
    open([&](frmProperties &f) {
        fakes.dialogs.file.clear();
        controlinput::click(f.picWallpaper, 200, 200);
        ASSERT_FALSE(fakes.dialogs.asked.isEmpty());
        EXPECT_EQ(fakes.dialogs.asked.last(), "open:Open Picture");
        EXPECT_EQ(f.chkWallpaper.Value(), forms::vbUnchecked);
        EXPECT_FALSE(f.cmdApply.Enabled());

        fakes.dialogs.file = picture;
        controlinput::click(f.lblWallpaper, 200, 100);
        EXPECT_EQ(f.chkWallpaper.Value(), forms::vbChecked);
        EXPECT_EQ(f.WallpaperPath, picture);
        EXPECT_FALSE(f.picWallpaper.Picture().isNull());
        EXPECT_TRUE(f.cmdApply.Enabled());
        const qint64 shown = f.picWallpaper.Picture().cacheKey();

        fakes.dialogs.file = QDir(dataPath()).filePath("notes.txt");
        f.picWallpaper_Click();
        EXPECT_EQ(fakes.msgBox.lastText(), "Error Loading Wallpaper");
        EXPECT_EQ(f.WallpaperPath, fakes.dialogs.file);
        EXPECT_EQ(f.picWallpaper.Picture().cacheKey(), shown);

        // Clearing the box removes the preview; ticking it again keeps the path.
        f.chkWallpaper.setValue(forms::vbUnchecked);
        EXPECT_TRUE(f.picWallpaper.Picture().isNull());
        f.chkWallpaper.setValue(forms::vbChecked);
        EXPECT_TRUE(f.picWallpaper.Picture().isNull());
        EXPECT_EQ(f.WallpaperPath, fakes.dialogs.file);
        f.cmdCancel_Click();
    });
}

// Apply shows the wallpaper stretched or at its natural size, or none when the box is cleared;
// a wallpaper file that cannot be read leaves the surface plain.
TEST_F(DisplayProperties, ApplyShowsTheWallpaperAsChosen)
{
    const QString picture = picturePath("wall.png");
    const QSize surface(-1, -1); // the surface's own size
    const struct {
        const char *name;
        QString path;
        bool on, stretch;
        QSize shown; // 0 x 0: a plain surface
        QString setting;
    } cases[] = {
        {"natural size", picture, true, false, QSize(2, 1), picture},
        {"stretched", picture, true, true, surface, picture},
        {"box cleared", picture, false, true, QSize(0, 0), QString()},
        {"missing file", QDir(dataPath()).filePath("gone.jpg"), true, true, QSize(0, 0),
         QDir(dataPath()).filePath("gone.jpg")},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        main->picBack.setPicture(QPixmap(picture)); // an earlier wallpaper
        open([&](frmProperties &f) {
            f.WallpaperPath = k.path;
            f.chkWallpaper.setValue(k.on ? forms::vbChecked : forms::vbUnchecked);
            f.chkStretch.setValue(k.stretch ? forms::vbChecked : forms::vbUnchecked);
            f.OKButton_Click();
        });
        EXPECT_EQ(state.Wallpaper, k.setting);
        if (k.on) {
            EXPECT_EQ(state.WallpaperStretch, k.stretch);
        }
        const QSize shown = k.shown == surface
                                ? QSize(forms::twipsToPixelsX(main->picBack.ScaleWidth()),
                                        forms::twipsToPixelsY(main->picBack.ScaleHeight()))
                                : k.shown;
        EXPECT_EQ(main->picBack.Picture().size(), shown);
    }
}

// A button set picked in the list is the one Apply stores and loads.
TEST_F(DisplayProperties, TheChosenButtonSetIsAppliedAndLoaded)
{
    QImage red(16, 15, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QDir().mkpath(QDir(dataPath()).filePath("Skin/Buttons/Mine"));
    red.save(QDir(dataPath()).filePath("Skin/Buttons/Mine/fold.gif"), "png");
    writeDataFile("Skin/Buttons/stray.txt", "");
    const int k = add();
    open([&](frmProperties &f) {
        EXPECT_EQ(f.CboButtons.Items(), QStringList({"MINE", "STRAY.TXT"}));
        f.CboButtons.setListIndex(0);
        EXPECT_TRUE(f.cmdApply.Enabled());
        f.OKButton_Click();
    });
    EXPECT_EQ(state.ButtonSet, "MINE");
    EXPECT_EQ(c().foldButtons()[k].Picture().toImage().pixel(3, 3), qRgb(255, 0, 0));
}

// Each settings button pops its workspace menu up right under it, at its left edge.
TEST_F(DisplayProperties, SettingsButtonsPopTheirMenusUpUnderThemselves)
{
    open([&](frmProperties &f) {
        const struct {
            forms::CommandButton *button;
            const char *menu;
        } cases[] = {
            {&f.cmdGlobalSettings, "mnuGlobalSettings"},
            {&f.cmdDockSettings, "mnuDock"},
            {&f.cmdRemindersSettings, "mnuReminders"},
            {&f.cmdContainersSettings, "mnuContainers"},
            {&f.cmdShortcutsSettings, "mnuShortcuts"},
        };
        const QPoint origin = f.widget()->mapToGlobal(QPoint(0, 0));
        for (const auto &k : cases) {
            SCOPED_TRACE(k.menu);
            fakes.popupMenus.popups.clear();
            controlinput::click(*k.button, 100, 100);
            ASSERT_EQ(fakes.popupMenus.popups.size(), 1u);
            EXPECT_EQ(fakes.popupMenus.popups[0].menu, k.menu);
            const QPoint expected =
                origin + QPoint(forms::twipsToPixelsX(f.Frame3.Left() + k.button->Left()),
                                forms::twipsToPixelsY(f.Frame3.Top() + k.button->Top() + 735));
            EXPECT_EQ(fakes.popupMenus.popups[0].at, expected);
        }
        EXPECT_FALSE(f.cmdApply.Enabled()) << "the menus act by themselves";
        f.cmdCancel_Click();
    });
}

// The shadow option flips, says it needs a restart, saves, and keeps the workspace from
// sliding away while the message is up.
TEST_F(DisplayProperties, TheShadowOptionFlipsAndAsksForARestartEachTime)
{
    const bool before = main->mnuDropShadow.Checked;
    bool hideWhileShown = true;
    fakes.msgBox.whileShown = [&](const auto &) { hideWhileShown = main->TimerHide.Enabled(); };
    const int saves = tempSaves;
    main->mnuDropShadow.Click();
    EXPECT_NE(main->mnuDropShadow.Checked, before);
    EXPECT_EQ(tempSaves, saves + 1);
    main->mnuDropShadow.Click();
    EXPECT_EQ(main->mnuDropShadow.Checked, before);
    ASSERT_EQ(fakes.msgBox.calls().size(), 2u);
    for (const auto &call : fakes.msgBox.calls()) {
        EXPECT_EQ(call.text,
                  "You will need to restart the program for this setting to take effect");
        EXPECT_EQ(call.style, sys::vbOKOnly | sys::vbExclamation | sys::vbSystemModal);
    }
    EXPECT_FALSE(hideWhileShown);
    EXPECT_TRUE(main->TimerHide.Enabled());
    EXPECT_EQ(tempSaves, saves + 2);
}

} // namespace
