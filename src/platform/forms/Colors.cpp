/*
 * Turns Windows colour values into QColor and back. A system colour uses its low byte as an index
 * mapped to a role of the application palette; any other value is unpacked as red, green and blue
 * bytes.
 */
#include "platform/forms/Colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace forms {

namespace {
QPalette::ColorRole roleFor(int index)
{
    switch (index) {
    case 5:
        return QPalette::Base; // window background
    case 8:
        return QPalette::Text; // window text
    case 13:
        return QPalette::Highlight;
    case 14:
        return QPalette::HighlightedText;
    case 17:
        return QPalette::PlaceholderText; // grey text
    case 18:
        return QPalette::ButtonText;
    case 23:
        return QPalette::ToolTipText;
    case 24:
        return QPalette::ToolTipBase;
    case 1:
        return QPalette::Window; // desktop
    case 9:
        return QPalette::WindowText; // caption text
    default:
        return QPalette::Button; // button face and the rest
    }
}
} // namespace

QColor toQColor(WinColor color)
{
    if (isSystemColor(color)) {
        const QPalette palette = QGuiApplication::palette();
        // vbHighlight, 0x8000000D, gives index 13 and so the Highlight role.
        return palette.color(roleFor(color & 0xFF));
    }
    // Low byte red, then green, then blue: 0x00FF8000 gives red 0x00, green 0x80, blue 0xFF.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

WinColor fromQColor(const QColor &color)
{
    // Alpha is dropped, and with each channel at most 255 the result never has the system bit set.
    return RGB(color.red(), color.green(), color.blue());
}

} // namespace forms
