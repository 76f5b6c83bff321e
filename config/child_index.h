#pragma once

// Children of large elements found by name without walking their siblings.

#include <pugixml.hpp>

#include <functional>
#include <string_view>
#include <unordered_map>

namespace configdom {

// A scene is looked up by name among up to 999 siblings at every recall,
// a screen unit among 1,024. Walking them reads a node of each, spread over
// megabytes of the document, and that memory is slow to read again once it
// has gone cold. An element whose lookup had to pass many children gets a
// table of its children's names; every change to the tree that adds or
// deletes elements is reported here, so the tables always answer as the
// walk would: the first element child of that name.
class ChildIndex
{
public:
    pugi::xml_node find(const pugi::xml_node &parent, std::string_view name);
    // `child` was appended as the last child of `parent`.
    void appended(const pugi::xml_node &parent, const pugi::xml_node &child);
    // `child` of `parent` is about to be deleted with everything below it.
    void removing(const pugi::xml_node &parent, const pugi::xml_node &child);

private:
    struct NameHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    // Keys point to the children's own names, which live as long as they do.
    using Names = std::unordered_map<std::string_view, pugi::xml_node_struct *, NameHash,
                                     std::equal_to<>>;
    std::unordered_map<const void *, Names> m_tables;
};

} // namespace configdom
