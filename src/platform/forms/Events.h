#pragma once

#include <QPointF>
#include <Qt>

class QMimeData;

namespace forms {

class Control;

// Mouse buttons and modifier bits as the event handlers receive them.
enum MouseButton { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum ShiftBits { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// Control-drag states for DragOver and OLEDragOver.
enum DragState { vbEnter = 0, vbLeave = 1, vbOver = 2 };

// OLE drop effects.
enum DropEffect {
    vbDropEffectNone = 0,
    vbDropEffectCopy = 1,
    vbDropEffectMove = 2,
    vbDropEffectLink = 4
};

// Clipboard/drag formats.
enum DataFormat { vbCFText = 1, vbCFFiles = 15 };

int mouseButtonFrom(Qt::MouseButton button);
int mouseButtonsFrom(Qt::MouseButtons buttons);
int shiftFrom(Qt::KeyboardModifiers modifiers);

// Windows virtual key code of a Qt key; keypad keys (KeypadModifier) map to VK_NUMPAD*.
// Returns 0 for keys that have no code.
int keyCodeFrom(int qtKey, Qt::KeyboardModifiers modifiers);

// Windows key codes used by the behaviour code.
namespace vk {
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19,
              Escape = 27, Space = 32, PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37,
              Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46, LWin = 91, Numpad0 = 96,
              Multiply = 106, Add = 107, Separator = 108, Subtract = 109, Decimal = 110,
              Divide = 111, F1 = 112, F12 = 123;
constexpr int key(char c)
{
    return static_cast<unsigned char>(c);
} // 'A'..'Z', '0'..'9'
} // namespace vk

// The data of an OLE drag from another program (a view over the dropped mime data).
class OleData {
public:
    explicit OleData(const QMimeData *mime) : m_mime(mime) {}
    bool GetFormat(int format) const;
    QString GetText() const;
    QStringList Files() const; // local paths
    const QMimeData *mime() const { return m_mime; }

private:
    const QMimeData *m_mime;
};

} // namespace forms
