/*
 * Tests frmSplash in its two forms: the start-up splash from showSplash, which shows load
 * progress, and the modal About window from showAbout, which offers Close, update and donation
 * links. Each test builds its own app::Workspace and takes the window from it. Checks on the About
 * window run through duringAbout, which queues them into the modal loop and closes the window
 * afterwards unless they already did. Opened pages and the donation prompt are checked through the
 * fixture's fake launcher and message box.
 */
#include "appearance/frmSplash.h"

#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "platform/forms/LightLayer.h"
#include "ui/TopmostRegistry.h"

#include "support/PaintCount.h"
#include "support/WorkspaceFixture.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

using namespace testing_support;

namespace {

class SplashTest : public WorkspaceFixture {
protected:
    // Shows the About window and runs `inside` while its modal loop runs; closes it unless
    // `inside` did. Returns false when the window was still open after `inside`. A window that
    // never ran its loop fails the test: its checks would never have run.
    bool duringAbout(frmSplash &w, const std::function<void()> &inside)
    {
        bool ran = false;
        bool closedByInside = false;
        QObject scope; // a check that has not run by the end is dropped with it
        // A zero-delay timer fires only once an event loop runs, so inside runs within the modal
        // loop that showAbout starts below, after the window is up.
        QTimer::singleShot(0, &scope, [&] {
            ran = true;
            inside();
            // Read before the fallback close, so the result tells whether inside closed the window
            // itself; Label2 is the Close label.
            closedByInside = !w.Loaded();
            if (!closedByInside) w.Label2_Click();
        });
        QTimer guard; // never hang the run on a window that would not close
        guard.setSingleShot(true);
        // When neither inside nor Label2_Click has closed the window within 5000 ms, hiding it
        // lets showAbout return.
        QObject::connect(&guard, &QTimer::timeout, [&] { w.Hide(); });
        guard.start(5000);
        // Returns only after the About window closes; the queued checks run inside this call.
        w.showAbout();
        EXPECT_TRUE(ran) << "the About window returned before its checks ran";
        return closedByInside;
    }

    // The program file whose presence hides the donation label in both forms, as the next test
    // shows.
    QString markerName() const { return QStringLiteral("RemovePleaseDonate.ThankYou"); }
};

TEST_F(SplashTest, DonationLabelFollowsTheMarkerFileInBothForms)
{
    // Absent comes first because the marker is written in the second pass and never removed, so
    // the reverse order would make both passes see it.
    for (bool marker : {false, true}) {
        SCOPED_TRACE(marker ? "marker present" : "marker absent");
        if (marker) writeProgramFile(markerName(), "");
        {
            // This workspace is destroyed at the end of the block, so the splash and the About
            // window never exist at once.
            app::Workspace ws_splash;
            frmSplash &splash = ws_splash.splash();
            splash.showSplash();
            EXPECT_EQ(splash.lblDonate.Visible(), !marker);
        }
        app::Workspace ws_about;
        frmSplash &about = ws_about.splash();
        duringAbout(about, [&] { EXPECT_EQ(about.lblDonate.Visible(), !marker); });
    }
}

TEST_F(SplashTest, SplashShowsProgressButNeitherCloseNorUpdate)
{
    app::Workspace ws;
    frmSplash &w = ws.splash();
    w.showSplash();
    EXPECT_TRUE(w.Visible());
    EXPECT_TRUE(w.lblLoad.Visible());
    EXPECT_FALSE(w.Label2.Visible());
    EXPECT_FALSE(w.lblUpdate.Visible());
    EXPECT_EQ(w.lblVersion.Caption(), "v2.4.09b");
    // The splash is a layered window at alpha 200; the About form, checked below, is not layered.
    EXPECT_TRUE(w.Layered());
    EXPECT_EQ(w.Alpha(), 200);
}

// Loading counts every shortcut; the window repaints at most once a frame.
TEST_F(SplashTest, TheCountRepaintsAtMostOnceAFrame)
{
    testing_support::PaintCount counter;
    app::Workspace ws;
    frmSplash &w = ws.splash();
    w.showSplash();
    // Paints are counted on the layer LightLayer::of gives for picFrame, and only after it is
    // exposed, so the first show is not counted.
    QWidget *layer = forms::LightLayer::of(w.picFrame);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(layer->window()));
    layer->installEventFilter(&counter);
    QElapsedTimer clock;
    clock.start();
    constexpr int reports = 2000;
    for (int i = 1; i <= reports; ++i)
        ws.main().SetSplashCount(i, reports);
    const qint64 took = clock.elapsed();
    EXPECT_GE(counter.paints, 1) << "the first count shows at once";
    // One paint per elapsed frame plus the first: if took were 50 ms and kFrameMilliseconds 10, at
    // most 6 paints may happen against 2000 counts.
    EXPECT_LE(counter.paints, took / frmSplash::kFrameMilliseconds + 1) << took << " ms";
    EXPECT_EQ(w.lblLoad.Caption(), "2000/2000");
    const int counted = counter.paints;
    // A status message is not held for the next frame: it paints once, right away.
    ws.main().SetSplashStatus(QStringLiteral("Loading Settings..."));
    EXPECT_EQ(counter.paints, counted + 1) << "a message shows at once";
}

