#pragma once

#include "platform/forms/Form.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <source_location>
#include <typeinfo>

namespace testing_support {

// What "the dialog shows" waits for: loaded and visible, or also the active window (under a
// window manager, before real keys are sent to it).
enum class Showing { Visible, Active };

// The part of WhenShown that does not depend on the dialog's type.
class DialogWatch {
public:
    DialogWatch(const std::type_info &type, std::function<forms::Form *()> find,
                std::function<void(forms::Form &)> step, int timeoutMs, Showing showing,
                std::source_location where);
    // The same, for a dialog named in the failure by `what` (a form's name).
    DialogWatch(QString what, std::function<forms::Form *()> find,
                std::function<void(forms::Form &)> step, int timeoutMs, Showing showing,
                std::source_location where);
    ~DialogWatch();
    DialogWatch(const DialogWatch &) = delete;
    DialogWatch &operator=(const DialogWatch &) = delete;

    bool ran() const { return m_ran; }
    // Runs the event loop until the step has run or the time is up; a step that did not run
    // fails the test, once. True when the step ran.
    bool finish();

private:
    void poll();
    void timeUp();

    QString m_type;
    std::function<forms::Form *()> m_find;
    std::function<void(forms::Form &)> m_step;
    int m_timeoutMs;
    Showing m_showing;
    std::source_location m_where;
    QTimer m_poll;
    QTimer m_deadline;
    QElapsedTimer m_clock;
    bool m_ran = false;
    QPointer<forms::Form> m_ranOn;
    bool m_reported = false;
};

// When a dialog of type Dialog shows, runs step on it: from inside its modal loop, or once a
// modeless one is up. Fails the test when the dialog did not show, or the step did not run,
// within timeoutMs: at finish(), or at the latest when this object goes out of scope. A modal
// dialog still open when the time is up is closed, so no test hangs in its loop.
//
//     const WhenShown<frmInput> shown([&](frmInput &f) { f.cmdCancel_Click(); });
//     EXPECT_EQ(box.ask("Name:", ""), "");
template <class Dialog> class WhenShown : public DialogWatch {
public:
    explicit WhenShown(std::function<void(Dialog &)> step, int timeoutMs = 5000,
                       Showing showing = Showing::Visible,
                       std::source_location where = std::source_location::current())
        : DialogWatch(
              typeid(Dialog), [] { return lastShown(); },
              [step = std::move(step)](forms::Form &f) { step(static_cast<Dialog &>(f)); },
              timeoutMs, showing, where)
    {
    }

private:
    // The dialog of that type loaded last and shown.
    static forms::Form *lastShown()
    {
        const std::vector<forms::Form *> &forms = forms::loadedForms();
        for (auto it = forms.rbegin(); it != forms.rend(); ++it)
            if (dynamic_cast<Dialog *>(*it) && (*it)->Visible()) return *it;
        return nullptr;
    }
};

} // namespace testing_support
