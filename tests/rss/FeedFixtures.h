#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <optional>

namespace rsstest {

inline QString dataPath(const QString &name)
{
    return qEnvironmentVariable("QUILLFERN_TEST_DATA") + QStringLiteral("/rss/") + name;
}

inline QByteArray readFixture(const QString &name)
{
    QFile f(dataPath(name));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing fixture " << name.toStdString()
                      << " (is QUILLFERN_TEST_DATA set?)";
        return {};
    }
    return f.readAll();
}

// An RSS 2.0 document with n items, each with a title, a link and a description.
inline QByteArray generatedRss(int n)
{
    QByteArray xml = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Many</title>";
    for (int i = 1; i <= n; ++i) {
        const QByteArray k = QByteArray::number(i);
        xml += "<item><title>Item " + k + "</title><link>http://a.example/" + k +
               "</link><description>Text " + k + "</description></item>";
    }
    return xml + "</channel></rss>";
}

// How far the process's resident memory rose above its level at construction, at its peak, in
// kB; nothing where the system cannot reset the peak (Linux can, through /proc/self/clear_refs).
class ResidentMemoryRise {
public:
    ResidentMemoryRise()
    {
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        if (reset.open(QIODevice::WriteOnly) && reset.write("5") == 1 && reset.flush())
            m_start = statusKb("VmRSS:");
    }

    std::optional<qint64> kb() const
    {
        const std::optional<qint64> peak = statusKb("VmHWM:");
        if (!m_start || !peak) return std::nullopt;
        return *peak - *m_start;
    }

private:
    static std::optional<qint64> statusKb(const QByteArray &key)
    {
        QFile f(QStringLiteral("/proc/self/status"));
        if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
        for (const QByteArray &line : f.readAll().split('\n')) {
            if (line.startsWith(key))
                return line.mid(key.size()).trimmed().split(' ')[0].toLongLong();
        }
        return std::nullopt;
    }

    std::optional<qint64> m_start;
};

} // namespace rsstest