TEST_F(SplashTest, AboutShowsUpdateAndCloseButNoProgressAndIsModal)
{
    app::Workspace ws;
    frmSplash &w = ws.splash();
    duringAbout(w, [&] {
        EXPECT_TRUE(w.Visible());
        EXPECT_EQ(w.widget()->windowModality(), Qt::ApplicationModal);
        EXPECT_FALSE(w.lblLoad.Visible());
        EXPECT_TRUE(w.lblUpdate.Visible());
        EXPECT_TRUE(w.Label2.Visible());
        EXPECT_EQ(w.lblUpdate.Caption(), "Check for updates...");
        EXPECT_EQ(w.Label2.Caption(), "Close");
        EXPECT_EQ(w.lblVersion.Caption(), "v2.4.09b");
        EXPECT_FALSE(w.Layered());
    });
    // Closing the About window unloads it.
    EXPECT_FALSE(w.Loaded());
}

TEST_F(SplashTest, AboutAfterTheSplashOnTheSameWindowStillHasClose)
{
    app::Workspace ws;
    frmSplash &w = ws.splash();
    w.showSplash();
    w.lblLoad.setCaption(QStringLiteral("Loading Settings..."));
    // The same window, unloaded after the splash, must not carry the splash's progress text,
    // missing Close label or layering into About.
    w.Unload();
    duringAbout(w, [&] {
        EXPECT_TRUE(w.Label2.Visible());
        EXPECT_TRUE(w.Enabled());
        EXPECT_FALSE(w.Layered());
        EXPECT_EQ(w.lblLoad.Caption(), "");
    });
}

TEST_F(SplashTest, AnyKeyClosesTheAboutWindow)
{
    for (Qt::Key key : {Qt::Key_A, Qt::Key_Space, Qt::Key_Escape, Qt::Key_Return, Qt::Key_5}) {
        SCOPED_TRACE(key);
        app::Workspace ws;
        frmSplash &w = ws.splash();
        // Each of these keys closes the window from inside, so duringAbout reports true.
        EXPECT_TRUE(duringAbout(w, [&] { QTest::keyClick(w.widget(), key); }));
        EXPECT_FALSE(w.Visible());
    }
}

