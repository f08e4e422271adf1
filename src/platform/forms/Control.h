#pragma once

#include "platform/forms/Colors.h"
#include "platform/forms/EventDispatch.h"

#include <QCursor>
#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QWidget>
class QPainter;

namespace forms {

class Control;
class Form;

// Something controls can be placed in: a form or a container control (picture box, frame).
class Holder {
public:
    virtual ~Holder() = default;
    // The widget the holder's controls lie on; a picture box is given one now.
    virtual QWidget *holderWidget() = 0;
    // The same as far as it is made, read only.
    virtual const QWidget *holderWidget() const = 0;
    // The form this holder belongs to.
    virtual const Form *ownerForm() const = 0;
    virtual Form *ownerForm() = 0;
    // The control that is this holder, or nullptr for a form.
    virtual const Control *asControl() const { return nullptr; }
    virtual Control *asControl() { return nullptr; }
};

// Holds back the repainting of a holder while many of its controls move: every move would
// otherwise mark the areas it uncovers, and those areas are joined with each other (quadratic
// in the number of controls). The holder is repainted once when the pause ends.
class UpdatesPaused {
public:
    explicit UpdatesPaused(Holder &holder);
    ~UpdatesPaused();
    UpdatesPaused(const UpdatesPaused &) = delete;
    UpdatesPaused &operator=(const UpdatesPaused &) = delete;

private:
    QPointer<QWidget> m_widget;
    bool m_wasEnabled = false;
};

// Mouse pointer values.
enum MousePointer {
    vbDefault = 0,
    vbArrow = 1,
    vbCrosshair = 2,
    vbIbeam = 3,
    vbSizePointer = 5,
    vbSizeNESW = 6,
    vbSizeNS = 7,
    vbSizeNWSE = 8,
    vbSizeWE = 9,
    vbUpArrow = 10,
    vbHourglass = 11,
    vbNoDrop = 12,
    vbArrowHourglass = 13,
    vbArrowQuestion = 14,
    vbSizeAll = 15,
    vbCustom = 99
};
Qt::CursorShape cursorShapeFor(int mousePointer);

// The control a widget belongs to (the widget itself or its nearest ancestor in one window).
Control *controlOf(const QWidget *widget);
// The control that takes the mouse at a point of a widget: a lightweight control drawn there,
// else the control the widget belongs to. `skip` is looked through.
Control *controlAt(const QWidget *widget, const QPoint &pixels, const Control *skip = nullptr);
// The same at a point of the screen.
Control *controlAtGlobal(const QPoint &globalPixels, const Control *skip = nullptr);

class LightLayer;
class SizeSettler;

// The events a control raises: those it shares with forms, and its own.
struct ControlEvents : InputEvents {
    EventSlot<void()> Change;
    EventSlot<void()> DropDown; // a combo box's list is about to open
    EventSlot<void(Control *source, double x, double y, int state)> DragOver;
    EventSlot<void(Control *source, double x, double y)> DragDrop;
    EventSlot<void(int &effect)> OLECompleteDrag;
    // Whether a drop here reaches a handler; unset: whether DragDrop has one (for an element of
    // a control array, its array's).
    EventSlot<bool()> takesDrops;
    // Whether focus and keys reach a handler; unset: whether GotFocus, LostFocus or a key event
    // has one (for an element of a control array, its array's).
    EventSlot<bool()> takesFocus;
};

// Base of every control: exact twip geometry, its own Visible flag, re-parenting, colours,
// font, tooltip, pointer and the event plumbing from Qt to ControlEvents.
class Control : public QObject {
    Q_OBJECT
public:
    // A windowed control. Without a widget, a control of a windowed kind whose widget is made
    // when it first shows or code asks for it (see makeWidget); until then it is kept as a
    // lightweight control that draws nothing.
    Control(Holder &holder, QWidget *widget, const QString &name);
    // A lightweight control: no widget of its own; its holder draws it and hands it the mouse.
    Control(Holder &holder, const QString &name);
    ~Control() override;

