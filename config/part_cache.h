#pragma once

// The document's text kept in parts between saves, so that a save prints
// anew only what changed since the last one.

#include <pugixml.hpp>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <sys/uio.h>

namespace xmlencoding {
class Encoder;
}

namespace configdom {

class LazyContent;

// Encoded text of elements (each with everything inside it) as printed by
// the last save, keyed by the element. Every change to the tree is reported
// here: a changed node drops its own text and that of every element around
// it; a node about to be deleted drops everything below it too, since its
// memory can come back as another node. What is kept is thus always the
// text of the element as it is now, whether or not the file was written.
class PartCache
{
public:
    void changed(const pugi::xml_node &node)
    {
        if (m_parts.empty() && m_composites.empty())
            return;
        for (pugi::xml_node n = node; n; n = n.parent()) {
            m_parts.erase(n.internal_object());
            m_composites.erase(n.internal_object());
        }
    }
    void removing(const pugi::xml_node &node);
    bool contains(const pugi::xml_node &node) const
    {
        return m_parts.count(node.internal_object()) != 0;
    }

private:
    friend class PartPrinter;
    // Each part's text begins with the line break and indentation that
    // usually stand in front of it.
    std::unordered_map<const void *, std::string> m_parts;
    // Elements too large to be one part, printed tag by tag.
    std::unordered_set<const void *> m_containers;
    // A range of bytes of a save: in a part, in a composite's text, or
    // (null) in the save's own text between parts.
    struct Range
    {
        const std::string *part;
        size_t offset;
        size_t size;
    };
    // What the last save wrote for such an element, from its start tag to
    // its end tag: its tags and the text between its children as `text`,
    // and the ranges of all of it in order. Kept while nothing inside
    // changes, so that a save need not visit the parts below it; the
    // ranges point into parts and composites below, which go first.
    struct Composite
    {
        std::string text;
        std::vector<Range> ranges;
    };
    std::unordered_map<const void *, Composite> m_composites;
};

// The bytes of a save: ranges into the cache's texts and into `framing`.
// Valid until the cache or the document changes.
struct PrintedDocument
{
    std::string framing; // the encoded text between the parts
    std::vector<iovec> ranges;
};

struct PrintOptions
{
    bool crlf = false;
    bool utf8Bom = false;
    xmlencoding::Encoder *encoder = nullptr; // null: UTF-8
    // Elements that keep their content as text: each is printed from an
    // expanded copy, and stays as it is.
    LazyContent *lazy = nullptr;
};

// Prints the document for a save, the same bytes as printing it whole,
// taking unchanged elements from the cache and keeping what it prints anew.
// Returns false, with `out` unusable, when a character cannot be encoded:
// the whole-document writer says which and where.
bool printInParts(const pugi::xml_document &doc, PartCache &cache, const PrintOptions &options,
                  PrintedDocument &out);

} // namespace configdom
