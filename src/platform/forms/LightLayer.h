#pragma once

#include "platform/forms/PlaceGrid.h"

#include <QEvent>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <deque>
#include <vector>

class QDropEvent;
class QMouseEvent;

namespace forms {

class Control;
class Holder;

// Works out every control size left pending, as is done before a window paints.
void settlePendingSizes();

// Where a holder draws its lightweight controls (labels, images, shapes, lines): one widget
// that covers the holder's inner area and lies below every windowed child. It paints the
// controls back to front and hands the mouse, the pointer shape, tooltips and drops to the
// topmost one under the pointer; where none is, the event goes on to the holder.
class LightLayer : public QWidget {
public:
    // The layer of a holder, made on first use.
    static LightLayer *of(Holder &holder);
    static LightLayer *find(const QWidget *holder);

    // Back to front: the lightweight kinds, then the windowed kinds drawn here.
    const std::vector<Control *> &controls() const;
    void add(Control *control);
    void remove(Control *control);
    void toFront(Control *control);
    void toBack(Control *control);

    // The topmost shown, enabled control that takes the mouse at a point of the layer.
    Control *controlAt(const QPoint &pixels, const Control *skip = nullptr) const;
    // The shown controls whose areas meet an area, back to front: those a repaint of it draws.
    std::vector<Control *> controlsMeeting(const QRect &pixels) const;
    // A control's place on the layer changed, or it was shown or hidden: it was filed at was
    // (its place as it was while shown, else nothing).
    void placeChanged(Control *control, const QRect &was);
    // A control's pointer changed: the pointer on the screen follows when it is over it.
    void pointerChanged(Control *control);
    // A control was hidden or taken away: when the pointer was over it, the pointer has left
    // it (its tip goes).
    void controlGone(Control *control);
    // A control was hidden: as above, except that the release of a press on it still comes to
    // it and ends that press (a fold button hidden by its own press sounds on its release).
    void controlHidden(Control *control);
    // An area to repaint; while the layer's repaints are held, it joins the held area.
    void markDirty(const QRect &pixels);
    // An area to repaint, marked at once, or while a Batch lasts when it ends.
    void repaintArea(const QRect &pixels);
    // The press in progress, on whichever layer, ended without its release reaching us: a
    // popup menu or a drag to other programs took it. The rest of that press goes nowhere.
    static void pressTakenAway();

    // Holds the repaints of a holder's lightweight controls while many of them change, such as
    // lines drawn across the whole holder: the areas are joined and marked once when the hold
    // ends, without the parts that opaque windowed controls above the layer cover. (Marked one
    // by one, thin areas across the holder cut every control above them into many small areas
    // to repaint, and those controls are all repainted.)
    class Hold {
    public:
        explicit Hold(Holder &holder);
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        QPointer<LightLayer> m_layer;
    };

    // While a command changes the controls of every holder (all containers folded, recoloured,
    // filtered), the areas to repaint on each layer are gathered and marked once, joined, when
    // the outermost batch ends: the same areas, but marked one by one each joins a growing
    // region, a cost that grows with the square of their number.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;
    };

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    LightLayer(Holder &holder, QWidget *widget);
    ~LightLayer() override;
    bool mouse(QMouseEvent *event);
    bool toolTip(QEvent *event);
    bool drop(QEvent *event);
    // The drop targets a drag passes: a lightweight control, or a holder (form or container
    // control) that takes drops. Handed the events directly: Qt would send a leave or a drop
    // to the widget that took the last drag event, this layer.
    struct DropTarget {
        QPointer<Control> control;
        Holder *holder = nullptr;
        bool operator==(const DropTarget &) const = default;
    };
    DropTarget dropTargetAt(const QPoint &pixels) const;
    void deliver(const DropTarget &target, QDropEvent *event, QEvent::Type type);
    void leaveDropTarget();
    void showPointerOf(Control *control);
    void releaseHeld();
    QRegion coveredByOpaqueControls(const QRegion &area) const;
    // A control's place in the stack: the windowed kinds lie above the lightweight ones, and
    // within each a higher number lies nearer the front. A control brought to the front or the
    // back takes a number past all others, so no other control's place changes.
    struct StackKey {
        bool windowed = false;
        std::int64_t order = 0;
        auto operator<=>(const StackKey &) const = default;
    };
    static std::uint64_t rankOf(const StackKey &key);
    void settleKinds();
    void take(Control *control);
    void insert(Control *control, StackKey key);
    // Whether a control, as it was at a rank, is still on this layer there: it may be gone.
    bool holds(const Control *control, std::uint64_t rank) const;

    Holder *m_holder;
    // The controls by rank, back to front. Each control keeps its own rank (Control::m_layerRank)
    // and tells where it was filed as it changes, so the layer holds one entry a control. One taken
    // away leaves its entry empty, keeping its rank for the searches by rank, until the empty ones
    // are many: taking thousands away one by one moves nothing.
    struct Stacked {
        std::uint64_t rank;
        Control *control; // nullptr: taken away
    };
    // The lightweight kinds and the windowed ones apart: a control brought to the front or the
    // back of its kind then lands at an end of its section, where nothing moves.
    struct Section {
        std::deque<Stacked> entries;
        std::size_t emptied = 0; // entries taken away
        std::deque<Stacked>::iterator entryOf(std::uint64_t rank);
        std::deque<Stacked>::const_iterator entryOf(std::uint64_t rank) const;
    };
    Section m_sections[2]; // [0] lightweight kinds, [1] windowed kinds
    Section &sectionOf(std::uint64_t rank) { return m_sections[rank >> 63]; }
    const Section &sectionOf(std::uint64_t rank) const { return m_sections[rank >> 63]; }
    // The shown controls a repaint of an area draws, back to front, with their ranks: without
    // those that opaque controls above them hide there.
    std::vector<Stacked> paintedIn(const QRegion &area) const;
    std::int64_t m_front = 0, m_back = 0; // the numbers last given at either end
    // Where the shown controls are, to find those at a point or in an area without walking
    // them all. Hidden ones are not filed: thousands waiting hidden on one spot cost nothing.
    PlaceGrid m_grid;
    // Counts the controls added and taken, for a walk that calls out to them.
    std::uint64_t m_edits = 0;
    // controls() as of m_listedAt edits.
    mutable std::vector<Control *> m_listed;
    mutable std::uint64_t m_listedAt = ~std::uint64_t(0);
    // A press holds the mouse until its last button is up: on the control pressed, or on
    // the holder when no control was. A press that ends by another road (a popup or a drag
    // takes its release, the window loses the focus, the control goes) is over: what is left
    // of it is dropped, and a new press or a move with no button held starts afresh.
    enum class Press { None, OnControl, OnHolder, OnHiddenControl, Over };
    void beginPress(Control *control);
    void endPress(Press how);
    Press m_press = Press::None;
    QPointer<Control> m_captured; // while OnControl or OnHiddenControl
    QPointer<Control> m_pointerOf;
    QPointer<Control> m_hovered;
    DropTarget m_drop; // during a drag from another program
    int m_holds = 0;
    QRegion m_held;
    std::vector<QRect> m_batched; // while a Batch lasts
};

} // namespace forms
