#include "support/TestAccess.h"
#include "support/WorkspaceTest.h"

#include "containers/Containers.h"
#include "support/ControlInput.h"

namespace {

constexpr forms::WinColor Red = 255;

// Container n at 1000, 1000, 3000 x 3000 on the 20000 x 15000 surface. The pointer is the fake
// cursor, in pixels of 15 twips.
class Resizing : public ContainerTest {
protected:
    Resizing() : n(add(1000, 1000)) { countingStore.log->clear(); }

    // Hover over (X, Y) of the body, press, move the cursor by (dxPixels, dyPixels), release.
    void resize(double X, double Y, int dxPixels, int dyPixels)
    {
        TestAccess::Group_MouseMove(c(), n, 0, 0, X, Y);
        fakes.cursor.position = QPoint(500, 400);
        TestAccess::Group_MouseDown(c(), n, 1, 0, X, Y);
        fakes.cursor.position += QPoint(dxPixels, dyPixels);
        TestAccess::Group_MouseMove(c(), n, 1, 0, X, Y);
        TestAccess::Group_MouseUp(c(), n, 1, 0, X, Y);
    }
    QRectF frame()
    {
        const forms::PictureBox &g = ws.containers().Group[n];
        return {g.Left(), g.Top(), g.Width(), g.Height()};
    }

