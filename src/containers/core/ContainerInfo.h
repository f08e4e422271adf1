#pragma once

#include <QString>
#include <QtGlobal>

namespace containers {

// One record per container, indexed like the container's controls. Lengths are twips.
struct ContainerInfo {
    qint32 OldLeft = 0;   // Left while folded or shrunk (the rest position)
    qint32 OldTop = 0;    // Top while folded or shrunk
    qint32 OldHeight = 0; // full height, restored by unfolding and expanding
    qint32 OldWidth = 0;  // full width, restored by expanding
    QString Icon;         // the file whose icon is the shrunk container's face
    qint16 ParentIndex = -1;
    QString CopyPath; // linked folder; an RSS container's feed address
    bool RefreshOnExpand = false;
    bool MovedLeft = false; // the last expand pushed it left; OldLeft keeps the rest Left
    bool Flipped = false;   // it opened upward; OldTop keeps the rest Top
    bool HiddenByTag = false;
    bool IsRSS = false;
    qint16 FeedIndex = 0;
    bool Detached = false;
    qint32 DetachedX = 0, DetachedY = 0;
    bool NoteOn = false;
    bool FoldedOnDetach = false;

    bool operator==(const ContainerInfo &) const = default;
};

} // namespace containers
