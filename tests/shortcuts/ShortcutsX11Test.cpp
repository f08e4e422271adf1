#include "shortcuts/ShortcutTest.h"
#include "support/TestAccess.h"

#include "platform/forms/Form.h"
#include "platform/system/DesktopServices.h"
#include "shortcuts/frmEditLink.h"
#include "shortcuts/frmInternetShortcut.h"
#include "support/Openbox.h"
#include "support/RealClick.h"
#include "support/WaitFor.h"
#include "support/XdoTool.h"
#include "ui/FormInputBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace {

using testing_support::kLoadedMachineMs;
using testing_support::pointerTo;
using testing_support::waitFor;
using testing_support::xdotool;

QPoint centreOf(const forms::Control &ctl)
{
    // Through the forms layer: a label has no widget of its own.
    const QRect r = ctl.pixelRect();
    return ctl.mapToGlobal(QPoint((r.width() - 1) / 2, (r.height() - 1) / 2));
}

using testing_support::clickSeen;

bool key(const char *keys)
{
    return xdotool({"key", keys});
}

// Runs step from inside the named window's modal loop once it is up and active; closes the
// window when the time a loaded machine needs is up.
class WhenActive {
public:
    WhenActive(const char *form, std::function<void(forms::Form &)> step)
        : m_form(QString::fromLatin1(form)), m_step(std::move(step))
    {
        m_clock.start();
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start(50);
    }
    bool ran() const { return m_ran; }

private:
    void poll()
    {
        forms::Form *f = forms::findLoadedForm(m_form);
        if (f && f->widget() && QApplication::activeWindow() == f->widget()) {
            m_poll.stop();
            m_ran = true;
            m_step(*f);
        } else if (m_clock.elapsed() > kLoadedMachineMs) {
            m_poll.stop();
            if (f) f->Hide();
        }
    }
    QString m_form;
    std::function<void(forms::Form &)> m_step;
    QTimer m_poll;
    QElapsedTimer m_clock;
    bool m_ran = false;
};

// The workspace under openbox, with the desktop's windows and the program's own input box.
class ShortcutsX11 : public ShortcutTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
        ASSERT_TRUE(wm.running()) << "openbox (Debian package) must be installed";
        ASSERT_TRUE(pointerTo({1270, 1010}));
        main->TimerHide.setEnabled(false);
        // The click that brings the workspace forward brings up no floating toolbar, which
        // would take the focus.
        ws.options().set(workspace::Option::AddNewToolbar, false);
        main->Move(1500, 1500, 15000, 10500);
        main->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main->widget(), kLoadedMachineMs));
        ASSERT_TRUE(clickSeen(background()));
        ASSERT_TRUE(workspaceActive());
    }
    QPoint background() const { return main->picBack.widget()->mapToGlobal(QPoint(20, 400)); }
    bool workspaceActive()
    {
        return waitFor([&] { return QApplication::activeWindow() == main->widget(); },
                       kLoadedMachineMs);
    }
    bool docked() { return main->IsWindowDocked(*main); }
    forms::Label &link(int i) { return s().Link[i]; }

    testing_support::Openbox wm;
    sys::DesktopWindows windows;
    FormInputBox inputBox;
    sys::ScopedServices desktop{{.inputBox = &inputBox, .windows = &windows}};
};

// Esc in the quick-search box clears it, the next Esc closes the panel, and only a third one
// docks the workspace.
TEST_F(ShortcutsX11, EscClearsTheSearchThenClosesThePanelThenDocks)
{
    const int j = addFile("/etc/hosts", &main->picBack, 3000, 3000);
    ASSERT_TRUE(key("h"));
    ASSERT_TRUE(waitFor([&] { return s().PicJumpToLink.Visible(); }, kLoadedMachineMs));
    ASSERT_TRUE(waitFor([&] { return state.CurrentLink == j; }, kLoadedMachineMs));

    ASSERT_TRUE(key("Escape"));
    EXPECT_TRUE(waitFor([&] { return s().cboSearch.Text().isEmpty(); }, kLoadedMachineMs));
    EXPECT_TRUE(s().PicJumpToLink.Visible());

    ASSERT_TRUE(key("Escape"));
    EXPECT_TRUE(waitFor([&] { return !s().PicJumpToLink.Visible(); }, kLoadedMachineMs));
    QTest::qWait(300);
    EXPECT_FALSE(docked()) << "the second Esc docked the workspace";

    ASSERT_TRUE(key("Escape"));
    EXPECT_TRUE(waitFor([&] { return docked(); }, kLoadedMachineMs));
}

