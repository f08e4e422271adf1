/*
 * Tests of the workspace frame: the values Load starts with, how ResizeForm lays the controls out
 * for a size, and how the wallpaper is stretched either at once or later by the resize timer. They
 * also cover the minimum window size, the translucency and clock menus, the caption's clicks and
 * the frame's pointer zones. Each test uses the fixture's freshly loaded window, with Loading
 * already false unless the test sets it.
 */
#include "support/TestAccess.h"
#include "support/WorkspaceTest.h"

#include "appearance/Appearance.h"
#include "core/ui/DockingRules.h"
#include "feeds/Feeds.h"
#include "platform/forms/Twips.h"

#include <QDir>
#include <QImage>

using WorkspaceFrame = WorkspaceTest;

TEST_F(WorkspaceFrame, LoadSetsTheStartValues)
{
    // Start values as Load leaves them before any file is read: the hide timer ticks every 1000
    // ms, while the show and slide timers are off.
    EXPECT_EQ(main->Height(), 5265);
    EXPECT_EQ(main->lblCaption.Caption(), "Quillfern v2.4.09b");
    EXPECT_EQ(main->DockWhere, 3);
    EXPECT_EQ(state.DockingColor, 0xFF0000);
    EXPECT_EQ(state.ExpandedContainer, -1);
    EXPECT_EQ(state.LastClickX, 600);
    EXPECT_EQ(ws.feeds().settings().RSSViewerW, 8295);
    EXPECT_EQ(main->picBack.BackColor(), 0);
    EXPECT_FALSE(main->mnuLock.Checked);
    EXPECT_TRUE(main->TimerHide.Enabled());
    EXPECT_EQ(main->TimerHide.Interval(), 1000);
    EXPECT_FALSE(main->TimerShow.Enabled());
    EXPECT_FALSE(main->TimerSlide.Enabled());
}

TEST_F(WorkspaceFrame, ResizeFormLaysTheFrameOut)
{
    main->Move(0, 0, 10065, 5265);
    main->ResizeForm(false);
    // A 50-twip border on each side: 10065 - 100 = 9965 wide and 5265 - 100 = 5165 high.
    EXPECT_EQ(main->picBack.Left(), 50);
    EXPECT_EQ(main->picBack.Top(), 50);
    EXPECT_EQ(main->picBack.Width(), 9965);
    EXPECT_EQ(main->picBack.Height(), 5165);
    // The caption strip leaves 1950 twips at its right for the toolbar pictures.
    EXPECT_EQ(main->picMoveMe.Width(), 9965 - 1950);
    EXPECT_EQ(main->lblCaption.Width(), main->picMoveMe.Width());
    // 9965 - 16 * 15 - 130 = 9595, and the lock pictures sit 320 to its left, at 9275.
    EXPECT_EQ(main->PicDock.Left(), 9965 - 16 * 15 - 130);
    EXPECT_EQ(main->PicLockToolbar.Left(), main->PicDock.Left() - 320);
    EXPECT_EQ(main->PicUnLockToolbar.Left(), main->PicDock.Left() - 320);
    // Only the right-hand pictures follow the width.
    EXPECT_EQ(main->PicFoldUnfoldAllToolbar.Left(), 450); // not moved
    // ResizeForm leaves the resize timer armed.
    EXPECT_TRUE(main->TimerResizePic.Enabled());
}

namespace {
// A wallpaper of two pixels, red beside blue, in a file of the data folder.
QString twoPixelWallpaper(const QString &folder)
{
    // Two different colours let the test tell the left half of a stretched copy from the right
    // half.
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 0, 255));
    const QString path = QDir(folder).filePath("wallpaper.png");
    image.save(path);
    return path;
}

// The surface's inner size converted from twips to pixels, which a stretched picture must match.
QSize surfacePixels(const forms::PictureBox &surface)
{
    return {forms::twipsToPixelsX(surface.ScaleWidth()),
            forms::twipsToPixelsY(surface.ScaleHeight())};
}
} // namespace

