#include "support/WhenShown.h"
#include "support/WaitFor.h"

#include "platform/forms/Form.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// The dialog watch of the test support: a test that waits for a dialog fails when it never
// comes, and never hangs in one that stays open.

namespace {

using testing_support::waitFor;
using testing_support::WhenShown;

class WatchedDialog : public forms::Form {
public:
    WatchedDialog() : forms::Form(QStringLiteral("frmWatched")) {}
};

TEST(WhenShownWatch, ADialogThatNeverShowsFailsTheTestOnce)
{
    int steps = 0;
    EXPECT_NONFATAL_FAILURE(
        {
            WhenShown<WatchedDialog> shown([&](WatchedDialog &) { ++steps; }, 100);
            EXPECT_FALSE(shown.finish());
            EXPECT_FALSE(shown.ran());
        },
        "no (anonymous namespace)::WatchedDialog showed within 100 ms");
    EXPECT_EQ(steps, 0);
}

TEST(WhenShownWatch, ADialogThatShowsAfterTheDeadlineFailsAndIsNotStepped)
{
    WatchedDialog late;
    int steps = 0;
    WhenShown<WatchedDialog> shown([&](WatchedDialog &) { ++steps; }, 100);
    QTimer::singleShot(400, &late, [&] { late.Show(); });
    EXPECT_NONFATAL_FAILURE(shown.finish(), "within 100 ms: its step did not run");
    ASSERT_TRUE(waitFor([&] { return late.Visible(); }, 30000));
    QTest::qWait(200); // a watch still looking would step it now
    EXPECT_FALSE(shown.ran());
    EXPECT_EQ(steps, 0);
    late.Unload();
}

// A modal dialog its step leaves open is closed when the time is up: the test goes on, the
// step ran once, and nothing fails. A modeless one whose step ran stays for the test.
TEST(WhenShownWatch, ADialogLeftOpenAtTheDeadlineIsClosedOnlyWhenModal)
{
    for (const int mode : {forms::vbModal, forms::vbModeless}) {
        SCOPED_TRACE(mode == forms::vbModal ? "modal" : "modeless");
        WatchedDialog dialog;
        int steps = 0;
        {
            WhenShown<WatchedDialog> shown([&](WatchedDialog &) { ++steps; }, 300);
            dialog.Show(mode); // returns, for a modal one, once it is closed
            EXPECT_TRUE(shown.finish());
        }
        QTest::qWait(200);
        EXPECT_EQ(steps, 1);
        EXPECT_EQ(dialog.Visible(), mode == forms::vbModeless);
        if (dialog.Loaded()) dialog.Unload();
    }
}

} // namespace
