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

#include <string>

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
    return QTest::qWaitForWindowExposed(m_ws->main().widget(), kLoadedMachineMs);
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
        kLoadedMachineMs);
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

namespace {
// One arming of chooseInMenus: it looks for its menus until it is done, its time is up, or the
// test drops it.
struct MenuChoice {
    bool done = false;
    QStringList path;
    int timeoutMs = 0;
    int level = 0;
    QPointer<QMenu> clicked;
    QElapsedTimer started;
    QTimer poll;
    bool reported = false;

    ~MenuChoice()
    {
        // Dropped unfinished by a test that went on (most likely failing already): its
        // failure belongs to that test, not to whichever runs when the time is up.
        if (!done && !reported) fail("before the test went on");
    }
    void fail(const std::string &when)
    {
        poll.stop();
        reported = true;
        if (!::testing::Test::HasFailure())
            ADD_FAILURE() << "no menu row " << path.value(level).toStdString() << " " << when;
        if (QWidget *popup = QApplication::activePopupWidget()) popup->close();
    }
    void look()
    {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu && menu != clicked && menu->isVisible()) {
            for (QAction *action : menu->actions()) {
                if (rowText(action).compare(path.at(level), Qt::CaseInsensitive) != 0) continue;
                const QPoint at = menu->mapToGlobal(menu->actionGeometry(action).center());
                clicked = menu;
                xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
                xdotool({"click", "1"});
                if (++level == path.size()) {
                    poll.stop();
                    done = true;
                }
                return;
            }
        }
        if (started.elapsed() > timeoutMs) fail("within " + std::to_string(timeoutMs) + " ms");
    }
};
} // namespace

std::shared_ptr<bool> chooseInMenus(const QStringList &path, int timeoutMs)
{
    auto choice = std::make_shared<MenuChoice>();
    choice->path = path;
    choice->timeoutMs = timeoutMs;
    choice->started.start();
    MenuChoice *c = choice.get(); // the timer lives and dies with it
    QObject::connect(&choice->poll, &QTimer::timeout, [c] { c->look(); });
    choice->poll.start(50);
    // The flag keeps the whole choice alive: it looks for as long as the test holds the flag.
    return std::shared_ptr<bool>(choice, &choice->done);
}

} // namespace testing_support
