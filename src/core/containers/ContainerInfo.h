#pragma once

#include <QString>
#include <QtGlobal>

namespace containers {

// One record per container, indexed like the container's controls. Lengths are twips.
// The controls show what the record holds: the title, the colours, the note and the body's
// place are set here and follow from here.
struct ContainerInfo {
    // Largest first, so that no room goes to padding.
    QString Name;     // the title
    QString Note;     // the note's text, as the note box holds it
    QString Icon;     // the file whose icon is the shrunk container's face
    QString CopyPath; // linked folder; an RSS container's feed address
    double Left = 0;  // the body in its holder, as it is now (folded or shrunk included)
    double Top = 0;
    double Width = 0;
    double Height = 0;
    qint32 BackColor = 0; // the inner area's colour
    qint32 ForeColor = 0; // the title's and the shortcuts' colour
    qint32 OldLeft = 0;   // Left while folded or shrunk (the rest position)
    qint32 OldTop = 0;    // Top while folded or shrunk
    qint32 OldHeight = 0; // full height, restored by unfolding and expanding
    qint32 OldWidth = 0;  // full width, restored by expanding
    qint32 DetachedX = 0, DetachedY = 0;
    // The container whose inner area holds the body; -1: the workspace surface. A detached
    // container keeps it: its body waits there, hidden, while its own window shows it, attaching
    // shows it there again, and the files name that holder.
    qint16 ParentIndex = -1;
    qint16 FeedIndex = 0;
    bool RefreshOnExpand = false;
    bool MovedLeft = false; // the last expand pushed it left; OldLeft keeps the rest Left
    bool Flipped = false;   // it opened upward; OldTop keeps the rest Top
    bool HiddenByTag = false;
    bool IsRSS = false;
    bool Detached = false;
    bool NoteOn = false;
    bool FoldedOnDetach = false;
    bool Folded = false;    // the unfold button shows
    bool Shrunk = false;    // the face shows in place of the title
    bool NoteShown = false; // the note box is open
    bool Deleted = false;   // deleted or cleared: hidden, and never written again

    bool operator==(const ContainerInfo &) const = default;
};

} // namespace containers
