#include "Sounds.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// A tone gliding from one pitch to another, struck and dying away.
struct Note {
    double startMs, lengthMs;
    double fromHz, toHz;
    double gain;     // 0..1 of full scale
    double decayMs;  // time for the level to fall to about a third
    double overtone; // share of the octave above, for a brighter tone
};

struct Sound {
    const char *file;
    std::vector<Note> notes;
};

const std::vector<Sound> &sounds()
{
    static const std::vector<Sound> all = {
        // a launch: one short bright tick
        {"click.wav", {{0, 30, 1800, 1700, 0.55, 8, 0.4}}},
        // folding drops, unfolding rises
        {"fold.wav", {{0, 90, 880, 440, 0.45, 60, 0.2}}},
        {"unfold.wav", {{0, 90, 440, 880, 0.45, 60, 0.2}}},
        // expanding steps up a fifth, shrinking steps down
        {"expand.wav", {{0, 60, 523, 523, 0.4, 50, 0.15}, {55, 90, 784, 784, 0.4, 60, 0.15}}},
        {"shrink.wav", {{0, 60, 784, 784, 0.4, 50, 0.15}, {55, 90, 523, 523, 0.4, 60, 0.15}}},
        // picking a title up is low and soft, putting it down a little higher
        {"container_mousedown.wav", {{0, 25, 320, 280, 0.5, 10, 0.1}}},
        {"container_mouseup.wav", {{0, 25, 560, 600, 0.5, 10, 0.1}}},
        // a latch: two metallic clicks
        {"lock.wav", {{0, 20, 2400, 2300, 0.5, 6, 0.5}, {55, 30, 1600, 1500, 0.55, 9, 0.5}}},
        // an alarm: three beeps, twice
        {"alarm.wav",
         {{0, 140, 880, 880, 0.5, 400, 0.25},
          {200, 140, 880, 880, 0.5, 400, 0.25},
          {400, 140, 880, 880, 0.5, 400, 0.25},
          {800, 140, 988, 988, 0.5, 400, 0.25},
          {1000, 140, 988, 988, 0.5, 400, 0.25},
          {1200, 140, 988, 988, 0.5, 400, 0.25}}},
    };
    return all;
}

void render(const Note &n, std::vector<double> &mix)
{
    const int first = static_cast<int>(n.startMs * kRate / 1000);
    const int count = static_cast<int>(n.lengthMs * kRate / 1000);
    const int attack = kRate * 2 / 1000;  // 2 ms: no click at the start
    const int release = kRate * 4 / 1000; // 4 ms: none at the end
    if (mix.size() < size_t(first + count)) mix.resize(first + count, 0.0);
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / count;
        const double hz = n.fromHz + (n.toHz - n.fromHz) * t;
        phase += 2 * kPi * hz / kRate;
        double level = n.gain * std::exp(-(i * 1000.0 / kRate) / n.decayMs);
        if (i < attack) level *= double(i) / attack;
        if (count - i < release) level *= double(count - i) / release;
        mix[first + i] +=
            level * ((1 - n.overtone) * std::sin(phase) + n.overtone * std::sin(2 * phase));
    }
}

void put16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

QByteArray wav(const std::vector<double> &mix)
{
    QByteArray pcm;
    for (double s : mix)
        put16(pcm, quint16(qint16(std::lround(std::clamp(s, -1.0, 1.0) * 32767))));
    QByteArray out("RIFF");
    put32(out, quint32(36 + pcm.size()));
    out += "WAVEfmt ";
    put32(out, 16);    // size of the format chunk
    put16(out, 1);     // PCM
    put16(out, 1);     // mono
    put32(out, kRate); // samples per second
    put32(out, kRate * 2);
    put16(out, 2);  // bytes per sample frame
    put16(out, 16); // bits per sample
    out += "data";
    put32(out, quint32(pcm.size()));
    return out + pcm;
}

} // namespace

QStringList soundFiles()
{
    QStringList files;
    for (const Sound &s : sounds())
        files << QString::fromLatin1(s.file);
    return files;
}

QByteArray soundWav(const QString &file)
{
    for (const Sound &s : sounds()) {
        if (file != QLatin1String(s.file)) continue;
        std::vector<double> mix;
        for (const Note &n : s.notes)
            render(n, mix);
        return wav(mix);
    }
    return {};
}

WavInfo readWav(const QByteArray &bytes)
{
    WavInfo info;
    // Byte by byte: the header fields are little-endian.
    auto u16 = [&](int at) { return quint16(uchar(bytes.at(at)) | uchar(bytes.at(at + 1)) << 8); };
    auto u32 = [&](int at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    if (bytes.size() < 44 || !bytes.startsWith("RIFF") || bytes.mid(8, 8) != "WAVEfmt ")
        return info;
    if (u32(4) != quint32(bytes.size() - 8) || u32(16) != 16 || u16(20) != 1 || u16(22) != 1 ||
        u16(34) != 16 || u16(32) != 2 || u32(28) != u32(24) * 2 || bytes.mid(36, 4) != "data")
        return info;
    const quint32 data = u32(40);
    if (data == 0 || data % 2 != 0 || data != quint32(bytes.size() - 44)) return info;
    info.valid = true;
    info.sampleRate = int(u32(24));
    info.samples = int(data / 2);
    return info;
}

} // namespace assetgen
