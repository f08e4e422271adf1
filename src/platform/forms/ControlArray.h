#pragma once

#include "platform/forms/Control.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace forms {

// An indexed set of controls. Element 0 exists from the start; Load(i) creates element i as a
// copy of the lowest element's look, hidden. Elements are never unloaded while the program runs.
// Event setters bind the element's index into every handler, for existing and later elements.
template <class T> class ControlArray {
public:
    using Factory = std::function<std::unique_ptr<T>(Holder &holder, const QString &name)>;

    ControlArray(Holder &holder, const QString &name)
        : ControlArray(holder, name,
                       [](Holder &h, const QString &n) { return std::make_unique<T>(h, n); })
    {
    }
    ControlArray(Holder &holder, const QString &name, Factory factory)
        : m_holder(holder), m_name(name), m_factory(std::move(factory))
    {
        m_items.push_back(m_factory(holder, name));
        m_items[0]->setIndex(0);
        m_count = 1;
        bind(*m_items[0]);
    }

    QString Name() const { return m_name; }

    bool exists(int i) const
    {
        return i >= 0 && i < static_cast<int>(m_items.size()) && m_items[i] != nullptr;
    }
    T &operator[](int i)
    {
        if (!exists(i)) throw std::out_of_range("control array element does not exist");
        return *m_items[i];
    }
    const T &operator[](int i) const
    {
        if (!exists(i)) throw std::out_of_range("control array element does not exist");
        return *m_items[i];
    }

    // Loading an element that exists already leaves it as it is.
    T &Load(int i) { return load(i, nullptr); }
    // The same, with the new element placed in `holder` (as Load then setContainer, without
    // moving the new widget twice).
    T &Load(int i, Holder &holder) { return load(i, &holder); }

    int LBound() const { return lowest(); }
    int UBound() const { return static_cast<int>(m_items.size()) - 1; }
    int Count() const { return m_count; }

    template <class F> void forEach(F &&f)
    {
        for (auto &item : m_items)
            if (item) f(*item);
    }

    // Handlers that receive the index first: (index, the control's own event arguments...).
    EventSlot<void(int, int, int, double, double)> MouseDown, MouseMove, MouseUp;
    EventSlot<void(int)> Click, DblClick, Change, GotFocus, LostFocus, Resize, Paint;
    EventSlot<void(int, int &, int)> KeyDown, KeyUp;
    EventSlot<void(int, int &)> KeyPress;
    EventSlot<void(int, Control *, double, double, int)> DragOver;
    EventSlot<void(int, Control *, double, double)> DragDrop;
    EventSlot<void(int, OleData &, int &, int, int, double, double, int)> OLEDragOver;
    EventSlot<void(int, OleData &, int &, int, int, double, double)> OLEDragDrop;
    EventSlot<void(int, int &)> OLECompleteDrag;

private:
    T &load(int i, Holder *placeIn)
    {
        if (i < 0) throw std::out_of_range("negative control array index");
        if (exists(i)) {
            if (placeIn) m_items[i]->setContainer(*placeIn);
            return *m_items[i];
        }
        if (i >= static_cast<int>(m_items.size())) m_items.resize(i + 1);
        T &model = *m_items[lowest()];
        // Made where it will live, so that copying the look moves nothing.
        Holder *holder = placeIn ? placeIn : model.Container() ? model.Container() : &m_holder;
        std::unique_ptr<T> item;
        {
            Control::LoadScope scope(placeIn != nullptr);
            item = m_factory(*holder, m_name);
            item->setIndex(i);
            item->copyLookFrom(model);
        }
        m_items[i] = std::move(item);
        ++m_count;
        bind(*m_items[i]);
        return *m_items[i];
    }

    int lowest() const
    {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i]) return static_cast<int>(i);
        return 0;
    }

    // The element's events forward to the array's handlers as they are when the event fires,
    // so handlers may be set before or after elements are loaded.
    void bind(T &c)
    {
        const int i = c.Index();
        auto &e = c.events;
        e.MouseDown.forwardTo(MouseDown, i);
        e.MouseMove.forwardTo(MouseMove, i);
        e.MouseUp.forwardTo(MouseUp, i);
        e.Click.forwardTo(Click, i);
        e.DblClick.forwardTo(DblClick, i);
        e.Change.forwardTo(Change, i);
        e.GotFocus.forwardTo(GotFocus, i);
        e.LostFocus.forwardTo(LostFocus, i);
        e.Resize.forwardTo(Resize, i);
        e.Paint.forwardTo(Paint, i);
        e.KeyDown.forwardTo(KeyDown, i);
        e.KeyUp.forwardTo(KeyUp, i);
        e.KeyPress.forwardTo(KeyPress, i);
        e.DragOver.forwardTo(DragOver, i);
        e.DragDrop.forwardTo(DragDrop, i);
        e.OLEDragOver.forwardTo(OLEDragOver, i);
        e.OLEDragDrop.forwardTo(OLEDragDrop, i);
        e.OLECompleteDrag.forwardTo(OLECompleteDrag, i);
    }

    Holder &m_holder;
    QString m_name;
    Factory m_factory;
    std::vector<std::unique_ptr<T>> m_items;
    int m_count = 0;
};

} // namespace forms
