/*
 * Checks the hook that, once installed, shows a form label's tooltip in its own tip window. The
 * window takes its alignment from a leading tag, stays on the screen, wraps at a set maximum
 * width, and hides on a press, on leaving the label or when the label is hidden. The fixture
 * installs the hook in its constructor and removes it in its destructor, so every test starts
 * installed and leaves Qt's tooltips as they were. hover sends a ToolTip help event at the faked
 * cursor and reports whether the shared TipWindow is now visible.
 */
#include "ui/MultiLineTooltips.h"

#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "support/WorkspaceFixture.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>

using namespace MultiLineTooltips;

namespace {

class TooltipTest : public testing_support::WorkspaceFixture {
protected:
    TooltipTest()
    {
        InstallMultiLineTooltips();
        // The faked cursor is the global position of each help event, so it decides where the tip
        // window is placed.
        fakes.cursor.position = QPoint(300, 200);
        // At 15 twips a pixel the label covers pixel rows 0 to 19, so the local point (2, 2) used
        // by hover lies on it.
        lblName.Move(0, 0, 1500, 300);
    }
    // Removing here lets the next fixture's install succeed, since a second install while
    // installed reports false.
    ~TooltipTest() override { RemoveMultiLineTooltips(); }

    // What the application does after the pointer rested on the widget.
    bool hover(QWidget *widget)
    {
        QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), fakes.cursor.position);
        QApplication::sendEvent(widget, &event);
        // TipWindow is null until a tip has been shown once, so it is checked before isVisible.
        return TipWindow() && TipWindow()->isVisible();
    }

    forms::Form form{"frmMain"};
    forms::Label lblName{form, "lblName"};
};

TEST_F(TooltipTest, InstallsOnceUntilRemoved)
{
    // The fixture has already installed the hook, so this second install is refused. After a
    // remove it is accepted again, and the destructor removes that install.
    EXPECT_FALSE(InstallMultiLineTooltips());
    RemoveMultiLineTooltips();
    EXPECT_TRUE(InstallMultiLineTooltips());
}

