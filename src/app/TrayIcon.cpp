#include "app/TrayIcon.h"

#include "platform/forms/Guard.h"

#include <QIcon>
#include <QSystemTrayIcon>
#include <QTimer>

namespace app {

TrayIcon::TrayIcon(const QIcon &icon, const QString &tip, std::function<void(int Button)> onClick)
{
    // Made and shown even when the desktop has no notification area yet (a program started
    // before the panel): Qt docks a shown icon as soon as a tray appears.
    m_icon = new QSystemTrayIcon(icon, this);
    m_icon->setToolTip(tip);
    // The menu comes from the workspace's own menu table, so no context menu is set here.
    // Qt reports the click from inside the icon's own mouse handling; the click is answered
    // once that has returned, since the menu it opens runs a loop of its own and its Exit
    // ends the workspace, and this icon with it.
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this, onClick = std::move(onClick)](QSystemTrayIcon::ActivationReason reason) {
                const int button = reason == QSystemTrayIcon::Trigger   ? 1
                                   : reason == QSystemTrayIcon::Context ? 2
                                                                        : 0;
                if (!button) return;
                QTimer::singleShot(0, this, [onClick, button] {
                    forms::runGuarded("tray icon click", [&] { onClick(button); });
                });
            });
    m_icon->show();
}

TrayIcon::~TrayIcon()
{
    m_icon->hide();
}

bool TrayIcon::shown() const
{
    return m_icon->isVisible();
}

QString TrayIcon::tip() const
{
    return m_icon->toolTip();
}

} // namespace app
