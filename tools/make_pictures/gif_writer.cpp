/*
 * Turns a QImage into the bytes of a single-image GIF89a. encodeGif collects the opaque pixels,
 * reduces them to a palette with medianCut and maps every pixel to its nearest palette index. It
 * then writes the header, the colour table, an optional transparency extension and the image
 * descriptor before the data. lzw compresses the index stream into variable-width codes, BitWriter
 * packs those codes into bytes lowest bit first, and putWord writes the little-endian 16-bit
 * fields.
 */
#include "gif_writer.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace {

// A group of pixels cut from the set. widestChannel returns the channel (0 red, 1 green, 2 blue)
// with the largest max minus min and stores that spread in *range; on ties the earlier channel
// wins.
struct Box
{
    std::vector<QRgb> pixels;
    int widestChannel(int *range) const
    {
        int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
        for (QRgb p : pixels) {
            const int c[3] = {qRed(p), qGreen(p), qBlue(p)};
            for (int i = 0; i < 3; ++i) {
                lo[i] = std::min(lo[i], c[i]);
                hi[i] = std::max(hi[i], c[i]);
            }
        }
        int best = 0;
        for (int i = 1; i < 3; ++i)
            if (hi[i] - lo[i] > hi[best] - lo[best])
                best = i;
        *range = hi[best] - lo[best];
        return best;
    }
};

int channel(QRgb p, int c) { return c == 0 ? qRed(p) : c == 1 ? qGreen(p) : qBlue(p); }

std::vector<QRgb> medianCut(std::vector<QRgb> pixels, int colours)
{
    std::vector<Box> boxes;
    if (!pixels.empty())
        boxes.push_back({std::move(pixels)});
    while (int(boxes.size()) < colours) {
        int pick = -1, pickRange = 0, pickChannel = 0;
        for (int i = 0; i < int(boxes.size()); ++i) {
            int range = 0;
            const int c = boxes[i].widestChannel(&range);
            // A box is never picked if it holds one pixel or only identical colours (range 0).
            // When no box qualifies the loop stops early with fewer colours than asked, and empty
            // input gives an empty palette.
            if (boxes[i].pixels.size() > 1 && range > pickRange) {
                pick = i;
                pickRange = range;
                pickChannel = c;
            }
        }
        if (pick < 0)
            break;
        std::vector<QRgb> &px = boxes[pick].pixels;
        std::sort(px.begin(), px.end(), [pickChannel](QRgb a, QRgb b) {
            return channel(a, pickChannel) < channel(b, pickChannel);
        });
        // After sorting on the chosen channel, the upper half moves to a new box: a box of 5
        // pixels keeps 2 and moves 3.
        Box upper{std::vector<QRgb>(px.begin() + px.size() / 2, px.end())};
        px.resize(px.size() / 2);
        boxes.push_back(std::move(upper));
    }
    std::vector<QRgb> palette;
    for (const Box &b : boxes) {
        qint64 sum[3] = {0, 0, 0};
        for (QRgb p : b.pixels)
            for (int i = 0; i < 3; ++i)
                sum[i] += channel(p, i);
        const qint64 n = qMax<qint64>(1, qint64(b.pixels.size()));
        palette.push_back(qRgb(int(sum[0] / n), int(sum[1] / n), int(sum[2] / n)));
    }
    return palette;
}

