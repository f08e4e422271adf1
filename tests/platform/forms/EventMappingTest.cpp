/*
 * Tests how Qt input becomes the classic control events. Mouse buttons map to bits 1, 2 and 4, and
 * Shift, Ctrl and Alt to 1, 2 and 4, while Meta is ignored. Mouse points reach the handlers in
 * twips, at a fixed 15 twips per pixel. Click fires only for a left release inside the control,
 * and a picture box's coordinates start inside its border. Keys arrive as Windows virtual-key
 * codes, and KeyPreview lets the form see and cancel them first. A last test checks that a Timer
 * control restarts only on a new Interval.
 */
#include "support/ControlInput.h"

#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Timer.h"
#include "platform/forms/Twips.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <gtest/gtest.h>

using namespace forms;

namespace {

// -1 marks a field that no event has filled in yet.
struct MouseArgs {
    int button = -1, shift = -1;
    double x = -1, y = -1;
};

class EventMappingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        overrideTwipsPerPixel(15);
        label.Move(0, 0, 1500, 1500);
        label.events.MouseDown = [this](int b, int s, double x, double y) { down = {b, s, x, y}; };
        label.events.MouseMove = [this](int b, int s, double x, double y) { moved = {b, s, x, y}; };
        label.events.MouseUp = [this](int b, int s, double x, double y) { up = {b, s, x, y}; };
        label.events.Click = [this] { ++clicks; };
    }
    void TearDown() override { overrideTwipsPerPixel(0); }
    Form form{QStringLiteral("frmTest")};
    Label label{form, QStringLiteral("lbl")};
    MouseArgs down, moved, up;
    int clicks = 0;
};

// Combined modifiers add up: Ctrl plus Alt is 6 and all three are 7, while Meta alone gives 0.
// Points in pixels come back as the same twips, such as 45,60.
TEST_F(EventMappingTest, MouseEventsCarryButtonShiftBitsAndTwips)
{
    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        int vbButton, vbShift;
    } cases[] = {
        {Qt::LeftButton, Qt::NoModifier, 1, 0},
        {Qt::RightButton, Qt::ShiftModifier, 2, 1},
        {Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier, 4, 6},
        {Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 1, 7},
        {Qt::LeftButton, Qt::MetaModifier, 1, 0},
    };
    for (const auto &c : cases) {
        controlinput::press(label, 45, 60, c.button, c.modifiers);
        EXPECT_EQ(down.button, c.vbButton);
        EXPECT_EQ(down.shift, c.vbShift);
        EXPECT_EQ(down.x, 45);
        EXPECT_EQ(down.y, 60);
        controlinput::release(label, 90, 30, c.button, c.modifiers);
        EXPECT_EQ(up.button, c.vbButton);
        EXPECT_EQ(up.shift, c.vbShift);
        EXPECT_EQ(up.x, 90);
        EXPECT_EQ(up.y, 30);
    }
    // A move reports all held buttons, so left plus right gives 3.
    controlinput::move(label, 150, 15, Qt::LeftButton | Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(moved.button, 3);
    EXPECT_EQ(moved.shift, 1);
    EXPECT_EQ(moved.x, 150);
}

TEST_F(EventMappingTest, ClickOnlyForALeftReleaseInsideTheControl)
{
    controlinput::click(label, 30, 30, Qt::RightButton);
    EXPECT_EQ(clicks, 0);
    controlinput::click(label, 30, 30);
    EXPECT_EQ(clicks, 1);
    controlinput::press(label, 30, 30);
    // 3000 twips lies past the label's 1500-twip width, so this release gets no Click.
    controlinput::release(label, 3000, 30); // released outside
    EXPECT_EQ(clicks, 1);
}

