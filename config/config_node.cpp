/*
 * Implements the ConfigNode handle over a pugixml node: attribute and text reads, typed parses
 * that throw AppError naming the element path, child navigation, and changes. Each changing method
 * first goes through mutableNode, which throws for a null handle, and tells the document's caches
 * through changed, appended or removing. Methods that touch children or text call expand first, so
 * an element that kept its content as text is parsed before use. Typed values are parsed from
 * UTF-8 through parseValue, which avoids building a QString for short ASCII values.
 */
#include "config/config_document.h"

#include "config/dom_helpers.h"
#include "config/document_caches.h"
#include "config/value_format.h"

#include <cstring>
#include <iterator>

#include <QCoreApplication>
#include <QVarLengthArray>

namespace {
// Gives the free functions below the ConfigNode translation context, so their strings translate as
// the class's own.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(ConfigNode)
};
} // namespace

using namespace configdom;

namespace {

// XML names, with every non-ASCII character allowed (element names such as
// 预设方案 are Chinese).
bool isXmlName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        // A start character is any code unit at or above 0x80 (surrogate halves too), an ASCII
        // letter, '_' or ':'; digits, '-' and '.' are allowed only after it. "M01" passes; "1M"
        // fails at index 0.
        const bool start = c.unicode() >= 0x80 || (c >= u'A' && c <= u'Z')
            || (c >= u'a' && c <= u'z') || c == u'_' || c == u':';
        const bool inner = start || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
        if (!(i == 0 ? start : inner))
            return false;
    }
    return true;
}

// `operation` is a QT_TRANSLATE_NOOP marker, translated only here when the error is thrown.
pugi::xml_node mutableNode(void *p, const char *operation)
{
    if (!p)
        throw AppError(Tr::tr("配置文档中的元素不存在，无法%1").arg(Tr::tr(operation)));
    return nodeOf(p);
}

void requireXmlName(const QString &name, const QString &what)
{
    if (!isXmlName(name))
        throw AppError(Tr::tr("“%1”不是有效的%2名称").arg(name, what));
}

} // namespace

QString ConfigNode::name() const
{
    return isNull() ? QString() : fromUtf8(nodeOf(m_node).name());
}

bool ConfigNode::hasAttribute(const QString &name) const
{
    return !isNull() && nodeOf(m_node).attribute(Utf8Name(name).c_str());
}

QString ConfigNode::attribute(const QString &name) const
{
    if (isNull())
        return {};
    return fromUtf8(nodeOf(m_node).attribute(Utf8Name(name).c_str()).value());
}

void ConfigNode::setAttribute(const QString &name, const QString &value)
{
    pugi::xml_attribute a =
        mutableNode(m_node, QT_TRANSLATE_NOOP("ConfigNode", "设置属性"))
            .attribute(Utf8Name(name).c_str());
    // The existence check comes before the caches are told, so a missing attribute throws without
    // recording a change.
    if (!a)
        throw AppError(Tr::tr("元素 %1 没有属性 %2").arg(path(), name));
    m_changes->changed(nodeOf(m_node));
    a.set_value(value.toUtf8().constData());
}

void ConfigNode::addAttribute(const QString &name, const QString &value)
{
    pugi::xml_node n = mutableNode(m_node, QT_TRANSLATE_NOOP("ConfigNode", "添加属性"));
    // The name is checked before the caches hear of a change, so a bad name throws with nothing
    // recorded.
    requireXmlName(name, Tr::tr("属性"));
    const QByteArray key = name.toUtf8();
    pugi::xml_attribute a = n.attribute(key.constData());
    m_changes->changed(n);
    if (!a)
        a = n.append_attribute(key.constData());
    a.set_value(value.toUtf8().constData());
}

namespace {

// The attribute of a typed read; a null attribute when it is missing.
pugi::xml_attribute findAttribute(const ConfigNode &node, void *p, const QString &name)
{
    // A null handle throws instead of giving a null attribute, so typed reads keep a missing
    // element apart from a missing attribute.
    if (node.isNull())
        throw AppError(Tr::tr("配置文档中的元素不存在，无法读取属性 %1").arg(name));
    return nodeOf(p).attribute(Utf8Name(name).c_str());
}

// The value (UTF-8) of a typed read, or AppError when the attribute is missing.
const char *requiredValue(const ConfigNode &node, void *p, const QString &name)
{
    const pugi::xml_attribute a = findAttribute(node, p, name);
    if (!a)
        throw AppError(Tr::tr("元素 %1 缺少属性 %2").arg(node.path(), name));
    return a.value();
}

// `parse` applied to a UTF-8 value. Numbers, booleans and times are short
// ASCII: they go through a buffer on the stack rather than a QString.
template <typename Parse>
auto parseValue(const char *utf8, Parse parse)
{
    char16_t small[32];
    qsizetype n = 0;
    // Copies while the value stays ASCII and fits the 32 slots. "12" stops at its terminator with
    // n = 2 and parses from the stack; a 40-character value stops at n = 32 with utf8[32]
    // non-zero, and a non-ASCII byte stops early; both fall back to fromUtf8.
    for (; n < qsizetype(std::size(small)) && utf8[n] && uchar(utf8[n]) < 0x80; ++n)
        small[n] = char16_t(utf8[n]);
    if (!utf8[n])
        return parse(QStringView(small, n));
    return parse(QStringView(fromUtf8(utf8)));
}

AppError badValue(const ConfigNode &node, const QString &name, const QString &text,
                  const QString &expected)
{
    return AppError(Tr::tr("元素 %1 的属性 %2 的值“%3”不是%4")
                        .arg(node.path(), name, text, expected));
}

int integerValue(const ConfigNode &node, const QString &name, const char *text)
{
    if (const std::optional<int> v = parseValue(text, parseInteger))
        return *v;
    throw badValue(node, name, fromUtf8(text), Tr::tr("有效的整数"));
}

} // namespace

