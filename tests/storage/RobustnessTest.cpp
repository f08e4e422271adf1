#include "StorageTestSupport.h"

#include "storage/ContainerFile.h"
#include "storage/SettingsFile.h"
#include "storage/ValueForms.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

using namespace storage;
using namespace storagetest;
using namespace Qt::StringLiterals;

namespace {

// What the two readers make of some bytes: the settings reader's records and, when they read as
// one, a container.
struct Read {
    SettingsData settings;
    std::optional<ContainerFileData> container;

    qsizetype records() const
    {
        qsizetype n = settings.links.size() + settings.pictures.size() + settings.reminders.size();
        if (container) n += 1 + container->links.size() + container->pictures.size();
        return n;
    }
};

Read readBoth(const QByteArray &bytes)
{
    Read r;
    readSettingsFile(bytes, r.settings);
    r.container = readContainerFile(bytes);
    return r;
}

// The settings file and the two container files of the golden workspace; fails the test when
// one is missing, which would leave nothing to read.
void loadGolden(QList<QByteArray> &files)
{
    files = {readBytes(fixturePath(u"golden/Quillfern.ini"_s)),
             readBytes(fixturePath(u"golden/Containers/0.con"_s)),
             readBytes(fixturePath(u"golden/Containers/1.con"_s))};
    for (const QByteArray &f : files)
        ASSERT_FALSE(f.isEmpty()) << "a golden file is missing";
}

// Files of each kind that a reader could stumble on, n bytes being the size of their long
// parts: one unbroken line, long values, a note of nothing but line breaks, a line of escapes,
// carriage returns alone, and headings one after the other.
QList<QByteArray> hugeFiles(qsizetype n)
{
    const QByteArray big(n, 'x');
    const QByteArray digits(n, '7');
    const QByteArray breaks = QByteArray("\r\n").repeated(n / 5);
    return {
        big,
        "[1.05]\r\n[Font Size]\r\n" + digits + "\r\n[Link]\r\n[Size]\r\n" + digits + "\r\n",
        "[1.05]\r\n[Container]\r\n" + digits + "\r\n[Name]\r\n" + big + "\r\n[START Note]\r\n" +
            big,
        "[1.05]\r\n[Reminder]\r\n[PicX]\r\n1\r\n[PicY]\r\n1\r\n[Date]\r\nd\r\n[Time]\r\nt\r\n[Note]"
        "\r\n" +
            breaks + "x" + breaks,
        "\x1B" + QByteArray(n / 2, '\\'),
        QByteArray(n, '\r'),
        QByteArray("[Link]\r\n").repeated(n / 20),
    };
}

} // namespace

// Each golden file read whole gives the golden workspace; cut off anywhere it gives no record
// it does not hold, and one byte more never takes a record away.
TEST(Robustness, TruncatedAtEveryByte)
{
    QList<QByteArray> golden;
    ASSERT_NO_FATAL_FAILURE(loadGolden(golden));
    SettingsData settings = goldenSettings();
    settings.wallpaperLine = settings.Wallpaper;
    settings.Wallpaper.clear(); // the loader takes it only when the file exists
    EXPECT_EQ(readBoth(golden[0]).settings, settings);
    for (int k = 0; k < 2; ++k) {
        const Read c = readBoth(golden[k + 1]);
        ASSERT_TRUE(c.container) << k;
        EXPECT_EQ(*c.container, goldenContainers()[k]) << k;
    }
    for (const QByteArray &file : golden) {
        const qsizetype all = readBoth(file).records();
        qsizetype before = 0;
        for (qsizetype n = 0; n <= file.size(); ++n) {
            const qsizetype now = readBoth(file.left(n)).records();
            ASSERT_LE(now, all) << "cut at " << n;
            ASSERT_GE(now, before) << "cut at " << n;
            before = now;
        }
        EXPECT_EQ(before, all);
    }
}

// Any one line removed or doubled: the files still read, each keeping its shortcuts but for
// the one whose line was touched. Only a container file without its first record line is no
// container, and a note without its end line runs on to the end of the file.
TEST(Robustness, ShiftedByALine)
{
    QList<QByteArray> golden;
    ASSERT_NO_FATAL_FAILURE(loadGolden(golden));
    QList<qsizetype> links = {goldenSettings().links.size()};
    for (const ContainerFileData &c : goldenContainers())
        links << c.links.size();
    for (int f = 0; f < golden.size(); ++f) {
        const QList<QByteArray> lines = golden[f].split('\n');
        for (qsizetype k = 0; k < lines.size(); ++k) {
            const QByteArray line = lines[k].trimmed();
            for (const bool remove : {true, false}) {
                SCOPED_TRACE(QStringLiteral("file %1, line %2 %3")
                                 .arg(f)
                                 .arg(k)
                                 .arg(remove ? "removed" : "doubled")
                                 .toStdString());
                QList<QByteArray> changed = lines;
                if (remove)
                    changed.removeAt(k);
                else
                    changed.insert(k, lines[k]);
                const Read r = readBoth(changed.join('\n'));
                const bool record = line == "[Container]" || line == "[RSS]";
                if (f > 0) {
                    ASSERT_EQ(r.container.has_value(), !(remove && record));
                }
                const qsizetype read = f == 0        ? r.settings.links.size()
                                       : r.container ? r.container->links.size()
                                                     : 0;
                if (remove && line == "[END Note]") {
                    EXPECT_LE(read, links[f]);
                } else if (r.container || f == 0) {
                    EXPECT_LE(std::abs(read - links[f]), 1);
                }
            }
        }
    }
}

