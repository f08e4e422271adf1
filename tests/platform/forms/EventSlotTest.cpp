#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Timer.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Collects refused second handlers instead of stopping the test.
class RefusedWiring {
public:
    RefusedWiring()
    {
        count() = 0;
        m_previous = forms::setWiringFaultReporter([](const char *) { ++count(); });
    }
    ~RefusedWiring() { forms::setWiringFaultReporter(m_previous); }
    static int &count()
    {
        static int refused = 0;
        return refused;
    }

private:
    forms::WiringFaultReporter m_previous;
};

// A second owner for a control's, an array's, a menu item's or a timer's slot is refused: the
// first handler stays in place. Disconnecting first is not a second owner.
TEST(EventSlot, ASecondHandlerIsRefusedAndTheFirstStays)
{
    RefusedWiring refused;
    forms::Form form(QStringLiteral("frmTest"));
    forms::PictureBox box(form, QStringLiteral("picBox"));
    forms::ControlArray<forms::PictureBox> boxes(form, QStringLiteral("picBoxes"));
    forms::MenuTree menus({{.level = 0, .name = "mnuMain", .caption = "Main"},
                           {.level = 1, .name = "mnuItem", .caption = "Item"}});
    forms::Timer timer(QStringLiteral("TimerTest"), 0);
    QStringList ran;

    box.events.Click = [&] { ran << "first click"; };
    box.events.Click = [&] { ran << "second click"; };
    boxes.DblClick = [&](int) { ran << "first dblclick"; };
    boxes.DblClick = [&](int) { ran << "second dblclick"; };
    forms::MenuItem &item = menus.item("mnuItem");
    item.onClick = [&] { ran << "first command"; };
    item.onClick = [&] { ran << "second command"; };
    timer.onTimer = [&] { ran << "first tick"; };
    timer.onTimer = [&] { ran << "second tick"; };
    EXPECT_EQ(RefusedWiring::count(), 4);

    box.events.Click();
    boxes[0].events.DblClick();
    item.Click();
    timer.onTimer();
    EXPECT_EQ(ran, QStringList({"first click", "first dblclick", "first command", "first tick"}));

    item.onClick = nullptr;
    item.onClick = [&] { ran << "after disconnecting"; };
    item.Click();
    EXPECT_EQ(ran.back(), "after disconnecting");
    EXPECT_EQ(RefusedWiring::count(), 4);
}

// An element's slot hands its events to its array's slot with its own index, small or large
// (an index past what fits beside the slot's address is kept apart), whatever handler the
// array has by then; without one, the event is taken and nothing runs.
TEST(EventSlot, AnElementForwardsItsIndexToItsArraysHandler)
{
    for (const int index : {0, 1, 25, 0xFFFF, 0x10000, 1 << 20, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(index);
        forms::EventSlot<int(int, int)> array;
        forms::EventSlot<int(int)> element;
        element.forwardTo(array, index);
        EXPECT_FALSE(element);
        EXPECT_EQ(element(7), 0);

        array = [](int i, int x) { return i == 0 ? -x : i ^ x; };
        ASSERT_TRUE(element);
        EXPECT_EQ(element(7), index == 0 ? -7 : index ^ 7);

        // Given a handler of its own after all, it no longer forwards.
        element = nullptr;
        EXPECT_FALSE(element);
        element = [](int x) { return x + 1; };
        ASSERT_TRUE(element);
        EXPECT_EQ(element(7), 8);
    }
}

#ifdef QUILLFERN_STRICT_WIRING
// Debug and test builds stop at the second handler, so that no test passes over a wiring
// fault.
TEST(EventSlotDeathTest, TestBuildsStopAtASecondHandler)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    forms::EventSlot<void()> slot;
    const auto handler = [] {};
    slot = handler;
    EXPECT_DEATH(slot = handler, "wired a second time");
}
#endif

} // namespace
