#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QIcon;
class QSystemTrayIcon;

namespace app {

// The workspace's icon in the notification area. On a desktop without a tray nothing is
// created and nothing fails.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    // onClick receives 1 for the left button, 2 for the right one.
    TrayIcon(const QIcon &icon, const QString &tip, std::function<void(int Button)> onClick);
    ~TrayIcon() override;
    bool shown() const;
    QString tip() const;

private:
    QSystemTrayIcon *m_icon = nullptr;
};

} // namespace app
