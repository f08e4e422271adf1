/*
 * One window that serves both as the startup splash and as the about box. The constructor places
 * every control at fixed positions, paints the logo and feed icon in code, and wires the link
 * labels. restoreDesignState returns the controls to their designed state; it runs at the end of
 * the constructor and on every Form_Load. After that, showSplash or showAbout sets up their own
 * form: the splash is layered, disabled and modeless and shows load progress, while the about box
 * is modal and offers the update link. Each link opens a page through the launcher service and
 * then unloads the window.
 */
#include "appearance/frmSplash.h"

#include "ui/TopmostRegistry.h"
#include "workspace/Services.h"

#include "appearance/RoundedOutline.h"
#include "core/appearance/Version.h"
#include "platform/forms/Globals.h"
#include "platform/system/Services.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

using namespace forms;

namespace {

// When a file of this name is in the application folder, the donate label is hidden.
const QString kDonateMarker = QStringLiteral("RemovePleaseDonate.ThankYou");

constexpr WinColor kBlue = 0xFF0000;
constexpr WinColor kDarkRed = 0x000080;
constexpr WinColor kDarkBlue = 0xC00000;
constexpr WinColor kWhite = 0xFFFFFF;
// Passed to both setRoundRegion and RoundedOutline, so the outline runs along the clipped edge.
constexpr int kCornerPixels = 11;

// A "Q" whose tail is a fern leaf, drawn here so the program carries no image file for it.
QPixmap logoPicture()
{
    QPixmap pixmap(48, 48);
    // A transparent fill keeps the corners outside the drawing see-through on the white frame.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x2e, 0x6b, 0x3a), 5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(21, 21), 15, 15);

    QPainterPath leaf;
    leaf.moveTo(26, 26);
    leaf.quadTo(44, 28, 46, 46);
    leaf.quadTo(28, 44, 26, 26);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5c, 0xa8, 0x4a));
    p.drawPath(leaf);
    p.setPen(QPen(QColor(0x2e, 0x6b, 0x3a), 1.2));
    p.drawLine(QPointF(27, 27), QPointF(45, 45));
    return pixmap;
}

QPixmap rssPicture()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf0, 0x8a, 0x24));
    p.drawRoundedRect(QRectF(0, 0, 16, 16), 3, 3);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(4.5, 11.5), 1.8, 1.8);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    // Qt takes arc angles in sixteenths of a degree, so 90 * 16 is a quarter circle.
    p.drawArc(QRectF(-3.5, 3.5, 16, 16), 0, 90 * 16);
    p.drawArc(QRectF(-9.5, -2.5, 28, 28), 0, 90 * 16);
    return pixmap;
}

// Labels are transparent so the white frame shows through behind their text.
void place(Label &label, double left, double top, double width, double height,
           const QString &caption)
{
    label.Move(left, top, width, height);
    label.setBackStyle(vbTransparent);
    label.setCaption(caption);
}

void makeLink(Label &label, WinColor color)
{
    label.setForeColor(color);
    label.setPointerShape(Qt::PointingHandCursor);
}

} // namespace

QString frmSplash::homeUrl()
{
    // The address is fixed at build time by a macro.
    return QStringLiteral(QUILLFERN_HOME_URL);
}
QString frmSplash::helpUrl()
{
    return QStringLiteral(QUILLFERN_HELP_URL);
}
QString frmSplash::updateUrl()
{
    return QStringLiteral(QUILLFERN_UPDATE_URL);
}

frmSplash::frmSplash(workspace::Services &ws)
    : Form(QStringLiteral("frmSplash")), picFrame(*this, QStringLiteral("picFrame")),
      Image1(picFrame, QStringLiteral("Image1")), lblLogo(picFrame, QStringLiteral("lblLogo")),
      Line1(picFrame, QStringLiteral("Line1")), lblVersion(picFrame, QStringLiteral("lblVersion")),
      lblVostrimark(picFrame, QStringLiteral("lblVostrimark")),
      lblDonate(picFrame, QStringLiteral("lblDonate")),
      lblLoad(picFrame, QStringLiteral("lblLoad")),
      lblUpdate(picFrame, QStringLiteral("lblUpdate")), Label2(picFrame, QStringLiteral("Label2")),
      ImgRSS(picFrame, QStringLiteral("ImgRSS")), m_ws(ws)
{
    // Sizes and positions are in the form's own units, as for every Move below.
    setWidth(5895);
    setHeight(1920);

    picFrame.setBorderStyle(vbBSNone);
    picFrame.setBackColor(kWhite);
    picFrame.Move(120, 120, 5655, 1695);

    Image1.setStretch(true);
    Image1.Move(840, 480, 720, 720);
    Image1.setPicture(logoPicture());

    place(lblLogo, 1680, 510, 1695, 375, QStringLiteral("Quillfern"));
    lblLogo.setFontName(QStringLiteral("Verdana"));
    lblLogo.setFontSize(15.75);
    lblLogo.setFontBold(true);

    Line1.setX1(1680);
    Line1.setY1(885);
    Line1.setX2(4580);
    Line1.setY2(885);

    place(lblVersion, 3600, 600, 990, 240, QString());
    lblVersion.setAlignment(vbRightJustify);
    lblVersion.setFontName(QStringLiteral("Arial"));
    lblVersion.setFontSize(9.75);
    lblVersion.setFontBold(true);

    place(lblVostrimark, 1680, 915, 3255, 255, homeUrl());
    makeLink(lblVostrimark, kBlue);
    place(lblDonate, 120, 120, 1815, 255, QStringLiteral("Please Donate"));
    makeLink(lblDonate, kDarkRed);

    place(lblLoad, 120, 1425, 5415, 330, QString());
    lblLoad.setAlignment(vbRightJustify);
    lblLoad.setFontName(QStringLiteral("Arial"));
    lblLoad.setFontSize(9);
    lblLoad.setFontBold(true);

    place(lblUpdate, 120, 1395, 2055, 330, QStringLiteral("Check for updates..."));
    makeLink(lblUpdate, kDarkBlue);
    place(Label2, 4845, 1395, 855, 330, QStringLiteral("Close"));
    makeLink(Label2, kDarkBlue);

    ImgRSS.setStretch(true);
    ImgRSS.Move(120, 1440, 240, 240);
    ImgRSS.setPicture(rssPicture());

    // Reset once here as well, so the window is in its designed state before any Load.
    restoreDesignState();

    new appearance::RoundedOutline(widget(), kCornerPixels);
    events.Load = [this] { Form_Load(); };
    events.KeyPress = [this](int &keyAscii) { Form_KeyPress(keyAscii); };
    lblDonate.events.Click = [this] { lblDonate_Click(); };
    lblVostrimark.events.Click = [this] { lblVostrimark_Click(); };
    lblUpdate.events.Click = [this] { lblUpdate_Click(); };
    Label2.events.Click = [this] { Label2_Click(); };
}

