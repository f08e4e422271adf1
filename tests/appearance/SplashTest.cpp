#include "appearance/frmSplash.h"

#include "support/WorkspaceFixture.h"

#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

using namespace testing_support;

namespace {

class SplashTest : public WorkspaceFixture {
protected:
    // Shows the About window and runs `inside` while its modal loop runs; closes it unless
    // `inside` did. Returns false when the window was still open after `inside`.
    bool duringAbout(frmSplash &w, const std::function<void()> &inside)
    {
        bool closedByInside = false;
        QTimer::singleShot(0, [&] {
            inside();
            closedByInside = !w.Loaded();
            if (!closedByInside) w.Label2_Click();
        });
        QTimer guard; // never hang the run on a window that would not close
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] { w.Hide(); });
        guard.start(5000);
        w.showAbout();
        return closedByInside;
    }

    QString markerName() const { return QStringLiteral("RemovePleaseDonate.ThankYou"); }
};

TEST_F(SplashTest, DonationLabelFollowsTheMarkerFileInBothForms)
{
    for (bool marker : {false, true}) {
        SCOPED_TRACE(marker ? "marker present" : "marker absent");
        if (marker) writeProgramFile(markerName(), "");
        {
            frmSplash splash;
            splash.showSplash();
            EXPECT_EQ(splash.lblDonate.Visible(), !marker);
        }
        frmSplash about;
        duringAbout(about, [&] { EXPECT_EQ(about.lblDonate.Visible(), !marker); });
    }
}

TEST_F(SplashTest, SplashShowsProgressButNeitherCloseNorUpdate)
{
    frmSplash w;
    w.showSplash();
    EXPECT_TRUE(w.Visible());
    EXPECT_TRUE(w.lblLoad.Visible());
    EXPECT_FALSE(w.Label2.Visible());
    EXPECT_FALSE(w.lblUpdate.Visible());
    EXPECT_EQ(w.lblVersion.Caption(), "v2.4.09b");
    EXPECT_TRUE(w.Layered());
    EXPECT_EQ(w.Alpha(), 200);
}

TEST_F(SplashTest, AboutShowsUpdateAndCloseButNoProgressAndIsModal)
{
    frmSplash w;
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
    EXPECT_FALSE(w.Loaded());
}

TEST_F(SplashTest, AboutAfterTheSplashOnTheSameWindowStillHasClose)
{
    frmSplash w;
    w.showSplash();
    w.lblLoad.setCaption(QStringLiteral("Loading Settings..."));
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
        frmSplash w;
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
        frmSplash w;
        const bool closed = duringAbout(w, [&] { w.lblDonate_Click(); });

        ASSERT_EQ(fakes.msgBox.calls().size(), 1u);
        const MsgBoxCall &call = fakes.msgBox.calls()[0];
        EXPECT_EQ(call.style, sys::vbYesNo | sys::vbInformation | sys::vbSystemModal);
        EXPECT_EQ(call.title, "Quillfern");
        for (const char *part : {"free of charge", "$5", "$10", "$20", "\n\n", "'Yes'"})
            EXPECT_TRUE(call.text.contains(QLatin1String(part))) << part;
        EXPECT_EQ(closed, c.opens);
        EXPECT_EQ(fakes.launcher.opened,
                  c.opens ? QStringList{frmSplash::homeUrl()} : QStringList{});
    }
}

TEST_F(SplashTest, CheckForUpdateStepsAsideThenOpensTheUpdatePageWithTheVersionDigits)
{
    frmSplash w;
    QStringList order;
    w.preLaunch = [&] {
        order << QStringLiteral("preLaunch:") + QString::number(fakes.launcher.opened.size());
    };
    w.CheckForUpdate();
    EXPECT_EQ(order, QStringList{"preLaunch:0"});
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
        frmSplash w;
        int steppedAside = 0;
        w.preLaunch = [&] { ++steppedAside; };
        EXPECT_TRUE(duringAbout(w, [&] { (w.*c.click)(); }));
        EXPECT_EQ(steppedAside, 1);
        EXPECT_EQ(fakes.launcher.opened, QStringList{c.page});
    }
}

TEST_F(SplashTest, LoadJoinsTheAlwaysOnTopRegistryInItsStartUpForm)
{
    frmSplash w;
    int calls = 0;
    w.setOnTop = [&](forms::Form *form, bool onTop, bool cleanup, bool startingUp) {
        ++calls;
        EXPECT_EQ(form, &w);
        EXPECT_TRUE(onTop);
        EXPECT_FALSE(cleanup);
        EXPECT_TRUE(startingUp);
    };
    w.showSplash();
    EXPECT_EQ(calls, 1);
}

TEST_F(SplashTest, WindowIsCentredRoundedAndHoldsItsControlsInTheWhiteFrame)
{
    frmSplash w;
    w.showSplash();
    // 1280 x 1024 pixels at 15 twips per pixel.
    EXPECT_DOUBLE_EQ(w.Left(), (19200 - 5895) / 2.0);
    EXPECT_DOUBLE_EQ(w.Top(), (15360 - 1920) / 2.0);
    EXPECT_EQ(w.widget()->size(), QSize(393, 128));

    const QRegion shape = w.widget()->mask();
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
        const QWidget *cw = c.control->widget();
        EXPECT_EQ(QRect(cw->mapTo(w.widget(), QPoint(0, 0)), cw->size()), c.pixels);
    }
    EXPECT_EQ(w.Image1.Picture().size(), QSize(48, 48));
    EXPECT_EQ(w.lblVostrimark.Caption(), frmSplash::homeUrl());
    EXPECT_EQ(w.lblVostrimark.widget()->cursor().shape(), Qt::PointingHandCursor);
}

} // namespace
