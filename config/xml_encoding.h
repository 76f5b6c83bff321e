#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <string>

// Transcoding between the encoding an XML declaration names and the UTF-8 the
// document is held in, through glibc iconv.
namespace xmlencoding {

// True for the names under which a file needs no transcoding ("UTF-8").
bool isUtf8(const QString &declaredName);

// Why `declaredName` cannot be used for cfg_ch.xml, or an empty text when it
// can: the name must follow the XML grammar of encoding names, be known to
// iconv and keep ASCII characters as single ASCII bytes.
QString unsupportedReason(const QString &declaredName);

struct Conversion
{
    std::string text;          // the converted bytes
    bool ok = true;
    size_t errorOffset = 0;    // in the input: where conversion stopped
    size_t errorLength = 0;    // bytes of the offending input, 0 when cut short
};

// File bytes in `declaredName` to UTF-8; stops at the first invalid sequence.
Conversion decodeToUtf8(const char *data, size_t size, const QString &declaredName);
// UTF-8 to `declaredName`. A character the encoding lacks is written as a
// character reference "&#x1F600;" when `mayReference` says so for its offset;
// otherwise the conversion stops there.
Conversion encodeFromUtf8(const char *data, size_t size, const QString &declaredName,
                          const std::function<bool(size_t offset)> &mayReference = {});

// Encodes UTF-8 to one encoding piece after piece with one converter, as
// encodeFromUtf8() does for a whole text.
class Encoder
{
public:
    explicit Encoder(const QString &declaredName);
    ~Encoder();
    Encoder(const Encoder &) = delete;
    Encoder &operator=(const Encoder &) = delete;
    bool valid() const;
    Conversion encode(const char *data, size_t size,
                      const std::function<bool(size_t offset)> &mayReference = {});

private:
    void *m_cd; // the iconv descriptor
    bool m_runs = false;
};

// True when a text encoded in pieces, each cut where a character starts,
// gives the bytes of the text encoded at once: UTF-8, and the encodings
// without shift states whose ASCII stays ASCII (GB2312, GBK, ...).
bool convertsInPieces(const QString &declaredName);

// Offset of the first byte that does not start a well-formed UTF-8 sequence,
// or -1 when all of it is well-formed.
qsizetype firstInvalidUtf8(const char *data, size_t size);

// Length of the UTF-8 sequence starting with `lead` (1 for a stray byte).
int utf8SequenceLength(unsigned char lead);

} // namespace xmlencoding
