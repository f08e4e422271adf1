#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QIcon;
class QSystemTrayIcon;

namespace app {

// The workspace's icon in the notification area. On a desktop without a tray the icon waits,
// shown, and appears once a tray does; nothing fails meanwhile.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    // onClick receives 1 for the left button, 2 for the right one.
    TrayIcon(const QIcon &icon, const QString &tip, std::function<void(int Button)> onClick);
    ~TrayIcon() override;
    // Shown, or waiting shown for a tray to appear.
    bool shown() const;
    QString tip() const;

private:
    QSystemTrayIcon *m_icon = nullptr;
};

} // namespace app
