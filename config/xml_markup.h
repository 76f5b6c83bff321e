#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <string_view>

// Reading XML text without parsing it: where character references count,
// and which references the document must refuse.
namespace xmlmarkup {

// Walks XML text from its start and tells, for offsets given in increasing
// order, whether a reference there is expanded: in character data and in
// attribute values, not in tags, comments, CDATA sections, processing
// instructions or the document type.
class ReferenceContext
{
public:
    explicit ReferenceContext(std::string_view text) : m_text(text) {}
    bool expandsReferences(size_t offset);

private:
    enum class State { Content, Tag, Value, Comment, Cdata, Pi, Doctype };
    void advanceTo(size_t offset);
    void closeAt(std::string_view marker, size_t offset);

    std::string_view m_text;
    size_t m_pos = 0;
    State m_state = State::Content;
    char m_quote = 0;
    size_t m_doctypeEnd = 0; // offset of the ">" that ends the document type
    size_t doctypeEnd(size_t lt) const;
};

struct Problem
{
    size_t offset = 0;
    QString reason;
};

// The first character reference the parser would expand that stands for no
// character a document can hold: &#0;, a surrogate, a number above 0x10FFFF.
std::optional<Problem> firstBadReference(std::string_view text);

// The first entity reference the parser would meet in character data or an
// attribute value other than the five XML predefines (&amp; &lt; &gt; &quot;
// &apos;). The parser keeps "&corp;" as text and the writer would give it
// back as "&amp;corp;": such a file is refused rather than rewritten.
std::optional<Problem> firstUndeclaredEntity(std::string_view text);

// "&#10;" for each character of `whitespace` (blanks, tabs, line breaks).
std::string whitespaceReferences(std::string_view whitespace);

} // namespace xmlmarkup
