#pragma once

#include <QList>
#include <QObject>

namespace workspace {

// What a record list tells its listeners. A QObject of its own, because a template cannot
// declare signals.
class RecordListSignals : public QObject {
    Q_OBJECT
signals:
    // Record `index` now holds other values.
    void changed(int index);
    // The list now holds `count` records (slots added or dropped at its end, or all replaced).
    void resized(int count);
    // Record `index` was taken out; the ones after it moved down by one.
    void removed(int index);
};

// How many slots of a record list are in use, from slot 0: the next new item takes slot `value()`.
// The list itself may hold more (free slots kept for reuse, and slot 0 even when nothing is in
// use). Read as an int by all; set only by the list's owner, and each change is told.
class SlotCount : public QObject {
    Q_OBJECT
public:
    int value() const { return m_used; }
    operator int() const { return m_used; }
    void set(int used)
    {
        if (used == m_used) return;
        m_used = used;
        emit changed(used);
    }
signals:
    void changed(int used);

private:
    int m_used = 0;
};

// One array of the workspace's records, indexed like the controls that show them. Readers get the
// records read-only; every change goes through a named operation, so each listener hears of it.
// A change that leaves a record as it was is not told.
template <class Record> class RecordList : public RecordListSignals {
public:
    // A record open for change; the change is told when the edit ends (at the end of the full
    // expression for `list.edit(i)->Field = v;`), if the record differs from before.
    class Edit {
    public:
        Edit(RecordList &list, int index)
            : m_list(list), m_index(index), m_before(list.m_records.at(index))
        {
        }
        ~Edit()
        {
            if (!(m_list.m_records.at(m_index) == m_before)) emit m_list.changed(m_index);
        }
        Edit(const Edit &) = delete;
        Edit &operator=(const Edit &) = delete;
        Record *operator->() { return &m_list.m_records[m_index]; }
        Record &operator*() { return m_list.m_records[m_index]; }

    private:
        RecordList &m_list;
        int m_index;
        Record m_before;
    };

    const QList<Record> &all() const { return m_records; }
    int count() const { return int(m_records.size()); }
    bool has(int index) const { return index >= 0 && index < m_records.size(); }
    const Record &at(int index) const { return m_records.at(index); }
    const Record &operator[](int index) const { return m_records.at(index); }

    Edit edit(int index) { return Edit(*this, index); }
    void set(int index, const Record &record)
    {
        if (m_records.at(index) == record) return;
        m_records[index] = record;
        emit changed(index);
    }
    // Slots added at the end are empty records; slots past `count` are dropped.
    void resize(int count)
    {
        if (count == m_records.size()) return;
        m_records.resize(count);
        emit resized(count);
    }
    // Room for that many records in all, made now rather than while they are added.
    void reserve(int count) { m_records.reserve(count); }
    void append(const Record &record)
    {
        m_records.append(record);
        emit resized(count());
    }
    void removeAt(int index)
    {
        m_records.removeAt(index);
        emit removed(index);
    }
    void assign(QList<Record> records)
    {
        m_records = std::move(records);
        emit resized(count());
    }

private:
    QList<Record> m_records;
};

// What a single record tells its listeners.
class RecordValueSignals : public QObject {
    Q_OBJECT
signals:
    void changed();
};

// One record of the workspace that is not part of an array: read by all, set by its owner,
// each real change told.
template <class Record> class RecordValue : public RecordValueSignals {
public:
    const Record &get() const { return m_record; }
    void set(const Record &record)
    {
        if (m_record == record) return;
        m_record = record;
        emit changed();
    }

private:
    Record m_record{};
};

} // namespace workspace