TEST_F(SplashTest, DonationAsksAndOpensTheHomePageOnlyOnYes)
{
    const struct {
        int answer;
        bool opens;
    } cases[] = {{sys::vbNo, false}, {sys::vbYes, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        fakes.msgBox.clear();
        fakes.launcher.opened.clear();
        fakes.msgBox.answer(c.answer);
        app::Workspace ws;
        frmSplash &w = ws.splash();
        const bool closed = duringAbout(w, [&] { w.lblDonate_Click(); });

        // Exactly one Yes/No prompt, whichever answer the fake gives.
        ASSERT_EQ(fakes.msgBox.calls().size(), 1u);
        const MsgBoxCall &call = fakes.msgBox.calls()[0];
        EXPECT_EQ(call.style, sys::vbYesNo | sys::vbInformation | sys::vbSystemModal);
        EXPECT_EQ(call.title, "Quillfern");
        for (const char *part : {"free of charge", "$5", "$10", "$20", "\n\n", "'Yes'"})
            EXPECT_TRUE(call.text.contains(QLatin1String(part))) << part;
        // Only Yes opens the home page and closes the window; after No the window stays open until
        // duringAbout closes it.
        EXPECT_EQ(closed, c.opens);
        EXPECT_EQ(fakes.launcher.opened,
                  c.opens ? QStringList{frmSplash::homeUrl()} : QStringList{});
    }
}

TEST_F(SplashTest, CheckForUpdateStepsAsideThenOpensTheUpdatePageWithTheVersionDigits)
{
    app::Workspace ws;
    frmSplash &w = ws.splash();
    app::frmMain &workspace = ws.main();
    workspace.Move(3000, -100, 10065, 5265); // at the top edge: stepping aside docks it there
    w.CheckForUpdate();
    // Stepping aside docks the workspace at the top edge with 40 twips still on screen: Top = 40 -
    // 5265 = -5225.
    EXPECT_EQ(workspace.Top(), 40 - 5265);
    // The query is the digits of the shown version: v2.4.09b gives 2409.
    EXPECT_EQ(fakes.launcher.opened, QStringList{frmSplash::updateUrl() + "?2409"});
    EXPECT_FALSE(w.Visible());
}

TEST_F(SplashTest, LinksOpenTheirPageAndCloseTheWindow)
{
    const struct {
        const char *name;
        void (frmSplash::*click)();
        QString page;
    } cases[] = {
        {"update", &frmSplash::lblUpdate_Click, frmSplash::updateUrl() + "?2409"},
        {"maker address", &frmSplash::lblVostrimark_Click, frmSplash::homeUrl()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fakes.launcher.opened.clear();
        app::Workspace ws;
        frmSplash &w = ws.splash();
        app::frmMain &workspace = ws.main();
        workspace.Move(3000, -100, 10065, 5265);
        EXPECT_TRUE(duringAbout(w, [&] { (w.*c.click)(); }));
        // Each link steps the workspace aside the same way CheckForUpdate does before opening its
        // page.
        EXPECT_EQ(workspace.Top(), 40 - 5265);
        EXPECT_EQ(fakes.launcher.opened, QStringList{c.page});
    }
}

TEST_F(SplashTest, LoadJoinsTheAlwaysOnTopRegistryInItsStartUpForm)
{
    app::Workspace ws;
    frmSplash &w = ws.splash();
    w.showSplash();
    EXPECT_TRUE(ui::isRegisteredOnTop(&w));
}

TEST_F(SplashTest, WindowIsCentredRoundedAndHoldsItsControlsInTheWhiteFrame)
{
    app::Workspace ws;
    frmSplash &w = ws.splash();
    w.showSplash();
    // 1280 x 1024 pixels at 15 twips per pixel.
    EXPECT_DOUBLE_EQ(w.Left(), (19200 - 5895) / 2.0);
    EXPECT_DOUBLE_EQ(w.Top(), (15360 - 1920) / 2.0);
    // 5895 / 15 = 393 and 1920 / 15 = 128 pixels, the twip sizes centred above.
    EXPECT_EQ(w.widget()->size(), QSize(393, 128));

    const QRegion shape = w.widget()->mask();
    // The corners lie outside the mask while points just inside the edge lie in it, so the
    // window's outline is rounded.
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    EXPECT_FALSE(shape.contains(QPoint(392, 127)));
    EXPECT_TRUE(shape.contains(QPoint(196, 1)));
    EXPECT_TRUE(shape.contains(QPoint(6, 6)));

    // Window pixels of a few controls: the frame's 120-twip inset plus their own place.
    const struct {
        forms::Control *control;
        QRect pixels;
    } cases[] = {
        {&w.Image1, {64, 40, 48, 48}},
        {&w.lblLogo, {120, 42, 113, 25}},
        {&w.lblDonate, {16, 16, 121, 17}},
        {&w.Label2, {331, 101, 57, 22}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.control->Name()));
        const QWidget *cw = c.control->surface();
        // A lightweight control's place within its surface comes from pixelRect; any other control
        // fills the whole of its own surface widget.
        const QRect r = c.control->isLightweight() ? c.control->pixelRect() : cw->rect();
        // Mapped into window coordinates, so the frame's 120-twip inset, 8 pixels, is part of each
        // expected place.
        EXPECT_EQ(QRect(cw->mapTo(w.widget(), r.topLeft()), r.size()), c.pixels);
    }
    EXPECT_EQ(w.Image1.Picture().size(), QSize(48, 48));
    EXPECT_EQ(w.lblVostrimark.Caption(), frmSplash::homeUrl());
    EXPECT_EQ(w.lblVostrimark.cursor().shape(), Qt::PointingHandCursor);
}

} // namespace
