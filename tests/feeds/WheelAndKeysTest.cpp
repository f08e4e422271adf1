/*
 * Tests the mouse wheel and the keyboard on feed lists in the main window. The fixture hooks the
 * main window's wheel, adds two feeds of 31 numbered headlines at separate places and makes the
 * first one current; the destructor removes the hook so later tests start without it. Wheel
 * notches are delivered to the widget under the pointer as spontaneous events, and keys go to the
 * main window. The tests cover scrolling whatever lies under the pointer, Ctrl zooming selected
 * shortcuts, arrows and Enter walking and opening lines, Space jumping between shown feeds, and
 * the age shown when the shrink button loses focus.
 */
#include "feeds/FeedTest.h"
#include "support/ControlsAccess.h"
#include "support/TestAccess.h"

#include "core/feeds/LastUpdateText.h"
#include "shortcuts/Shortcuts.h"
#include "support/ControlInput.h"
#include "ui/MdlHook.h"

#include <QApplication>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <QtTest/qtestspontaneevent.h>

namespace {

using feeds::UserControl1;

// A notch as the window system delivers it, to the widget under the pointer.
void wheel(QWidget *target, QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF local(5, 5);
    // Only the angle delta is set; 120 is one notch and its sign gives the direction, negative y
    // scrolling down.
    QWheelEvent event(local, target->mapToGlobal(local), QPoint(), angle, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    // Marked spontaneous so any handler that tells real input from synthesized events takes it as
    // real.
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(target, &event);
}

class WheelAndKeys : public FeedTest {
protected:
    WheelAndKeys()
    {
        main->hookWheel();
        feed = addFeed(QStringLiteral("http://a.example/rss"), 600, 200);
        other = addFeed(QStringLiteral("http://b.example/rss"), 6000, 200);
        fill(feed, numbered(31));
        fill(other, numbered(31));
        // The current feed is the one the wheel and keys act on, whatever the pointer is over.
        f().setFocusedRSSGroup(feed);
    }
    ~WheelAndKeys() override { ui::MdlHook::UnsubclassMainWindow(); }
    UserControl1 &l() { return list(feed); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(main->widget(), k, modifiers);
    }
    int feed = -1, other = -1;
};

TEST_F(WheelAndKeys, TheWheelScrollsTheCurrentFeedWhereverThePointerIs)
{
    // One notch moves the bar by its large change, so positions are counted in large changes.
    const int large = l().VScrollLargeChange();
    ASSERT_GT(large, 0);
    // Over the other feed's list, over the background: the current feed scrolls.
    wheel(list(other).viewport(), QPoint(0, -120));
    EXPECT_EQ(l().VScrollVal(), large);
    EXPECT_EQ(list(other).VScrollVal(), 0);
    wheel(main->picBack.clientWidget(), QPoint(0, -120));
    EXPECT_EQ(l().VScrollVal(), 2 * large);
    wheel(main->picBack.clientWidget(), QPoint(0, 120));
    EXPECT_EQ(l().VScrollVal(), large);
    // 40 notches overshoot, so the value is clamped at the maximum; likewise 40 upward events
    // clamp it at the minimum.
    for (int i = 0; i < 40; ++i)
        wheel(main->picBack.clientWidget(), QPoint(0, -120));
    EXPECT_EQ(l().VScrollVal(), l().VScrollMax());
    for (int i = 0; i < 40; ++i)
        wheel(main->picBack.clientWidget(), QPoint(0, 480));
    EXPECT_EQ(l().VScrollVal(), l().VScrollMin());
}

TEST_F(WheelAndKeys, CtrlAloneZoomsSelectedShortcutsInsteadOfScrolling)
{
    struct Case {
        const char *what;
        Qt::KeyboardModifiers modifiers;
        bool shortcutSelected;
        bool scrolls;
    };
    // Only Ctrl alone with a shortcut selected zooms; adding Shift or having nothing selected
    // scrolls instead.
    const Case cases[] = {
        {"Ctrl with nothing selected", Qt::ControlModifier, false, true},
        {"Ctrl with a selection", Qt::ControlModifier, true, false},
        {"Ctrl+Shift with a selection", Qt::ControlModifier | Qt::ShiftModifier, true, true},
    };
    shortcuts::Shortcuts &s = ws.shortcuts();
    QString path = dataPath();
    s.AddLink(path, main->picBack);
    // The link just added is the last one.
    const int link = records.LinkCount - 1;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // Each case starts at the top with nothing selected, so "scrolled" means the value rose
        // above 0.
        l().setVScrollVal(0);
        s.UnselectAllLinks(true);
        if (k.shortcutSelected) s.SetSelection(s.Link[link], true);
        const double size = s.Link[link].FontSize();
        wheel(main->picBack.clientWidget(), QPoint(0, -120), k.modifiers);
        EXPECT_EQ(l().VScrollVal() > 0, k.scrolls);
        EXPECT_EQ(s.Link[link].FontSize() != size, !k.scrolls);
    }
}

TEST_F(WheelAndKeys, ADisabledBarIgnoresTheWheelAndTiltingLeftGoesTowardsTheStart)
{
    // Two headlines fit in the list, so the vertical bar is disabled and a notch leaves it at 0.
    fill(feed, numbered(2));
    ASSERT_FALSE(l().VScrollEnabled());
    wheel(main->picBack.clientWidget(), QPoint(0, -120));
    EXPECT_EQ(l().VScrollVal(), 0);

    // A title of 200 characters is wider than the list, which enables the horizontal bar.
    fill(feed, document({{QString(200, QLatin1Char('W')), "d", "http://a.example/1"}}));
    ASSERT_TRUE(l().HScrollEnabled());
    wheel(main->picBack.clientWidget(), QPoint(-120, 0)); // tilted right
    // Tilting right moves by one large change, or to the maximum if that is nearer.
    EXPECT_EQ(l().HScrollVal(), std::min(l().HScrollLargeChange(), l().HScrollMax()));
    wheel(main->picBack.clientWidget(), QPoint(120, 0)); // tilted left
    EXPECT_EQ(l().HScrollVal(), 0);
}

TEST_F(WheelAndKeys, UpAndDownWalkTheLinesOfTheCurrentFeed)
{
    // With the pointer over the workspace, the keys bring it onto the current feed.
    fakes.cursor.position = main->widget()->mapToGlobal(QPoint(50, 50));
    // With nothing selected, Up wraps to the last line, scrolls to the bottom, gives the line
    // colour 0x8000, marks it hovered and shows the feed tip.
    key(Qt::Key_Up);
    const int last = l().lineCount() - 1;
    EXPECT_EQ(l().iUnderlinedLabel, last);
    EXPECT_EQ(l().VScrollVal(), l().VScrollMax());
    EXPECT_EQ(l().ForeColor(last), 0x8000);
    EXPECT_EQ(TestAccess::HoveredHeadline(f()), last);
    EXPECT_TRUE(f().PicFeedTip.Visible());
    const forms::PictureBox &g = c().Group[feed];
    // The pointer is moved into the feed's group 500 twips from its right edge and 170 down, at 15
    // twips a pixel.
    EXPECT_EQ(fakes.cursor.position,
              QPoint(qRound((main->Left() + g.Left() + g.Width() - 500) / 15),
                     qRound((main->Top() + g.Top() + 170) / 15)));

    key(Qt::Key_Down);
    EXPECT_EQ(l().iUnderlinedLabel, 0);
    EXPECT_EQ(l().VScrollVal(), qRound(l().line(0).top + l().line(0).height - 180));
    EXPECT_EQ(l().ForeColor(last), ws.containers().txtNote[0].ForeColor());
    EXPECT_EQ(l().ForeColor(0), 0x8000);

    // A read line selected and left again shows the normal colour.
    l().SetRead(1);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(l().ForeColor(1), ws.containers().txtNote[0].ForeColor());
    EXPECT_EQ(l().iUnderlinedLabel, 2);

    // Enter opens the selected headline.
    ws.options().set(workspace::Option::RSSOpenDirectly, true);
    key(Qt::Key_Return);
    EXPECT_EQ(fakes.launcher.opened, QStringList({"http://harbour.example/3"}));
}

TEST_F(WheelAndKeys, KeysLeaveAFeedWithoutHeadlinesAlone)
{
    const int waiting = addFeed(QStringLiteral("http://c.example/rss"), 12000, 200);
    f().setFocusedRSSGroup(waiting);
    // The current feed has no headlines, so Down underlines nothing in it or in the first feed.
    key(Qt::Key_Down);
    EXPECT_EQ(list(waiting).iUnderlinedLabel, -1);
    EXPECT_EQ(l().iUnderlinedLabel, -1);
}

TEST_F(WheelAndKeys, SpaceJumpsToTheNextShownFeed)
{
    const int third = addFeed(QStringLiteral("http://c.example/rss"), 12000, 200);
    c().DeleteContainer(other); // slot 1's container is hidden
    c().chkFold_MouseDown(third, 1, 0, 1, 1);
    ASSERT_TRUE(TestAccess::isFolded(c(), third));

    // The jump index steps 1, 2 and back to 0 over the three slots; index 1 lands on third because
    // slot 1 is hidden, and the jump unfolds it.
    key(Qt::Key_Space);
    EXPECT_EQ(TestAccess::RSSJumpIndex(f()), 1);
    EXPECT_EQ(TestAccess::FocusedRSSGroup(f()), third);
    EXPECT_FALSE(TestAccess::isFolded(c(), third)) << "the feed jumped to is revealed";
    key(Qt::Key_Space);
    EXPECT_EQ(TestAccess::RSSJumpIndex(f()), 2);
    EXPECT_EQ(TestAccess::FocusedRSSGroup(f()), third);
    key(Qt::Key_Space); // back to 0
    EXPECT_EQ(TestAccess::RSSJumpIndex(f()), 0);
    EXPECT_EQ(TestAccess::FocusedRSSGroup(f()), feed);

    // Shift+Space from 0 starts at the last slot.
    key(Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(TestAccess::RSSJumpIndex(f()), 2);
    EXPECT_EQ(TestAccess::FocusedRSSGroup(f()), third);

    // Nothing shown from the position on: nothing happens.
    c().DeleteContainer(third);
    f().setFocusedRSSGroup(feed);
    key(Qt::Key_Space); // 2 -> 0 wraps only at the count: 3
    EXPECT_EQ(TestAccess::RSSJumpIndex(f()), 0);
    key(Qt::Key_Space, Qt::ShiftModifier);
    // From 0, Shift+Space sets the index to 2 even with nothing shown there, and the focus stays
    // on the first feed.
    EXPECT_EQ(TestAccess::RSSJumpIndex(f()), 2);
    EXPECT_EQ(TestAccess::FocusedRSSGroup(f()), feed);
}

TEST_F(WheelAndKeys, TheShrinkButtonLosingTheFocusShowsTheFeedsAge)
{
    forms::Label &age = TestAccess::lblRSSLastUpdate(f(), slotOf(feed));
    age.setCaption(QStringLiteral("Old text"));
    // Losing the focus refreshes the age label; with no last update known it shows "[not
    // available]", and with one 180 seconds before the fake clock it shows 3 minutes.
    ContainersTestAccess::shrinkButton(c(), feed).events.LostFocus();
    EXPECT_EQ(age.Caption(), "Last Update: [not available]");
    reader(feed).setLastUpdate(feeds::lastUpdateText(fakes.clock.current.addSecs(-180)));
    ContainersTestAccess::shrinkButton(c(), feed).events.LostFocus();
    EXPECT_EQ(age.Caption(), "Last Update 3 minutes ago");
}

} // namespace
