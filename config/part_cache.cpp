#include "config/part_cache.h"

#include "config/dom_helpers.h"
#include "config/lazy_content.h"
#include "config/xml_encoding.h"
#include "config/xml_markup.h"
#include "config/xml_output.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace configdom {

void PartCache::removing(const pugi::xml_node &node)
{
    changed(node);
    m_containers.erase(node.internal_object());
    if (m_parts.empty() && m_containers.empty() && m_composites.empty())
        return;
    // The whole subtree: an element cached before its parent was can sit
    // below a cached one.
    configdom::forEachNodeBelow(node, [this](const pugi::xml_node &n) {
        m_parts.erase(n.internal_object());
        m_containers.erase(n.internal_object());
        m_composites.erase(n.internal_object());
        return true;
    });
}

namespace {

// An element with at most this many nodes in it is one part; a larger one
// is printed tag by tag with its children as parts. Small enough that
// printing a part anew is cheap (a scene, a screen unit, a channel list),
// large enough that the parts are few.
constexpr int PartNodes = 512;

bool isSmall(const pugi::xml_node &element)
{
    int count = 0;
    return configdom::forEachNodeBelow(element,
                                       [&](const pugi::xml_node &) { return ++count <= PartNodes; });
}

bool isAscii(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

struct EncodingFailed
{
};

} // namespace

// Walks the tree the way pugixml's writer does (the same line breaks and
// indentation between nodes), printing each small element with pugixml on
// its own or taking it from the cache.
class PartPrinter
{
public:
    PartPrinter(PartCache &cache, const PrintOptions &options, PrintedDocument &out)
        : m_cache(cache), m_options(options), m_out(out)
    {
    }

    void document(const pugi::xml_document &doc)
    {
        if (m_options.utf8Bom)
            m_pending = "\xEF\xBB\xBF"; // a byte order mark only ever goes with UTF-8
        // The document's children start without a line break, at depth 0.
        const unsigned flags = children(doc, 0, IndentNext);
        if (flags & BreakNext)
            lineBreak();
        flush();
        for (const Segment &s : m_segments) {
            const char *base = (s.part ? s.part->data() : m_out.framing.data()) + s.offset;
            m_out.ranges.push_back(iovec{const_cast<char *>(base), s.size});
        }
    }

private:
    enum : unsigned { BreakNext = 1, IndentNext = 2 };

    using Segment = PartCache::Range; // a null part: a range of m_out.framing

    unsigned children(const pugi::xml_node &parent, unsigned depth, unsigned flags)
    {
        for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
            const pugi::xml_node_type type = c.type();
            if (type == pugi::node_pcdata || type == pugi::node_cdata) {
                if (WhitespaceTexts::isLayoutLike(c))
                    m_pending += xmlmarkup::whitespaceReferences(c.value());
                else
                    print(c, 0, m_pending);
                flags = 0;
                continue;
            }
            // Most elements follow a line break and indentation: a part
            // holds that framing in front, for fewer and longer ranges.
            const bool framed = flags == (BreakNext | IndentNext);
            if (type != pugi::node_element || !framed) {
                if (flags & BreakNext)
                    lineBreak();
                if (flags & IndentNext)
                    m_pending.append(depth, '\t');
            }
            if (type == pugi::node_element) {
                element(c, depth, framed);
            } else {
                print(c, 0, m_pending);
                dropLineBreak(m_pending);
            }
            flags = BreakNext | IndentNext;
        }
        return flags;
    }

    // An element; when `framed`, the line break and indentation in front of
    // it are still to be written.
    void element(const pugi::xml_node &e, unsigned depth, bool framed)
    {
        const size_t framing = (m_options.crlf ? 2 : 1) + depth * std::strlen(Indent);
        const void *key = e.internal_object();
        const auto found = m_cache.m_parts.find(key);
        if (found != m_cache.m_parts.end()) {
            part(found->second, framed ? 0 : framing);
            return;
        }
        if (!m_cache.m_containers.count(key)) {
            // An element kept as text is one part, whatever its size: the
            // same bytes, without expanding it.
            const bool kept = m_options.lazy && m_options.lazy->holds(e);
            const bool around = m_options.lazy && m_options.lazy->isAround(e);
            if (kept || (!around && isSmall(e))) {
                std::string text;
                lineBreak(text);
                text.append(depth, '\t');
                if (!kept || !m_options.lazy->printAsWritten(e, depth, m_options.crlf, text)) {
                    const pugi::xml_node printed = kept ? m_options.lazy->expandedCopy(e) : e;
                    const WhitespaceTexts whitespace(printed);
                    print(printed, depth, text);
                    whitespace.replaceMarks(text);
                    dropLineBreak(text);
                }
                if (m_options.encoder)
                    text = encoded(text);
                part(m_cache.m_parts.emplace(key, std::move(text)).first->second,
                     framed ? 0 : framing);
                return;
            }
            // It stays printed tag by tag even if it shrinks: that gives
            // the same bytes, and spares counting its nodes on every save.
            m_cache.m_containers.insert(key);
        }
        if (framed) {
            lineBreak(m_pending);
            m_pending.append(depth, '\t');
        }
        flush();
        if (const auto done = m_cache.m_composites.find(key); done != m_cache.m_composites.end()) {
            m_segments.insert(m_segments.end(), done->second.ranges.begin(),
                              done->second.ranges.end());
            return;
        }
        const size_t first = m_segments.size();
        tags(e, depth);
        flush();
        remember(key, first);
    }