TEST_F(TooltipTest, ShowsTheControlsTextWithItsAlignment)
{
    // A leading tag sets the alignment and is stripped: <C> centres and <r> right-aligns. "\r\n"
    // becomes "\n". An unrecognised tag such as <b> is shown as literal text, left-aligned, so the
    // tip is not rich text.
    struct Case {
        const char *raw;
        const char *shown;
        Qt::Alignment alignment;
    } cases[] = {
        {"<C>Folder Link:\r\n/home/ann", "Folder Link:\n/home/ann", Qt::AlignHCenter},
        {"<r>right", "right", Qt::AlignRight},
        {"<b>not markup</b>", "<b>not markup</b>", Qt::AlignLeft},
    };
    for (const auto &c : cases) {
        lblName.setToolTipText(QString::fromUtf8(c.raw));
        // The window is shared across cases, so it is hidden first; otherwise a window left
        // visible by the previous case would pass the hover check.
        if (TipWindow()) TipWindow()->hide();
        ASSERT_TRUE(hover(lblName.surface())) << c.raw;
        EXPECT_EQ(TipWindow()->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(TipWindow()->alignment(), c.alignment);
    }
}

TEST_F(TooltipTest, KeptOnTheScreenAtTheRightEdge)
{
    lblName.setToolTipText("Launch all shortcuts tagged Work");
    fakes.screen.size = QSize(1280, 1024);
    // The cursor is 5 pixels from the right edge of a 1280-pixel screen, so a tip placed at the
    // cursor would run off the screen.
    fakes.cursor.position = QPoint(1275, 300);
    ASSERT_TRUE(hover(lblName.surface()));
    const QRect g = TipWindow()->geometry();
    // QRect::right() is inclusive, so right() + 1 == 1280 means the window is pushed left until it
    // ends exactly at the screen edge.
    EXPECT_EQ(g.right() + 1, 1280);
    // The top lies below the cursor's y of 300, so the window is shifted sideways only, not moved
    // over the pointer.
    EXPECT_GT(g.top(), 300);
}

TEST_F(TooltipTest, WrapsAtTheMaximumWidthOnceSet)
{
    QString text;
    // Forty "word " pieces make a 200-character line with no line break, wider than 400 pixels
    // when not wrapped.
    for (int i = 0; i < 40; ++i)
        text += "word ";
    lblName.setToolTipText(text);
    ASSERT_TRUE(hover(lblName.surface()));
    const QSize unwrapped = TipWindow()->size();
    // 404 allows up to 4 pixels beyond the 400 later set as the maximum width.
    EXPECT_GT(unwrapped.width(), 404);

    SetTooltipMaxWidth(400);
    // The width takes effect on the next showing, so the window is hidden and hovered again.
    TipWindow()->hide();
    ASSERT_TRUE(hover(lblName.surface()));
    EXPECT_LE(TipWindow()->width(), 404);
    // The same text is now wrapped onto several lines, so the window grows taller as it narrows.
    EXPECT_GT(TipWindow()->height(), unwrapped.height());
}

TEST_F(TooltipTest, OnlyControlsWithATooltipGetOne)
{
    // The label has no tooltip text, so the hook shows nothing for it.
    EXPECT_FALSE(hover(lblName.surface()));
    QWidget plainWidget;
    plainWidget.setToolTip("Qt's own");
    // A plain widget's Qt tooltip is not taken over by the hook, so TipWindow stays hidden.
    EXPECT_FALSE(hover(&plainWidget));
}

TEST_F(TooltipTest, APressHidesIt)
{
    lblName.setToolTipText("Tags: work");
    ASSERT_TRUE(hover(lblName.surface()));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(lblName.surface(), &press);
    EXPECT_FALSE(TipWindow()->isVisible());
}

// Labels are drawn by their holder: leaving one for the holder or for another label, or its
// hiding, is leaving it; the other label's tip is its own.
TEST_F(TooltipTest, LeavingTheLabelHidesItsTipAndTheNextLabelShowsItsOwn)
{
    forms::Label lblOther{form, "lblOther"};
    // lblOther covers pixel rows 40 to 59, leaving rows 20 to 39 to the holder between the two
    // labels.
    lblOther.Move(0, 600, 1500, 300);
    lblName.setToolTipText("Name");
    lblOther.setToolTipText("Other");
    // Both labels are drawn on the holder's surface, so every event goes to this one widget and
    // the tip is chosen by the event's position.
    QWidget *surface = lblName.surface();
    const auto moveTo = [&](QPoint p) {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(p), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(surface, &move);
    };
    moveTo({5, 5});
    ASSERT_TRUE(hover(surface));
    EXPECT_EQ(TipWindow()->text(), "Name");
    moveTo({5, 30}); // between the two
    EXPECT_FALSE(TipWindow()->isVisible());
    moveTo({5, 45});
    // A help event at (5, 45) falls on lblOther, so its own text must replace "Name".
    QHelpEvent event(QEvent::ToolTip, QPoint(5, 45), fakes.cursor.position);
    QApplication::sendEvent(surface, &event);
    ASSERT_TRUE(TipWindow()->isVisible());
    EXPECT_EQ(TipWindow()->text(), "Other");
    // No mouse event follows; hiding the label under the pointer is enough to hide its tip.
    lblOther.setVisible(false); // hidden under the pointer
    EXPECT_FALSE(TipWindow()->isVisible());
}

TEST_F(TooltipTest, RemovedLeavesQtsTooltipsAndKeepsTheWidth)
{
    SetTooltipMaxWidth(400);
    // The width is set before removing the hook, to show that removal does not reset it.
    RemoveMultiLineTooltips();
    lblName.setToolTipText("Tags: work");
    EXPECT_FALSE(hover(lblName.surface()));
    EXPECT_EQ(TooltipMaxWidth(), 400);
}

} // namespace
