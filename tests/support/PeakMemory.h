#pragma once

// The peak resident memory of this process (Linux), to bound what one operation takes: reset
// the peak, run it, read how far the peak rose above where it began.

#include <QByteArray>
#include <QFile>
#include <QtGlobal>

namespace testing_support {

// One field of /proc/self/status in KiB ("VmHWM", "VmRSS"); -1 when it cannot be read.
inline qint64 statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ')[0].toLongLong();
    return -1;
}

class PeakMemory {
public:
    // Resets the peak to what the process holds now; false where the system does not let it.
    bool start()
    {
        QFile refs(QStringLiteral("/proc/self/clear_refs"));
        if (!refs.open(QIODevice::WriteOnly) || refs.write("5") != 1) return false;
        refs.close();
        m_from = statusKiB("VmRSS");
        return m_from >= 0;
    }
    // How far the peak rose since start(), in MiB.
    double risenMiB() const { return double(statusKiB("VmHWM") - m_from) / 1024; }

private:
    qint64 m_from = -1;
};

} // namespace testing_support