// Bytes at random read as nothing at all; a golden file with bytes changed at random reads as
// no more than it held.
TEST(Robustness, BinaryNoise)
{
    QList<QByteArray> golden;
    ASSERT_NO_FATAL_FAILURE(loadGolden(golden));
    QList<qsizetype> held;
    for (const QByteArray &f : golden)
        held << readBoth(f).records();
    QRandomGenerator rng(20250101);
    for (int i = 0; i < 3000; ++i) {
        QByteArray bytes;
        if (i % 2) {
            bytes.resize(rng.bounded(4000));
            for (char &c : bytes)
                c = char(rng.bounded(256));
            EXPECT_EQ(readBoth(bytes).records(), 0) << i;
        } else {
            bytes = golden[i % 3];
            for (int k = 0; k < 20; ++k)
                bytes[rng.bounded(int(bytes.size()))] = char(rng.bounded(256));
            EXPECT_LE(readBoth(bytes).records(), held[i % 3]) << i;
        }
    }
}

// Lines of ten megabytes are read, and in one pass: files eight times as large take about eight
// times as long to read, where a pass over the line for each piece of it would take sixty-four.
// Each size is timed three times in the same run and the fastest counts.
TEST(Robustness, TenMegabyteLinesAreReadInOnePass)
{
    constexpr qsizetype TenMegabytes = 10 * 1024 * 1024;
    const QList<QByteArray> files = hugeFiles(TenMegabytes);
    for (const QByteArray &f : files)
        readBoth(f);

    SettingsData s;
    readSettingsFile(files[3], s);
    ASSERT_EQ(s.reminders.size(), 1);
    EXPECT_EQ(s.reminders[0].text, u"x"_s);
    const auto c = readContainerFile(files[2]);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->parent, -1);
    EXPECT_EQ(c->name.size(), TenMegabytes);

    const auto fastestRead = [](const QList<QByteArray> &set) {
        qint64 fastest = std::numeric_limits<qint64>::max();
        for (int round = 0; round < 3; ++round) {
            QElapsedTimer clock;
            clock.start();
            for (const QByteArray &f : set)
                readBoth(f);
            fastest = std::min(fastest, clock.nsecsElapsed());
        }
        return fastest;
    };
    const qint64 small = fastestRead(hugeFiles(TenMegabytes / 32));
    const qint64 large = fastestRead(hugeFiles(TenMegabytes / 4));
    EXPECT_LT(large, 24 * small) << "eight times the bytes took " << double(large) / double(small)
                                 << " times as long";
}

TEST(Robustness, WrittenFilesReadBackUnchanged)
{
    // Whatever text the values hold, a save and a load give the same values back.
    QRandomGenerator rng(7);
    // Whole characters only: a lone surrogate is no text and cannot be written as UTF-8.
    const QStringList alphabet = {u"a"_s,      u" "_s,          u"\\"_s,         u"\r"_s,
                                  u"\n"_s,     u"\x1B"_s,       u"[END Note]"_s, u"\u00e9"_s,
                                  u"\u201c"_s, u"\U0001F600"_s, u"\ufeff"_s,     u","_s,
                                  u"."_s,      u"-"_s,          u"0"_s,          u"\t"_s};
    const auto randomText = [&](int maxLen) {
        QString s;
        const int n = rng.bounded(maxLen);
        for (int i = 0; i < n; ++i)
            s += alphabet[rng.bounded(int(alphabet.size()))];
        return s;
    };
    for (int i = 0; i < 300; ++i) {
        ContainerFileData c;
        c.name = randomText(12);
        c.Icon = trimBlanks(randomText(8));
        c.CopyPath = randomText(8);
        if (trimBlanks(c.CopyPath).isEmpty()) c.CopyPath.clear();
        LinkRecord l;
        l.label = randomText(10);
        l.path = randomText(10);
        l.param = randomText(10);
        l.linkType = 2;
        l.tags = trimBlanks(randomText(6));
        c.links = {l, l};
        const auto back = readContainerFile(writeContainerFile(c));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->name, c.name);
        EXPECT_EQ(back->CopyPath, c.CopyPath);
        ASSERT_EQ(back->links.size(), 2);
        EXPECT_EQ(back->links[1].label, l.label);
        EXPECT_EQ(back->links[1].param, l.param);
        EXPECT_EQ(back->links[1].path, l.path);
    }
}
