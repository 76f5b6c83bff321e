#include "config/lazy_content.h"

#include "config/app_error.h"
#include "config/dom_helpers.h"
#include "config/xml_output.h"

#include <QCoreApplication>

#include <array>
#include <cstring>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(ConfigDocument)
};

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Character classes of the scan, looked up in one table: it reads every
// byte of the tags of a file of megabytes.
enum : unsigned char { EndsName = 1, InTag = 2 };
constexpr std::array<unsigned char, 256> CharClasses = [] {
    std::array<unsigned char, 256> classes{};
    // The characters that end a name in a tag, as far as the scan is
    // concerned; the parser is stricter and says so.
    for (const char c : std::string_view(" \t\r\n/><=\"'?!"))
        classes[uchar(c)] |= EndsName;
    // What a start tag's scan stops at.
    for (const char c : std::string_view("\"'/><"))
        classes[uchar(c)] |= InTag;
    return classes;
}();

bool endsName(char c)
{
    return CharClasses[uchar(c)] & EndsName;
}

bool startsName(char c)
{
    const char lower = char(c | 0x20);
    return (lower >= 'a' && lower <= 'z') || c == '_' || c == ':' || uchar(c) >= 0x80;
}

// Reads tags one after another. Each step either moves past one piece of
// markup or text, or gives up.
class TagScanner
{
public:
    explicit TagScanner(std::string_view text) : t(text) {}

    enum class Kind { End, Text, Other, StartTag, EmptyTag, EndTag, GiveUp };
    struct Token
    {
        Kind kind = Kind::GiveUp;
        std::string_view name; // of a tag
        size_t begin = 0;      // where the token starts ("<" of a tag)
        size_t end = 0;        // just past it
    };

    Token next()
    {
        Token k;
        k.begin = pos;
        if (pos >= t.size()) {
            k.kind = Kind::End;
            return k;
        }
        if (t[pos] != '<') {
            const size_t lt = t.find('<', pos);
            pos = lt == std::string_view::npos ? t.size() : lt;
            k.kind = Kind::Text;
            k.end = pos;
            return k;
        }
        const std::string_view rest = t.substr(pos);
        if (rest.starts_with("<!--"))
            return skipTo(k, 4, "-->");
        if (rest.starts_with("<![CDATA["))
            return skipTo(k, 9, "]]>");
        if (rest.starts_with("<?"))
            return instruction(k);
        if (rest.starts_with("<!DOCTYPE"))
            return doctype(k);
        if (rest.starts_with("</"))
            return endTag(k);
        if (rest.size() > 1 && startsName(rest[1]))
            return startTag(k);
        return k; // "<!" of another kind, "< ", "<=": the parser says what it is
    }

    // Moves past the first end tag named `name` from here on and returns
    // where it starts.
    std::optional<size_t> skipToEndTag(std::string_view name)
    {
        for (size_t at = t.find("</", pos); at != std::string_view::npos; at = t.find("</", at + 2)) {
            if (t.substr(at + 2, name.size()) != name)
                continue;
            size_t i = at + 2 + name.size();
            if (i < t.size() && !endsName(t[i]))
                continue; // a longer name
            while (i < t.size() && isSpace(t[i]))
                ++i;
            if (i >= t.size() || t[i] != '>')
                return std::nullopt;
            pos = i + 1;
            return at;
        }
        return std::nullopt;
    }

private:
    Token &skipTo(Token &k, size_t skip, std::string_view marker)
    {
        const size_t at = t.find(marker, pos + skip);
        if (at == std::string_view::npos)
            return k;
        pos = at + marker.size();
        k.kind = Kind::Other;
        k.end = pos;
        return k;
    }

    // A processing instruction ends at the first "?>"; the declaration is
    // read with its quoted values, and where the two readings differ the scan
    // gives up.
    Token &instruction(Token &k)
    {
        const size_t plain = t.find("?>", pos + 2);
        if (plain == std::string_view::npos)
            return k;
        size_t nameEnd = pos + 2;
        while (nameEnd < t.size() && !endsName(t[nameEnd]))
            ++nameEnd;
        const std::string_view target = t.substr(pos + 2, nameEnd - pos - 2);
        const bool declaration = target.size() == 3 && (target[0] | 0x20) == 'x'
            && (target[1] | 0x20) == 'm' && (target[2] | 0x20) == 'l';
        if (declaration) {
            for (size_t i = nameEnd; i < plain; ++i)
                if (t[i] == '"' || t[i] == '\'') {
                    const size_t close = t.find(t[i], i + 1);
                    if (close == std::string_view::npos || close > plain)
                        return k;
                    i = close;
                }
        }
        return skipTo(k, 2, "?>");
    }