    // A large element's tags with its children between them.
    void tags(const pugi::xml_node &e, unsigned depth)
    {
        // The start tag as pugixml writes it: an element of the same name
        // and attributes without children gives "<name a="v" />".
        pugi::xml_document shallow;
        pugi::xml_node copy = shallow.append_child(e.name());
        for (const pugi::xml_attribute &a : e.attributes())
            copy.append_attribute(a.name()).set_value(a.value());
        print(copy, 0, m_pending);
        dropLineBreak(m_pending);
        if (!e.first_child())
            return; // all its children went since it was large
        dropEnd(m_pending, 3); // " />"
        m_pending += '>';
        const unsigned flags = children(e, depth + 1, BreakNext | IndentNext);
        if (flags & BreakNext)
            lineBreak();
        if (flags & IndentNext)
            m_pending.append(depth, '\t');
        m_pending += "</";
        m_pending += e.name();
        m_pending += '>';
    }

    // A node printed by pugixml at `depth`, without the indentation in front.
    void print(const pugi::xml_node &n, unsigned depth, std::string &out) const
    {
        LineWriter writer(m_options.crlf, out, depth * std::strlen(Indent));
        n.print(writer, Indent, FormatOptions, pugi::encoding_utf8, depth);
    }

    // pugixml ends what it prints on its own with a line break.
    void dropLineBreak(std::string &text) const
    {
        dropEnd(text, m_options.crlf ? 2 : 1);
    }
    static void dropEnd(std::string &text, size_t n)
    {
        text.erase(text.end() - std::ptrdiff_t(std::min(n, text.size())), text.end());
    }

    // Keeps what was written for the large element `key` from segment
    // `first` on, its text between the parts copied out of this save's.
    void remember(const void *key, size_t first)
    {
        PartCache::Composite &done = m_cache.m_composites[key];
        for (size_t i = first; i < m_segments.size(); ++i)
            if (!m_segments[i].part)
                done.text.append(m_out.framing, m_segments[i].offset, m_segments[i].size);
        size_t at = 0;
        for (size_t i = first; i < m_segments.size(); ++i) {
            if (m_segments[i].part) {
                done.ranges.push_back(m_segments[i]);
            } else {
                done.ranges.push_back({&done.text, at, m_segments[i].size});
                at += m_segments[i].size;
            }
        }
    }

    void lineBreak(std::string &out) const { out += m_options.crlf ? "\r\n" : "\n"; }
    void lineBreak() { lineBreak(m_pending); }

    // A part's text from `from` on (past the framing it holds in front).
    void part(const std::string &text, size_t from)
    {
        flush();
        m_segments.push_back({&text, from, text.size() - from});
    }

    // Each piece starts where the text between the nodes starts, so that
    // telling texts from tags for references works on it alone.
    std::string encoded(const std::string &text) const
    {
        xmlmarkup::ReferenceContext context(text);
        xmlencoding::Conversion c = m_options.encoder->encode(
            text.data(), text.size(), [&](size_t offset) { return context.expandsReferences(offset); });
        if (!c.ok)
            throw EncodingFailed();
        return std::move(c.text);
    }

    void flush()
    {
        if (m_pending.empty())
            return;
        const size_t offset = m_out.framing.size();
        if (m_options.encoder && !isAscii(m_pending))
            m_out.framing += encoded(m_pending);
        else
            m_out.framing += m_pending;
        m_segments.push_back({nullptr, offset, m_out.framing.size() - offset});
        m_pending.clear();
    }

    PartCache &m_cache;
    const PrintOptions &m_options;
    PrintedDocument &m_out;
    std::string m_pending; // UTF-8 text since the last part, not yet encoded
    std::vector<Segment> m_segments;
};

bool printInParts(const pugi::xml_document &doc, PartCache &cache, const PrintOptions &options,
                  PrintedDocument &out)
{
    out = PrintedDocument();
    try {
        PartPrinter(cache, options, out).document(doc);
    } catch (const EncodingFailed &) {
        out = PrintedDocument();
        return false;
    }
    return true;
}

} // namespace configdom
