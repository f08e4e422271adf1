#pragma once

#include "core/shortcuts/LinkSnapshot.h"
#include "storage/Records.h"

#include <QList>

namespace app {

// What one save writes, gathered at one moment. The shortcuts' records are made from their
// snapshot where the save is written, so that a workspace of thousands of shortcuts holds the
// window only while the snapshot is taken.
struct DesktopSave {
    storage::SettingsData settings;               // its shortcuts come with completeLinks
    QList<storage::ContainerFileData> containers; // their shortcuts too
    // Whose shortcuts go into the settings, and into each container file.
    const forms::Holder *surface = nullptr;
    QList<const forms::Holder *> containerHolders;
    shortcuts::LinkSnapshot links;

    // Makes the shortcuts' records and puts each into its file.
    void completeLinks();
};

} // namespace app
