#include "config/xml_encoding.h"

#include <QCoreApplication>
#include <QByteArrayList>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <string_view>

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(XmlEncoding)
};
} // namespace

namespace xmlencoding {

namespace {

// A GB2312-labelled file in the wild is usually written by a GBK (code page
// 936) program and holds GBK-only characters; GBK is a byte-wise superset of
// GB2312, so both directions use GBK. Reading never fails on such characters
// and writing keeps every character the file could already hold.
QByteArray iconvName(const QString &declaredName)
{
    const QString upper = declaredName.toUpper();
    if (upper == u"GB2312" || upper == u"GB_2312-80" || upper == u"EUC-CN"
        || upper == u"EUCCN" || upper == u"CSGB2312" || upper == u"X-GBK")
        return QByteArrayLiteral("GBK");
    return declaredName.toLatin1();
}

class Iconv
{
public:
    Iconv(const QByteArray &to, const QByteArray &from)
        : m_cd(iconv_open(to.constData(), from.constData())) {}
    ~Iconv()
    {
        if (valid())
            iconv_close(m_cd);
    }
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;
    bool valid() const { return m_cd != iconv_t(-1); }
    iconv_t handle() const { return m_cd; }

private:
    iconv_t m_cd;
};

// Appends the conversion of `size` bytes at `data` to result.text from
// `written` on. On failure sets the error fields, offsets counted from
// `origin`. `flush` ends with the closing shift sequence of a stateful
// encoding.
bool convertRun(iconv_t cd, const char *origin, const char *data, size_t size, bool flush,
                Conversion &result, size_t &written)
{
    char *in = const_cast<char *>(data);
    size_t inLeft = size;
    bool flushing = false;
    while (true) {
        if (result.text.size() - written < 16)
            result.text.resize(result.text.size() * 2 + 64);
        char *out = result.text.data() + written;
        size_t outLeft = result.text.size() - written;
        const size_t rc = flushing ? iconv(cd, nullptr, nullptr, &out, &outLeft)
                                   : iconv(cd, &in, &inLeft, &out, &outLeft);
        written = result.text.size() - outLeft;
        if (rc != size_t(-1)) {
            if (flushing || (inLeft == 0 && !flush))
                return true;
            flushing = inLeft == 0;
            continue;
        }
        if (errno == E2BIG) {
            result.text.resize(result.text.size() * 2 + 64);
            continue;
        }
        // EILSEQ: invalid or unrepresentable; EINVAL: cut short at the end.
        result.ok = false;
        result.errorOffset = size_t(in - origin);
        result.errorLength = errno == EILSEQ ? 1 : 0;
        return false;
    }
}

Conversion convert(const char *data, size_t size, const QByteArray &to, const QByteArray &from)
{
    Conversion result;
    Iconv cd(to, from);
    if (!cd.valid()) {
        result.ok = false;
        return result;
    }
    result.text.resize(size + size / 2 + 16);
    size_t written = 0;
    convertRun(cd.handle(), data, data, size, true, result, written);
    result.text.resize(written);
    return result;
}

size_t asciiRunLength(const char *data, size_t size)
{
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, 8);
        if (word & 0x8080808080808080ull)
            break;
    }
    while (i < size && uchar(data[i]) < 0x80)
        ++i;
    return i;
}

// Copies the ASCII run at `pos` to result.text from `written` on; returns
// where the run ends.
size_t copyAscii(const char *data, size_t size, size_t pos, Conversion &result, size_t &written)
{
    const size_t ascii = asciiRunLength(data + pos, size - pos);
    if (result.text.size() - written < ascii)
        result.text.resize(written + ascii + size / 4 + 64);
    std::memcpy(result.text.data() + written, data + pos, ascii);
    written += ascii;
    return pos + ascii;
}

// Encodings without shift states or pending characters that keep ASCII as
// it is: text can go through them in runs, ASCII copied and only the rest
// converted. Most of cfg_ch.xml is ASCII, so this spares iconv most of its
// work.
bool passesAsciiThrough(const QByteArray &iconvName)
{
    static const QByteArrayList names{"GBK", "GB18030", "CP936", "BIG5", "EUC-CN",
                                      "EUC-JP", "EUC-KR", "EUC-TW"};
    return names.contains(iconvName.toUpper());
}

