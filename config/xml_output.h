#pragma once

// Writing the document's text with pugixml: the layout, line breaks as the
// file had them, and whitespace-only texts that a reader would drop.

#include "config/dom_helpers.h"
#include "config/xml_markup.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace configdom {

// One tab a level: the layout is rebuilt on every save, so an unchanged
// document gives the same bytes however often it is saved. The writer keeps
// the text of elements that mix text and elements as it is.
inline constexpr const char *Indent = "\t";
inline constexpr unsigned FormatOptions = pugi::format_indent | pugi::format_no_declaration;

// Collects pugixml's output into `out`, with CR LF line breaks for a file
// that had them. The writer gives a CR of a text as it is, which a reader
// would take for a line break: it is written as a reference. (Other CRs were
// made LF at load.) The first `skip` bytes written are dropped: the
// indentation in front of an element printed on its own.
struct LineWriter : pugi::xml_writer
{
    LineWriter(bool crlf, std::string &out, size_t skip = 0) : crlf(crlf), out(out), skip(skip) {}
    void write(const void *data, size_t size) override
    {
        const char *p = static_cast<const char *>(data);
        const char *end = p + size;
        if (skip) {
            const size_t n = std::min(skip, size);
            p += n;
            skip -= n;
        }
        // memchr finds the breaks many times faster than a byte loop over
        // the megabytes of a large file; the next CR is looked up once.
        const char *cr = find(p, end, '\r');
        while (p < end) {
            const char *brk = crlf ? find(p, cr, '\n') : cr;
            out.append(p, size_t(brk - p));
            if (brk == end)
                break;
            out.append(*brk == '\r' ? std::string_view("&#13;") : std::string_view("\r\n"));
            p = brk + 1;
            if (brk == cr)
                cr = find(p, end, '\r');
        }
    }
    static const char *find(const char *from, const char *to, char c)
    {
        const void *at = std::memchr(from, c, size_t(to - from));
        return at ? static_cast<const char *>(at) : to;
    }
    bool crlf;
    std::string &out;
    size_t skip;
};

// Whitespace-only texts beside other nodes are layout to a reader, who drops
// them: such a text (made by references in the file, "&#10; ") is written as
// references. For the save, each one holds a mark that no document text can
// contain (the UTF-8 form of a surrogate), replaced in the output afterwards.
class WhitespaceTexts
{
public:
    static constexpr std::string_view Mark = "\xED\xA0\x80";

    // True for a text that is written as references.
    static bool isLayoutLike(const pugi::xml_node &n)
    {
        if (n.type() != pugi::node_pcdata || !(n.previous_sibling() || n.next_sibling()))
            return false;
        const char *v = n.value();
        return *v && v[std::strspn(v, " \t\r\n")] == '\0';
    }

    // The texts below `top` (not `top` itself).
    explicit WhitespaceTexts(const pugi::xml_node &top)
    {
        forEachNodeBelow(top, [this](pugi::xml_node n) {
            if (isLayoutLike(n)) {
                m_texts.emplace_back(n, n.value());
                n.set_value(Mark.data());
            }
            return true;
        });
    }
    ~WhitespaceTexts()
    {
        for (auto &[node, value] : m_texts)
            node.set_value(value.c_str());
    }
    WhitespaceTexts(const WhitespaceTexts &) = delete;
    WhitespaceTexts &operator=(const WhitespaceTexts &) = delete;

    // The output with each mark, in document order, replaced.
    void replaceMarks(std::string &out) const
    {
        if (m_texts.empty())
            return;
        std::string result;
        result.reserve(out.size() + 8 * m_texts.size());
        size_t from = 0;
        for (const auto &text : m_texts) {
            const size_t at = out.find(Mark, from);
            if (at == std::string::npos)
                break;
            result.append(out, from, at - from);
            result += xmlmarkup::whitespaceReferences(text.second);
            from = at + Mark.size();
        }
        result.append(out, from);
        out = std::move(result);
    }

private:
    std::vector<std::pair<pugi::xml_node, std::string>> m_texts;
};

} // namespace configdom
