#pragma once

#include "platform/forms/EventSlot.h"
#include "platform/forms/Events.h"

#include <QRect>

class QEvent;
class QObject;
class QWidget;

namespace forms {

class Control;
class Form;

// The events controls and forms raise alike, in the run-time's argument forms. X and Y are
// twips of the control's inner area or of the form.
struct InputEvents {
    EventSlot<void(int button, int shift, double x, double y)> MouseDown, MouseMove, MouseUp;
    EventSlot<void()> Click, DblClick, GotFocus, LostFocus, Resize, Paint;
    EventSlot<void(int &keyCode, int shift)> KeyDown, KeyUp;
    EventSlot<void(int &keyAscii)> KeyPress;
    EventSlot<void(OleData &data, int &effect, int button, int shift, double x, double y,
                   int state)>
        OLEDragOver;
    EventSlot<void(OleData &data, int &effect, int button, int shift, double x, double y)>
        OLEDragDrop;
};

// Where an event reached: a control (with the form whose KeyPreview sees its keys first) or a
// form.
struct EventTarget {
    InputEvents &events;
    // The control's or form's own widget; keys and focus arrive there.
    QWidget *own = nullptr;
    // Positions are reported relative to this widget (inside a border).
    QWidget *client = nullptr;
    // A Qt input widget (text, list, button) that needs the mouse and keys to work: handled
    // events go on to it, and Click comes from the widget itself.
    bool nativeInput = false;
    bool oleDrop = false;
    Control *control = nullptr;
    // A lightweight control's place in the widget that had the event; positions are measured
    // from its corner (plus origin, inside a border) and a click must end inside it.
    QRect area;
    QPoint origin;
};

// Turns a Qt input event into the handler call; true when the event ends there. Handlers run
// inside the exception guard. A key is handled once, by the control that has the focus (its
// form's preview first) or by the form when no control has it; it never travels on to the
// holders, which would raise their handlers a second time.
bool dispatchInputEvent(const EventTarget &target, QObject *watched, QEvent *event);

} // namespace forms
