#pragma once

// Drops the mouse input already queued for the program's windows (presses, releases, moves,
// double-clicks; not the wheel), so that a click that closed a dialog does not act again.
void FlushMouseEvents();
