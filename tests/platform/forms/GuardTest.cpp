/*
 * Checks that an exception escaping a control event handler, a timer tick or a menu command ends
 * only that event: the guard hands the reporter a place name and the program goes on.
 * ReportedFailures swaps in a reporter that appends each place name to one static list and
 * restores the previous reporter when destroyed. The fixture clears that list when constructed, so
 * each test starts with no reports.
 */
#include "platform/forms/Guard.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Timer.h"
#include "support/ControlInput.h"
#include "support/WaitFor.h"
#include "support/WorkspaceFixture.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Collects what the guard reports instead of failing the test.
class ReportedFailures {
public:
    // The reporter installed before is kept so the destructor can put it back for the next test.
    ReportedFailures() { m_previous = forms::setUnhandledExceptionReporter(&record); }
    ~ReportedFailures() { forms::setUnhandledExceptionReporter(m_previous); }
    static QStringList &all()
    {
        static QStringList reports;
        return reports;
    }

private:
    static void record(const char *where, const char *) { all() << QString::fromLatin1(where); }
    forms::UnhandledExceptionReporter m_previous;
};

class Guard : public testing_support::WorkspaceFixture {
protected:
    Guard() { ReportedFailures::all().clear(); }
    ReportedFailures reports;
};

// A press on element 0 whose handler reads an element that was never loaded: the event ends
// there, the program goes on, and the next event is handled as usual.
TEST_F(Guard, AHandlerIndexingOutOfRangeLeavesTheProgramRunning)
{
    forms::Form form(QStringLiteral("frmTest"));
    forms::ControlArray<forms::PictureBox> boxes(form, QStringLiteral("picBox"));
    boxes[0].Move(0, 0, 1500, 1500);
    int handled = 0;
    bool broken = true;
    boxes.MouseDown = [&](int index, int, int, double, double) {
        // With index 0 this asks for element 7, which was never loaded, so the handler fails
        // before ++handled.
        if (broken) boxes[index + 7].setVisible(false);
        ++handled;
    };
    form.Show();

    controlinput::click(boxes[0], 300, 300);
    EXPECT_EQ(ReportedFailures::all(), QStringList({"control event"}));
    EXPECT_EQ(handled, 0);

    broken = false;
    controlinput::click(boxes[0], 300, 300);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(ReportedFailures::all().size(), 1);
}

TEST_F(Guard, TimerTicksAndMenuCommandsAreGuardedToo)
{
    forms::Timer timer(QStringLiteral("TimerTest"), 1, true);
    timer.onTimer = [&] {
        // Disabling before the throw stops later ticks, so the list holds exactly one "timer"
        // entry when the menu command runs.
        timer.setEnabled(false);
        throw std::out_of_range("no such element");
    };
    ASSERT_TRUE(testing_support::waitFor([] { return !ReportedFailures::all().isEmpty(); }, 2000));

    forms::MenuTree menus({{.level = 0, .name = "mnuMain", .caption = "Main"},
                           {.level = 1, .name = "mnuBroken", .caption = "Broken"}});
    menus.item("mnuBroken").onClick = [] { throw std::runtime_error("broken"); };
    menus.item("mnuBroken").Click();
    // Order matters: the timer's report arrived during the wait, before the menu's Click.
    EXPECT_EQ(ReportedFailures::all(), QStringList({"timer", "menu command"}));
}

} // namespace