    // The control's own widget. A lightweight control that can be windowed (a picture box) is
    // given one now; the others have none.
    QWidget *widget();
    // The own widget as far as it is made, read only: reading never gives a control a widget.
    const QWidget *widget() const { return m_widget; }
    // The own widget as it is, without making one.
    QWidget *ownWidget() { return m_widget; }
    const QWidget *ownWidget() const { return m_widget; }
    // The inner area that event coordinates are measured from (inside a border).
    virtual QWidget *clientWidget() { return widget(); }
    virtual const QWidget *clientWidget() const { return widget(); }
    bool isLightweight() const { return m_lightweight; }
    // The widget the control is shown on and gets the mouse from: its own, or for a lightweight
    // control the layer of its holder that draws it.
    QWidget *surface();
    const QWidget *surface() const;
    // The control's pixel rectangle in its holder's inner area.
    QRect pixelRect() const;
    // Where the inner area (event coordinates) starts in pixelRect (inside a border).
    virtual QPoint clientOrigin() const { return {}; }
    // Pixels of the control's inner area from and to the screen.
    QPoint mapFromGlobal(const QPoint &globalPixels) const;
    QPoint mapToGlobal(const QPoint &clientPixels) const;
    QString Name() const { return *m_name; }
    int Index() const { return m_index; }
    void setIndex(int index) { m_index = index; }

    double Left() const { return m_left; }
    double Top() const { return m_top; }
    double Width() const
    {
        settleSize();
        return m_width;
    }
    double Height() const
    {
        settleSize();
        return m_height;
    }
    // Works out a size that follows the content and was left to be worked out when needed.
    void settleSize() const
    {
        if (m_sizePending) const_cast<Control *>(this)->settlePendingSize();
    }
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    // Move(Left[, Top[, Width[, Height]]]); omitted values keep theirs.
    void Move(double left);
    void Move(double left, double top);
    void Move(double left, double top, double width);
    void Move(double left, double top, double width, double height);

    // The control's own flag: true even inside a hidden holder.
    bool Visible() const;
    void setVisible(bool visible);
    bool Enabled() const;
    void setEnabled(bool enabled);

    const Holder *Container() const { return m_holder; }
    Holder *Container() { return m_holder; }
    // Re-parents keeping Visible and the Left/Top numbers (now relative to the new holder).
    // Putting a control into itself or its own descendant is refused: returns false.
    bool setContainer(Holder &holder);

    // 0 brings to the front of its holder, 1 sends to the back.
    void ZOrder(int position = 0);
    // Place among the holder's controls of the same kind, back to front from 0: every
    // lightweight control lies below every windowed one.
    int stackIndex() const;

    QString Tag() const { return m_extras ? m_extras->tag : QString(); }
    void setTag(const QString &tag);
    QString ToolTipText() const { return m_extras ? m_extras->toolTip : QString(); }
    void setToolTipText(const QString &text);

    WinColor BackColor() const { return m_backColor; }
    WinColor ForeColor() const { return m_foreColor; }
    virtual void setBackColor(WinColor color);
    virtual void setForeColor(WinColor color);

    QString FontName() const { return m_font.family(); }
    double FontSize() const { return m_font.pointSizeF(); }
    bool FontBold() const { return m_font.bold(); }
    bool FontItalic() const { return m_font.italic(); }
    bool FontUnderline() const { return m_font.underline(); }
    void setFontName(const QString &name);
    void setFontSize(double points);
    void setFontBold(bool on);
    void setFontItalic(bool on);
    void setFontUnderline(bool on);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    // The controls whose fonts are underlined now, in no order: the few among thousands that a
    // pointer leaving them has to take the underline off.
    static std::vector<Control *> underlined();

    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);
    void setMouseIcon(const QPixmap &icon); // used with vbCustom
    QPixmap MouseIcon() const;
    // A pointer of the desktop that has no MousePointer value (the link hand).
    void setPointerShape(Qt::CursorShape shape);
    // The pointer shown over the control; the holder's where it has none.
    QCursor cursor() const;
    bool hasCursor() const { return m_cursor.has_value(); }

