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
//
// An element of a control array forwards to its array's slot instead, with its index in front
// of the arguments, whatever handler that slot has when the event comes. Thousands of elements
// thus carry a pointer and an index per event, not a handler each.
template <class Signature> class EventSlot;

template <class R, class... Args> class EventSlot<R(Args...)> {
public:
    using Indexed = EventSlot<R(int, Args...)>;

    EventSlot() = default;
    EventSlot(const EventSlot &) = delete;
    EventSlot &operator=(const EventSlot &) = delete;
    ~EventSlot()
    {
        if (!m_forwards) delete m_own;
    }

    template <class F> EventSlot &operator=(F &&handler)
    {
        if (*this || m_forwards) {
            refuseSecondHandler(typeid(R(Args...)).name());
            return *this;
        }
        std::function<R(Args...)> f(std::forward<F>(handler));
        if (f) m_own = new std::function<R(Args...)>(std::move(f));
        return *this;
    }
    EventSlot &operator=(std::nullptr_t)
    {
        if (!m_forwards) delete m_own;
        m_own = nullptr;
        m_forwards = false;
        return *this;
    }
    // The element `index` of a control array: its events go to the array's slot.
    void forwardTo(const Indexed &slot, int index)
    {
        if (!m_forwards) delete m_own;
        m_indexed = &slot;
        m_index = index;
        m_forwards = true;
    }

    explicit operator bool() const
    {
        return m_forwards ? m_indexed->m_own != nullptr : m_own != nullptr;
    }
    R operator()(Args... args) const
    {
        if (!m_forwards) return (*m_own)(std::forward<Args>(args)...);
        // An array without a handler for it takes the event and does nothing. (An array's own
        // slot never forwards.)
        if (!m_indexed->m_own) return R();
        return (*m_indexed->m_own)(m_index, std::forward<Args>(args)...);
    }

private:
    template <class> friend class EventSlot;

    union {
        std::function<R(Args...)> *m_own = nullptr;
        const Indexed *m_indexed;
    };
    int m_index = 0;
    bool m_forwards = false;
};

} // namespace forms
