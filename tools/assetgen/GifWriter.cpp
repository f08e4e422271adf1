/*
 * Writes a single-frame GIF89a. encodeGif flattens the image to palette indices, with index 0 kept
 * for transparent pixels. It then writes the header, a global colour table padded to a power of
 * two, a graphic control extension marking index 0 transparent, and one image descriptor. The
 * pixel data goes through lzw, which hands variable-width codes to CodeWriter. CodeWriter packs
 * those codes into bytes and the bytes into length-prefixed sub-blocks. More than 255 opaque
 * colours gives an empty result.
 */
#include "GifWriter.h"

#include <QHash>
#include <QVector>

namespace assetgen {

namespace {

// Variable-width codes, least significant bit first, in sub-blocks of at most 255 bytes.
class CodeWriter {
public:
    // New bits go above those still pending, and whole bytes leave from the bottom. At most 7 bits
    // stay pending after a call, so a 12-bit code always fits in 32 bits.
    void put(int code, int width)
    {
        m_bits |= quint32(code) << m_count;
        m_count += width;
        while (m_count >= 8) {
            byte(quint8(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    QByteArray finish()
    {
        // A partial last byte is sent with its unused high bits zero.
        if (m_count > 0) byte(quint8(m_bits & 0xFF));
        flushBlock();
        m_out.append(char(0)); // block terminator
        return m_out;
    }

private:
    void byte(quint8 b)
    {
        m_block.append(char(b));
        // A sub-block's length is stored in one byte, so a block is flushed as soon as it holds
        // 255 bytes.
        if (m_block.size() == 255) flushBlock();
    }
    void flushBlock()
    {
        if (m_block.isEmpty()) return;
        m_out.append(char(m_block.size()));
        m_out.append(m_block);
        m_block.clear();
    }
    quint32 m_bits = 0;
    int m_count = 0;
    QByteArray m_block;
    QByteArray m_out;
};

QByteArray lzw(const QVector<quint8> &pixels, int minCodeSize)
{
    // The clear and end codes sit just above the colour indices. With minCodeSize 2, clear is 4,
    // end is 5, new strings start at 6, and codes start 3 bits wide.
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    CodeWriter out;
    // A prefix code below 4096 shifted past the 8-bit pixel index gives each (string, next pixel)
    // pair a unique key.
    QHash<quint32, int> table; // (prefix code << 8 | next index) -> code
    int next = clear + 2;
    int width = minCodeSize + 1;
    out.put(clear, width);
    if (pixels.isEmpty()) {
        out.put(end, width);
        return out.finish();
    }
    // Greedy matching: the current string grows while the string plus the next pixel is in the
    // table. Otherwise the string's code is sent, that longer string gets the next code, and
    // matching restarts from the pixel.
    int prefix = pixels[0];
    for (qsizetype i = 1; i < pixels.size(); ++i) {
        const quint8 k = pixels[i];
        const quint32 key = (quint32(prefix) << 8) | k;
        const auto found = table.constFind(key);
        if (found != table.constEnd()) {
            prefix = *found;
            continue;
        }
        out.put(prefix, width);
        if (next < 4096) {
            // The reader widens its codes once the table reaches the current width's size.
            if (next == (1 << width)) ++width;
            table.insert(key, next++);
        } else {
            // With all 4096 codes used, a clear is sent at the current width. The table and width
            // restart, and the unmatched pair is not added.
            out.put(clear, width);
            table.clear();
            next = clear + 2;
            width = minCodeSize + 1;
        }
        prefix = k;
    }
    // Flushes the string still being matched, then the end code at the same width.
    out.put(prefix, width);
    out.put(end, width);
    return out.finish();
}

// GIF stores 16-bit fields low byte first.
void putWord(QByteArray &b, int v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

} // namespace

QByteArray encodeGif(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    // Opaque colours are numbered from 1, so at most 255 fit beside the transparent entry.
    QVector<QRgb> palette{qRgb(0, 0, 0)}; // index 0: transparent
    QHash<QRgb, int> indexOf;
    QVector<quint8> pixels;
    pixels.reserve(image.width() * image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha below 128 counts as transparent. Any other pixel is forced fully opaque, so
            // half-transparent colours merge with their opaque twins.
            if (qAlpha(line[x]) < 128) {
                pixels.append(0);
                continue;
            }
            const QRgb rgb = line[x] | 0xFF000000;
            auto it = indexOf.constFind(rgb);
            if (it == indexOf.constEnd()) {
                // A full palette already holds 255 opaque colours, so a new colour cannot be
                // placed and the whole encode returns empty.
                if (palette.size() == 256) return QByteArray();
                it = indexOf.insert(rgb, palette.size());
                palette.append(rgb);
            }
            pixels.append(quint8(*it));
        }
    }
    // The smallest table of 2^bits entries holding the palette, with bits at least 1. A palette of
    // 3 gives bits 2; a fully transparent image gives bits 1.
    int bits = 1;
    while ((1 << bits) < palette.size())
        ++bits;
    // GIF's LZW code size is never below 2, even when the colour table has only two entries.
    const int minCodeSize = std::max(2, bits);

    QByteArray gif("GIF89a");
    putWord(gif, image.width());
    putWord(gif, image.height());
    // Bit 7 announces a global table. The colour resolution and the table size both hold bits - 1,
    // giving a table of 2^bits entries.
    gif.append(char(0x80 | ((bits - 1) << 4) | (bits - 1))); // global colour table
    gif.append(char(0));                                     // background index
    gif.append(char(0));                                     // aspect ratio
    // Entries past the palette are filled with black to reach the declared table size.
    for (int i = 0; i < (1 << bits); ++i) {
        const QRgb c = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
        gif.append(char(qRed(c)));
        gif.append(char(qGreen(c)));
        gif.append(char(qBlue(c)));
    }
    // Graphic control extension: index 0 is transparent.
    gif.append(QByteArray("\x21\xF9\x04\x01\x00\x00\x00\x00", 8));
    // Image separator, then a frame at (0,0) covering the whole screen area.
    gif.append(char(0x2C));
    putWord(gif, 0);
    putWord(gif, 0);
    putWord(gif, image.width());
    putWord(gif, image.height());
    gif.append(char(0)); // no local table, not interlaced
    gif.append(char(minCodeSize));
    gif.append(lzw(pixels, minCodeSize));
    // GIF trailer byte ending the file.
    gif.append(char(0x3B));
    return gif;
}

} // namespace assetgen
