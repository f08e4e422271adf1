#pragma once

#include "platform/forms/Control.h"
#include "platform/system/Services.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include <QWidget>
class QEventLoop;

namespace forms {

enum WindowState { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };
enum ShowMode { vbModeless = 0, vbModal = 1 };

// The events a form raises: those it shares with controls, and its own.
struct FormEvents : InputEvents {
    EventSlot<void()> Load, Activate, Deactivate;
    EventSlot<void(int &cancel)> QueryUnload;
    EventSlot<void(int &cancel)> Unload;
};

struct FormStyle {
    bool borderless = true;
    bool toolWindow = true; // no taskbar button
    bool alwaysOnTop = false;
    bool fixedDialog = false; // a framed window with a title and a close button only
    // A fixed tool window without control box: the window manager moves it and does nothing
    // else (no close, minimise, maximise or resize); the user drags it by its background.
    bool noControlBox = false;
    // Present on every virtual desktop, as a window docked at a screen edge is expected to be.
    bool everyDesktop = false;
};

// A top-level window with twip geometry on the screen. The widget is created at construction;
// Load() registers the form among the loaded forms and raises Load once.
class Form : public QObject, public Holder {
    Q_OBJECT
public:
    explicit Form(const QString &name, FormStyle style = {});
    ~Form() override;

    QString Name() const { return m_name; }
    QWidget *widget() { return m_widget; }
    const QWidget *widget() const { return m_widget; }
    QWidget *holderWidget() override { return m_widget; }
    const QWidget *holderWidget() const override { return m_widget; }
    const Form *ownerForm() const override { return this; }
    Form *ownerForm() override { return this; }

    // Screen geometry in twips, exact as set. Moves made by the window manager or the user
    // are taken back into these numbers.
    double Left() const { return m_left; }
    double Top() const { return m_top; }
    double Width() const { return m_width; }
    double Height() const { return m_height; }
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    void Move(double left, double top);
    void Move(double left, double top, double width, double height);
    double ScaleWidth() const { return m_width; }
    double ScaleHeight() const { return m_height; }

    int WindowState() const { return m_windowState; }
    void setWindowState(int state);
    // The user moves or sizes the window through the window manager (edges empty: moves);
    // where it ends up is taken into the numbers. Called on a press of the left button, the
    // window manager takes over once the pointer moves with the button still down: handed a
    // press that ends as a click, some window managers stay in their move or resize.
    void startSystemMove();
    void startSystemResize(Qt::Edges edges);
    // The program placed the window a moment ago: a move reported now is taken for the window
    // manager's answer to that placement, not for a move of its own.
    bool awaitingPlacementAnswer() const { return m_requests.isAnswer(); }

    void Load();
    bool Loaded() const { return m_loaded; }
    // Modeless, or modal: returns once the form is hidden or unloaded.
    void Show(int mode = vbModeless, const Form *owner = nullptr);
    void Hide();
    // Raises QueryUnload/Unload; returns false when a handler cancelled.
    bool Unload();
    bool Visible() const;
    void setVisible(bool visible);
    bool Enabled() const;
    void setEnabled(bool enabled);

    bool KeyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on) { m_keyPreview = on; }
    void previewKeyDown(int &keyCode, int shift);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);

    bool AlwaysOnTop() const { return m_style.alwaysOnTop; }
    void setAlwaysOnTop(bool onTop);
    bool Borderless() const { return m_style.borderless; }

    // Layered transparency: alpha 0..255 while layered; not layered is fully opaque.
    bool Layered() const { return m_layered; }
    int Alpha() const { return m_alpha; }
    void setLayered(bool layered, int alpha = 255);

    // Window region: a rounded rectangle with the given corner ellipse in pixels, or none.
    void setRoundRegion(int cornerPixels, int reducePixels = 0);
    void clearRegion();

    WinColor BackColor() const { return m_backColor; }
    WinColor ForeColor() const { return m_foreColor; }
    void setBackColor(WinColor color);
    void setForeColor(WinColor color);

    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);
    void setMouseIcon(const QPixmap &icon);

    void setOLEDropMode(bool manual);
    void Refresh();
    void SetFocus();
    void ZOrder(int position = 0);

    // Every control lying on the form, at any depth, in no particular order.
    std::vector<Control *> Controls() const;

    FormEvents events;

signals:
    // After an Unload that no handler cancelled.
    void unloaded();
    // The numbers of Left, Top, Width, Height or WindowState were set, whoever set them (they
    // may hold the values they had).
    void geometryChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyGeometry();
    void applyFlags();
    void armSystemAction(bool move, Qt::Edges edges);
    class ArmedSystemAction;
    void takeGeometryFromWidget();
    // Moves, sizes, activation and closing; false for the events a control raises as well.
    bool windowEvent(QEvent *event, bool &handled);
    // Whether a repaint reaches the form's own area, outside its windowed controls.
    bool paintsOwnArea(const QRegion &region) const;
    QRect pixelGeometry() const;

    // When the program last placed the window: what the window manager reports shortly
    // after is its answer to that placement.
    class GeometryRequests {
    public:
        void note();
        bool isAnswer() const;
        void forget();

    private:
        static constexpr qint64 kAnswerMs = 1000;
        QElapsedTimer m_lastRequest;
    };

    QString m_name;
    QPointer<QWidget> m_widget;
    FormStyle m_style;
    double m_left = 0, m_top = 0, m_width = 4800, m_height = 3600;
    int m_windowState = vbNormal;
    // The numbers of the normal window while it is maximised or minimised (the numbers then
    // are the window's as it shows); it gets them back when it is restored.
    struct Bounds {
        double left = 0, top = 0, width = 0, height = 0;
    } m_restored;
    void enterState(int state);
    bool m_loaded = false;
    bool m_keyPreview = false;
    bool m_layered = false;
    int m_alpha = 255;
    bool m_applying = false;
    GeometryRequests m_requests;
    QString m_caption;
    WinColor m_backColor = vbButtonFace;
    WinColor m_foreColor = vbButtonText;
    int m_mousePointer = vbDefault;
    QPixmap *m_mouseIcon = nullptr;
    QEventLoop *m_modalLoop = nullptr;
    std::unique_ptr<ArmedSystemAction> m_armedAction;
};

using sys::windowOnTopShown;

// The loaded forms, hidden ones included, in load order.
std::vector<Form *> &loadedForms();
Form *findLoadedForm(const QString &name);

// Lets queued events run (repaints, timers), as behaviour code expects at its DoEvents calls.
void DoEvents();

} // namespace forms