// Enter and keypad Enter press the default button of "Add URL", the shortcut properties and
// the "Set size" input box opened from the mini toolbar; Esc cancels each of them. The
// shortcut lies in a container, where the mini toolbar comes up in the container too.
TEST_F(ShortcutsX11, TheDialogsTakeEnterAndEsc)
{
    const int k = add(1500, 1500);
    TestAccess::groupName_LostFocus(c(), k); // its name typed
    const int j = addFile("/etc/hosts", &c().grpBorder[k], 600, 900);
    const QString caption = link(j).Caption();
    const int size = static_cast<int>(link(j).FontSize());
    enum Dialog { AddUrl, Properties, SetSize };
    const struct {
        Dialog dialog;
        const char *name;
        const char *form;
    } dialogs[] = {
        {AddUrl, "Add URL", "frmInternetShortcut"},
        {Properties, "shortcut properties", "frmEditLink"},
        {SetSize, "Set size", "frmInput"},
    };
    for (const auto &d : dialogs) {
        for (const char *pressed : {"Return", "KP_Enter", "Escape"}) {
            SCOPED_TRACE(std::string(d.name) + ", " + pressed);
            const bool ok = std::string(pressed) != "Escape";
            ASSERT_TRUE(workspaceActive());
            s().UnselectAllLinks(true);
            const int links = records.LinkCount;
            // Each Ctrl+click is one of its own, not the second of a double-click.
            QTest::qWait(QApplication::doubleClickInterval() + 100);
            WhenActive dialog(d.form, [&](forms::Form &f) {
                if (d.dialog == Properties)
                    static_cast<shortcuts::frmEditLink &>(f).txtLabel.setText("Renamed");
                else
                    xdotool({"type", "--delay", "20", d.dialog == AddUrl ? "example.org" : "14"});
                key(pressed);
            });
            if (d.dialog == AddUrl) {
                ASSERT_TRUE(key("ctrl+w"));
            } else {
                // Selected by Ctrl+click: the mini toolbar comes up.
                ASSERT_TRUE(clickSeen(centreOf(link(j)), "ctrl"));
                ASSERT_TRUE(waitFor([&] { return s().GetSelection(link(j)); }, kLoadedMachineMs));
                if (d.dialog == Properties) {
                    ASSERT_TRUE(key("F2"));
                } else {
                    ASSERT_TRUE(waitFor([&] { return TestAccess::toolbarStrip(s()).Visible(); },
                                        kLoadedMachineMs));
                    ASSERT_TRUE(clickSeen(centreOf(TestAccess::toolbarButtons(s())[2])));
                }
            }
            EXPECT_TRUE(waitFor([&] { return dialog.ran(); }, kLoadedMachineMs))
                << "no dialog came up";
            EXPECT_TRUE(waitFor([&] { return !forms::findLoadedForm(QString::fromLatin1(d.form)); },
                                kLoadedMachineMs));
            switch (d.dialog) {
            case AddUrl:
                EXPECT_EQ(records.LinkCount, links + (ok ? 1 : 0));
                break;
            case Properties:
                EXPECT_EQ(link(j).Caption(), ok ? QStringLiteral("Renamed") : caption);
                s().setLinkCaption(j, caption);
                break;
            case SetSize:
                EXPECT_EQ(static_cast<int>(link(j).FontSize()), ok ? 14 : size);
                ws.records().links.edit(j)->Size = float(size);
                break;
            }
        }
    }
}

// "Keep Open" of Add URL is ticked by a click; the addresses typed then go into the dialog,
// one web shortcut each, and the Close button ends it.
TEST_F(ShortcutsX11, AddUrlStaysOpenForTheNextAddressOnceKeepOpenIsClicked)
{
    const int links = records.LinkCount;
    bool kept = false, added = false;
    WhenActive dialog("frmInternetShortcut", [&](forms::Form &f) {
        auto &d = static_cast<shortcuts::frmInternetShortcut &>(f);
        ASSERT_TRUE(clickSeen(centreOf(d.chkKeepOpen)));
        kept = waitFor([&] { return d.chkKeepOpen.Value() == forms::vbChecked; }, kLoadedMachineMs);
        for (const char *address : {"a.example", "b.example"}) {
            xdotool({"type", "--delay", "20", address});
            key("Return");
            QTest::qWait(200);
        }
        added = waitFor([&] { return records.LinkCount == links + 2; }, kLoadedMachineMs);
        clickSeen(centreOf(d.CancelButton));
    });
    ASSERT_TRUE(key("ctrl+w"));
    EXPECT_TRUE(waitFor([&] { return dialog.ran(); }, kLoadedMachineMs)) << "no dialog came up";
    EXPECT_TRUE(
        waitFor([&] { return !forms::findLoadedForm("frmInternetShortcut"); }, kLoadedMachineMs));
    EXPECT_TRUE(kept) << "the click did not tick Keep Open";
    EXPECT_TRUE(added);
    ASSERT_EQ(records.LinkCount, links + 2);
    EXPECT_EQ(ws.records().links[links].LinkPath, "a.example");
    EXPECT_EQ(ws.records().links[links + 1].LinkPath, "b.example");
    EXPECT_TRUE(fakes.launcher.opened.isEmpty()) << "a key reached the workspace";
}

} // namespace
