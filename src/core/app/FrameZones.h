#pragma once

// The frame of the workspace: which part of its 50-twip margin moves or sizes the window.
namespace app {

enum HitCode {
    HTNOWHERE = 0,
    HTCAPTION = 2,
    HTLEFT = 10,
    HTRIGHT = 11,
    HTTOP = 12,
    HTTOPLEFT = 13,
    HTTOPRIGHT = 14,
    HTBOTTOM = 15,
    HTBOTTOMLEFT = 16,
    HTBOTTOMRIGHT = 17
};

struct FrameZone {
    int hitCode = HTNOWHERE; // HTNOWHERE: a press does nothing
    int pointer = 0;         // mouse pointer value shown while hovering
};

// X, Y: the point on the window's own surface; W, H: the window's size (twips).
FrameZone frameZoneAt(double x, double y, double w, double h);

} // namespace app