// Packs codes lowest bit first, as GIF requires. At most 7 bits wait in m_acc between calls, so
// adding a 12-bit code never overflows the 32-bit accumulator.
class BitWriter
{
public:
    void put(int code, int bits)
    {
        m_acc |= quint32(code) << m_count;
        m_count += bits;
        while (m_count >= 8) {
            m_bytes.append(char(m_acc & 0xFF));
            m_acc >>= 8;
            m_count -= 8;
        }
    }
    QByteArray finish()
    {
        if (m_count > 0)
            m_bytes.append(char(m_acc & 0xFF));
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint32 m_acc = 0;
    int m_count = 0;
};

QByteArray lzw(const std::vector<uchar> &indices)
{
    // Codes 256 and 257 are the clear and end codes that belong to the minimum code size of 8
    // written by encodeGif.
    const int clear = 256, end = 257;
    BitWriter out;
    QHash<int, int> table;
    int next = end + 1, bits = 9;
    out.put(clear, bits);
    int prefix = -1;
    for (uchar c : indices) {
        if (prefix < 0) {
            prefix = c;
            continue;
        }
        // A string is keyed by the code of all but its last byte plus that byte; key = prefix *
        // 256 + c stays within int for prefixes below 4096.
        const int key = (prefix << 8) | c;
        const auto it = table.constFind(key);
        if (it != table.constEnd()) {
            prefix = *it;
            continue;
        }
        out.put(prefix, bits);
        if (next < 4096) {
            table.insert(key, next++);
            // The width grows one step only after the code equal to 1 << bits is assigned.
            // Assigning 512 makes next 513 and bits 10, which matches a decoder that adds each
            // entry one code later.
            if (next > (1 << bits) && bits < 12)
                ++bits;
        } else {
            out.put(clear, bits);
            table.clear();
            next = end + 1;
            bits = 9;
        }
        prefix = c;
    }
    // The pending string is flushed before the end code; an empty image emits only clear and end.
    if (prefix >= 0)
        out.put(prefix, bits);
    out.put(end, bits);
    return out.finish();
}

void putWord(QByteArray &b, int v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

} // namespace

QByteArray encodeGif(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    bool transparent = false;
    std::vector<QRgb> opaque;
    opaque.reserve(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = image.pixel(x, y);
            // Pixels with alpha below 128 become transparent; the rest are forced fully opaque and
            // keep their colour.
            if (qAlpha(p) < 128)
                transparent = true;
            else
                opaque.push_back(p | 0xFF000000u);
        }
    std::vector<QRgb> palette = medianCut(opaque, transparent ? 255 : 256);
    // transparentIndex is the first slot after the real colours. It is at most 255, because
    // medianCut then returns no more than 255 colours.
    const int transparentIndex = int(palette.size());
    if (transparent)
        palette.push_back(qRgb(0, 0, 0));
    palette.resize(256, qRgb(0, 0, 0));

    // Caches the chosen index per distinct colour, so the palette search runs once per colour
    // rather than once per pixel.
    QHash<QRgb, uchar> nearest;
    std::vector<uchar> indices;
    indices.reserve(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) < 128) {
                indices.push_back(uchar(transparentIndex));
                continue;
            }
            const QRgb key = p | 0xFF000000u;
            auto it = nearest.constFind(key);
            if (it == nearest.constEnd()) {
                int best = 0, bestDistance = INT_MAX;
                const int colours = transparent ? transparentIndex : 256;
                for (int i = 0; i < colours; ++i) {
                    const int dr = qRed(key) - qRed(palette[i]);
                    const int dg = qGreen(key) - qGreen(palette[i]);
                    const int db = qBlue(key) - qBlue(palette[i]);
                    const int d = dr * dr + dg * dg + db * db;
                    if (d < bestDistance) {
                        bestDistance = d;
                        best = i;
                    }
                }
                it = nearest.insert(key, uchar(best));
            }
            indices.push_back(*it);
        }

    QByteArray gif("GIF89a");
    putWord(gif, w);
    putWord(gif, h);
    // The flag bit, colour resolution 7 and size field 7 mean 2^(7+1) = 256 entries, which is why
    // the palette was padded to 256. The two zero bytes are the background index and the aspect
    // ratio.
    gif.append(char(0xF7)); // global colour table of 256 entries
    gif.append(char(0));
    gif.append(char(0));
    for (QRgb c : palette) {
        gif.append(char(qRed(c)));
        gif.append(char(qGreen(c)));
        gif.append(char(qBlue(c)));
    }
    if (transparent) {
        // Graphic control extension: block size 4, packed flag 1 to turn on transparency, then
        // zero delay, the transparent index and the block terminator.
        gif.append("\x21\xF9\x04\x01", 4);
        putWord(gif, 0);
        gif.append(char(transparentIndex));
        gif.append(char(0));
    }
    gif.append(char(0x2C));
    putWord(gif, 0);
    putWord(gif, 0);
    putWord(gif, w);
    putWord(gif, h);
    gif.append(char(0));
    gif.append(char(8)); // minimum code size
    const QByteArray data = lzw(indices);
    // The LZW bytes go out in sub-blocks of at most 255 bytes, each led by its length: 600 bytes
    // become blocks of 255, 255 and 90, followed by a zero block and the trailer.
    for (qsizetype i = 0; i < data.size(); i += 255) {
        const qsizetype n = qMin<qsizetype>(255, data.size() - i);
        gif.append(char(n));
        gif.append(data.mid(i, n));
    }
    gif.append(char(0));
    gif.append(char(0x3B));
    return gif;
}
