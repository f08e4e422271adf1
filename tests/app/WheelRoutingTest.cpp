/*
 * Tests that a window hooked through ui::MdlHook hands each wheel notch to its vertical or
 * horizontal handler exactly once, with the key state and the screen point, while the control
 * under the pointer still scrolls. The fixture hooks a form holding a picture box in its
 * constructor and unhooks it in its destructor. Its handlers append every notch to a shared vector
 * that each test compares against. Notches go through a helper that marks the event spontaneous
 * and delivers it through the application's notify, so the routing sees them as it would see real
 * input.
 */
#include "support/WorkspaceTest.h"

#include "platform/forms/Guard.h"
#include "platform/forms/PictureBox.h"
#include "ui/MdlHook.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

namespace {

// A notch as the window system delivers it: spontaneous, to the widget under the pointer,
// and handed on to the parents while ignored.
void wheel(QWidget *target, QPoint angle, Qt::MouseButtons buttons = Qt::NoButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF local(5, 5);
    QWheelEvent event(local, target->mapToGlobal(local), QPoint(), angle, buttons, modifiers,
                      Qt::NoScrollPhase, false);
    // Marked spontaneous so the event looks like one from the window system rather than one the
    // program sent itself.
    QSpontaneKeyEvent::setSpontaneous(&event);
    // Going through notify gives the application's propagation, which hands an ignored wheel event
    // on to each parent in turn.
    qApp->notify(target, &event);
}

struct Notch {
    bool horizontal;
    int keys, rotation, x, y;
    // The defaulted comparison lets EXPECT_EQ compare whole vectors of notches, field by field.
    bool operator==(const Notch &) const = default;
};

} // namespace

// A window hooked for the wheel, with its handlers recording every notch.
class WheelRouting : public WorkspaceTest {
protected:
    WheelRouting()
    {
        hooked.Move(3000, 3000, 10065, 5265);
        hooked.Show();
        // The first handler takes vertical notches and the second horizontal ones, as the recorded
        // flag shows.
        ui::MdlHook::SubclassContainerWindow(
            hooked,
            [this](int k, int r, int x, int y) {
                notches.push_back({false, k, r, x, y});
            },
            [this](int k, int r, int x, int y) {
                notches.push_back({true, k, r, x, y});
            });
    }
    ~WheelRouting() override { ui::MdlHook::UnsubclassContainerWindow(hooked); }
    // Uses the same local point (5, 5) that wheel() sends from, so the expected x and y are the
    // screen point of the notch.
    QPoint screenPos(QWidget *w) const { return w->mapToGlobal(QPoint(5, 5)); }

    forms::Form hooked{QStringLiteral("frmContainer")};
    forms::PictureBox box{hooked, QStringLiteral("picBox")};
    std::vector<Notch> notches;
};

TEST_F(WheelRouting, ANotchOverAControlReachesTheHandlerOnceAndStillTheControl)
{
    auto *bar = new QScrollBar(Qt::Vertical, hooked.widget());
    bar->setRange(0, 100);
    bar->setValue(50);
    bar->setGeometry(10, 10, 16, 120);
    bar->show();

    wheel(bar, {0, -120});
    const QPoint at = screenPos(bar);
    // A single entry shows the hook took the notch once, even though the bar is a child of the
    // hooked window. The rising value shows the bar still scrolled down on the -120 notch.
    EXPECT_EQ(notches, std::vector<Notch>({{false, 0, -120, at.x(), at.y()}}));
    EXPECT_GT(bar->value(), 50);

    // A control that ignores the wheel: Qt hands the notch to every parent, still taken once.
    notches.clear();
    wheel(box.widget(), {0, 120});
    const QPoint inBox = screenPos(box.widget());
    EXPECT_EQ(notches, std::vector<Notch>({{false, 0, 120, inBox.x(), inBox.y()}}));
}

TEST_F(WheelRouting, TiltReachesTheHorizontalHandlerPositiveToTheRight)
{
    // A tilt of -120 on the x axis is expected as a rotation of +120 in the horizontal handler.
    wheel(box.widget(), {-120, 0});
    ASSERT_EQ(notches.size(), 1u);
    EXPECT_TRUE(notches[0].horizontal);
    EXPECT_EQ(notches[0].rotation, 120);
}