    // A lightweight control draws itself, in its own pixels, when its holder paints.
    virtual void paintLightweight(QPainter &painter) const;
    // Whether a lightweight control takes the mouse (labels, images) or lets it through to
    // what lies below (shapes, lines).
    virtual bool takesMouse() const { return true; }
    // A control of a kind the run-time gives a window (a picture box) that its holder draws
    // while it may: drawn over the lightweight kinds, as its window would be.
    virtual bool windowedKind() const { return false; }
    // Whether a press on the control gives it the keyboard focus, as a picture box's does.
    virtual bool focusOnClick() const { return false; }
    // Whether the control handles focus or keys, so that it needs a widget to have the focus.
    bool handlesFocus() const;

    void Refresh();
    // Gives the control the keyboard. Within the program the control's window becomes the
    // active one, as the run-time's SetFocus does; a window of another program keeps the focus.
    void SetFocus();
    // Whether Tab reaches the control. One that is not a tab stop takes the focus only by a
    // press or by SetFocus: neither the tab chain, nor the showing of its window, nor the hiding
    // of the control that had the focus hands it over.
    bool TabStop() const { return m_tabStop; }
    void setTabStop(bool on);

    // Starts the run-time's control drag of this control (see ControlDrag).
    void Drag(int action = 1);
    bool OLEDropAllowed() const { return m_oleDrop; }
    void setOLEDropMode(bool manual);

    // The control's window region, in its own pixels: only what lies inside it shows (nothing
    // for an empty one). Like a window's region it stays as the control is resized, and only its
    // part inside the control counts.
    void setShape(const QRegion &shape);

    // True when this control is holder or lies somewhere inside it.
    bool isInside(const QWidget *widget) const;

    ControlEvents events;

    // Copies the look (geometry, colours, font, pointer, tooltip, holder) of another element
    // of the same array; the copy starts hidden. Subclasses add their own properties.
    virtual void copyLookFrom(const Control &other);

    // Pixel geometry from the twip numbers; called after every change.
    virtual void applyGeometry();

    // Held by a control array while it makes a new element: the next control constructed
    // starts hidden, and with keepHolder its copyLookFrom leaves it in the holder it was
    // made in.
    class LoadScope {
    public:
        explicit LoadScope(bool keepHolder);
        ~LoadScope();
        LoadScope(const LoadScope &) = delete;
        LoadScope &operator=(const LoadScope &) = delete;

    private:
        bool m_keepHolder;
    };

