#pragma once

#include "core/shortcuts/LinkInfo.h"
#include "storage/Records.h"

#include <QHash>
#include <QList>
#include <QString>

#include <vector>

namespace forms {
class Holder;
}

namespace shortcuts {

// The shortcuts a save writes, taken at one moment and made into the save's records later, on
// any thread: taking it costs the window one short pass over the records, and nothing the
// workspace does afterwards changes it (the records list is shared until it changes).
class LinkSnapshot {
public:
    // A shortcut written, by slot, with the holder whose file it goes into. The holder is only
    // a key: never reached through.
    struct Entry {
        int slot = 0;
        const forms::Holder *holder = nullptr;
        bool waiting = false; // made by a listing but not placed yet
    };

    LinkSnapshot() = default;
    LinkSnapshot(QList<LinkInfo> records, std::vector<Entry> entries)
        : m_records(std::move(records)), m_entries(std::move(entries))
    {
    }

    // The records of each holder's shortcuts in slot order. Those still waiting to be listed
    // are left out, except in `keepWaitingIn`: a listing never fills it, so whatever lies there
    // was placed.
    QHash<const forms::Holder *, QList<storage::LinkRecord>>
    byHolder(const forms::Holder *keepWaitingIn = nullptr) const;

private:
    QList<LinkInfo> m_records;
    std::vector<Entry> m_entries;
};

} // namespace shortcuts