    // Only a document type without an internal subset or quoted identifiers:
    // its end is then the first ">".
    Token &doctype(Token &k)
    {
        const size_t gt = t.find('>', pos);
        if (gt == std::string_view::npos)
            return k;
        for (size_t i = pos + 2; i < gt; ++i)
            if (t[i] == '[' || t[i] == '"' || t[i] == '\'' || t[i] == '<')
                return k;
        pos = gt + 1;
        k.kind = Kind::Other;
        k.end = pos;
        return k;
    }

    Token &endTag(Token &k)
    {
        size_t i = pos + 2;
        const size_t nameStart = i;
        while (i < t.size() && !endsName(t[i]))
            ++i;
        k.name = t.substr(nameStart, i - nameStart);
        while (i < t.size() && isSpace(t[i]))
            ++i;
        if (k.name.empty() || i >= t.size() || t[i] != '>')
            return k;
        pos = i + 1;
        k.kind = Kind::EndTag;
        k.end = pos;
        return k;
    }

    // Attributes are name = quoted value; a ">" or "/" inside quotes means
    // nothing.
    Token &startTag(Token &k)
    {
        size_t i = pos + 1;
        const size_t nameStart = i;
        while (i < t.size() && !endsName(t[i]))
            ++i;
        k.name = t.substr(nameStart, i - nameStart);
        if (i < t.size() && !isSpace(t[i]) && t[i] != '/' && t[i] != '>')
            return k;
        const size_t size = t.size();
        while (i < size) {
            while (i < size && !(CharClasses[uchar(t[i])] & InTag))
                ++i;
            if (i == size)
                break;
            const char c = t[i];
            if (c == '"' || c == '\'') {
                size_t close = i + 1;
                while (close < size && t[close] != c)
                    ++close;
                if (close == size)
                    return k;
                i = close + 1;
            } else if (c == '>') {
                pos = i + 1;
                k.kind = Kind::StartTag;
                k.end = pos;
                return k;
            } else if (c == '/') {
                if (i + 1 >= t.size() || t[i + 1] != '>')
                    return k;
                pos = i + 2;
                k.kind = Kind::EmptyTag;
                k.end = pos;
                return k;
            } else {
                return k; // "<"
            }
        }
        return k;
    }

    std::string_view t;
    size_t pos = 0;
};

} // namespace