    Form *form() { return m_holder ? m_holder->ownerForm() : nullptr; }
    const Form *form() const
    {
        return m_holder ? static_cast<const Holder *>(m_holder)->ownerForm() : nullptr;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    virtual void applyColors();
    virtual void applyFont();
    // Refresh is about to repaint the whole control, as if the window system asked for it.
    virtual void beforeRefresh() {}
    void setAutoSizedWidth(double twips) { m_width = twips; }
    void setAutoSizedHeight(double twips) { m_height = twips; }
    // Repaints a lightweight control's area on its holder, or the own widget.
    void updateLook();
    // For controls over Qt input widgets (text, lists, buttons, scroll bars): mouse events are
    // reported to the handlers and then left to the widget, and Click comes from the control.
    // A press on such a control stays with it, as a press on a window does: one that the widget
    // leaves unused (a right press in a text box) does not reach the holders as well.
    void setNativeInput(bool on);
    bool nativeInput() const { return m_nativeInput; }
    // A child that receives the mouse instead of the control's widget (a scroll area's
    // viewport); its positions are reported in the control's coordinates.
    void addInputWidget(QWidget *child);
    // The size follows the content (an auto-sized label) and is worked out when it is next read
    // or painted: a caption set several times in a row is measured once.
    void sizePending();
    virtual void measureSize() {}
    // Repaints part of a lightweight control (its own pixels) on its holder.
    void updateLook(const QRect &part);
    // A lightweight control that can be windowed makes its widget here (unparented); it is
    // asked once, when the control gains a child or code asks for its widget.
    virtual QWidget *makeWidget() { return nullptr; }
    // The widget made by makeWidget has its holder and look, and is about to show or not.
    virtual void becameWindowed() {}
    // Whether the next control constructed is an element loaded by a control array, which
    // starts hidden.
    static bool loadingHidden() { return s_loadHidden > 0; }

private:
    friend class LightLayer;
    friend class PlaceGrid;
    friend class SizeSettler;
    void becomeWindowed(QWidget *widget);
    void settlePendingSize();
    void placeInStack();
    LightLayer *layer() const;
    void joinLayer(Holder &holder);
    void setCursorTo(const QCursor *cursor);
    void applyShape();
    void applyTabStop();
    void applyMousePropagation();
    QPointer<QWidget> m_widget;
    // The layer a lightweight control is drawn on; the layer forgets its controls as it goes.
    LightLayer *m_layer = nullptr;
    Holder *m_holder;
    // One copy of each name, kept for the program's life: the thousands of elements of an array
    // share theirs.
    const QString *m_name;
    double m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    WinColor m_backColor = vbButtonFace;
    WinColor m_foreColor = vbButtonText;
    QFont m_font;
    // Shared by the elements of an array copied from one another: one picture for thousands.
    std::shared_ptr<const QPixmap> m_mouseIcon;
    std::optional<QCursor> m_cursor; // kept in place: thousands of controls share one pointer
    QRect m_pixels;                  // a lightweight control's place on its holder
    // Kept by the layer the control is drawn on: its rank in that layer's stack (0: on no
    // layer).
    std::uint64_t m_layerRank = 0;
    // Where the layer has a lightweight control filed: its place while shown, else nowhere.
    // Every change of either is told to the layer with where it was filed before.
    QRect filedPlace() const { return m_visible ? m_pixels : QRect(); }
    int m_index = -1;
    int m_mousePointer = vbDefault;
    int m_pendingAt = -1; // its place among the sizes left to work out (-1: none)
    bool m_lightweight = false;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_tabStop = true;
    bool m_oleDrop = false;
    bool m_nativeInput = false;
    bool m_makingWidget = false;
    bool m_sizePending = false;
    // A windowed kind kept lightweight until it shows: it is never drawn as one.
    bool m_deferred = false;
    // Orders the controls of one holder as Qt stacks windowed widgets: later is higher; sent
    // to the back, negative. A lightweight control that becomes windowed takes its place by it.
    qint64 m_stackStamp = 0;
    static qint64 s_lastStamp;
    // What few of thousands of controls have, made when first set.
    struct Extras {
        QString toolTip;
        QString tag;
        QRegion shape;
        bool shaped = false;
        QList<QObject *> inputWidgets;
    };
    std::unique_ptr<Extras> m_extras;
    Extras &extras();
    static int s_loadHidden;
    static int s_loadKeepHolder;
    // Keeps underlined() in step with the font.
    void noteUnderline();
};

// A control that other controls can be put in (picture box, frame).
class ContainerControl : public Control, public Holder {
    Q_OBJECT
public:
    using Control::Control;
    QWidget *holderWidget() override { return clientWidget(); }
    const QWidget *holderWidget() const override { return clientWidget(); }
    const Form *ownerForm() const override { return form(); }
    Form *ownerForm() override { return form(); }
    const Control *asControl() const override { return this; }
    Control *asControl() override { return this; }
};

} // namespace forms
