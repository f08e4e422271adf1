#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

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

} // namespace rsstest
