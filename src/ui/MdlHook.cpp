#include "ui/MdlHook.h"

#include "platform/forms/Form.h"
#include "platform/forms/Guard.h"

#include <QApplication>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <map>

namespace ui::MdlHook {

namespace {

struct Hooked {
    QPointer<QWidget> window;
    WheelHandler wheel, hwheel;
};

// One filter on the application sees the wheel events of every widget, so controls created
// after the hook are covered without installing anything on them.
class WheelFilter : public QObject {
public:
    std::map<QWidget *, Hooked> windows;
    // Null again once the workspace window is gone, even when nobody unhooked it.
    QPointer<QWidget> mainWindow;

    void add(QWidget *window, WheelHandler wheel, WheelHandler hwheel)
    {
        std::erase_if(windows, [](const auto &entry) { return !entry.second.window; });
        if (windows.empty()) qApp->installEventFilter(this);
        windows[window] = {window, std::move(wheel), std::move(hwheel)};
    }

    void remove(QWidget *window)
    {
        windows.erase(window);
        std::erase_if(windows, [](const auto &entry) { return !entry.second.window; });
        if (windows.empty()) qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt hands an ignored notch on to the parents as a non-spontaneous copy; only the
        // delivery that came from the window system counts, so a notch is taken once.
        if (event->type() != QEvent::Wheel || !event->spontaneous() || !watched->isWidgetType())
            return false;
        const auto it = windows.find(static_cast<QWidget *>(watched)->window());
        if (it == windows.end() || !it->second.window) return false;
        const Hooked hooked = it->second; // a handler may unhook its own window
        const auto *e = static_cast<QWheelEvent *>(event);
        const int keys = mouseKeys(e->buttons(), e->modifiers());
        const QPoint at = e->globalPosition().toPoint();
        const QPoint delta = e->angleDelta();
        forms::runGuarded("wheel", [&] {
            if (delta.y() != 0 && hooked.wheel) hooked.wheel(keys, delta.y(), at.x(), at.y());
            // Tilting right is positive for the program, negative for Qt.
            if (delta.x() != 0 && hooked.hwheel) hooked.hwheel(keys, -delta.x(), at.x(), at.y());
        });
        return false;
    }
};

WheelFilter &filter()
{
    static WheelFilter *instance = new WheelFilter; // lives as long as the program
    return *instance;
}

} // namespace

int mouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    int keys = 0;
    if (buttons & Qt::LeftButton) keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton) keys |= MK_RBUTTON;
    if (modifiers & Qt::ShiftModifier) keys |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) keys |= MK_CONTROL;
    if (buttons & Qt::MiddleButton) keys |= MK_MBUTTON;
    if (buttons & Qt::XButton1) keys |= MK_XBUTTON1;
    if (buttons & Qt::XButton2) keys |= MK_XBUTTON2;
    return keys;
}

void SubclassMainWindow(forms::Form &form, WheelHandler wheel, WheelHandler hwheel)
{
    WheelFilter &f = filter();
    if (f.mainWindow || !form.widget()) return;
    f.mainWindow = form.widget();
    f.add(form.widget(), std::move(wheel), std::move(hwheel));
}

void UnsubclassMainWindow()
{
    WheelFilter &f = filter();
    if (!f.mainWindow) return;
    f.remove(f.mainWindow);
    f.mainWindow = nullptr;
}

bool MainHooked()
{
    return filter().mainWindow != nullptr;
}

void SubclassContainerWindow(forms::Form &form, WheelHandler wheel, WheelHandler hwheel)
{
    if (form.widget() && form.widget() != filter().mainWindow)
        filter().add(form.widget(), std::move(wheel), std::move(hwheel));
}

void UnsubclassContainerWindow(forms::Form &form)
{
    if (form.widget() && form.widget() != filter().mainWindow) filter().remove(form.widget());
}

} // namespace ui::MdlHook
