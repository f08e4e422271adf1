#include "../items/ReminderTest.h"

#include "app/Interaction.h"
#include "containers/Containers.h"
#include "items/Pictures.h"
#include "platform/forms/ControlDrag.h"
#include "platform/forms/Twips.h"
#include "shortcuts/Shortcuts.h"
#include "support/ControlInput.h"
#include "support/TestAccess.h"

#include <QTest>

namespace {

// Real presses, moves and releases on the shown workspace: what each makes of the gesture that
// the owner of pointer interaction keeps, before the item's owner acts on it.
class Interaction : public ReminderTest {
protected:
    Interaction()
    {
        state.Loading = false;
        k = container(2000, 2000);
        c().setBodyGeometry(k, 2000, 2000, 3030, 3030);
        TestAccess::SetObjectRelativeSize(c(), k);
        other = container(8000, 2000);
        c().setBodyGeometry(other, 8000, 2000, 3030, 3030);
        TestAccess::SetObjectRelativeSize(c(), other);
        link = addShortcut(k, "/etc/hosts", 1200, 600);
        picture = addPicture(9000, 9000);
        reminder = addReminder(12000, 9000, "Call", "10:00 AM", "Dec-14-2026");
    }
    ~Interaction() override { forms::ControlDrag::instance().cancel(); }

    void show()
    {
        main->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main->widget()));
    }
    shortcuts::Shortcuts &s() { return ws.shortcuts(); }
    forms::Label &label() { return s().Link[link]; }
    forms::PictureBox &icon() { return s().PicIcon[s().links()[link].IconIndex]; }
    const workspace::PointerGesture &gesture() { return ws.gesture(); }

    static void expectGesture(const workspace::PointerGesture &is,
                              const workspace::PointerGesture &expected, const char *what)
    {
        EXPECT_EQ(is.DragAnchorX, expected.DragAnchorX) << what;
        EXPECT_EQ(is.DragAnchorY, expected.DragAnchorY) << what;
        EXPECT_EQ(is.PressedLink, expected.PressedLink) << what;
        EXPECT_EQ(is.LastClickOnBackground, expected.LastClickOnBackground) << what;
        EXPECT_EQ(is.MenuForContainer, expected.MenuForContainer) << what;
    }

    int k = -1, other = -1, link = -1, picture = -1, reminder = -1;
};

TEST_F(Interaction, EachPressTakesHoldOfWhatItPressed)
{
    show();
    using G = workspace::PointerGesture;
    // Before each press: no anchor, no shortcut, the surface pressed last, the menus on a
    // container; a field the press leaves alone keeps its -7 or its flag.
    const G before{-7, -7, -7, true, true};
    struct Case {
        const char *what;
        std::function<const forms::Control &()> control;
        std::function<G()> expected;
    };
    const Case cases[] = {
        {"a shortcut's label", [&]() -> const forms::Control & { return label(); },
         [&] {
             return G{90, 60, link, true, false};
         }},
        // The grab point is measured from the label, where the drop puts the label.
        {"a shortcut's icon", [&]() -> const forms::Control & { return icon(); },
         [&] {
             return G{int(90 + icon().Left() - label().Left()),
                      int(60 + icon().Top() - label().Top()), -7, true, true};
         }},
        {"a container's title", [&]() -> const forms::Control & { return c().lblName[k]; },
         [] {
             return G{90, 60, -7, false, true};
         }},
        {"a container's inner area", [&]() -> const forms::Control & { return c().grpBorder[k]; },
         [] {
             return G{-7, -7, -7, false, true};
         }},
        {"a picture", [&]() -> const forms::Control & { return ws.pictures().imgPicture[picture]; },
         [] {
             return G{90, 60, -7, true, true};
         }},
        {"a reminder's face",
         [&]() -> const forms::Control & { return ws.pictures().picTemp[reminder]; },
         [] {
             return G{90, 60, -7, true, true};
         }},
    };
    for (const Case &t : cases) {
        TestAccess::gesture(ws) = before;
        const forms::Control &pressed = t.control();
        const G expected = t.expected();
        controlinput::press(pressed, 90, 60);
        expectGesture(gesture(), expected, t.what);
        forms::ControlDrag::instance().cancel();
        controlinput::release(pressed, 90, 60);
    }

    // The surface takes Select All back.
    TestAccess::gesture(ws) = G{-7, -7, -7, false, true};
    controlinput::press(main->picBack, 90, 60);
    expectGesture(gesture(), G{-7, -7, -7, true, true}, "the surface");
    controlinput::release(main->picBack, 90, 60);
}

// A click starts the shortcut; a press that moved the label dragged it, and its release starts
// nothing.
TEST_F(Interaction, OnlyAPressThatStayedStartsTheShortcut)
{
    ws.options().set(workspace::Option::DblClick, false);
    show();
    controlinput::press(label(), 90, 60);
    controlinput::release(label(), 90, 60);
    EXPECT_EQ(fakes.launcher.opened, QStringList{"/etc/hosts"});

    controlinput::press(label(), 90, 60);
    controlinput::move(label(), 90 + 150, 60, Qt::LeftButton);
    EXPECT_EQ(gesture().PressedLink, -1);
    controlinput::release(label(), 90, 60);
    EXPECT_EQ(fakes.launcher.opened.size(), 1);
    EXPECT_EQ(label().Left(), 1200 + 150) << "the label followed the pointer";
}

// Pressed by its icon, a shortcut is carried to another container at once and let go there with
// the icon under the pointer, at the point pressed in it.
TEST_F(Interaction, AShortcutCarriedByItsIconLandsWithTheIconUnderThePointer)
{
    show();
    const QPointF grab(90, 60);
    const QPointF iconInLabel(icon().Left() - label().Left(), icon().Top() - label().Top());
    controlinput::press(icon(), grab.x(), grab.y());
    ASSERT_TRUE(forms::ControlDrag::instance().active());
    // The pressed icon has the mouse: the pointer is reported to it, over the other container.
    forms::PictureBox &target = c().grpBorder[other];
    const QPoint global = target.clientWidget()->mapToGlobal(
        QPoint(forms::twipsToPixelsX(1500), forms::twipsToPixelsY(900)));
    QWidget *grabber = icon().surface();
    controlinput::sendMouse(grabber, QEvent::MouseMove, grabber->mapFromGlobal(global),
                            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    controlinput::sendMouse(grabber, QEvent::MouseButtonRelease, grabber->mapFromGlobal(global),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    EXPECT_FALSE(forms::ControlDrag::instance().active());
    EXPECT_EQ(label().Container(), &target);
    EXPECT_EQ(label().Left(), 1500 - grab.x() - iconInLabel.x());
    EXPECT_EQ(label().Top(), 900 - grab.y() - iconInLabel.y());
}

} // namespace
