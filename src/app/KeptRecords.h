#pragma once

// Records whose subsystem is not built yet. They are kept as they were read and written back
// in their place, so that a load and a save lose none of them. Each kind goes when its owner
// takes its records over by these names: [Picture] with the pictures, [Reminder] with the
// reminders.

#include "storage/Records.h"

#include <QHash>
#include <QList>

namespace app {

// The [Picture] records, by where they lie: -1 the workspace, else a container's index.
class KeptPictures {
public:
    void keep(int where, const QList<storage::PictureRecord> &records)
    {
        if (records.isEmpty())
            m_records.remove(where);
        else
            m_records.insert(where, records);
    }
    QList<storage::PictureRecord> at(int where) const { return m_records.value(where); }

private:
    QHash<int, QList<storage::PictureRecord>> m_records;
};

// The [Reminder] records of the workspace (a container file holds none).
class KeptReminders {
public:
    void keep(const QList<storage::ReminderRecord> &records) { m_records = records; }
    const QList<storage::ReminderRecord> &all() const { return m_records; }

private:
    QList<storage::ReminderRecord> m_records;
};

} // namespace app
