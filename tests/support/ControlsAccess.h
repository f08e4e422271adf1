/*
 * Lets tests reach private controls of the shortcuts and containers subsystems. It returns
 * references, so set-up changes the live control in place; the index picks one element of each
 * control array.
 */
#pragma once

#include "containers/Containers.h"
#include "shortcuts/Shortcuts.h"

// Test set-up that puts a subsystem's private control into a state directly.
struct ShortcutsTestAccess {
    static forms::PictureBox &tagFilterFrame(shortcuts::Shortcuts &s) { return s.FrameLinkGroup; }
    static forms::PictureBox &colorSwatch(shortcuts::Shortcuts &s) { return s.PicLinkColor; }
};

struct ContainersTestAccess {
    static forms::TextBox &renameBox(containers::Containers &c, int i) { return c.groupName[i]; }
    static forms::PictureBox &shrinkButton(containers::Containers &c, int i)
    {
        return c.picShrink[i];
    }
    static forms::PictureBox &shrunkFace(containers::Containers &c, int i)
    {
        return c.ShrinkIcon[i];
    }
};