// With a single border, the handler's 0,0 is the client corner one pixel in, so a press at the
// widget's own pixel 0,0 reports -15 twips.
TEST_F(EventMappingTest, PictureBoxCoordinatesStartInsideItsBorder)
{
    PictureBox pic(form, QStringLiteral("pic"));
    pic.Move(0, 0, 1500, 1500);
    pic.setBorderStyle(vbFixedSingle);
    MouseArgs got;
    pic.events.MouseDown = [&](int b, int s, double x, double y) { got = {b, s, x, y}; };
    controlinput::press(pic, 0, 30);
    EXPECT_EQ(got.x, 0);
    EXPECT_EQ(got.y, 30);
    // The border itself lies at -1 pixel.
    controlinput::sendMouse(pic.widget(), QEvent::MouseButtonPress, QPoint(0, 0), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(got.x, -15);
}

// Keypad digits map to 96 through 105 and keypad plus and minus to 107 and 109. The main minus key
// maps to 189, F1 through F12 to 112 through 123, and both Return and keypad Enter to 13. Shift
// values are 1 for Shift, 2 for Ctrl and 4 for Alt.
TEST_F(EventMappingTest, KeyCodesAreTheWindowsOnes)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int code, shift;
    } cases[] = {
        {Qt::Key_A, Qt::NoModifier, 'A', 0},        {Qt::Key_Z, Qt::ShiftModifier, 'Z', 1},
        {Qt::Key_0, Qt::NoModifier, '0', 0},        {Qt::Key_9, Qt::ControlModifier, '9', 2},
        {Qt::Key_0, Qt::KeypadModifier, 96, 0},     {Qt::Key_9, Qt::KeypadModifier, 105, 0},
        {Qt::Key_Plus, Qt::KeypadModifier, 107, 0}, {Qt::Key_Minus, Qt::KeypadModifier, 109, 0},
        {Qt::Key_Minus, Qt::NoModifier, 189, 0},    {Qt::Key_F1, Qt::NoModifier, 112, 0},
        {Qt::Key_F12, Qt::AltModifier, 123, 4},     {Qt::Key_Return, Qt::NoModifier, 13, 0},
        {Qt::Key_Enter, Qt::KeypadModifier, 13, 0}, {Qt::Key_Escape, Qt::NoModifier, 27, 0},
        {Qt::Key_Space, Qt::NoModifier, 32, 0},     {Qt::Key_Down, Qt::NoModifier, 40, 0},
        {Qt::Key_Delete, Qt::NoModifier, 46, 0},
    };
    // Keys go to a control that can have the focus; a label cannot.
    PictureBox pic(form, QStringLiteral("pic"));
    int code = -1, shift = -1;
    pic.events.KeyDown = [&](int &k, int s) {
        code = k;
        shift = s;
    };
    for (const auto &c : cases) {
        QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        QCoreApplication::sendEvent(pic.widget(), &event);
        EXPECT_EQ(code, c.code) << "key " << c.key;
        EXPECT_EQ(shift, c.shift) << "key " << c.key;
    }
}

// The form's handler runs before the control's. Setting the code to 0 stops Escape from reaching
// the control, while F2 passes through as F1 + 1.
TEST_F(EventMappingTest, KeyPreviewLetsTheFormSeeAndSwallowKeysFirst)
{
    int formCode = 0, controlCode = 0;
    form.setKeyPreview(true);
    form.events.KeyDown = [&](int &k, int) {
        formCode = k;
        if (k == vk::Escape) k = 0;
    };
    PictureBox pic(form, QStringLiteral("pic"));
    pic.events.KeyDown = [&](int &k, int) { controlCode = k; };
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(pic.widget(), &esc);
    EXPECT_EQ(formCode, vk::Escape);
    EXPECT_EQ(controlCode, 0);
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QCoreApplication::sendEvent(pic.widget(), &f2);
    EXPECT_EQ(controlCode, vk::F1 + 1);
}

// findChild shows that Timer holds a QTimer that can be inspected directly. With Enabled off it is
// not running, even with a 60000 ms interval.
TEST(TimerControl, EnablingAnEnabledTimerDoesNotRestartIt)
{
    Timer timer(QStringLiteral("TimerHide"), 60000);
    auto *qt = timer.findChild<QTimer *>();
    ASSERT_NE(qt, nullptr);
    EXPECT_FALSE(qt->isActive());
    timer.setEnabled(true);
    ASSERT_TRUE(qt->isActive());
    QElapsedTimer spent;
    spent.start();
    // A busy wait without the event loop lets at least 40 ms of the countdown pass before enabling
    // again.
    while (spent.elapsed() < 40) {
    }
    const int before = qt->remainingTime();
    timer.setEnabled(true);
    EXPECT_LE(qt->remainingTime(), before);
    EXPECT_LT(qt->remainingTime(), 60000 - 20);

    // A new Interval restarts the count, even when it is the same 60000 ms.
    timer.setInterval(60000); // a new Interval starts the count again
    EXPECT_GT(qt->remainingTime(), 60000 - 20);

    timer.setEnabled(false);
    EXPECT_FALSE(qt->isActive());
    // An Interval of 0 keeps the QTimer stopped even when enabled.
    timer.setInterval(0);
    timer.setEnabled(true);
    EXPECT_FALSE(qt->isActive()); // Interval 0 never ticks
}

} // namespace
