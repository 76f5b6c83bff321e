/*
 * Finds references in UTF-8 XML text that the parser would expand but this program cannot keep:
 * numeric references to the null character, surrogates or values past U+10FFFF, and named entities
 * other than the five predefined ones. ReferenceContext is a forward-only scanner. It tracks
 * whether a position lies in content, a tag, an attribute value, a comment, CDATA, a processing
 * instruction or a document type. The finders ask it with increasing offsets; an earlier offset
 * would get the state of the later one. Each finder returns the first hit as a Problem with a
 * translated message.
 */
#include "config/xml_markup.h"

#include <algorithm>
#include <string>

#include <QCoreApplication>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(XmlMarkup)
};

// The reference text[at, end) as a message shows it: cut after `most`
// bytes, with "…" when it was.
QString shownReference(std::string_view text, size_t at, size_t end, size_t most)
{
    // A 30-byte reference with most 24 shows its first 24 bytes followed by "…".
    const std::string_view reference = text.substr(at, std::min(end - at, most));
    return QString::fromUtf8(reference.data(), qsizetype(reference.size()))
        + (end - at > reference.size() ? QStringLiteral("…") : QString());
}
} // namespace

namespace xmlmarkup {

void ReferenceContext::closeAt(std::string_view marker, size_t offset)
{
    // A marker that starts before offset closes the construct, even if it ends past offset.
    // Otherwise the scan parks at offset and searches again from there on the next call.
    const size_t end = m_text.find(marker, m_pos);
    if (end == std::string_view::npos || end >= offset) {
        m_pos = offset;
        return;
    }
    m_pos = end + marker.size();
    m_state = State::Content;
}

void ReferenceContext::advanceTo(size_t offset)
{
    const std::string_view t = m_text;
    offset = std::min(offset, t.size());
    while (m_pos < offset) {
        switch (m_state) {
        case State::Content: {
            const size_t lt = t.find('<', m_pos);
            if (lt == std::string_view::npos || lt >= offset) {
                m_pos = offset;
                break;
            }
            const std::string_view rest = t.substr(lt);
            // "<!--" and "<![CDATA[" are tested before "<!", which would otherwise take them as a
            // document type.
            if (rest.starts_with("<!--")) {
                m_state = State::Comment;
                m_pos = lt + 4;
            } else if (rest.starts_with("<![CDATA[")) {
                m_state = State::Cdata;
                m_pos = lt + 9;
            } else if (rest.starts_with("<?")) {
                m_state = State::Pi;
                m_pos = lt + 2;
            } else if (rest.starts_with("<!")) {
                m_state = State::Doctype;
                // The end is found once, on entry, by a nested scan. It is npos when unclosed,
                // which keeps the state Doctype to the end of the text.
                m_doctypeEnd = doctypeEnd(lt);
                m_pos = lt + 2;
            } else {
                m_state = State::Tag;
                m_pos = lt + 1;
            }
            break;
        }
        case State::Tag: {
            // Only quotes and '>' matter in a tag. In <a b="x>y">, the '>' inside the quotes is
            // passed over in State::Value.
            const size_t i = t.find_first_of("\"'>", m_pos);
            if (i == std::string_view::npos || i >= offset) {
                m_pos = offset;
                break;
            }
            if (t[i] == '>') {
                m_state = State::Content;
            } else {
                m_quote = t[i];
                m_state = State::Value;
            }
            m_pos = i + 1;
            break;
        }
        case State::Value: {
            const size_t i = t.find(m_quote, m_pos);
            if (i == std::string_view::npos || i >= offset) {
                m_pos = offset;
                break;
            }
            m_state = State::Tag;
            m_pos = i + 1;
            break;
        }
        case State::Comment: closeAt("-->", offset); break;
        case State::Cdata: closeAt("]]>", offset); break;
        case State::Pi: closeAt("?>", offset); break;
        case State::Doctype:
            if (m_doctypeEnd >= offset) {
                m_pos = offset;
            } else {
                m_pos = m_doctypeEnd + 1;
                m_state = State::Content;
            }
            break;
        }
    }
}

namespace {

size_t skipPast(std::string_view t, size_t from, std::string_view marker)
{
    const size_t at = t.find(marker, from);
    return at == std::string_view::npos ? t.size() : at + marker.size();
}

// "<![" ... "]]>" inside a document type, nested.
size_t skipIgnoredSection(std::string_view t, size_t s)
{
    // Depth counts the "<![" opened after the first one, and "]]>" at depth 0 closes the section.
    // "<![ <![ ]]> ]]>" ends after its second "]]>".
    int depth = 0;
    for (s += 3; s < t.size();) {
        if (t.substr(s).starts_with("<![")) {
            s += 3;
            ++depth;
        } else if (t.substr(s).starts_with("]]>")) {
            s += 3;
            if (depth-- == 0)
                return s;
        } else {
            ++s;
        }
    }
    return t.size();
}

} // namespace

// The parser's own reading of a document type, which is what counts for
// where references expand after it: declarations "<!..." nest until their
// ">", quoted literals, comments and processing instructions are skipped,
// and brackets mean nothing. (An internal subset that XML would say is not
// closed is thus closed by the parser's ">".)
size_t ReferenceContext::doctypeEnd(size_t lt) const
{
    const std::string_view t = m_text;
    int depth = 0;
    for (size_t s = lt + 2; s < t.size();) {
        const std::string_view rest = t.substr(s);
        // Each nested "<!" declaration raises depth, and its '>' lowers it; a '>' at depth 0 ends
        // the doctype. The "<!-" test passes comments to their own branch. In "<!DOCTYPE a
        // [<!ENTITY e "x>">]>", the quoted "x>" is skipped, the ENTITY's '>' returns depth to 0,
        // and the final '>' is returned.
        if (rest.starts_with("<!") && !rest.starts_with("<!-")) {
            if (rest.starts_with("<![")) {
                s = skipIgnoredSection(t, s);
            } else {
                s += 2;
                ++depth;
            }
        } else if (rest[0] == '"' || rest[0] == '\'') {
            // An unclosed quote runs to the end of the text, and the function then returns npos.
            const size_t close = t.find(rest[0], s + 1);
            s = close == std::string_view::npos ? t.size() : close + 1;
        } else if (rest.starts_with("<?")) {
            s = skipPast(t, s + 2, "?>");
        } else if (rest.starts_with("<!--")) {
            s = skipPast(t, s + 4, "-->");
        } else if (rest[0] == '>') {
            if (depth-- == 0)
                return s;
            ++s;
        } else {
            ++s;
        }
    }
    return std::string_view::npos;
}

bool ReferenceContext::expandsReferences(size_t offset)
{
    advanceTo(offset);
    // Attribute values expand references like content. Tags, comments, CDATA, processing
    // instructions and doctypes do not.
    return m_state == State::Content || m_state == State::Value;
}

namespace {

int digitValue(char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && (c | 0x20) >= 'a' && (c | 0x20) <= 'f')
        return (c | 0x20) - 'a' + 10;
    return -1;
}

} // namespace

