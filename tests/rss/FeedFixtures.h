#pragma once

#include "rss/FeedParser.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <ostream>

namespace rss {
inline bool operator==(const FeedHeadline &a, const FeedHeadline &b)
{
    return a.title == b.title && a.description == b.description && a.link == b.link;
}
inline bool operator==(const ParsedFeed &a, const ParsedFeed &b)
{
    return a.loaded == b.loaded && a.channelTitle == b.channelTitle &&
           a.channelDescription == b.channelDescription && a.imageUrl == b.imageUrl &&
           a.headlines == b.headlines;
}
inline void PrintTo(const FeedHeadline &h, std::ostream *os)
{
    *os << "{" << h.title.toStdString() << " | " << h.description.toStdString() << " | "
        << h.link.toStdString() << "}";
}
inline void PrintTo(const ParsedFeed &f, std::ostream *os)
{
    *os << (f.loaded ? "loaded" : "refused") << ", title "
        << f.channelTitle.value_or(QStringLiteral("(none)")).toStdString() << ", "
        << f.headlines.size() << " headlines";
}
} // namespace rss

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
    xml.reserve(qsizetype(n) * 100 + 100);
    for (int i = 1; i <= n; ++i) {
        const QByteArray k = QByteArray::number(i);
        xml.append("<item><title>Item ").append(k).append("</title><link>http://a.example/");
        xml.append(k).append("</link><description>Text ").append(k);
        xml.append("</description></item>");
    }
    return xml.append("</channel></rss>");
}

// Gives the document to a stream parser in pieces of the given size.
inline rss::ParsedFeed parseInPieces(const QByteArray &xml, qsizetype piece,
                                     const rss::FeedParseLimits &limits = {})
{
    rss::FeedStreamParser parser(limits);
    for (qsizetype at = 0; at < xml.size(); at += piece) {
        if (!parser.addBytes(QByteArrayView(xml).sliced(at, std::min(piece, xml.size() - at))))
            break;
    }
    return parser.finish();
}

// The processor time this thread has used: unlike the wall clock, it does not grow with the
// load of other processes.
inline std::chrono::nanoseconds threadCpuTime()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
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
