#pragma once

// The settings file Quillfern.ini and the recovery file Quillfern.REC (one layout).

#include "storage/Records.h"

#include <QByteArray>

namespace storage {

// The whole file, "[1.05]" first, keys in their fixed order, then the records.
QByteArray writeSettingsFile(const SettingsData &s);

// The key loop of LoadSettings over the file's bytes. Starts from what `s` holds (the caller's
// current values or the defaults), changes a value only when its line converts, appends the
// records to s.pictures, s.reminders and s.links, and never fails: whatever the bytes are,
// what can be read is read. `cutShort` tells whether the file ends inside a key's value or a
// record.
void readSettingsFile(const QByteArray &bytes, SettingsData &s, bool *cutShort = nullptr);

} // namespace storage
