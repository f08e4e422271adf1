/*
 * Builds a workspace with a container holding a shortcut, a picture, a reminder, and a second
 * container detached into its own window. Two table-driven tests ask ws.itemOf which item a
 * control, or the holder it sits in, belongs to. Each case is checked on the item's kind and
 * index. A control in the detached window, the move grip, a container's body used as a holder, and
 * a null holder all expect the default ItemAt. kindName prints a wrong kind by name in the failure
 * message.
 */
#include "../items/ReminderTest.h"

#include "containers/frmContainer.h"
#include "shortcuts/Shortcuts.h"
#include "workspace/ItemAt.h"

using workspace::ItemAt;
using workspace::ItemKind;

namespace {
// Turns a kind into its name for failure messages only. A value outside the listed enumerators
// prints "?".
const char *kindName(ItemKind k)
{
    switch (k) {
    case ItemKind::None:
        return "None";
    case ItemKind::Container:
        return "Container";
    case ItemKind::Shortcut:
        return "Shortcut";
    case ItemKind::Picture:
        return "Picture";
    case ItemKind::Reminder:
        return "Reminder";
    case ItemKind::Background:
        return "Background";
    }
    return "?";
}
} // namespace

// A container with a shortcut, a picture and a reminder on the workspace, and a second container
// detached into a window of its own, whose controls share the workspace's names.
class ItemLookup : public ReminderTest {
protected:
    ItemLookup()
    {
        state.Loading = false;
        k = container(2000, 2000);
        link = addShortcut(k, "/tmp/a.txt", 300, 500);
        d = container(8000, 2000);
        addShortcut(d, "/tmp/b.txt", 300, 500);
        // The shortcut is added before detaching, so the detached window's Link[0] exists for the
        // cases that look it up.
        c().DetachContainer(d, 3000, 2000);
        picture = addPicture(9000, 9000);
        reminder = addReminder(12000, 9000, "Call", "10:00 AM", "Dec-14-2026");
    }
    shortcuts::Shortcuts &s() { return ws.shortcuts(); }
    // Each index stays -1 until the constructor stores what the helpers returned.
    int k = -1, d = -1, link = -1, picture = -1, reminder = -1;
};

TEST_F(ItemLookup, EachControlIsAnsweredWithItsItem)
{
    containers::frmContainer *window = c().detachedWindow(d);
    // These guards stop the test at a setup failure instead of indexing the control arrays with
    // -1.
    ASSERT_NE(window, nullptr);
    ASSERT_GE(picture, 0);
    ASSERT_GE(reminder, 0);
    // The icon is reached through the shortcut's record, because its index in the icon array need
    // not equal the shortcut's own index.
    const int icon = s().links()[link].IconIndex;
    ASSERT_TRUE(s().linkIcons().exists(icon));
    struct Case {
        const char *what;
        const forms::Control *ctl;
        // An expected value of {} is the default ItemAt, which the lookup gives for a control that
        // belongs to no workspace item.
        ItemAt expected;
    };
    const Case cases[] = {
        {"a container's inner area", &c().grpBorder[k], {ItemKind::Container, k}},
        {"a container's body", &c().Group[k], {ItemKind::Container, k}},
        {"a container's title", &c().lblName[k], {ItemKind::Container, k}},
        {"a shortcut's label", &s().Link[link], {ItemKind::Shortcut, link}},
        {"a shortcut's icon", &s().linkIcons()[icon], {ItemKind::Shortcut, link}},
        {"a picture's frame", &frame(picture), {ItemKind::Picture, picture}},
        {"a picture's image", &image(picture), {ItemKind::Picture, picture}},
        {"a picture's painted face", &face(picture), {ItemKind::Picture, picture}},
        {"a reminder's frame", &frame(reminder), {ItemKind::Reminder, reminder}},
        {"the workspace surface", &main->picBack, {ItemKind::Background, -1}},
        {"a detached window's area", &window->GroupBorder, {}},
        {"a detached window's shortcut", &window->Link[0], {}},
        {"a detached window's title", &window->lblName, {}},
        {"the move grip", &main->picMoveMe, {}},
    };
    for (const Case &t : cases) {
        // The Control overload also accepts the parts inside an item, such as a picture's image or
        // a shortcut's icon.
        const ItemAt got = ws.itemOf(*t.ctl);
        EXPECT_EQ(got.kind, t.expected.kind) << t.what << ": " << kindName(got.kind);
        EXPECT_EQ(got.index, t.expected.index) << t.what;
    }
}

// Only the surfaces that items are placed in answer for a holder.
TEST_F(ItemLookup, EachHolderIsAnsweredWithTheItemWhoseSurfaceItIs)
{
    containers::frmContainer *window = c().detachedWindow(d);
    ASSERT_NE(window, nullptr);
    struct Case {
        const char *what;
        const forms::Holder *holder;
        ItemAt expected;
    };
    // A container's body holds its inner area but no items, so only the inner area answers for the
    // container. A picture's holder is the workspace surface, so it answers as Background.
    const Case cases[] = {
        {"a container's inner area", &c().innerArea(k), {ItemKind::Container, k}},
        {"the holder of a shortcut in it", s().Link[link].Container(), {ItemKind::Container, k}},
        {"the workspace surface", &main->picBack, {ItemKind::Background, -1}},
        {"the holder of the picture", frame(picture).Container(), {ItemKind::Background, -1}},
        {"a container's body", &c().Group[k], {}},
        {"a detached window's area", &window->GroupBorder, {}},
        {"a detached window", window, {}},
        {"the workspace window", main, {}},
        {"nothing", nullptr, {}},
    };
    for (const Case &t : cases) {
        // This Holder pointer overload also takes nullptr, which must give the default ItemAt.
        const ItemAt got = ws.itemOf(t.holder);
        EXPECT_EQ(got.kind, t.expected.kind) << t.what << ": " << kindName(got.kind);
        EXPECT_EQ(got.index, t.expected.index) << t.what;
    }
}
