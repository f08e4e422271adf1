#pragma once

#include "app/WorkspaceStore.h"

namespace bench_support {

// Saves go nowhere: a benchmark of window work does not time the disk.
struct NullStore : app::WorkspaceStore {
    storage::SaveResult saveDesktop(storage::SaveMode, const storage::SettingsData &,
                                    const QList<storage::ContainerFileData> &) override
    {
        return {};
    }
};

} // namespace bench_support
