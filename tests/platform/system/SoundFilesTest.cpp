#include "platform/system/DesktopServices.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QSoundEffect>
#include <QUrl>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

using testing_support::waitFor;

quint32 u32(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

quint16 u16(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

} // namespace

// Every sound the program plays by its bare name lies beside the program as a PCM WAV file
// that the sound service's player (QSoundEffect) loads and readies for playing.
TEST(SoundFiles, EverySoundLiesBesideTheProgramAndThePlayerAcceptsIt)
{
    const QString programFolder = qEnvironmentVariable("QUILLFERN_BIN_DIR");
    ASSERT_FALSE(programFolder.isEmpty()) << "ctest says where the program lies";
    const QDir program(programFolder);
    const char *const sounds[] = {"click.wav",
                                  "fold.wav",
                                  "unfold.wav",
                                  "expand.wav",
                                  "shrink.wav",
                                  "container_mousedown.wav",
                                  "container_mouseup.wav",
                                  "lock.wav",
                                  "alarm.wav"};
    for (const char *name : sounds) {
        SCOPED_TRACE(name);
        const QString path = program.filePath(QString::fromLatin1(name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray wav = file.readAll();
        ASSERT_GE(wav.size(), 44);
        EXPECT_TRUE(wav.startsWith("RIFF"));
        EXPECT_EQ(u32(wav, 4), quint32(wav.size() - 8));
        EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(u16(wav, 20), 1); // PCM
        const quint32 rate = u32(wav, 24);
        EXPECT_GE(rate, 8000u);
        EXPECT_EQ(wav.mid(36, 4), "data");
        const quint32 data = u32(wav, 40);
        EXPECT_EQ(data, quint32(wav.size() - 44));
        // Short, as sounds of clicks and folds must be; the alarm lasts longest.
        const double seconds = double(data) / u32(wav, 28);
        EXPECT_GT(seconds, 0.01);
        EXPECT_LT(seconds, 2.0);

        // The sound service plays only whole files: Qt's player hangs on a cut-off one.
        ASSERT_TRUE(sys::isWholeWavFile(path));
        QSoundEffect effect;
        effect.setSource(QUrl::fromLocalFile(path));
        // A file the player cannot read fails or stays loading.
        EXPECT_TRUE(waitFor([&] { return effect.status() == QSoundEffect::Ready; }, 5000))
            << "status " << effect.status();
    }
}