std::optional<Problem> firstBadReference(std::string_view text)
{
    ReferenceContext context(text);
    for (size_t at = text.find("&#"); at != std::string_view::npos; at = text.find("&#", at + 2)) {
        // The parser's reading: "&#x" hex digits ";" or "&#" decimal digits
        // ";" (a lower-case x only); anything else stays text as it is.
        const bool hex = at + 2 < text.size() && text[at + 2] == 'x';
        // Only a lower-case x selects hex: "&#X1;" has no decimal digit after "&#", so i equals
        // first and it is skipped.
        size_t i = at + (hex ? 3 : 2);
        const size_t first = i;
        unsigned long long value = 0;
        bool tooLarge = false;
        int d;
        while (i < text.size() && (d = digitValue(text[i], hex)) >= 0) {
            value = value * (hex ? 16 : 10) + unsigned(d);
            // Saturating at 0x110000 keeps long digit strings from overflowing while marking them
            // too large; "&#x110000;" is already too large.
            if (value > 0x10ffff) {
                tooLarge = true;
                value = 0x110000;
            }
            ++i;
        }
        if (i == first || i >= text.size() || text[i] != ';')
            continue;
        const bool surrogate = value >= 0xd800 && value <= 0xdfff;
        if (value != 0 && !surrogate && !tooLarge)
            continue;
        // The context is asked only for a reference that would be reported, and in increasing
        // order of at, as it requires.
        if (!context.expandsReferences(at))
            continue;
        const QString shown = shownReference(text, at, i + 1, 24); // ASCII: "&#" digits ";"
        return Problem{at, value == 0 && !tooLarge
                               ? Tr::tr("字符引用“%1”表示空字符，XML 文件中不能有它").arg(shown)
                               : Tr::tr("字符引用“%1”不是 Unicode 字符").arg(shown)};
    }
    return std::nullopt;
}

namespace {

bool startsName(char c)
{
    const char lower = char(c | 0x20);
    // Every byte from 0x80 counts as a name byte, so non-ASCII UTF-8 names pass without decoding.
    // c|0x20 folds only letters into a-z.
    return (lower >= 'a' && lower <= 'z') || c == '_' || c == ':' || uchar(c) >= 0x80;
}

bool continuesName(char c)
{
    return startsName(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

} // namespace

std::optional<Problem> firstUndeclaredEntity(std::string_view text)
{
    ReferenceContext context(text);
    for (size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
        size_t i = at + 1;
        // "&#" never starts a name here, so character references are left to firstBadReference.
        if (i >= text.size() || !startsName(text[i]))
            continue;
        while (i < text.size() && continuesName(text[i]))
            ++i;
        if (i >= text.size() || text[i] != ';')
            continue;
        const std::string_view name = text.substr(at + 1, i - at - 1);
        if (name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos")
            continue;
        if (!context.expandsReferences(at))
            continue;
        const QString shown = shownReference(text, at, i + 1, 40);
        return Problem{at, Tr::tr("实体引用“%1”没有声明：本程序不展开实体，"
                                  "保存时会改变它")
                               .arg(shown)};
    }
    return std::nullopt;
}

std::string whitespaceReferences(std::string_view whitespace)
{
    std::string out;
    for (const char c : whitespace)
        out += "&#" + std::to_string(int(uchar(c))) + ';';
    return out;
}

} // namespace xmlmarkup
