#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace startup {

// A data file as the plain-Qt twin reads it: "[Key]" lines each followed by their value, note
// blocks up to "[END Note]", and the records [Link], [Picture] and [Reminder] with their keys.
struct TwinRecord {
    QString kind; // "[Link]", "[Picture]", "[Reminder]"
    QHash<QString, QString> values;
    QString value(const QString &key) const { return values.value(key); }
    double number(const QString &key) const { return values.value(key).trimmed().toDouble(); }
};

struct TwinFile {
    bool rss = false;  // a feed container
    QString address;   // its feed
    int parent = -1;   // the enclosing container's file number
    TwinRecord header; // the keys before the first record
    QList<TwinRecord> records;
};

// The settings file when `container` is false, else a container file; nothing read from a
// file that cannot be opened.
TwinFile readTwinFile(const QString &path, bool container);

} // namespace startup
