#include "core/app/FrameZones.h"

namespace app {

namespace {
// Pointer values: size NE-SW 6, N-S 7, NW-SE 8, W-E 9, default 0.
constexpr int kNESW = 6, kNS = 7, kNWSE = 8, kWE = 9, kDefault = 0;
} // namespace

FrameZone frameZoneAt(double x, double y, double w, double h)
{
    const bool left = x<160, right = x> w - 160;
    if (y < 160) {
        if (left) return {HTTOPLEFT, kNWSE};
        if (right) return {HTTOPRIGHT, kNESW};
        return {HTTOP, kNS};
    }
    // The caption band moves the window, although it shows the sizing pointer.
    if (y < 300) return {HTCAPTION, kNESW};
    if (y <= h - 160) {
        if (left) return {HTLEFT, kWE};
        if (right) return {HTRIGHT, kWE};
        return {HTNOWHERE, kDefault};
    }
    if (left) return {HTBOTTOMLEFT, kNESW};
    if (right) return {HTBOTTOMRIGHT, kNWSE};
    return {HTBOTTOM, kNS};
}

} // namespace app