namespace configdom {

std::optional<std::vector<ChildText>> findChildTexts(std::string_view text,
                                                     const std::vector<std::string_view> &path)
{
    using Kind = TagScanner::Kind;
    std::vector<ChildText> children;
    if (path.empty())
        return children;
    TagScanner scan(text);
    // The open elements' names; the first `matched` of them are the path's.
    std::vector<std::string_view> open;
    size_t matched = 0;
    // Whether the element of path step i was met already: only the first
    // of its name counts, as for a lookup.
    std::vector<bool> taken(path.size(), false);
    const size_t target = path.size();
    while (true) {
        const TagScanner::Token k = scan.next();
        switch (k.kind) {
        case Kind::End:
            return open.empty() ? std::optional(children) : std::nullopt;
        case Kind::GiveUp:
            return std::nullopt;
        case Kind::Text:
        case Kind::Other:
            break;
        case Kind::StartTag:
        case Kind::EmptyTag: {
            const size_t depth = open.size();
            if (depth == 0) {
                // Only the first element at the top is the document's.
                if (taken[0])
                    return std::nullopt; // the parser refuses a second one
                taken[0] = true;
                if (k.name == path[0] && k.kind == Kind::StartTag)
                    matched = 1;
            } else if (matched == target && depth == target) {
                children.push_back({k.name, k.end, k.end});
                if (k.kind == Kind::StartTag) {
                    // The content is not read tag by tag: it ends at the
                    // first end tag of the child's name. Found inside a
                    // comment, CDATA, a processing instruction, a value or
                    // a nested element of that name, it leaves the content
                    // cut inside something open, which the parse of the
                    // content on its own refuses.
                    const std::optional<size_t> end = scan.skipToEndTag(k.name);
                    if (!end)
                        return std::nullopt;
                    children.back().end = *end;
                    break;
                }
            } else if (matched == depth && depth < target && !taken[depth]
                       && k.name == path[depth]) {
                taken[depth] = true;
                if (k.kind == Kind::StartTag)
                    matched = depth + 1;
            }
            if (k.kind == Kind::StartTag)
                open.push_back(k.name);
            break;
        }
        case Kind::EndTag: {
            if (open.empty() || open.back() != k.name)
                return std::nullopt;
            open.pop_back();
            const size_t depth = open.size();
            if (matched == target && depth == target)
                children.back().end = k.begin;
            // An element of the path ends: the one sought, or one around
            // where it was not found. The rest is the parser's.
            if (matched > depth)
                return children;
            break;
        }
        }
    }
}

bool contentParsesAlike(std::string_view content, pugi::xml_document &scratch)
{
    // Only whitespace: the whole document keeps it as the element's only
    // text, which a content parsed on its own would drop.
    if (content.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return false;
    scratch.reset();
    pugi::xml_node element = scratch.append_child(pugi::node_element);
    if (!element.append_buffer(content.data(), content.size(), ParseOptions | pugi::parse_fragment,
                               pugi::encoding_utf8))
        return false;
    return forEachNodeBelow(element, [](const pugi::xml_node &n) {
        switch (n.type()) {
        case pugi::node_element:
        case pugi::node_pcdata:
        case pugi::node_cdata:
            return true;
        case pugi::node_comment: {
            const std::string_view v = n.value();
            return v.find("--") == std::string_view::npos && !v.ends_with('-');
        }
        case pugi::node_pi:
            return std::strchr(n.value(), '\r') == nullptr;
        default:
            return false;
        }
    });
}

void LazyContent::keep(const pugi::xml_node &container, const pugi::xml_node &element,
                       std::string_view content)
{
    m_container = container;
    m_kept.emplace(element.internal_object(), content);
}

void LazyContent::expandKept(const pugi::xml_node &element)
{
    const auto found = m_kept.find(element.internal_object());
    if (found == m_kept.end())
        return;
    const std::string_view content = found->second;
    m_kept.erase(found);
    pugi::xml_node e = element;
    // Checked at load; only memory can fail here.
    if (!e.append_buffer(content.data(), content.size(), ParseOptions | pugi::parse_fragment,
                         pugi::encoding_utf8))
        throw AppError(Tr::tr("内存不足，无法读取配置文档的元素 %1").arg(pathOf(element)));
}

void LazyContent::expandAll()
{
    for (const pugi::xml_node &e : keptInOrder())
        expandKept(e);
}

pugi::xml_node LazyContent::bareCopy(const pugi::xml_node &element)
{
    m_scratch.reset();
    pugi::xml_node copy = m_scratch.append_child(element.name());
    for (const pugi::xml_attribute &a : element.attributes())
        copy.append_attribute(a.name()).set_value(a.value());
    return copy;
}

pugi::xml_node LazyContent::expandedCopy(const pugi::xml_node &element)
{
    pugi::xml_node copy = bareCopy(element);
    const auto found = m_kept.find(element.internal_object());
    if (found != m_kept.end()
        && !copy.append_buffer(found->second.data(), found->second.size(),
                               ParseOptions | pugi::parse_fragment, pugi::encoding_utf8))
        throw AppError(Tr::tr("内存不足，无法读取配置文档的元素 %1").arg(pathOf(element)));
    return copy;
}

namespace {

bool isNameByte(char c)
{
    const char lower = char(c | 0x20);
    return (lower >= 'a' && lower <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == ':'
        || c == '.' || c == '-' || uchar(c) >= 0x80;
}

// Whether `content` is, byte for byte, what the writer gives for the
// children of an element at `depth`: each child element on its own line
// one tab deeper, with its attributes and no children ("<W a="1" />"), then
// the line break and indentation of the end tag. Values hold nothing the
// writer escapes (& < " and control characters) nor anything the parser
// changes; the content parsed at load, so the names are names.
bool isAsWritten(std::string_view content, unsigned depth, bool crlf)
{
    const std::string_view lineBreak = crlf ? "\r\n" : "\n";
    const size_t size = content.size();
    size_t i = 0;
    auto tabs = [&](size_t n) {
        for (size_t k = 0; k < n; ++k, ++i)
            if (i >= size || content[i] != '\t')
                return false;
        return true;
    };
    auto name = [&] {
        const size_t start = i;
        while (i < size && isNameByte(content[i]))
            ++i;
        return i > start;
    };
    bool children = false;
    while (true) {
        if (content.substr(i, lineBreak.size()) != lineBreak)
            return false;
        i += lineBreak.size();
        if (size - i == depth)
            return children && tabs(depth);
        if (!tabs(depth + 1) || i >= size || content[i] != '<')
            return false;
        ++i;
        if (!name())
            return false;
        while (true) {
            if (content.substr(i, 3) == " />") {
                i += 3;
                break;
            }
            if (i >= size || content[i] != ' ')
                return false;
            ++i;
            if (!name() || content.substr(i, 2) != "=\"")
                return false;
            i += 2;
            while (i < size && content[i] != '"') {
                const uchar c = uchar(content[i]);
                if (c < 0x20 || c == 0x7f || c == '&' || c == '<')
                    return false;
                ++i;
            }
            if (i >= size)
                return false;
            ++i; // the closing quote
        }
        children = true;
    }
}

} // namespace

bool LazyContent::printAsWritten(const pugi::xml_node &element, unsigned depth, bool crlf,
                                 std::string &out)
{
    const auto found = m_kept.find(element.internal_object());
    if (found == m_kept.end() || !isAsWritten(found->second, depth, crlf))
        return false;
    // The start tag as the writer gives it: an element of the same name and
    // attributes without children prints as "<name a="v" />".
    std::string tag;
    {
        LineWriter writer(crlf, tag);
        bareCopy(element).print(writer, Indent, FormatOptions, pugi::encoding_utf8, 0);
    }
    const size_t tail = (crlf ? 2 : 1) + 3; // " />" and the line break
    if (tag.size() < tail || tag.compare(tag.size() - tail, 3, " />") != 0)
        return false;
    const size_t end = tag.size() - tail;
    out.append(tag, 0, end);
    out += '>';
    out += found->second;
    out += "</";
    out += element.name();
    out += '>';
    return true;
}

std::vector<pugi::xml_node> LazyContent::keptInOrder() const
{
    std::vector<pugi::xml_node> kept;
    if (m_kept.empty())
        return kept;
    kept.reserve(m_kept.size());
    for (pugi::xml_node n = firstElement(m_container); n; n = nextElement(n))
        if (m_kept.count(n.internal_object()))
            kept.push_back(n);
    return kept;
}

void LazyContent::removing(const pugi::xml_node &node)
{
    if (m_kept.empty())
        return;
    if (m_kept.erase(node.internal_object()))
        return;
    // Everything kept is a child of the container: it goes with the
    // container or an element around it.
    for (pugi::xml_node n = m_container; n; n = n.parent())
        if (n == node) {
            m_kept.clear();
            return;
        }
}

void LazyContent::clear()
{
    m_kept.clear();
    m_container = pugi::xml_node();
    m_scratch.reset();
}

KeptContentMarks::KeptContentMarks(LazyContent &lazy)
    : m_lazy(lazy), m_elements(lazy.keptInOrder())
{
    for (pugi::xml_node &e : m_elements)
        e.append_child(pugi::node_pcdata).set_value(Mark.data());
}

KeptContentMarks::~KeptContentMarks()
{
    for (pugi::xml_node &e : m_elements)
        e.remove_child(e.last_child());
}

void KeptContentMarks::replaceMarks(std::string &out, bool crlf) const
{
    if (m_elements.empty())
        return;
    std::string result;
    result.reserve(out.size() + out.size() / 2);
    std::string printed;
    size_t from = 0;
    for (const pugi::xml_node &e : m_elements) {
        const size_t at = out.find(Mark, from);
        const size_t lt = at == std::string::npos ? at : out.rfind('<', at);
        if (lt == std::string::npos || lt < from)
            throw AppError(Tr::tr("无法写出配置文档的元素 %1").arg(pathOf(e)));
        // The element printed on its own at its depth, as the writer of the
        // whole document would give it: its start tag is the one in `out`.
        unsigned depth = 0;
        for (pugi::xml_node p = e.parent(); p && p.type() != pugi::node_document; p = p.parent())
            ++depth;
        printed.clear();
        size_t lineBreak = 0;
        if (!m_lazy.printAsWritten(e, depth, crlf, printed)) {
            const pugi::xml_node copy = m_lazy.expandedCopy(e);
            LineWriter writer(crlf, printed, depth * std::strlen(Indent));
            const WhitespaceTexts whitespace(copy);
            copy.print(writer, Indent, FormatOptions, pugi::encoding_utf8, depth);
            whitespace.replaceMarks(printed);
            lineBreak = crlf ? 2 : 1;
        }
        const size_t startTag = at - lt;
        const size_t endTag = std::strlen(e.name()) + 3 + lineBreak; // "</e>" and a line break
        if (printed.size() < startTag + endTag || printed.compare(0, startTag, out, lt, startTag) != 0)
            throw AppError(Tr::tr("无法写出配置文档的元素 %1").arg(pathOf(e)));
        result.append(out, from, at - from);
        result.append(printed, startTag, printed.size() - startTag - endTag);
        from = at + Mark.size();
    }
    result.append(out, from);
    out = std::move(result);
}

} // namespace configdom
