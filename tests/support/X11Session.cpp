#include "support/X11Session.h"

#include "app/frmMain.h"
#include "platform/forms/Control.h"
#include "platform/forms/Globals.h"
#include "platform/forms/Twips.h"
#include "support/WaitFor.h"
#include "support/XdoTool.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace testing_support {

X11Session::X11Session()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    m_wm = std::make_unique<Openbox>();
    // The program's own files (icons, alarm images, button sets) lie beside it, as installed.
    forms::App().setPath(qEnvironmentVariable("QUILLFERN_BIN_DIR"));
    m_services = std::make_unique<sys::ScopedServices>(
        sys::Services{&msgBox, &inputBox, &dialogs, &sound, nullptr, nullptr, nullptr, nullptr,
                      nullptr, &launcher, nullptr});
    // The pointer rests away from where the workspace opens.
    pointerTo({1270, 1010});
}

X11Session::~X11Session()
{
    if (m_ws) {
        m_ws->main().NoSave = true;
        m_ws->main().Unload();
        m_ws.reset();
    }
    forms::App().setPath(QString());
}

bool X11Session::ready() const
{
    return m_wm && m_wm->running() && m_data.isValid();
}

bool X11Session::start()
{
    m_ws = std::make_unique<app::Workspace>();
    m_ws->state().DataPath = m_data.path();
    m_ws->main().Load();
    m_ws->main().LoadSettings();
    return QTest::qWaitForWindowExposed(m_ws->main().widget());
}

QPoint X11Session::screenAt(const forms::Control &c, double x, double y)
{
    if (c.widget())
        return c.clientWidget()->mapToGlobal(
            QPoint(forms::twipsToPixelsX(x), forms::twipsToPixelsY(y)));
    // A lightweight control is drawn by its holder; its inner area starts inside a border.
    return c.Container()->holderWidget()->mapToGlobal(
        QPoint(forms::twipsToPixelsX(c.Left() + x), forms::twipsToPixelsY(c.Top() + y)) +
        c.clientOrigin());
}

bool X11Session::clickBackground(double x, double y)
{
    app::frmMain &main = m_ws->main();
    if (!clickAt(screenAt(main.picBack, x, y))) return false;
    return waitFor(
        [&] {
            QWidget *active = QApplication::activeWindow();
            return active && (active->objectName() == QLatin1String("frmToolbar") ||
                              (active == main.widget() && !main.NoteHasFocus));
        },
        3000);
}

bool key(const QString &keys)
{
    const bool ok = xdotool({"key", keys});
    QTest::qWait(100);
    return ok;
}

bool dragTo(QPoint from, QPoint to, int steps)
{
    if (!pointerRestsAt(from) || !xdotool({"mousedown", "1"})) return false;
    QTest::qWait(50);
    for (int i = 1; i <= steps; ++i) {
        if (!pointerTo(from + (to - from) * i / steps)) return false;
        QTest::qWait(15);
    }
    const bool ok = xdotool({"mouseup", "1"});
    QTest::qWait(150);
    return ok;
}

namespace {
QString rowText(const QAction *action)
{
    return action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
}
} // namespace

std::shared_ptr<bool> chooseInMenus(const QStringList &path, int timeoutMs)
{
    auto done = std::make_shared<bool>(false);
    auto level = std::make_shared<int>(0);
    auto clicked = std::make_shared<QPointer<QMenu>>();
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [=] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu && menu != *clicked && menu->isVisible()) {
            for (QAction *action : menu->actions()) {
                if (rowText(action).compare(path.at(*level), Qt::CaseInsensitive) != 0) continue;
                const QPoint at = menu->mapToGlobal(menu->actionGeometry(action).center());
                *clicked = menu;
                xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
                xdotool({"click", "1"});
                if (++*level == path.size()) {
                    poll->stop();
                    poll->deleteLater();
                    *done = true;
                }
                return;
            }
        }
        if (started->elapsed() > timeoutMs) {
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << "no menu row " << path.value(*level).toStdString();
            if (QWidget *popup = QApplication::activePopupWidget()) popup->close();
        }
    });
    poll->start(50);
    return done;
}

} // namespace testing_support
