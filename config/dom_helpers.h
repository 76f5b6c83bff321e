#pragma once

// Small helpers over pugixml shared by the document and its node handles.

#include <QByteArray>
#include <QString>
#include <QStringView>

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

// Calls `visit` for every node below `top` in document order (a node's
// children before its next sibling), `top` itself excluded. Stops as soon as
// `visit` returns false, and then returns false. `visit` may change names and
// values, not the tree.
template <typename Visit>
bool forEachNodeBelow(const pugi::xml_node &top, Visit &&visit)
{
    for (pugi::xml_node n = top.first_child(); n;) {
        if (!visit(n))
            return false;
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != top && !n.next_sibling())
            n = n.parent();
        if (!n || n == top)
            break;
        n = n.next_sibling();
    }
    return true;
}

inline pugi::xml_node childNamed(const pugi::xml_node &parent, std::string_view name)
{
    for (pugi::xml_node n = firstElement(parent); n; n = nextElement(n))
        if (name == n.name())
            return n;
    return {};
}

// A name as UTF-8, on the stack when it is short ASCII as attribute and
// element names are: start-up looks names up tens of thousands of times, and
// a heap copy for each lookup cost more than the lookup.
class Utf8Name
{
public:
    explicit Utf8Name(QStringView name)
    {
        if (name.size() < qsizetype(sizeof m_small)) {
            qsizetype i = 0;
            for (; i < name.size() && name[i].unicode() < 0x80; ++i)
                m_small[i] = char(name[i].unicode());
            if (i == name.size()) {
                m_small[i] = '\0';
                m_data = m_small;
                m_size = size_t(i);
                return;
            }
        }
        m_heap = name.toUtf8();
        m_data = m_heap.constData();
        m_size = size_t(m_heap.size());
    }
    Utf8Name(const Utf8Name &) = delete;
    Utf8Name &operator=(const Utf8Name &) = delete;

    const char *c_str() const { return m_data; }
    std::string_view view() const { return {m_data, m_size}; }

private:
    char m_small[48];
    QByteArray m_heap;
    const char *m_data = nullptr;
    size_t m_size = 0;
};

inline QString pathOf(const pugi::xml_node &node)
{
    QString path;
    for (pugi::xml_node n = node; n && isElement(n); n = n.parent())
        path.prepend(QLatin1Char('/') + fromUtf8(n.name()));
    return path;
}

} // namespace configdom
