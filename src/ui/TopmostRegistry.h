#pragma once

namespace forms {
class Form;
}

namespace ui {

// The registry of always-on-top windows (frmSplash.SetOnTop): every window of the program
// goes through it, so one window giving up its topmost state re-asserts the others'.
// Entries of windows that have been unloaded or destroyed are dropped, never used.
// The workspace window ("frmMain") is shown without being activated when it takes the
// topmost state outside start-up.
void SetOnTop(forms::Form *frmMe, bool bAlwaysOnTop, bool bCleanup, bool StartingUp);
// The windows now registered, for tests.
int topmostCount();
bool isRegisteredOnTop(const forms::Form *form);

} // namespace ui
