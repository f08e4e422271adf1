#pragma once

// The journal of the data folder: records of the steps that turn its old state into a new one,
// each written down, whole and checked, before its first step runs. A complete record is the
// commit of its save (see DataFolder.h). Every step gives the same result when it runs again,
// and a step that is done is skipped, so the records can be run again from the start after a
// crash at any step.
//
// A record carries the new bytes of small files itself (Write), so that one synced append
// commits a small save; larger files are written and synced under hidden names first, and the
// record moves them into place.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace storage {

// Names are relative to the data folder, with "/" between folder and file.
struct JournalStep {
    enum Kind {
        Move,      // from -> to, replacing `to`; skipped when `from` is gone
        Keep,      // from -> to; skipped when `to` exists already or `from` is gone
        Remove,    // the file `from`; skipped when it is gone
        MakeDir,   // the folder `from`; skipped when it exists
        RemoveDir, // the empty folder `from`; skipped when it is gone; a failure is no error
        Write,     // the file `from` replaced by `bytes` (through a link at `from`)
    };
    Kind kind;
    QString from;
    QString to;
    QByteArray bytes;

    bool operator==(const JournalStep &) const = default;
};
using Journal = QList<JournalStep>; // one record

// The first bytes of a journal file.
QByteArray journalHeader();
// One record, checked as a whole when it is read back.
QByteArray writeRecord(const Journal &record);
// Header and record: a journal file of one record.
QByteArray writeJournal(const Journal &record);

// The complete records of a journal file, in order; a record cut short at the end (a crash
// while it was appended) and what follows it are not part of it. Nothing unless the file is a
// journal this program wrote whose every name is one the save protocol writes: a damaged or
// foreign file never renames, writes or removes anything.
std::optional<QList<Journal>> readJournal(const QByteArray &bytes);
// A name the save protocol may rename, write or remove.
bool isProtocolName(const QString &name);

// Where the steps take effect.
class JournalTarget {
public:
    virtual ~JournalTarget() = default;
    virtual bool exists(const QString &name) = 0;
    virtual bool move(const QString &from, const QString &to, QString *cause) = 0;
    virtual bool write(const QString &name, const QByteArray &bytes, QString *cause) = 0;
    virtual bool remove(const QString &name, QString *cause) = 0;
    virtual bool makeDir(const QString &name, QString *cause) = 0;
    virtual bool removeDir(const QString &name, QString *cause) = 0;
};

struct JournalFailure {
    qsizetype step = -1; // the step that failed
    QString cause;
};

// Runs the steps in order and stops at the first one that fails. A folder that cannot be
// removed is passed over and listed in `passedOver`.
std::optional<JournalFailure> runJournal(const Journal &journal, JournalTarget &target,
                                         QList<JournalFailure> *passedOver = nullptr);

// The data folder seen as it will be once a journal has run, without changing it: a name
// stands for the file that will be there under it. Without a journal, every name is itself.
class FolderView : public JournalTarget {
public:
    explicit FolderView(JournalTarget *disk = nullptr) : m_disk(disk) {}

    // What a name will hold: a file on disk (under `name`), the bytes of a record, or nothing.
    struct Source {
        QString name;
        std::optional<QByteArray> bytes;
        bool gone() const { return name.isEmpty() && !bytes; }
    };
    Source source(const QString &name) const;
    // The names a journal moved, wrote or removed.
    QStringList names() const { return m_map.keys(); }

    bool exists(const QString &name) override;
    bool move(const QString &from, const QString &to, QString *) override;
    bool write(const QString &name, const QByteArray &bytes, QString *) override;
    bool remove(const QString &name, QString *) override;
    bool makeDir(const QString &name, QString *) override;
    bool removeDir(const QString &name, QString *) override;

private:
    JournalTarget *m_disk;
    QHash<QString, Source> m_map;
};

} // namespace storage