int ConfigNode::intAttribute(const QString &name) const
{
    return integerValue(*this, name, requiredValue(*this, m_node, name));
}

std::optional<int> ConfigNode::optionalIntAttribute(const QString &name) const
{
    const pugi::xml_attribute a = findAttribute(*this, m_node, name);
    if (!a)
        return std::nullopt;
    return integerValue(*this, name, a.value());
}

void ConfigNode::optionalIntAttributes(std::span<const char *const> utf8Names,
                                       std::span<std::optional<int>> values) const
{
    Q_ASSERT(utf8Names.size() == values.size());
    if (utf8Names.empty())
        return;
    // The result is discarded; the call only throws the same error a single read would.
    if (isNull()) // as the single read does
        findAttribute(*this, m_node, QString::fromUtf8(utf8Names.front()));
    // Each name's first attribute. Files list them in one order, so the
    // search for a name starts after the one found last.
    QVarLengthArray<const char *, 16> texts(qsizetype(utf8Names.size()), nullptr);
    // Names not yet found; the walk over attributes stops as soon as it reaches 0.
    size_t left = utf8Names.size();
    size_t next = 0;
    for (pugi::xml_attribute a = nodeOf(m_node).first_attribute(); a && left;
         a = a.next_attribute()) {
        const char *name = a.name();
        for (size_t k = 0; k < utf8Names.size(); ++k) {
            // The search starts at `next` and wraps. For names {x, y, w, h} and attributes in that
            // order, each one matches at k = 0.
            const size_t i = (next + k) % utf8Names.size();
            if (!texts[qsizetype(i)] && std::strcmp(name, utf8Names[i]) == 0) {
                texts[qsizetype(i)] = a.value();
                --left;
                next = i + 1;
                break;
            }
        }
    }
    // Parsing runs in the order of the names, not the attributes, so the first bad value in name
    // order throws; entries before it in `values` are already written.
    for (size_t i = 0; i < utf8Names.size(); ++i) {
        const char *text = texts[qsizetype(i)];
        if (!text) {
            values[i] = std::nullopt;
            continue;
        }
        values[i] = parseValue(text, parseInteger);
        if (!values[i])
            throw badValue(*this, QString::fromUtf8(utf8Names[i]), fromUtf8(text),
                           Tr::tr("有效的整数"));
    }
}

bool ConfigNode::boolAttribute(const QString &name) const
{
    const char *text = requiredValue(*this, m_node, name);
    if (const std::optional<bool> v = parseValue(text, parseBoolean))
        return *v;
    throw badValue(*this, name, fromUtf8(text), Tr::tr("布尔值（True、False 或数字）"));
}

QTime ConfigNode::timeAttribute(const QString &name) const
{
    const char *text = requiredValue(*this, m_node, name);
    if (const std::optional<QTime> v = parseValue(text, parseTimeOfDay))
        return *v;
    throw badValue(*this, name, fromUtf8(text), Tr::tr("时间（hh:nn:ss）"));
}

int ConfigNode::intText() const
{
    if (isNull())
        throw AppError(Tr::tr("配置文档中的元素不存在，无法读取文本"));
    const QString value = text();
    if (const std::optional<int> v = parseInteger(value))
        return *v;
    throw AppError(Tr::tr("元素 %1 的文本“%2”不是有效的整数").arg(path(), value));
}

QString ConfigNode::text() const
{
    if (isNull())
        return {};
    // The element may still hold its content as unparsed text, so it is expanded before its text
    // is read.
    m_changes->expand(nodeOf(m_node));
    return fromUtf8(nodeOf(m_node).text().get());
}

