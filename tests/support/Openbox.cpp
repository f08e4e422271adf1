#include "support/Openbox.h"

#include "platform/system/X11Desktop.h"
#include "support/WaitFor.h"

#include <QElapsedTimer>
#include <QWidget>

namespace testing_support {

namespace {
// openbox announces itself before it is ready, and a window mapped in between is never
// managed: wait until a probe window is.
bool managesNewWindows()
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kLoadedMachineMs) {
        QWidget probe;
        probe.setGeometry(0, 0, 20, 20);
        probe.show();
        const auto id = static_cast<quint32>(probe.winId());
        if (waitFor([id] { return sys::x11::isActivatable(id); }, 500)) return true;
    }
    return false;
}
} // namespace

Openbox::Openbox()
{
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    m_running = m_process.waitForStarted(kLoadedMachineMs) &&
                waitFor([] { return sys::x11::windowManagerRunning(); }, kLoadedMachineMs) &&
                managesNewWindows();
}

Openbox::~Openbox()
{
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
    // The next test must not meet a window manager that is still leaving.
    waitFor([] { return !sys::x11::windowManagerRunning(); }, kLoadedMachineMs);
}

} // namespace testing_support
