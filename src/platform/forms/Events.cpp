/*
 * Translates Qt mouse buttons, modifiers and keys into the numbers the event handlers receive, and
 * reads dropped mime data for OleData. Each function is a stateless mapping in which input with no
 * match gives 0. OleData only reads the QMimeData it views and reports nothing when that pointer
 * is null.
 */
#include "platform/forms/Events.h"

#include <QMimeData>
#include <QStringList>
#include <QUrl>

namespace forms {

int mouseButtonFrom(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return vbLeftButton;
    case Qt::RightButton:
        return vbRightButton;
    case Qt::MiddleButton:
        return vbMiddleButton;
    default:
        // Only the button that changed counts here; any other button gives 0.
        return 0;
    }
}

// Unlike mouseButtonFrom, every held button adds its bit: left and right down give 1 | 2 = 3.
int mouseButtonsFrom(Qt::MouseButtons buttons)
{
    int result = 0;
    if (buttons & Qt::LeftButton) result |= vbLeftButton;
    if (buttons & Qt::RightButton) result |= vbRightButton;
    if (buttons & Qt::MiddleButton) result |= vbMiddleButton;
    return result;
}

int shiftFrom(Qt::KeyboardModifiers modifiers)
{
    int result = 0;
    // Shift 1, Ctrl 2, Alt 4: Ctrl+Alt gives 6.
    if (modifiers & Qt::ShiftModifier) result |= vbShiftMask;
    if (modifiers & Qt::ControlModifier) result |= vbCtrlMask;
    if (modifiers & Qt::AltModifier) result |= vbAltMask;
    return result;
}

int keyCodeFrom(int key, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers & Qt::KeypadModifier;
    // Keypad digits and operators take their own codes first: keypad 5 gives Numpad0 + 5 = 96 + 5
    // = 101.
    if (keypad) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return vk::Numpad0 + (key - Qt::Key_0);
        switch (key) {
        case Qt::Key_Asterisk:
            return vk::Multiply;
        case Qt::Key_Plus:
            return vk::Add;
        case Qt::Key_Minus:
            return vk::Subtract;
        case Qt::Key_Period:
        // Both separators give Decimal, so the keypad's decimal key reports one code whichever
        // character it sends.
        case Qt::Key_Comma:
            return vk::Decimal;
        case Qt::Key_Slash:
            return vk::Divide;
        case Qt::Key_Enter:
            return vk::Return;
        default:
            break; // navigation keys of the keypad act as the main ones
        }
    }
    // Letters give the upper-case character code whatever the shift state: Key_A + 2 gives 'A' + 2
    // = 67.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
    // F keys count up from F1 = 112: F5 gives 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return vk::F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return vk::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return vk::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vk::Return;
    case Qt::Key_Shift:
        return vk::Shift;
    case Qt::Key_Control:
        return vk::Control;
    case Qt::Key_Alt:
        return vk::Menu;
    case Qt::Key_Pause:
        return vk::Pause;
    case Qt::Key_Escape:
        return vk::Escape;
    case Qt::Key_Space:
        return vk::Space;
    case Qt::Key_PageUp:
        return vk::PageUp;
    case Qt::Key_PageDown:
        return vk::PageDown;
    case Qt::Key_End:
        return vk::End;
    case Qt::Key_Home:
        return vk::Home;
    case Qt::Key_Left:
        return vk::Left;
    case Qt::Key_Up:
        return vk::Up;
    case Qt::Key_Right:
        return vk::Right;
    case Qt::Key_Down:
        return vk::Down;
    case Qt::Key_Insert:
        return vk::Insert;
    case Qt::Key_Delete:
        return vk::Delete;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
        return vk::LWin;
    case Qt::Key_Asterisk:
        return vk::Multiply;
    case Qt::Key_Plus:
        // Plus and Equal share the code 187.
        return 187; // VK_OEM_PLUS
    case Qt::Key_Equal:
        return 187;
    case Qt::Key_Minus:
        return 189; // VK_OEM_MINUS
    case Qt::Key_Comma:
        return 188;
    case Qt::Key_Period:
        return 190;
    case Qt::Key_Slash:
        return 191;
    default:
        // Keys not listed give 0, meaning no code.
        return 0;
    }
}

bool OleData::GetFormat(int format) const
{
    if (!m_mime) return false;
    if (format == vbCFText) return m_mime->hasText();
    // Files keeps only local paths, so a drop of remote URLs alone does not count as vbCFFiles.
    if (format == vbCFFiles) return !Files().isEmpty();
    return false;
}

QString OleData::GetText() const
{
    return m_mime ? m_mime->text() : QString();
}

QStringList OleData::Files() const
{
    QStringList files;
    // Remote URLs are skipped, not converted.
    if (!m_mime || !m_mime->hasUrls()) return files;
    for (const QUrl &url : m_mime->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    return files;
}

} // namespace forms
