#include "WorkspaceTestBase.h"

#include "app/MdlHook.h"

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
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(target, &event);
}

struct Notch {
    bool horizontal;
    int keys, rotation, x, y;
    bool operator==(const Notch &) const = default;
};

} // namespace

class WheelRouting : public WorkspaceTest {
protected:
    WheelRouting()
    {
        main->Move(3000, 3000, 10065, 5265);
        main->Show();
        main->scrollFeedUnderMouse = [this](bool h, int r, int x, int y) {
            scrolled.push_back({h, 0, r, x, y});
        };
        main->ctrlWheelOnSelection = [this](int r) {
            zoomed.push_back(r);
            return takeCtrlWheel;
        };
    }
    QPoint screenPos(QWidget *w) const { return w->mapToGlobal(QPoint(5, 5)); }

    std::vector<Notch> scrolled;
    std::vector<int> zoomed;
    bool takeCtrlWheel = true;
};

TEST_F(WheelRouting, ANotchOverAControlReachesMouseWheelOnceAndStillTheControl)
{
    auto *bar = new QScrollBar(Qt::Vertical, main->picBack.clientWidget());
    bar->setRange(0, 100);
    bar->setValue(50);
    bar->setGeometry(10, 10, 16, 120);
    bar->show();
    app::MdlHook::SubclassMainWindow(*main); // as the loader does at its end

    wheel(bar, {0, -120});
    const QPoint at = screenPos(bar);
    EXPECT_EQ(scrolled, std::vector<Notch>({{false, 0, -120, at.x(), at.y()}}));
    EXPECT_GT(bar->value(), 50);

    // A control that ignores the wheel: Qt hands the notch to every parent, still taken once.
    scrolled.clear();
    wheel(main->PicDock.widget(), {0, 120});
    const QPoint dock = screenPos(main->PicDock.widget());
    EXPECT_EQ(scrolled, std::vector<Notch>({{false, 0, 120, dock.x(), dock.y()}}));
}

TEST_F(WheelRouting, CtrlWheelGoesToTheSelectionFirst)
{
    app::MdlHook::SubclassMainWindow(*main);
    wheel(main->PicDock.widget(), {0, -240}, Qt::NoButton, Qt::ControlModifier);
    EXPECT_EQ(zoomed, std::vector<int>({-240}));
    EXPECT_TRUE(scrolled.empty());

    takeCtrlWheel = false; // nothing selected: the feed list scrolls
    wheel(main->PicDock.widget(), {0, 120}, Qt::NoButton, Qt::ControlModifier);
    EXPECT_EQ(scrolled.size(), 1u);

    zoomed.clear();
    wheel(main->PicDock.widget(), {0, 120}, Qt::NoButton, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(zoomed.empty());
    EXPECT_EQ(scrolled.size(), 2u);
}

TEST_F(WheelRouting, TiltReachesMouseHWheelPositiveToTheRight)
{
    app::MdlHook::SubclassMainWindow(*main);
    wheel(main->PicDock.widget(), {-120, 0});
    ASSERT_EQ(scrolled.size(), 1u);
    EXPECT_TRUE(scrolled[0].horizontal);
    EXPECT_EQ(scrolled[0].rotation, 120);
}

TEST_F(WheelRouting, OnlyHookedWindowsAndOnlyWhileHooked)
{
    wheel(main->PicDock.widget(), {0, 120});
    EXPECT_TRUE(scrolled.empty());

    app::MdlHook::SubclassMainWindow(*main);
    app::MdlHook::SubclassMainWindow(*main); // a second call changes nothing
    forms::Form other(QStringLiteral("frmOther"));
    other.Show();
    wheel(other.widget(), {0, 120});
    EXPECT_TRUE(scrolled.empty());

    main->NoSave = true;
    main->Unload(); // shutdown removes the routing
    EXPECT_FALSE(app::MdlHook::MainHooked());
    wheel(main->PicDock.widget(), {0, 120});
    EXPECT_TRUE(scrolled.empty());
}

TEST_F(WheelRouting, DetachedWindowsGetTheKeyStateInTheirOwnHandlers)
{
    forms::Form detached(QStringLiteral("frmContainer"));
    detached.Show();
    std::vector<Notch> got;
    app::MdlHook::SubclassContainerWindow(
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
    EXPECT_TRUE(scrolled.empty()); // not the workspace's

    got.clear();
    app::MdlHook::UnsubclassContainerWindow(detached);
    wheel(detached.widget(), {0, 120});
    EXPECT_TRUE(got.empty());
}
