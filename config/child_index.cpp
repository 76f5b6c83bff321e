#include "config/child_index.h"

#include "config/dom_helpers.h"

namespace configdom {

namespace {

// A lookup that passes this many children before it ends builds a table:
// below that a walk is as quick as a hash, and small elements stay without.
constexpr int WalkLimit = 32;

} // namespace

pugi::xml_node ChildIndex::find(const pugi::xml_node &parent, std::string_view name)
{
    if (const auto table = m_tables.find(parent.internal_object()); table != m_tables.end()) {
        const auto found = table->second.find(name);
        return found == table->second.end() ? pugi::xml_node() : pugi::xml_node(found->second);
    }
    int passed = 0;
    pugi::xml_node match;
    for (pugi::xml_node n = firstElement(parent); n; n = nextElement(n)) {
        ++passed;
        if (name == n.name()) {
            match = n;
            break;
        }
    }
    if (passed >= WalkLimit) {
        Names &names = m_tables[parent.internal_object()];
        for (pugi::xml_node n = firstElement(parent); n; n = nextElement(n))
            names.emplace(std::string_view(n.name()), n.internal_object());
    }
    return match;
}

void ChildIndex::appended(const pugi::xml_node &parent, const pugi::xml_node &child)
{
    if (const auto table = m_tables.find(parent.internal_object()); table != m_tables.end())
        table->second.emplace(std::string_view(child.name()), child.internal_object()); // the first stays
}

void ChildIndex::removing(const pugi::xml_node &parent, const pugi::xml_node &child)
{
    if (m_tables.empty())
        return;
    // A later sibling of the same name may become the first: the parent's
    // table is built anew when next needed.
    if (const auto table = m_tables.find(parent.internal_object()); table != m_tables.end()) {
        const auto entry = table->second.find(std::string_view(child.name()));
        if (entry != table->second.end() && entry->second == child.internal_object())
            m_tables.erase(table);
    }
    // The tables of the deleted elements go with them: their memory can come
    // back as other nodes.
    std::erase_if(m_tables, [&](const auto &table) {
        for (pugi::xml_node n = nodeOf(const_cast<void *>(table.first)); n; n = n.parent())
            if (n == child)
                return true;
        return false;
    });
}

} // namespace configdom
