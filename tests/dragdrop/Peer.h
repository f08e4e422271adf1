#pragma once

#include "support/WaitFor.h"

#include <QProcess>
#include <QRect>
#include <QStringList>

// The other program of PeerProgram.cpp, running for the lifetime of the object. Its lines are
// read while this program's event loop runs, so that both sides of a drag or of the clipboard
// keep answering each other.
class Peer {
public:
    explicit Peer(const QStringList &arguments)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(DRAGDROP_PEER), arguments);
    }
    ~Peer()
    {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
    Peer(const Peer &) = delete;
    Peer &operator=(const Peer &) = delete;

    // Waits until it is ready; its window on the screen.
    bool ready()
    {
        const QStringList at = line(QStringLiteral("ready"), testing_support::kLoadedMachineMs)
                                   .split(QLatin1Char(' '));
        if (at.size() != 5) return false;
        m_window = QRect(at[1].toInt(), at[2].toInt(), at[3].toInt(), at[4].toInt());
        return true;
    }
    QRect window() const { return m_window; }
    qint64 processId() const { return m_process.processId(); }
    // The first line it said that starts with `prefix` and was not asked for yet; "" when none
    // comes within ms.
    QString line(const QString &prefix, int ms = testing_support::kLoadedMachineMs)
    {
        QString found;
        testing_support::waitFor(
            [&] {
                m_said += QString::fromUtf8(m_process.readAllStandardOutput());
                const QStringList lines = m_said.split(QLatin1Char('\n'));
                for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
                    if (!lines[i].startsWith(prefix)) continue;
                    found = lines[i];
                    m_said = QStringList(lines.mid(i + 1)).join(QLatin1Char('\n'));
                    return true;
                }
                return false;
            },
            ms);
        return found;
    }

private:
    QProcess m_process;
    QString m_said;
    QRect m_window;
};
