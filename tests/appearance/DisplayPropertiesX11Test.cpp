#include "PropertiesDialogTest.h"

#include "support/Openbox.h"
#include "support/WaitFor.h"
#include "support/WhenShown.h"
#include "support/XdoTool.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>

using appearance::frmProperties;

namespace {

using namespace appearance_testing;
using testing_support::kLoadedMachineMs;
using testing_support::pointerTo;
using testing_support::waitFor;
using testing_support::xdotool;

// The display properties dialog under openbox, worked with the keys and the pointer of the X
// server; two button sets to choose from.
class DisplayPropertiesX11 : public PropertiesDialogTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
        ASSERT_TRUE(wm.running()) << "openbox (Debian package) must be installed";
        for (const char *set : {"Amber", "Birch"})
            QDir().mkpath(QDir(dataPath()).filePath(QStringLiteral("Skin/Buttons/") + set));
    }
    // Opens the button-set list with a click on its arrow; true once it is up.
    bool openButtonSets(frmProperties &f)
    {
        QWidget *box = f.CboButtons.widget();
        if (!pointerTo(box->mapToGlobal(QPoint(box->width() - 6, box->height() / 2))) ||
            !xdotool({"click", "1"}))
            return false;
        return waitFor([] { return QApplication::activePopupWidget() != nullptr; },
                       kLoadedMachineMs);
    }
    // Presses keys, then lets the dialog take them.
    static void keys(const QStringList &names)
    {
        xdotool(QStringList{"key"} + names);
        waitFor([] { return QApplication::activePopupWidget() == nullptr; }, kLoadedMachineMs);
        QTest::qWait(300);
    }

    testing_support::Openbox wm;
};

} // namespace

// Enter in the open list takes the set the keys went to and nothing more: the dialog stays
// open with Apply enabled. Opening the list and closing it with Esc chooses nothing: Apply
// stays off and the dialog stays open.
TEST_F(DisplayPropertiesX11, EnterAndEscInTheOpenListStayInTheList)
{
    struct Case {
        const char *what;
        QStringList keys;
        QString shown;
        bool applyEnabled;
    };
    const Case cases[] = {
        {"Down, Enter", {"Down", "Return"}, "BIRCH", true},
        {"Esc", {"Escape"}, "AMBER", false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        state.ButtonSet = "Amber";
        bool stayedOpen = false, applyEnabled = !k.applyEnabled;
        QString shown;
        const testing_support::WhenShown<frmProperties> dialog(
            [&](frmProperties &f) {
                ASSERT_FALSE(f.cmdApply.Enabled());
                ASSERT_TRUE(openButtonSets(f));
                keys(k.keys);
                stayedOpen = f.Loaded() && f.Visible();
                shown = f.CboButtons.Text();
                applyEnabled = f.cmdApply.Enabled();
                if (f.Loaded()) f.cmdCancel_Click();
            },
            testing_support::kLoadedMachineMs, testing_support::Showing::Active);
        a().mnuProperties_Click();
        a().TimerShowProperties_Timer();
        EXPECT_TRUE(stayedOpen) << "the key went to the list alone";
        EXPECT_EQ(shown, k.shown);
        EXPECT_EQ(applyEnabled, k.applyEnabled);
        EXPECT_EQ(state.ButtonSet, "Amber") << "nothing applied";
    }
}