frmSplash::~frmSplash() = default;

// An unloaded window comes back as designed, whichever form it was shown in before.
void frmSplash::restoreDesignState()
{
    setLayered(false);
    setEnabled(true);
    lblDonate.setVisible(true);
    lblLoad.setCaption(QString());
    lblLoad.setVisible(true);
    lblUpdate.setVisible(false);
    Label2.setVisible(true);
    ImgRSS.setVisible(false);
}

void frmSplash::Form_Load()
{
    restoreDesignState();
    // Checked on every load, so adding or removing the marker file takes effect at the next
    // showing.
    if (QFileInfo::exists(QDir(App().Path()).filePath(kDonateMarker))) lblDonate.setVisible(false);
    Move((Screen::Width() - Width()) / 2, (Screen::Height() - Height()) / 2);
    MakeRoundedSplash();
    lblVersion.setCaption(MainModule::GetVersionString());
    ui::SetOnTop(this, true, false, true);
}

void frmSplash::MakeRoundedSplash()
{
    setRoundRegion(kCornerPixels);
    Refresh();
}

void frmSplash::showSplash()
{
    // Load comes first, so Form_Load's reset runs before the splash-only changes below.
    Load();
    setLayered(true, 200);
    Label2.setVisible(false);
    // Disabled and with Close hidden, the splash can't be dismissed or clicked while startup runs.
    setEnabled(false);
    Show(vbModeless);
    Refresh();
}

void frmSplash::showProgress(const QString &text)
{
    lblLoad.setCaption(text);
    lblLoad.Refresh();
    // Restarts the timer, so a showCount straight after this does not repaint at once.
    m_progressShown.start();
}

void frmSplash::showCount(int done, int total)
{
    // The caption always takes the newest count, e.g. "3/40"; only the repaint is limited.
    lblLoad.setCaption(QStringLiteral("%1/%2").arg(done).arg(total));
    // Within kFrameMilliseconds of the last repaint the new caption waits for a later repaint, so
    // rapid counts don't slow startup.
    if (m_progressShown.isValid() && m_progressShown.elapsed() < kFrameMilliseconds) return;
    lblLoad.Refresh();
    m_progressShown.start();
}

void frmSplash::showAbout(Form *owner)
{
    Load();
    lblLoad.setVisible(false);
    // The about box swaps the progress label for the update link.
    lblUpdate.setVisible(true);
    Show(vbModal, owner);
}

void frmSplash::Form_KeyPress(int &)
{
    // Any key closes the window.
    Unload();
}

void frmSplash::Label2_Click()
{
    Unload();
}

void frmSplash::lblDonate_Click()
{
    const QString text = QStringLiteral(
        "Quillfern is free of charge. If you find it useful, please consider a small "
        "donation of $5, $10 or $20 to support its development. Thank you in "
        "advance!\n\nPlease press 'Yes' to open the Quillfern home page, where you "
        "can donate through an online payment service. Thank you!");
    if (sys::MsgBox(text, sys::vbYesNo | sys::vbInformation | sys::vbSystemModal) != sys::vbYes)
        return;
    openPage(homeUrl());
    Unload();
}

void frmSplash::lblVostrimark_Click()
{
    // PreLaunch runs before the page opens, as it does in CheckForUpdate.
    m_ws.window().PreLaunch();
    openPage(lblVostrimark.Caption());
    Unload();
}

void frmSplash::lblUpdate_Click()
{
    CheckForUpdate();
    Unload();
}

void frmSplash::CheckForUpdate()
{
    m_ws.window().PreLaunch();
    // The version digits go after a "?" on the update address.
    openPage(updateUrl() + QLatin1Char('?') + MainModule::versionDigits());
}

// The shell's answer is not reported: no browser or no network is the user's to notice.
void frmSplash::openPage(const QString &address)
{
    // Without a launcher service, no page is opened.
    if (sys::Launcher *launcher = sys::services().launcher) launcher->open(address);
}
