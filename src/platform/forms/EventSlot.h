#pragma once

#include <cstddef>
#include <functional>
#include <typeinfo>
#include <utility>

namespace forms {

// A second handler for a slot that has one is a wiring fault: two owners for one event, where
// the later would silently replace the earlier. The slot keeps its first handler and reports
// the refusal; the default report stops debug and test builds and logs in a release build.
using WiringFaultReporter = void (*)(const char *signature);
// The reporter in force; returns the previous one (nullptr restores the default).
WiringFaultReporter setWiringFaultReporter(WiringFaultReporter reporter);
void refuseSecondHandler(const char *signature);

// One event slot of a control, a form, a menu item or a timer. It takes one handler, once;
// assigning nullptr disconnects it (an owner going away before the controls it wired).
template <class Signature> class EventSlot;

template <class R, class... Args> class EventSlot<R(Args...)> {
public:
    EventSlot() = default;
    EventSlot(const EventSlot &) = delete;
    EventSlot &operator=(const EventSlot &) = delete;

    template <class F> EventSlot &operator=(F &&handler)
    {
        if (m_handler) {
            refuseSecondHandler(typeid(R(Args...)).name());
            return *this;
        }
        m_handler = std::forward<F>(handler);
        return *this;
    }
    EventSlot &operator=(std::nullptr_t)
    {
        m_handler = nullptr;
        return *this;
    }

    explicit operator bool() const { return static_cast<bool>(m_handler); }
    R operator()(Args... args) const { return m_handler(std::forward<Args>(args)...); }

private:
    std::function<R(Args...)> m_handler;
};

} // namespace forms
