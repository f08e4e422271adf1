/*
 * A DialogWatch polls find on a timer until the dialog is shown, and also active when
 * Showing::Active is asked, then runs the step once. A single-shot deadline timer stops the
 * polling and closes the dialog. It does so if the step never ran, or if the dialog it ran on is
 * still modal, so a test's modal loop cannot hang. finish, also called by the destructor, waits
 * out the time left with the event loop. If the step never ran, it adds one test failure naming
 * the dialog's type and the caller's source location.
 */
#include "support/WhenShown.h"

#include "support/WaitFor.h"

#include <QApplication>
#include <QWidget>
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace testing_support {

namespace {

QString typeName(const std::type_info &type)
{
    // If demangling fails, the raw type name is used instead. The buffer __cxa_demangle returns
    // comes from malloc, which is why std::free is the deleter.
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : type.name());
}

// The modal loop is the one to end: a modeless dialog whose step ran stays for the test.
void closeDialog(forms::Form &f)
{
    if (!f.Unload()) f.Hide();
}

} // namespace

DialogWatch::DialogWatch(const std::type_info &type, std::function<forms::Form *()> find,
                         std::function<void(forms::Form &)> step, int timeoutMs, Showing showing,
                         std::source_location where)
    : DialogWatch(typeName(type), std::move(find), std::move(step), timeoutMs, showing, where)
{
}

DialogWatch::DialogWatch(QString what, std::function<forms::Form *()> find,
                         std::function<void(forms::Form &)> step, int timeoutMs, Showing showing,
                         std::source_location where)
    : m_type(std::move(what)), m_find(std::move(find)), m_step(std::move(step)),
      m_timeoutMs(timeoutMs), m_showing(showing), m_where(where)
{
    m_clock.start();
    // The first look comes with the first turn of the event loop, inside a modal loop.
    m_poll.setInterval(0);
    QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
    m_poll.start();
    m_deadline.setSingleShot(true);
    QObject::connect(&m_deadline, &QTimer::timeout, [this] { timeUp(); });
    m_deadline.start(timeoutMs);
}

DialogWatch::~DialogWatch()
{
    finish();
}

void DialogWatch::poll()
{
    // Only the first look is immediate; every later look comes 10 ms apart.
    m_poll.setInterval(10);
    forms::Form *f = m_find();
    if (!f || !f->widget()) return;
    if (m_showing == Showing::Active && QApplication::activeWindow() != f->widget()) return;
    m_poll.stop();
    m_ran = true;
    m_ranOn = f;
    m_step(*f);
}

void DialogWatch::timeUp()
{
    m_poll.stop();
    forms::Form *f = m_ran ? m_ranOn.data() : m_find();
    // Before the step ran, whatever loaded dialog find returns is closed. After it ran, only the
    // dialog it ran on is closed, and only while it is still modal.
    if (f && f->Loaded() && f->widget() && (!m_ran || f->widget()->isModal())) closeDialog(*f);
}

bool DialogWatch::finish()
{
    // Waits only for what is left of timeoutMs, clamped at zero. For example, 5000 ms with 4200
    // elapsed waits 800 ms.
    if (!m_ran && !m_reported)
        waitFor([&] { return m_ran; }, std::max<int>(0, m_timeoutMs - int(m_clock.elapsed())));
    m_poll.stop();
    m_deadline.stop();
    if (!m_ran && !m_reported) {
        m_reported = true;
        ADD_FAILURE_AT(m_where.file_name(), static_cast<int>(m_where.line()))
            << "no " << m_type.toStdString()
            << (m_showing == Showing::Active ? " became the active window" : " showed")
            << " within " << m_timeoutMs << " ms: its step did not run";
    }
    return m_ran;
}

} // namespace testing_support