void ConfigNode::setText(const QString &value)
{
    pugi::xml_node n = mutableNode(m_node, QT_TRANSLATE_NOOP("ConfigNode", "写入文本"));
    m_changes->expand(n);
    m_changes->changed(n);
    pugi::xml_node textNode = n.first_child();
    // Skips children that are not text nodes, such as child elements, to find the first text node.
    while (textNode && !isText(textNode))
        textNode = textNode.next_sibling();
    // An empty text is no text node at all, so that the element is written
    // as <U01 /> and reads back the same after a reload.
    if (value.isEmpty()) {
        if (textNode)
            n.remove_child(textNode);
        return;
    }
    if (!textNode)
        textNode = n.prepend_child(pugi::node_pcdata);
    // A file's reader turns every CR and CR LF of a text into LF; storing it
    // so at once means the text reads back as it was written.
    QString normalised = value;
    // CR LF is replaced before lone CR; in the other order "\r\n" would become "\n\n". "a\r\nb\rc"
    // becomes "a\nb\nc".
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    textNode.set_value(normalised.toUtf8().constData());
}

int ConfigNode::childCount() const
{
    int count = 0;
    if (!isNull()) {
        m_changes->expand(nodeOf(m_node));
        // Counts elements only, in a linear walk over the children.
        for (pugi::xml_node n = firstElement(nodeOf(m_node)); n; n = nextElement(n))
            ++count;
    }
    return count;
}

ConfigNode ConfigNode::child(int index) const
{
    if (isNull() || index < 0)
        return {};
    m_changes->expand(nodeOf(m_node));
    pugi::xml_node n = firstElement(nodeOf(m_node));
    // An index past the end leaves n null, and related() of a null pointer gives a null handle.
    for (int i = 0; n && i < index; ++i)
        n = nextElement(n);
    return related(n.internal_object());
}

ConfigNode ConfigNode::lastChild() const
{
    if (isNull())
        return {};
    m_changes->expand(nodeOf(m_node));
    pugi::xml_node n = nodeOf(m_node).last_child();
    // Walks back from the last node past text and other non-element children.
    while (n && !isElement(n))
        n = n.previous_sibling();
    return related(n.internal_object());
}

ConfigNode ConfigNode::child(const QString &name) const
{
    if (isNull())
        return {};
    // The lookup by name is done by the caches, not by a walk here.
    return related(m_changes->find(nodeOf(m_node), Utf8Name(name).view()).internal_object());
}

QList<ConfigNode> ConfigNode::children() const
{
    QList<ConfigNode> list;
    if (isNull())
        return list;
    m_changes->expand(nodeOf(m_node));
    for (pugi::xml_node n = firstElement(nodeOf(m_node)); n; n = nextElement(n))
        list.append(related(n.internal_object()));
    return list;
}

ConfigNode ConfigNode::parent() const
{
    if (isNull())
        return {};
    const pugi::xml_node p = nodeOf(m_node).parent();
    // The root element's parent is the document node, which is not an element, so the root gets a
    // null handle.
    return isElement(p) ? related(p.internal_object()) : ConfigNode();
}

ConfigNode ConfigNode::appendChild(const QString &name)
{
    pugi::xml_node n = mutableNode(m_node, QT_TRANSLATE_NOOP("ConfigNode", "添加子元素"));
    requireXmlName(name, Tr::tr("元素"));
    m_changes->expand(n);
    // "<AVin>\n\t\t</AVin>" keeps its layout text as the only child; with an
    // element beside it, it would become mixed content.
    pugi::xml_node only = n.first_child();
    // Only a single text child holding nothing but space, tab, CR or LF is removed;
    // "<AVin>x</AVin>" keeps its text.
    if (only && !only.next_sibling() && only.type() == pugi::node_pcdata) {
        const char *v = only.value();
        if (v[std::strspn(v, " \t\r\n")] == '\0')
            n.remove_child(only);
    }
    const pugi::xml_node child = n.append_child(name.toUtf8().constData());
    // The caches are told after the append, with the new child already in the tree.
    m_changes->appended(n, child);
    return related(child.internal_object());
}

void ConfigNode::removeChild(const ConfigNode &child)
{
    pugi::xml_node n = mutableNode(m_node, QT_TRANSLATE_NOOP("ConfigNode", "删除子元素"));
    m_changes->expand(n);
    const pugi::xml_node c = nodeOf(child.m_node);
    // The child must be an element directly under this one; a grandchild or a node from another
    // element throws.
    if (child.isNull() || c.parent() != n || !isElement(c))
        throw AppError(Tr::tr("%1 不是 %2 的子元素，无法删除")
                           .arg(child.isNull() ? Tr::tr("（空元素）") : child.path(),
                                path()));
    // The caches are told while the child is still attached, before pugixml deletes it.
    m_changes->removing(n, c);
    n.remove_child(c);
}

QString ConfigNode::path() const
{
    // Built by pathOf from the element's ancestors, for example "/info/monitor/M01".
    return isNull() ? QString() : pathOf(nodeOf(m_node));
}
