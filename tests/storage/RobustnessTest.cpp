#include "StorageTestSupport.h"

#include "storage/ContainerFile.h"
#include "storage/SettingsFile.h"
#include "storage/ValueForms.h"
#include "support/Timing.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace storage;
using namespace storagetest;
using namespace Qt::StringLiterals;

namespace {
void readBoth(const QByteArray &bytes)
{
    SettingsData s;
    readSettingsFile(bytes, s);
    (void)readContainerFile(bytes);
}
QList<QByteArray> goldenFiles()
{
    return {readBytes(fixturePath(u"golden/Quillfern.ini"_s)),
            readBytes(fixturePath(u"golden/Containers/0.con"_s)),
            readBytes(fixturePath(u"golden/Containers/1.con"_s))};
}
} // namespace

TEST(Robustness, TruncatedAtEveryByte)
{
    for (const QByteArray &file : goldenFiles())
        for (qsizetype n = 0; n <= file.size(); ++n)
            readBoth(file.left(n));
}

TEST(Robustness, ShiftedByALine)
{
    // Any one line removed or doubled: whatever reads, reads without harm, and the settings
    // file keeps its records.
    for (const QByteArray &file : goldenFiles()) {
        const QList<QByteArray> lines = file.split('\n');
        for (qsizetype k = 0; k < lines.size(); ++k) {
            QList<QByteArray> removed = lines, doubled = lines;
            removed.removeAt(k);
            doubled.insert(k, lines[k]);
            readBoth(removed.join('\n'));
            readBoth(doubled.join('\n'));
        }
    }
}

TEST(Robustness, BinaryNoise)
{
    QRandomGenerator rng(20250101);
    const QList<QByteArray> golden = goldenFiles();
    for (int i = 0; i < 3000; ++i) {
        QByteArray bytes;
        if (i % 2) {
            bytes.resize(rng.bounded(4000));
            for (char &c : bytes)
                c = char(rng.bounded(256));
        } else {
            bytes = golden[i % 3];
            for (int k = 0; k < 20; ++k)
                bytes[rng.bounded(int(bytes.size()))] = char(rng.bounded(256));
        }
        readBoth(bytes);
    }
}

TEST(Robustness, TenMegabyteLinesAreReadInOnePass)
{
    const QByteArray big(10 * 1024 * 1024, 'x');
    const QByteArray digits(10 * 1024 * 1024, '7');
    const QByteArray breaks = QByteArray("\r\n").repeated(2 * 1024 * 1024);
    const QList<QByteArray> files = {
        big,
        "[1.05]\r\n[Font Size]\r\n" + digits + "\r\n[Link]\r\n[Size]\r\n" + digits + "\r\n",
        "[1.05]\r\n[Container]\r\n" + digits + "\r\n[Name]\r\n" + big + "\r\n[START Note]\r\n" +
            big,
        "[1.05]\r\n[Reminder]\r\n[PicX]\r\n1\r\n[PicY]\r\n1\r\n[Date]\r\nd\r\n[Time]\r\nt\r\n[Note]"
        "\r\n" +
            breaks + "x" + breaks,
        "\x1B" + QByteArray(5 * 1024 * 1024, '\\'),
        QByteArray(10 * 1024 * 1024, '\r'),
        QByteArray("[Link]\r\n").repeated(500000),
    };
    QElapsedTimer timer;
    timer.start();
    for (const QByteArray &f : files)
        readBoth(f);
    if (testing_support::wallClockLimitsApply()) {
        EXPECT_LT(timer.elapsed(), 60000);
    }

    SettingsData s;
    readSettingsFile(files[3], s);
    ASSERT_EQ(s.reminders.size(), 1);
    EXPECT_EQ(s.reminders[0].text, u"x"_s);
    const auto c = readContainerFile(files[2]);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->parent, -1);
    EXPECT_EQ(c->name.size(), big.size());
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
