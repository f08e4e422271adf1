#pragma once

#include "core/containers/ContainerInfo.h"
#include "core/feeds/FeedInfo.h"
#include "core/items/PictureInfo.h"
#include "core/shortcuts/LinkInfo.h"
#include "core/workspace/RecordList.h"

namespace workspace {

// The workspace window's place and size in twips and its window state (normal, minimised,
// maximised), as the settings file keeps them.
struct WindowFrame {
    double left = 0, top = 0, width = 0, height = 0;
    int state = 0;
    bool operator==(const WindowFrame &) const = default;
};

// The workspace's records, one array per kind, each indexed like the controls that show it:
// containers, shortcuts, and the picture slots (a reminder is a picture slot whose face shows its
// alarm image). Each subsystem changes its own kind through the list's operations; any part of the
// program may read them and listen to their changes.
class WorkspaceRecords {
public:
    RecordList<containers::ContainerInfo> containers;
    RecordList<shortcuts::LinkInfo> links;
    RecordList<items::PictureInfo> pictures;
    // The feed slots: the container each one shows.
    RecordList<feeds::FeedInfo> feeds;
    // The slots in use of the containers, shortcuts and pictures: their owners set them as items
    // take slots.
    SlotCount ContainerCount, LinkCount, PictureCount;
    // The workspace window's frame, as the window has it now.
    RecordValue<WindowFrame> frame;
};

} // namespace workspace
