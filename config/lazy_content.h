#pragma once

// Elements whose content stays text until it is first used.

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace configdom {

// How the document is parsed, its content kept as text included. Comments,
// processing instructions, the declaration and a document type survive a
// load and save; a whitespace-only text is kept when it is an element's only
// child, so "<U01> </U01>" keeps its screen type.
inline constexpr unsigned ParseOptions = pugi::parse_default | pugi::parse_declaration
    | pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype
    | pugi::parse_ws_pcdata_single;

// The children of one element, as a scan of the text finds them.
struct ChildText
{
    std::string_view name;
    size_t begin = 0; // the content: after the start tag's ">" ...
    size_t end = 0;   // ... up to the end tag's "<"; begin == end for none
};

// Reads the start and end tags of `text` (UTF-8) down to the element at
// `path` (element names from the root; at each step the first element of
// that name, as a lookup by path finds it) and returns where each of its
// children's content lies. Knows comments, CDATA sections, processing
// instructions, a document type without an internal subset and quoted
// attribute values. Nothing when it meets anything else, or the text is not
// well-formed as far as it reads: the caller then parses the text whole, and
// the parser says what is wrong. An empty list when there is no such element.
std::optional<std::vector<ChildText>> findChildTexts(std::string_view text,
                                                     const std::vector<std::string_view> &path);

// Whether `content` parsed as the content of an element gives the same nodes
// as it does inside the whole document, and is something the document takes:
// well-formed, and no node that the load would refuse or change (a
// malformed comment, a declaration, a document type, a processing
// instruction with a CR). `scratch` is reset and reused.
bool contentParsesAlike(std::string_view content, pugi::xml_document &scratch);

// Elements whose content has not been parsed: each keeps a view of its
// content's text (which the document keeps) and gets its children at the
// first use. Large configurations hold 999 scenes of windows that a run
// mostly never opens; as nodes they are three quarters of the tree.
class LazyContent
{
public:
    bool empty() const { return m_kept.empty(); }
    int count() const { return int(m_kept.size()); }
    // `element`, a child of `container`, keeps `content` until it is used.
    void keep(const pugi::xml_node &container, const pugi::xml_node &element,
              std::string_view content);
    bool holds(const pugi::xml_node &element) const
    {
        return !m_kept.empty() && m_kept.count(element.internal_object()) != 0;
    }
    // Whether `element` holds elements that keep their content: printed on
    // its own by the parser's writer, it would lose that content.
    bool isAround(const pugi::xml_node &element) const
    {
        if (m_kept.empty())
            return false;
        for (pugi::xml_node n = m_container; n; n = n.parent())
            if (n == element)
                return true;
        return false;
    }
    // Parses the kept content of `element` into it; nothing for an element
    // that keeps none.
    void expand(const pugi::xml_node &element)
    {
        if (!m_kept.empty())
            expandKept(element);
    }
    void expandAll();
    // `element` as it is once expanded: a copy (name, attributes, content) in
    // a scratch document, valid until the next call. The element itself
    // stays as it is.
    pugi::xml_node expandedCopy(const pugi::xml_node &element);
    // When the kept content of `element` is already what the writer gives
    // for it at `depth` (a file this program saved: each child on its own
    // line, tab-indented, attributes that need no escaping), appends to
    // `out` the element as the writer prints it, from its start tag to its
    // end tag, without parsing the content, and returns true.
    bool printAsWritten(const pugi::xml_node &element, unsigned depth, bool crlf,
                        std::string &out);
    // The elements that keep their content, in document order.
    std::vector<pugi::xml_node> keptInOrder() const;
    // `node` is about to be deleted with everything below it.
    void removing(const pugi::xml_node &node);
    // Forgets everything kept (the tree it belonged to is gone).
    void clear();

private:
    friend class KeptContentMarks;
    void expandKept(const pugi::xml_node &element);
    // `element`'s name and attributes, without content, in the scratch document.
    pugi::xml_node bareCopy(const pugi::xml_node &element);

    std::unordered_map<const void *, std::string_view> m_kept;
    pugi::xml_node m_container;
    pugi::xml_document m_scratch;
};

// For a writer of the whole document: while it lives, each element that
// keeps its content holds one text, a mark that no document text can hold,
// so that the writer gives "<e a="1">MARK</e>" for it. replaceMarks() puts
// in place of each mark what the element's content gives, printed from a
// copy: the bytes of the document written with every element expanded.
class KeptContentMarks
{
public:
    static constexpr std::string_view Mark = "\xED\xA0\x81";

    explicit KeptContentMarks(LazyContent &lazy);
    ~KeptContentMarks();
    KeptContentMarks(const KeptContentMarks &) = delete;
    KeptContentMarks &operator=(const KeptContentMarks &) = delete;

    // `out`: the writer's output, with CR LF line breaks when `crlf`.
    void replaceMarks(std::string &out, bool crlf) const;

private:
    LazyContent &m_lazy;
    std::vector<pugi::xml_node> m_elements;
};

} // namespace configdom
