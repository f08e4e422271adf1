#pragma once

#include <QColor>
#include <cstdint>

namespace forms {

// Windows colour values: 0x00BBGGRR; with the high bit set, a system colour index.
using WinColor = std::int32_t;

constexpr WinColor RGB(int r, int g, int b)
{
    return (b << 16) | (g << 8) | r;
}
constexpr bool isSystemColor(WinColor c)
{
    return (static_cast<std::uint32_t>(c) & 0x80000000u) != 0;
}

constexpr WinColor vbButtonFace = static_cast<WinColor>(0x8000000F);
constexpr WinColor vbButtonText = static_cast<WinColor>(0x80000012);
constexpr WinColor vbWindowBackground = static_cast<WinColor>(0x80000005);
constexpr WinColor vbWindowText = static_cast<WinColor>(0x80000008);
constexpr WinColor vbHighlight = static_cast<WinColor>(0x8000000D);
constexpr WinColor vbHighlightText = static_cast<WinColor>(0x8000000E);
constexpr WinColor vbInfoBackground = static_cast<WinColor>(0x80000018);
constexpr WinColor vbInfoText = static_cast<WinColor>(0x80000017);

// Converts for painting; system colours come from the application palette.
QColor toQColor(WinColor color);
WinColor fromQColor(const QColor &color);

} // namespace forms