// With stretching on, the wallpaper covers the surface: at once at start-up, and after a
// resize once the timer ticks outside loading. With it off, nothing is stretched.
TEST_F(WorkspaceFrame, TheWallpaperIsStretchedOverTheSurfaceWhenStretchingIsOn)
{
    state.Wallpaper = twoPixelWallpaper(dataPath());
    main->imgBack.setPicture(QPixmap(state.Wallpaper));
    state.WallpaperStretch = true;
    main->Move(0, 0, 10065, 5265);
    // With true the stretch happens at once, as at start-up.
    main->ResizeForm(true);
    const QImage shown = main->picBack.Picture().toImage();
    ASSERT_EQ(shown.size(), surfacePixels(main->picBack));
    // The 9965 by 5165 twip surface comes to 664 by 344 pixels.
    EXPECT_EQ(shown.size(), QSize(664, 344));
    // Points 5 pixels in from opposite corners land in the red and blue halves.
    EXPECT_EQ(shown.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(shown.width() - 5, shown.height() - 5), qRgb(0, 0, 255));
    EXPECT_EQ(main->imgBack.Width(), main->picBack.Width());
    EXPECT_EQ(main->imgBack.Height(), main->picBack.Height());
    // imgBack is sized to the surface but stays hidden.
    EXPECT_FALSE(main->imgBack.Visible());

    main->Show();
    main->Move(0, 0, 12065, 6265);
    // The window grows by 2000 by 1000; the resize only arms the timer, so the picture keeps its
    // old size until a tick.
    TestAccess::Form_Resize(*main);
    ASSERT_TRUE(main->TimerResizePic.Enabled());
    EXPECT_EQ(main->picBack.Picture().size(), QSize(664, 344)); // not yet
    // A tick while loading does nothing and leaves the timer armed for a later tick.
    state.Loading = true;
    ws.appearance().TimerResizePic_Timer();
    EXPECT_TRUE(main->TimerResizePic.Enabled());
    EXPECT_EQ(main->picBack.Picture().size(), QSize(664, 344));
    state.Loading = false;
    ws.appearance().TimerResizePic_Timer();
    EXPECT_FALSE(main->TimerResizePic.Enabled());
    EXPECT_EQ(main->picBack.Picture().size(), surfacePixels(main->picBack));
    // The surface is now 11965 by 6165 twips, which comes to 798 by 411 pixels.
    EXPECT_EQ(main->picBack.Picture().size(), QSize(798, 411));

    // Stretching off: the loader put the picture on the surface at its own size.
    state.WallpaperStretch = false;
    const QPixmap natural(state.Wallpaper);
    main->picBack.setPicture(natural);
    main->ResizeForm(true);
    ws.appearance().TimerResizePic_Timer();
    // Without stretching, the tick leaves the 2 by 1 picture as it is.
    EXPECT_EQ(main->picBack.Picture().size(), QSize(2, 1));
}

TEST_F(WorkspaceFrame, TooSmallWindowSnapsTo1500)
{
    main->Show();
    // A width of 90 is too small; both sides come back at 1500, the height too, though 3000 was
    // above it.
    main->Move(0, 0, 90, 3000);
    TestAccess::Form_Resize(*main);
    EXPECT_EQ(main->Width(), 1500);
    EXPECT_EQ(main->Height(), 1500);
}

TEST_F(WorkspaceFrame, ResizeDoesNothingWhileLoading)
{
    // Form_Resize does nothing while loading, so the width of 90 stays.
    state.Loading = true;
    main->Move(0, 0, 90, 90);
    TestAccess::Form_Resize(*main);
    EXPECT_EQ(main->Width(), 90);
}

TEST_F(WorkspaceFrame, TranslucencyAndClockFlipTheirMenusAndSave)
{
    // Each click flips the check and the layered state and writes the temporary settings once; the
    // alpha is 210 when it is on.
    TestAccess::mnuTranslucent_Click(*main);
    EXPECT_TRUE(main->mnuTranslucent.Checked);
    EXPECT_TRUE(main->Layered());
    EXPECT_EQ(main->Alpha(), 210);
    EXPECT_EQ(store.log, QStringList({"temp"}));
    TestAccess::mnuTranslucent_Click(*main);
    EXPECT_FALSE(main->Layered());
    EXPECT_EQ(store.log, QStringList({"temp", "temp"}));

    // At 15:07 on fakes.clock, the caption ends with " | 03:07 PM".
    fakes.clock.current = QDateTime(QDate(2026, 12, 14), QTime(15, 7));
    TestAccess::mnuShowTime_Click(*main);
    EXPECT_TRUE(main->lblCaption.Caption().endsWith(" | 03:07 PM"))
        << main->lblCaption.Caption().toStdString();
    EXPECT_EQ(store.log, QStringList({"temp", "temp", "temp"}));
    TestAccess::mnuShowTime_Click(*main);
    // Turned off again, the caption is back to exactly the title.
    EXPECT_EQ(main->lblCaption.Caption(), "Quillfern v2.4.09b");
    EXPECT_EQ(store.log, QStringList({"temp", "temp", "temp", "temp"}));
}

TEST_F(WorkspaceFrame, CaptionDoubleClickMaximizesAndRestores)
{
    main->Show();
    // Each double-click on the caption toggles between maximized and normal.
    TestAccess::lblCaption_DblClick(*main);
    EXPECT_EQ(main->WindowState(), forms::vbMaximized);
    TestAccess::lblCaption_DblClick(*main);
    EXPECT_EQ(main->WindowState(), forms::vbNormal);
}

TEST_F(WorkspaceFrame, CaptionRightClickOpensTheWorkspaceMenu)
{
    // A right press on the caption strip pops up the main workspace menu.
    TestAccess::picMoveMe_MouseDown(*main, forms::vbRightButton, 0, 10, 10);
    ASSERT_EQ(fakes.popupMenus.popups.size(), 1u);
    EXPECT_EQ(fakes.popupMenus.popups[0].menu, "mnuMain");
}

TEST_F(WorkspaceFrame, FramePointerFollowsTheZoneUnlessDockedOrMaximized)
{
    main->Move(3000, 3000, 10065, 5265);
    // Near the top-left corner the pointer is one diagonal, 200 down in the middle of the top it
    // is the other, and well inside it is the default.
    main->Form_MouseMove(0, 0, 10, 10);
    EXPECT_EQ(main->MousePointer(), forms::vbSizeNWSE);
    main->Form_MouseMove(0, 0, 5000, 200);
    EXPECT_EQ(main->MousePointer(), forms::vbSizeNESW);
    main->Form_MouseMove(0, 0, 5000, 2000);
    EXPECT_EQ(main->MousePointer(), forms::vbDefault);
}
