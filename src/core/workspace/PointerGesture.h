#pragma once

namespace workspace {

// The pointer gesture in progress: what the last press took hold of, read by the moves, the
// release and the menus that follow it. Several subsystems take part in one gesture (a press on
// a shortcut, its drag, the drop on a container), so its state is the workspace's, kept by the one
// owner of pointer interaction (app::Interaction). Each field is written at the press that starts
// a gesture and stays until the next press overwrites it, except where noted.
struct PointerGesture {
    // The press point in the pressed control's coordinates (twips, rounded), from which a move
    // or drop is measured: a container's title or shrunk face, a shortcut's label, a picture or
    // reminder. A press on a shortcut's icon keeps the point measured from its label.
    int DragAnchorX = 0, DragAnchorY = 0;
    // The shortcut last pressed, which the release launches. Set by a press on a label, a match
    // of the quick search or an item of the container menu; the shortcut's drag sets -1 so that
    // its release launches nothing.
    int PressedLink = 0;
    // The last press or drop was on the workspace surface: Select All takes the surface's
    // shortcuts. The surface's press and drop set it; a press or drop on a container clears it.
    bool LastClickOnBackground = false;
    // The context menu and Edit/Delete/Select act on the container, not a shortcut. A press on
    // a container's title or face, or a new container, sets it; a press on a shortcut clears it.
    bool MenuForContainer = false;
};

} // namespace workspace
