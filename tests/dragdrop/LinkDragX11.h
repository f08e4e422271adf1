#pragma once

#include "dragdrop/LinkDragTest.h"
#include "support/TestAccess.h"

#include "platform/forms/ControlDrag.h"
#include "platform/forms/Twips.h"
#include "support/Openbox.h"
#include "support/WaitFor.h"
#include "support/XdoTool.h"

#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QTest>
#include <QWidget>

// The workspace on an X server under openbox, driven by the pointer as a user drives it.
class LinkDragX11 : public LinkDragTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
        ASSERT_TRUE(wm.running()) << "openbox (Debian package) must be installed";
        ASSERT_TRUE(testing_support::pointerTo({1270, 1010}));
        main->TimerHide.setEnabled(false);
        main->Move(0, 0, 15000, 10500);
        main->Show();
        ASSERT_TRUE(
            QTest::qWaitForWindowExposed(main->widget(), testing_support::kLoadedMachineMs));
    }
    void TearDown() override
    {
        testing_support::xdotool({"mouseup", "1"});
        QTest::qWait(50);
        LinkDragTest::TearDown();
    }

    // Screen pixels of a point of a control, in twips of its inner area.
    static QPoint screenAt(const forms::Control &ctl, double x, double y)
    {
        return ctl.mapToGlobal(QPoint(forms::twipsToPixelsX(x), forms::twipsToPixelsY(y)));
    }
    static QPoint centreOf(const forms::Control &ctl)
    {
        const QRect r = ctl.pixelRect(); // a label has no widget of its own
        return ctl.mapToGlobal(QPoint((r.width() - 1) / 2, (r.height() - 1) / 2));
    }
    // Moves the pointer in a few steps, each seen by the program before the next.
    static void glide(QPoint from, QPoint to, int steps = 6)
    {
        for (int i = 1; i <= steps; ++i) {
            testing_support::pointerTo(from + (to - from) * i / steps);
            QTest::qWait(40);
        }
    }
    int newContainer(double x, double y)
    {
        const int k = add(x, y);
        TestAccess::groupName_LostFocus(c(), k); // its name typed
        return k;
    }
    static bool controlDragging() { return forms::ControlDrag::instance().active(); }

    testing_support::Openbox wm;
};
