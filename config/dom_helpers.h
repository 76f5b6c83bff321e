#pragma once

// Small helpers over pugixml shared by the document and its node handles.

#include <QString>

#include <pugixml.hpp>

#include <string_view>

namespace configdom {

inline pugi::xml_node nodeOf(void *p)
{
    return pugi::xml_node(static_cast<pugi::xml_node_struct *>(p));
}

inline QString fromUtf8(const char *s)
{
    return QString::fromUtf8(s);
}

inline bool isElement(const pugi::xml_node &n)
{
    return n.type() == pugi::node_element;
}

inline bool isText(const pugi::xml_node &n)
{
    return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
}

inline pugi::xml_node firstElement(const pugi::xml_node &parent)
{
    pugi::xml_node n = parent.first_child();
    while (n && !isElement(n))
        n = n.next_sibling();
    return n;
}

inline pugi::xml_node nextElement(const pugi::xml_node &node)
{
    pugi::xml_node n = node.next_sibling();
    while (n && !isElement(n))
        n = n.next_sibling();
    return n;
}

inline pugi::xml_node childNamed(const pugi::xml_node &parent, std::string_view name)
{
    for (pugi::xml_node n = firstElement(parent); n; n = nextElement(n))
        if (name == n.name())
            return n;
    return {};
}

inline QString pathOf(const pugi::xml_node &node)
{
    QString path;
    for (pugi::xml_node n = node; n && isElement(n); n = n.parent())
        path.prepend(QLatin1Char('/') + fromUtf8(n.name()));
    return path;
}

} // namespace configdom
