#pragma once

#include "shortcuts/Shortcuts.h"

// Test set-up that puts a subsystem's private control into a state directly.
struct ShortcutsTestAccess {
    static forms::PictureBox &tagFilterFrame(shortcuts::Shortcuts &s) { return s.FrameLinkGroup; }
    static forms::PictureBox &colorSwatch(shortcuts::Shortcuts &s) { return s.PicLinkColor; }
};
