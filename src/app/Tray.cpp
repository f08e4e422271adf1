#include "app/TrayIcon.h"
#include "app/frmMain.h"
#include "platform/forms/Menu.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace app {

namespace {
// Without an icon of its own the program shows a small drawn one: a dark square with a "Q".
QIcon workspaceIcon(const QWidget *window)
{
    if (window && !window->windowIcon().isNull()) return window->windowIcon();
    if (!QApplication::windowIcon().isNull()) return QApplication::windowIcon();
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x15, 0x48, 0x95));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(22);
    p.setFont(font);
    p.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Q"));
    p.end();
    return QIcon(picture);
}
} // namespace

void frmMain::AddTrayIcon()
{
    if (m_trayIcon) return;
    m_trayIcon = std::make_shared<TrayIcon>(workspaceIcon(widget()),
                                            QStringLiteral("Quillfern: Click to Show"),
                                            [this](int button) { TrayIcon_MouseUp(button); });
}

void frmMain::RemoveTrayIcon()
{
    m_trayIcon.reset();
}

bool frmMain::TrayIconShown() const
{
    return m_trayIcon && m_trayIcon->shown();
}

void frmMain::TrayIcon_MouseUp(int Button)
{
    if (Button == forms::vbLeftButton) {
        if (!state().Loading) mnuShowAlterDesk_Click();
    } else if (Button == forms::vbRightButton) {
        // A popup menu on X11 takes the pointer and keyboard itself; the workspace need not be
        // brought to the front first for it to close on a click elsewhere.
        forms::PopupMenu(mnuTray);
    }
}

void frmMain::mnuShowAlterDesk_Click()
{
    Undock();
    Show();
}

void frmMain::mnuHideAlterDesk_Click()
{
    if (Visible()) Hide();
}

} // namespace app
