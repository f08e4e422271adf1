#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace forms {

class Control;

// The run-time's control drag: Drag(1) on a control makes the pointer carry it; targets under
// the pointer receive DragOver(Source, X, Y, State) and the release gives DragDrop(Source, X, Y)
// to the control under it, or to its nearest holder that takes drops. The dragged control and
// what it holds are never a target. Driven by the source's mouse events, or directly by tests.
class ControlDrag : public QObject {
    Q_OBJECT
public:
    static ControlDrag &instance();

    // 0 cancel, 1 begin, 2 end (drop where the pointer is).
    void drag(Control *source, int action);
    Control *source() const { return m_source; }
    // The widget that has the mouse while the drag lasts (the source's surface).
    QWidget *grabWidget() const { return m_grab; }
    bool active() const { return m_source != nullptr; }

    void moveTo(const QPoint &globalPixels);
    void dropAt(const QPoint &globalPixels);
    void cancel();

    // Target lookup, replaceable in tests that have no real window stacking.
    Control *targetAt(const QPoint &globalPixels) const;

signals:
    // The drag of source is over: dropped (after the target's DragDrop) or cancelled.
    void ended(forms::Control *source);

private:
    void leaveTarget(Control *source);
    Control *m_source = nullptr;
    Control *m_target = nullptr;
    QPointer<QWidget> m_grab;
};

} // namespace forms
