#include "platform/system/DesktopServices.h"
#include "support/Fakes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(MsgBox, CarriesTheProgramTitleUnlessGivenOne)
{
    testing_support::Fakes fakes;
    sys::MsgBox("Workspace Saved");
    sys::MsgBox("Sure?", sys::vbYesNo | sys::vbQuestion, "Delete");
    ASSERT_EQ(fakes.msgBox.calls().size(), 2u);
    EXPECT_EQ(fakes.msgBox.calls()[0].title, "Quillfern");
    EXPECT_EQ(fakes.msgBox.calls()[1].title, "Delete");
    EXPECT_EQ(fakes.msgBox.calls()[1].style, sys::vbYesNo | sys::vbQuestion);
}

TEST(MsgBox, FakeAnswersInOrderThenTheFirstButton)
{
    testing_support::Fakes fakes;
    fakes.msgBox.answer(sys::vbNo);
    EXPECT_EQ(sys::MsgBox("a", sys::vbYesNo), sys::vbNo);
    EXPECT_EQ(sys::MsgBox("b", sys::vbYesNo), sys::vbYes);
    EXPECT_EQ(sys::MsgBox("c", sys::vbRetryCancel), sys::vbRetry);
    EXPECT_EQ(sys::MsgBox("d"), sys::vbOK);
    EXPECT_EQ(fakes.msgBox.lastText(), "d");
}

TEST(ScopedServices, RestoresTheServicesBefore)
{
    sys::MessageBox *before = sys::services().msgBox;
    {
        testing_support::Fakes fakes;
        EXPECT_EQ(sys::services().msgBox, &fakes.msgBox);
    }
    EXPECT_EQ(sys::services().msgBox, before);
}

// A local path reaches the desktop byte for byte; only a web address is read as typed input.
TEST(Launcher, OpensLocalPathsExactlyAsGiven)
{
    const struct {
        const char *given, *url;
    } cases[] = {
        {"/tmp/dup.txt ", "file:///tmp/dup.txt%20"},
        {"/tmp/ lead", "file:///tmp/%20lead"},
        {"/tmp/a#b?c%20", "file:///tmp/a%23b%3Fc%2520"},
        {"https://example.org/a b", "https://example.org/a%20b"},
        {"  https://example.org/  ", "https://example.org/"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sys::urlToOpen(c.given).toString(QUrl::FullyEncoded), c.url) << c.given;
    EXPECT_EQ(sys::urlToOpen("/tmp/dup.txt ").toLocalFile(), "/tmp/dup.txt ");
}

TEST(FileFilter, TurnsPipePairsIntoQtFilters)
{
    EXPECT_EQ(sys::qtFileFilter("Pictures|*.gif;*.jpg|All files|*.*"),
              "Pictures (*.gif *.jpg);;All files (*.*)");
    EXPECT_EQ(sys::qtFileFilter(""), "");
}

// Qt's player waits forever for the rest of a cut-off file (and hangs when the effect is
// destroyed), so the sound service plays only files whose chunks are all there.
TEST(SoundService, PlaysOnlyWavFilesWhoseChunksAreAllThere)
{
    auto chunk = [](const char *id, const QByteArray &body) {
        QByteArray c(id, 4);
        const quint32 size = quint32(body.size());
        c.append(reinterpret_cast<const char *>(&size), 4); // little-endian host
        c += body;
        if (body.size() % 2) c += '\0';
        return c;
    };
    auto riff = [](const QByteArray &chunks) {
        return "RIFF" + QByteArray(4, '\0') + "WAVE" + chunks;
    };
    const QByteArray format = chunk("fmt ", QByteArray(16, '\1'));
    const QByteArray data = chunk("data", QByteArray(200, '\0'));
    struct Case {
        const char *what;
        QByteArray bytes;
        bool whole;
    };
    const Case cases[] = {
        {"format and data", riff(format + data), true},
        {"an odd-sized chunk before the data", riff(format + chunk("LIST", "abc") + data), true},
        {"data cut off", riff(format + data).chopped(50), false},
        {"no data chunk", riff(format), false},
        {"no format chunk", riff(data), false},
        {"not a WAVE file", "RIFF\0\0\0\0AVI " + format + data, false},
        {"empty", QByteArray(), false},
    };
    QTemporaryDir folder;
    for (const Case &c : cases) {
        const QString path = folder.filePath(QString::fromLatin1(c.what));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        EXPECT_EQ(sys::isWholeWavFile(path), c.whole) << c.what;
    }
    EXPECT_FALSE(sys::isWholeWavFile(folder.filePath("missing.wav")));
}

} // namespace
