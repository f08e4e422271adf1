#pragma once

#include "app/RecordList.h"
#include "containers/core/ContainerInfo.h"
#include "feeds/core/FeedInfo.h"
#include "items/core/PictureInfo.h"
#include "shortcuts/core/LinkInfo.h"

namespace app {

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
};

} // namespace app
