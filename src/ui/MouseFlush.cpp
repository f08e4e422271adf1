#include "ui/MouseFlush.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace {

class MouseSwallower : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return true;
        default:
            return false;
        }
    }
};

MouseSwallower *g_swallower = nullptr;
int g_turnsLeft = 0;

// Qt may run due timers before it delivers the window system's queued input in the same
// turn, so the filter stays for two turns of the event loop.
constexpr int kTurns = 2;

void countTurn()
{
    QTimer::singleShot(0, g_swallower, [] {
        if (--g_turnsLeft > 0) return countTurn();
        QCoreApplication::instance()->removeEventFilter(g_swallower);
        g_swallower->deleteLater();
        g_swallower = nullptr;
    });
}

} // namespace

void FlushMouseEvents()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) return;
    if (g_swallower) {
        g_turnsLeft = kTurns;
        return;
    }
    g_swallower = new MouseSwallower(app);
    app->installEventFilter(g_swallower);
    g_turnsLeft = kTurns;
    countTurn();
}
