#pragma once

#include <cstddef>
#include <cstdint>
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
// thus carry a pointer and an index per event, not a handler each: one word, the index in the
// pointer's unused top bits (an index or a pointer too large for that is kept apart).
template <class Signature> class EventSlot;

template <class R, class... Args> class EventSlot<R(Args...)> {
public:
    using Indexed = EventSlot<R(int, Args...)>;

    EventSlot() = default;
    EventSlot(const EventSlot &) = delete;
    EventSlot &operator=(const EventSlot &) = delete;
    ~EventSlot() { clear(); }

    template <class F> EventSlot &operator=(F &&handler)
    {
        if (*this || forwards()) {
            refuseSecondHandler(typeid(R(Args...)).name());
            return *this;
        }
        std::function<R(Args...)> f(std::forward<F>(handler));
        if (f)
            m_bits = reinterpret_cast<std::uintptr_t>(new std::function<R(Args...)>(std::move(f)));
        return *this;
    }
    EventSlot &operator=(std::nullptr_t)
    {
        clear();
        return *this;
    }
    // The element `index` of a control array: its events go to the array's slot.
    void forwardTo(const Indexed &slot, int index)
    {
        clear();
        const auto at = reinterpret_cast<std::uintptr_t>(&slot);
        if constexpr (sizeof(std::uintptr_t) == 8) {
            if (index >= 0 && index <= MaxNearIndex && (at >> IndexShift) == 0) {
                m_bits = at | (std::uintptr_t(index) << IndexShift) | Near;
                return;
            }
        }
        m_bits = reinterpret_cast<std::uintptr_t>(new Far{&slot, index}) | FarTag;
    }

    explicit operator bool() const
    {
        return forwards() ? indexed()->own() != nullptr : own() != nullptr;
    }
    R operator()(Args... args) const
    {
        if (!forwards()) return (*own())(std::forward<Args>(args)...);
        // An array without a handler for it takes the event and does nothing. (An array's own
        // slot never forwards.)
        const auto *handler = indexed()->own();
        if (!handler) return R();
        return (*handler)(index(), std::forward<Args>(args)...);
    }

private:
    template <class> friend class EventSlot;
    struct Far {
        const Indexed *slot;
        int index;
    };
    // The low two bits say what the word holds: a handler of its own (or none), a forwarding
    // with the index in the top bits, or one kept apart. Handlers, slots and Far records are
    // all aligned to at least 4 bytes.
    static constexpr std::uintptr_t Own = 0, Near = 1, FarTag = 2, TagBits = 3;
    static constexpr int IndexShift = 48;
    static constexpr int MaxNearIndex = 0xFFFF;

    std::uintptr_t tag() const { return m_bits & TagBits; }
    bool forwards() const { return tag() != Own; }
    std::function<R(Args...)> *own() const
    {
        return reinterpret_cast<std::function<R(Args...)> *>(m_bits);
    }
    const Far *far() const { return reinterpret_cast<const Far *>(m_bits & ~TagBits); }
    const Indexed *indexed() const
    {
        if (tag() == FarTag) return far()->slot;
        return reinterpret_cast<const Indexed *>(m_bits & ((std::uintptr_t(1) << IndexShift) - 1) &
                                                 ~TagBits);
    }
    int index() const
    {
        if (tag() == FarTag) return far()->index;
        return int(m_bits >> IndexShift);
    }
    void clear()
    {
        if (tag() == Own)
            delete own();
        else if (tag() == FarTag)
            delete far();
        m_bits = 0;
    }

    std::uintptr_t m_bits = 0;
};

} // namespace forms
