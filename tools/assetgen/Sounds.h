#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace assetgen {

// The file names of the program's sounds.
QStringList soundFiles();

// One sound by file name as a WAV file (16-bit mono PCM, 22050 Hz): short tones and clicks
// drawn from sine waves; empty for a name that is not one of the sounds.
QByteArray soundWav(const QString &file);

// What a WAV file holds, read back from its header; valid only for a well-formed
// 16-bit mono PCM file whose data chunk lies wholly inside it.
struct WavInfo {
    bool valid = false;
    int sampleRate = 0;
    int samples = 0;
};
WavInfo readWav(const QByteArray &bytes);

} // namespace assetgen