TEST_F(WheelRouting, TheWorkspaceIsHookedOnceAndUnhookedByItsShutdown)
{
    EXPECT_FALSE(ui::MdlHook::MainHooked());
    main->hookWheel();
    main->hookWheel(); // a second call changes nothing
    EXPECT_TRUE(ui::MdlHook::MainHooked());
    main->NoSave = true;
    main->Unload(); // shutdown removes the routing
    EXPECT_FALSE(ui::MdlHook::MainHooked());
}

TEST_F(WheelRouting, OnlyHookedWindowsAndOnlyWhileHooked)
{
    forms::Form other(QStringLiteral("frmOther"));
    other.Show();
    wheel(other.widget(), {0, 120});
    EXPECT_TRUE(notches.empty());

    // Once unhooked, notches over the former window reach no handler.
    ui::MdlHook::UnsubclassContainerWindow(hooked);
    wheel(box.widget(), {0, 120});
    EXPECT_TRUE(notches.empty());
}

TEST_F(WheelRouting, DetachedWindowsGetTheKeyStateInTheirOwnHandlers)
{
    forms::Form detached(QStringLiteral("frmContainer"));
    detached.Show();
    std::vector<Notch> got;
    ui::MdlHook::SubclassContainerWindow(
        detached,
        [&](int k, int r, int x, int y) {
            got.push_back({false, k, r, x, y});
        },
        [&](int k, int r, int x, int y) {
            got.push_back({true, k, r, x, y});
        });

    struct Case {
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers mods;
        int keys;
    };
    // Left is 0x1, right 0x2, Shift 0x4, Control 0x8 and middle 0x10, and Alt adds nothing. For
    // example, right with Control and Shift gives 0x2 | 0x8 | 0x4 = 0xE.
    const Case cases[] = {
        {Qt::NoButton, Qt::NoModifier, 0},
        {Qt::LeftButton, Qt::NoModifier, 0x1},
        {Qt::RightButton, Qt::NoModifier, 0x2},
        {Qt::NoButton, Qt::ShiftModifier, 0x4},
        {Qt::NoButton, Qt::ControlModifier, 0x8},
        {Qt::MiddleButton, Qt::NoModifier, 0x10},
        {Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier, 0xE},
        {Qt::NoButton, Qt::AltModifier, 0},
    };
    const QPoint at = screenPos(detached.widget());
    for (const Case &c : cases) {
        got.clear();
        wheel(detached.widget(), {0, -120}, c.buttons, c.mods);
        EXPECT_EQ(got, std::vector<Notch>({{false, c.keys, -120, at.x(), at.y()}})) << c.keys;
    }
    // Each hooked window's notches reach only its own handlers, never the fixture's.
    EXPECT_TRUE(notches.empty()); // not the other hooked window's

    got.clear();
    ui::MdlHook::UnsubclassContainerWindow(detached);
    wheel(detached.widget(), {0, 120});
    EXPECT_TRUE(got.empty());
}

namespace {
// A function-local static lets the capture-free reporter below record where each failure happened.
QStringList &guardReports()
{
    static QStringList reports;
    return reports;
}
} // namespace

// A wheel handler that fails is stopped by the guard: the notch still reaches the control under
// the pointer, and the next one reaches the handler again.
TEST_F(WheelRouting, AFailingWheelHandlerIsReportedAndTheNotchGoesOn)
{
    guardReports().clear();
    // The previous reporter is kept and restored at the end, so later tests report as before.
    const auto previous = forms::setUnhandledExceptionReporter(
        [](const char *where, const char *) { guardReports() << where; });
    forms::Form failing(QStringLiteral("frmContainer"));
    failing.Show();
    auto *bar = new QScrollBar(Qt::Vertical, failing.widget());
    bar->setRange(0, 100);
    bar->setValue(50);
    bar->setGeometry(10, 10, 16, 120);
    bar->show();
    int calls = 0;
    ui::MdlHook::SubclassContainerWindow(
        failing,
        [&](int, int, int, int) {
            ++calls;
            throw std::out_of_range("no such shortcut");
        },
        [](int, int, int, int) {});

    wheel(bar, {0, -120});
    wheel(bar, {0, -120});
    // Two calls show that a throwing handler stays hooked, and the raised value shows the notch
    // still scrolled the bar.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(guardReports(), QStringList({"wheel", "wheel"}));
    EXPECT_GT(bar->value(), 50);
    ui::MdlHook::UnsubclassContainerWindow(failing);
    forms::setUnhandledExceptionReporter(previous);
}