// Converts ASCII runs by copying and the runs between them with iconv.
// `runEnd(pos)` is where the non-ASCII run that starts at pos ends; it has to
// end on a character boundary of valid input (iconv reports invalid input).
template <typename RunEnd>
Conversion convertInRuns(const char *data, size_t size, const QByteArray &to,
                         const QByteArray &from, RunEnd runEnd)
{
    Conversion result;
    Iconv cd(to, from);
    if (!cd.valid()) {
        result.ok = false;
        return result;
    }
    // The text grows by what is written, within room reserved once: growing a
    // string zeroes what it adds, and a zeroed margin would stay resident as
    // long as the text lives (the document's text lives as long as the
    // document).
    result.text.reserve(size + size / 4 + 64);
    size_t written = 0;
    size_t pos = 0;
    while (pos < size) {
        const size_t ascii = asciiRunLength(data + pos, size - pos);
        result.text.append(data + pos, ascii);
        written += ascii;
        pos += ascii;
        if (pos == size)
            break;
        const size_t end = std::min(runEnd(pos), size);
        // Room for the run: twice its bytes, where these encodings' characters
        // take at most half as much again in UTF-8; iconv asks for more if it
        // ever needs it.
        result.text.resize(written + 2 * (end - pos) + 16);
        const bool ok = convertRun(cd.handle(), data, data + pos, end - pos, false, result, written);
        result.text.resize(written);
        if (!ok) {
            // A run cut inside a character ends where a byte follows that
            // cannot go on with it: invalid, not a file cut short.
            if (end < size && result.errorLength == 0)
                result.errorLength = 1;
            break;
        }
        pos = end;
    }
    return result;
}

} // namespace

bool isUtf8(const QString &declaredName)
{
    return declaredName.compare(u"UTF-8", Qt::CaseInsensitive) == 0
        || declaredName.compare(u"UTF8", Qt::CaseInsensitive) == 0;
}

QString unsupportedReason(const QString &declaredName)
{
    static const QRegularExpression grammar(QStringLiteral("^[A-Za-z][A-Za-z0-9._-]*$"));
    if (!grammar.match(declaredName).hasMatch())
        return Tr::tr("编码名称“%1”不合法").arg(declaredName);
    if (isUtf8(declaredName))
        return {};
    const QByteArray name = iconvName(declaredName);
    if (!Iconv(name, "UTF-8").valid() || !Iconv("UTF-8", name).valid())
        return Tr::tr("未知的编码“%1”").arg(declaredName);
    // The declaration itself is found by reading the file as ASCII, so the
    // encoding has to keep ASCII as it is (UTF-16 does not).
    std::string probe = "\t\r\n";
    for (char c = 0x20; c < 0x7f; ++c)
        probe += c;
    const Conversion there = convert(probe.data(), probe.size(), name, "UTF-8");
    const Conversion back = convert(probe.data(), probe.size(), "UTF-8", name);
    if (!there.ok || there.text != probe || !back.ok || back.text != probe)
        return Tr::tr("不支持的编码“%1”：它不兼容 ASCII").arg(declaredName);
    return {};
}

Conversion decodeToUtf8(const char *data, size_t size, const QString &declaredName)
{
    const QByteArray name = iconvName(declaredName);
    if (!passesAsciiThrough(name))
        return convert(data, size, "UTF-8", name);
    // No byte below "0" continues a character in these encodings (second
    // bytes are 0x40 and up, GB18030's third and fourth digits or more), so a
    // run handed to iconv ends just before such a byte: iconv alone decides
    // where each character ends, exactly as it would on the whole file.
    return convertInRuns(data, size, "UTF-8", name, [&](size_t pos) {
        while (pos < size && uchar(data[pos]) >= 0x30)
            ++pos;
        return pos;
    });
}

namespace {

std::string characterReference(const char *utf8, int length)
{
    const QString ch = QString::fromUtf8(utf8, length);
    const uint code = ch.isEmpty() ? 0xfffd : ch.toUcs4().value(0);
    return "&#x" + QByteArray::number(code, 16).toUpper().toStdString() + ';';
}

} // namespace

namespace {

// Offset of the next tag character (U+E0000 … U+E007F) from `from` on, or `size`.
size_t nextTagCharacter(const char *data, size_t size, size_t from)
{
    const std::string_view text(data, size);
    for (size_t at = text.find("\xF3\xA0", from); at != std::string_view::npos;
         at = text.find("\xF3\xA0", at + 1))
        if (at + 3 < size && (uchar(data[at + 2]) == 0x80 || uchar(data[at + 2]) == 0x81))
            return at;
    return size;
}

} // namespace

