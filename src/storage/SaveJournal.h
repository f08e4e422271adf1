#pragma once

// The journal of a save: the renames and removals that turn the data folder's old state into
// the new one, written down before the first of them runs. Its existence is the commit of the
// save (see DataFolder.h). Every step is skipped when it has already taken effect, so the
// journal can be run again from the start after a crash at any step.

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
    };
    Kind kind;
    QString from;
    QString to;

    bool operator==(const JournalStep &) const = default;
};
using Journal = QList<JournalStep>;

QByteArray writeJournal(const Journal &journal);
// Nothing unless the bytes are a complete journal whose every name is one the save protocol
// writes: a damaged or foreign file never renames or removes anything.
std::optional<Journal> readJournal(const QByteArray &bytes);
// A name the save protocol may rename or remove.
bool isProtocolName(const QString &name);

// Where the steps take effect.
class JournalTarget {
public:
    virtual ~JournalTarget() = default;
    virtual bool exists(const QString &name) = 0;
    virtual bool move(const QString &from, const QString &to, QString *cause) = 0;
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

    bool exists(const QString &name) override;
    // The name on disk whose bytes `name` will hold.
    QString source(const QString &name) const { return m_map.value(name, name); }

    bool move(const QString &from, const QString &to, QString *) override;
    bool remove(const QString &name, QString *) override;
    bool makeDir(const QString &name, QString *) override;
    bool removeDir(const QString &name, QString *) override;

private:
    JournalTarget *m_disk;
    QHash<QString, QString> m_map; // name -> name on disk; an empty value: gone
};

} // namespace storage
