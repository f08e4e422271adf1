#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

class QDropEvent;
class QMouseEvent;

namespace forms {

class Control;

// Where a holder draws its lightweight controls (labels, images, shapes, lines): one widget
// that covers the holder's inner area and lies below every windowed child. It paints the
// controls back to front and hands the mouse, the pointer shape, tooltips and drops to the
// topmost one under the pointer; where none is, the event goes on to the holder.
class LightLayer : public QWidget {
public:
    // The layer of a holder's inner widget, made on first use.
    static LightLayer *of(QWidget *holder);
    static LightLayer *find(const QWidget *holder);

    // Back to front.
    const std::vector<Control *> &controls() const { return m_controls; }
    void add(Control *control);
    void remove(Control *control);
    void toFront(Control *control);
    void toBack(Control *control);

    // The topmost shown, enabled control that takes the mouse at a point of the layer.
    Control *controlAt(const QPoint &pixels, const Control *skip = nullptr) const;
    // A control's pointer changed: the pointer on the screen follows when it is over it.
    void pointerChanged(Control *control);
    // Keeps the layer below the holder's windowed children (after one was sent to the back).
    void keepAtBottom() { lower(); }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    explicit LightLayer(QWidget *holder);
    bool mouse(QMouseEvent *event);
    bool toolTip(QEvent *event);
    bool drop(QEvent *event);
    void leaveDropTarget(QDropEvent *like);
    void showPointerOf(Control *control);

    std::vector<Control *> m_controls;
    QPointer<Control> m_captured; // the control pressed, until the last button is up
    QPointer<Control> m_pointerOf;
    // During a drag from another program: the control or the holder widget that has it.
    QPointer<Control> m_dropControl;
    QPointer<QWidget> m_dropWidget;
};

} // namespace forms