    int n;
};

TEST_F(Resizing, TheEdgeUnderThePointerSetsTheSizingShape)
{
    // A real hover over the body's rim, left of the inner area.
    controlinput::move(c().Group[n], 10, 1500);
    EXPECT_EQ(c().Group[n].MousePointer(), forms::vbSizeWE);
    EXPECT_EQ(c().ResizeZone, "L");
    TestAccess::Group_MouseMove(c(), n, 0, 0, 2950, 2950);
    EXPECT_EQ(c().Group[n].MousePointer(), forms::vbSizeNWSE);
    EXPECT_EQ(c().ResizeZone, "BR");
    // Away from the edges the shape goes, the zone stays.
    TestAccess::Group_MouseMove(c(), n, 0, 0, 1500, 1500);
    EXPECT_EQ(c().Group[n].MousePointer(), forms::vbDefault);
    EXPECT_EQ(c().ResizeZone, "BR");
}

TEST_F(Resizing, TheReleaseAppliesTheSizeLaysOutAndWritesTheContainerFiles)
{
    TestAccess::Group_MouseMove(c(), n, 0, 0, 2950, 1500);
    fakes.cursor.position = QPoint(500, 400);
    TestAccess::Group_MouseDown(c(), n, 1, 0, 2950, 1500);
    EXPECT_TRUE(c().ResizeActive);
    EXPECT_TRUE(ws.containers().shrinkBackSuspended());
    EXPECT_EQ(c().ResizeRect.size(), QSize(200, 200));
    EXPECT_EQ(c().ResizeStartX, 7500);
    fakes.cursor.position = QPoint(600, 420);
    TestAccess::Group_MouseMove(c(), n, 1, 0, 2950, 1500);
    // The band follows the cursor with its right side only.
    EXPECT_EQ(c().ResizeBand.right(), 600);
    EXPECT_EQ(c().ResizeBand.top(), c().ResizeRect.top());
    EXPECT_EQ(c().ResizeBand.bottom(), c().ResizeRect.bottom());
    EXPECT_TRUE(countingStore.log->isEmpty());
    TestAccess::Group_MouseUp(c(), n, 1, 0, 2950, 1500);

    EXPECT_FALSE(c().ResizeActive);
    EXPECT_EQ(frame(), QRectF(1000, 1000, 4500, 3000));
    EXPECT_EQ(c().foldButtons()[n].Left(), 4500 - 390);
    EXPECT_EQ(c().grpBorder[n].Width(), 4470);
    EXPECT_EQ(c().records()[n].OldWidth, 4500);
    EXPECT_EQ(c().records()[n].OldHeight, 3000);
    EXPECT_EQ(c().Group[n].MousePointer(), forms::vbDefault);
    EXPECT_EQ(countingStore.log, QStringList({"temp"})) << "the containers, with the recovery file";
}

TEST_F(Resizing, ATitleRowAtTheBottomComesBackToTheTop)
{
    TestAccess::PositionContainerTitle(c(), true, n);
    resize(1500, 2980, 0, 20);
    EXPECT_EQ(frame(), QRectF(1000, 1000, 3000, 3300));
    EXPECT_EQ(c().shrinkButtons()[n].Top(), 30);
}

TEST_F(Resizing, TheHolderClampsTheFrame)
{
    resize(2950, 1500, 2000, 0); // far past the right edge of the surface
    EXPECT_EQ(frame(), QRectF(1000, 1000, 20000 - 1000 - 200, 3000));
    resize(1500, 2980, 0, 2000); // and the bottom one
    EXPECT_EQ(frame(), QRectF(1000, 1000, 18800, 15000 - 1000 - 500));
}

TEST_F(Resizing, TooSmallIsRefusedAsAWholeWithARedFlash)
{
    resize(50, 1500, 140, 0); // from the left edge: 900 wide at 3100
    EXPECT_EQ(frame(), QRectF(1000, 1000, 3000, 3000));
    EXPECT_EQ(c().Group[n].BackColor(), Red);
    EXPECT_TRUE(main->TimerRestoreOldColor.Enabled());
    EXPECT_EQ(c().records()[n].OldWidth, 3000);
    TestAccess::TimerRestoreOldColor_Timer(*main);
    EXPECT_EQ(c().Group[n].BackColor(), containers::Lighten(c().grpBorder[n].BackColor()));

    resize(1500, 2980, 0, -140); // 900 high
    EXPECT_EQ(frame(), QRectF(1000, 1000, 3000, 3000));
    resize(1500, 2980, 0, -133); // 1005 high is enough
    EXPECT_EQ(frame(), QRectF(1000, 1000, 3000, 1005));
}

// Dragged across the opposite edge the frame would get a negative size: nothing changes and
// nothing is written.
TEST_F(Resizing, ANegativeSizeLeavesTheFrameAsItWas)
{
    resize(2950, 1500, -250, 0);
    EXPECT_EQ(frame(), QRectF(1000, 1000, 3000, 3000));
    resize(50, 50, 300, 300);
    EXPECT_EQ(frame(), QRectF(1000, 1000, 3000, 3000));
    EXPECT_NE(c().Group[n].BackColor(), Red);
    EXPECT_TRUE(countingStore.log->isEmpty());
    EXPECT_FALSE(c().ResizeActive);
}

TEST_F(Resizing, FoldedShrunkOrLockedContainersKeepTheirSize)
{
    c().chkFold_MouseDown(n, 1, 0, 1, 1);
    resize(2950, 200, 100, 0);
    EXPECT_EQ(frame(), QRectF(1000, 1000, 3000, 350));
    EXPECT_EQ(c().Group[n].MousePointer(), forms::vbDefault);
    c().chkUnfold_MouseDown(n, 1, 0, 1, 1);

    c().picShrink_MouseDown(n, 1, 0, 1, 1);
    resize(650, 500, 100, 0);
    EXPECT_EQ(frame(), QRectF(1000, 1000, 700, 950));
    c().picShrink_MouseDown(n, 1, 0, 1, 1);

    ws.options().set(workspace::Option::Lock, true);
    resize(2950, 1500, 100, 0);
    EXPECT_EQ(frame(), QRectF(1000, 1000, 3000, 3000));
    EXPECT_TRUE(main->ImgLock.Visible());
    EXPECT_EQ(c().Group[n].BackColor(), Red);
    EXPECT_TRUE(countingStore.log->isEmpty());
}

TEST_F(Resizing, APressInTheMiddleStartsNothing)
{
    TestAccess::Group_MouseMove(c(), n, 0, 0, 1500, 1500);
    TestAccess::Group_MouseDown(c(), n, 1, 0, 1500, 1500);
    EXPECT_FALSE(c().ResizeActive);
    TestAccess::Group_MouseUp(c(), n, 1, 0, 1500, 1500);
    EXPECT_TRUE(countingStore.log->isEmpty());
}

} // namespace