Encoder::Encoder(const QString &declaredName)
{
    const QByteArray name = iconvName(declaredName);
    m_cd = new Iconv(name, "UTF-8");
    m_runs = passesAsciiThrough(name);
}

Encoder::~Encoder()
{
    delete static_cast<Iconv *>(m_cd);
}

bool Encoder::valid() const
{
    return static_cast<Iconv *>(m_cd)->valid();
}

Conversion encodeFromUtf8(const char *data, size_t size, const QString &declaredName,
                          const std::function<bool(size_t)> &mayReference)
{
    return Encoder(declaredName).encode(data, size, mayReference);
}

bool convertsInPieces(const QString &declaredName)
{
    return isUtf8(declaredName) || passesAsciiThrough(iconvName(declaredName));
}

Conversion Encoder::encode(const char *data, size_t size,
                           const std::function<bool(size_t)> &mayReference)
{
    Conversion result;
    if (!valid()) {
        result.ok = false;
        return result;
    }
    Iconv &cd = *static_cast<Iconv *>(m_cd);
    // ASCII is copied where the encoding keeps it as it is; UTF-8 never has
    // an ASCII byte inside a character.
    const bool runs = m_runs;
    result.text.resize(size + size / 4 + 64);
    size_t written = 0;
    size_t pos = 0;
    size_t tag = nextTagCharacter(data, size, 0);
    while (pos < size) {
        if (pos == tag) {
            // glibc drops a tag character that the encoding lacks without a
            // word: on its own, no output means it cannot be written.
            const size_t before = written;
            if (convertRun(cd.handle(), data, data + pos, 4, false, result, written)
                && written > before) {
                pos += 4;
                tag = nextTagCharacter(data, size, pos);
                continue;
            }
            result.ok = false;
            result.errorOffset = pos;
            result.errorLength = 4;
        }
        size_t end = std::min(size, tag);
        if (result.ok && runs) {
            pos = copyAscii(data, size, pos, result, written);
            if (pos == size)
                break;
            if (pos == tag)
                continue;
            end = pos;
            while (end < tag && uchar(data[end]) >= 0x80)
                ++end;
        }
        if (result.ok
            && convertRun(cd.handle(), data, data + pos, end - pos, false, result, written)) {
            pos = end;
            continue;
        }
        const size_t bad = result.errorOffset;
        const int length = utf8SequenceLength(uchar(data[bad]));
        if (!result.errorLength || !mayReference || !mayReference(bad)) {
            if (result.errorLength)
                result.errorLength = size_t(length);
            result.text.resize(written);
            return result;
        }
        // The reference goes through iconv too, so that an encoding with
        // shift states is in its ASCII state for it.
        result.ok = true;
        const std::string reference = characterReference(data + bad, length);
        convertRun(cd.handle(), reference.data(), reference.data(), reference.size(), false,
                   result, written);
        pos = bad + size_t(length);
        if (pos > tag)
            tag = nextTagCharacter(data, size, pos);
    }
    convertRun(cd.handle(), data, data + size, 0, true, result, written);
    result.text.resize(written);
    return result;
}

int utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xf0 && lead <= 0xf4)
        return 4;
    if (lead >= 0xe0)
        return lead <= 0xef ? 3 : 1;
    if (lead >= 0xc2)
        return 2;
    return 1;
}

qsizetype firstInvalidUtf8(const char *data, size_t size)
{
    const auto *s = reinterpret_cast<const unsigned char *>(data);
    size_t i = 0;
    while (i < size) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        const int len = utf8SequenceLength(c);
        if (len == 1 || i + size_t(len) > size)
            return qsizetype(i);
        // Second byte ranges exclude overlong forms, surrogates and > U+10FFFF.
        const unsigned char c1 = s[i + 1];
        unsigned char lo = 0x80, hi = 0xbf;
        if (c == 0xe0)
            lo = 0xa0;
        else if (c == 0xed)
            hi = 0x9f;
        else if (c == 0xf0)
            lo = 0x90;
        else if (c == 0xf4)
            hi = 0x8f;
        if (c1 < lo || c1 > hi)
            return qsizetype(i);
        for (int k = 2; k < len; ++k)
            if ((s[i + k] & 0xc0) != 0x80)
                return qsizetype(i);
        i += size_t(len);
    }
    return -1;
}

} // namespace xmlencoding
