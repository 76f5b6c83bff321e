#include "config/config_document.h"

#include "config/atomic_file.h"
#include "config/dom_helpers.h"
#include "config/document_caches.h"
#include "config/value_format.h"
#include "config/xml_encoding.h"
#include "config/xml_markup.h"
#include "config/xml_output.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <pugixml.hpp>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(ConfigDocument)
};
} // namespace

using namespace configdom;

namespace {

struct TextPosition
{
    int line = 0;
    int column = 0;
};

// 1-based line and column (in characters) of a byte offset in UTF-8 text.
TextPosition positionIn(const std::string &text, size_t offset)
{
    offset = std::min(offset, text.size());
    TextPosition p{1, 1};
    size_t lineStart = 0;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++p.line;
            lineStart = i + 1;
        }
    }
    for (size_t i = lineStart; i < offset; ++i)
        if ((uchar(text[i]) & 0xc0) != 0x80)
            ++p.column;
    return p;
}

QString hexBytes(const char *data, size_t size)
{
    QStringList parts;
    for (size_t i = 0; i < size; ++i)
        parts << QStringLiteral("0x")
                + QString::number(uchar(data[i]), 16).toUpper().rightJustified(2, u'0');
    return parts.join(QLatin1Char(' '));
}

QString parseStatusText(pugi::xml_parse_status status)
{
    switch (status) {
    case pugi::status_out_of_memory: return Tr::tr("内存不足");
    case pugi::status_bad_pi: return Tr::tr("XML 声明或处理指令格式错误");
    case pugi::status_bad_comment: return Tr::tr("注释格式错误");
    case pugi::status_bad_cdata: return Tr::tr("CDATA 段格式错误");
    case pugi::status_bad_doctype: return Tr::tr("文档类型声明格式错误");
    case pugi::status_bad_pcdata: return Tr::tr("文本格式错误");
    case pugi::status_bad_start_element: return Tr::tr("开始标签格式错误");
    case pugi::status_bad_attribute: return Tr::tr("属性格式错误");
    case pugi::status_bad_end_element: return Tr::tr("结束标签格式错误");
    case pugi::status_end_element_mismatch: return Tr::tr("结束标签与开始标签不匹配");
    case pugi::status_no_document_element: return Tr::tr("文件中没有根元素");
    default: return Tr::tr("XML 格式错误");
    }
}

} // namespace

ConfigLoadError::ConfigLoadError(const QString &file, int line, int column, const QString &reason)
    : AppError(line > 0 ? Tr::tr("无法加载配置文件 %1：第 %2 行第 %3 列：%4")
                              .arg(file, QString::number(line), QString::number(column), reason)
                        : Tr::tr("无法加载配置文件 %1：%2").arg(file, reason))
    , m_file(file)
    , m_line(line)
    , m_column(column)
    , m_reason(reason)
{
}

ConfigSaveError::ConfigSaveError(const QString &file, const QString &reason)
    : AppError(Tr::tr("无法保存配置文件 %1：%2").arg(file, reason))
    , m_file(file)
    , m_reason(reason)
{
}

// ---------------------------------------------------------------- nodes

struct ConfigDocument::Impl
{
    // The UTF-8 text pugixml parsed in place: the document's names and values
    // point into it, so it lives as long as the document. Parsing in place
    // spares a copy of a file that can be megabytes long.
    // When elements keep their content as text, the parser read the text
    // without those contents, and they follow it here.
    std::string buffer;
    pugi::xml_document doc;
    QString filePath;
    QString encoding = QStringLiteral("UTF-8"); // as the declaration names it
    bool utf8Bom = false;
    bool crlf = false;       // the file broke its lines with CR LF
    // The bytes read, for element positions: the parser has written into
    // `buffer`, so an error position is looked up in the text decoded anew.
    // load() lets them go once the document passed its check.
    QByteArray raw;
    bool rawKept = true;
    // The text of unchanged parts as the last save printed them (empty until
    // the first save), and the tables of large elements' children.
    configdom::DocumentCaches caches;

    QByteArrayView body() const // raw without its byte order mark
    {
        return QByteArrayView(raw).sliced(utf8Bom ? 3 : 0);
    }
    // The UTF-8 text as it was before parsing (only after a successful decode).
    std::string originalText() const
    {
        const QByteArrayView b = body();
        if (xmlencoding::isUtf8(encoding))
            return std::string(b.data(), size_t(b.size()));
        return xmlencoding::decodeToUtf8(b.data(), size_t(b.size()), encoding).text;
    }
    void releaseRaw()
    {
        raw = QByteArray();
        rawKept = false;
    }

    // A file read through another encoding says so: what went wrong may lie
    // in the encoding rather than in the file's text.
    QString withEncoding(const QString &reason) const
    {
        if (xmlencoding::isUtf8(encoding) || reason.contains(encoding))
            return reason;
        return reason + Tr::tr("（文件按其声明的编码 %1 读取）").arg(encoding);
    }
    [[noreturn]] void failIn(const std::string &text, size_t offset, const QString &reason) const
    {
        const TextPosition p = positionIn(text, offset);
        throw ConfigLoadError(filePath, p.line, p.column, withEncoding(reason));
    }
    [[noreturn]] void failAt(size_t offset, const QString &reason) const
    {
        if (!rawKept)
            throw ConfigLoadError(filePath, 0, 0, withEncoding(reason));
        failIn(originalText(), offset, reason);
    }
    [[noreturn]] void failAt(const pugi::xml_node &node, const QString &reason) const
    {
        const ptrdiff_t offset = node.offset_debug();
        if (offset < 0 || !rawKept)
            throw ConfigLoadError(filePath, 0, 0, withEncoding(reason));
        const std::string text = originalText();
        // offset_debug points at the name; the position of "<" reads better.
        size_t at = size_t(offset);
        if (at > 0 && at <= text.size() && text[at - 1] == '<')
            --at;
        failIn(text, at, reason);
    }
    void parse(const QString &lazyContainer); // parses `raw`
    bool parseLazily(const QString &container, bool undeclaredEntity);
    void forgetLazyParse();
    void checkMarkup();
    void checkDeclaration(const pugi::xml_node &declaration);
    std::string encodedBytes();
};

namespace {

// The encoding named by the XML declaration at the start of `body`, with the
// byte offset of the name; an empty name when there is none.
std::pair<QString, size_t> declaredEncoding(QByteArrayView body)
{
    if (!body.startsWith("<?xml") || body.size() < 6 || !std::isspace(uchar(body.at(5))))
        return {};
    const qsizetype end = body.indexOf("?>");
    const QString declaration =
        QString::fromLatin1(body.first(end < 0 ? std::min<qsizetype>(body.size(), 512) : end));
    static const QRegularExpression encoding(
        QStringLiteral("\\sencoding\\s*=\\s*([\"'])([^\"']*)\\1"));
    const QRegularExpressionMatch m = encoding.match(declaration);
    if (!m.hasMatch())
        return {};
    return {m.captured(2), size_t(m.capturedStart(2))};
}

std::string toString(QByteArrayView bytes)
{
    return std::string(bytes.data(), size_t(bytes.size()));
}

} // namespace

void ConfigDocument::Impl::parse(const QString &lazyContainer)
{
    if (raw.startsWith("\xEF\xBB\xBF")) {
        utf8Bom = true;
    } else if (raw.startsWith("\xFE\xFF") || raw.startsWith("\xFF\xFE")) {
        throw ConfigLoadError(filePath, 1, 1,
                              Tr::tr("不支持 UTF-16 或 UTF-32 编码的文件"));
    }
    const QByteArrayView bytes = body();

    const auto [declared, nameOffset] = declaredEncoding(bytes);
    if (!declared.isEmpty())
        encoding = declared;
    if (utf8Bom && !xmlencoding::isUtf8(encoding))
        failIn(toString(bytes), nameOffset,
               Tr::tr("文件以 UTF-8 字节顺序标记开头，但声明的编码是“%1”").arg(encoding));

    if (xmlencoding::isUtf8(encoding)) {
        const qsizetype bad = xmlencoding::firstInvalidUtf8(bytes.data(), size_t(bytes.size()));
        if (bad >= 0)
            failIn(toString(bytes), size_t(bad),
                   Tr::tr("不是有效的 UTF-8 字节序列（%1）")
                       .arg(hexBytes(bytes.data() + bad,
                                     std::min<size_t>(size_t(xmlencoding::utf8SequenceLength(
                                                          uchar(bytes[bad]))),
                                                      size_t(bytes.size() - bad)))));
        buffer = toString(bytes);
    } else {
        const QString unsupported = xmlencoding::unsupportedReason(encoding);
        if (!unsupported.isEmpty())
            failIn(toString(bytes), nameOffset, unsupported);
        xmlencoding::Conversion decoded =
            xmlencoding::decodeToUtf8(bytes.data(), size_t(bytes.size()), encoding);
        if (!decoded.ok) {
            const size_t shown = std::min<size_t>(2, size_t(bytes.size()) - decoded.errorOffset);
            failIn(decoded.text, decoded.text.size(),
                   decoded.errorLength
                       ? Tr::tr("第 %1 字节处的字节序列（%2）不是有效的 %3 编码")
                             .arg(decoded.errorOffset + 1 + (utf8Bom ? 3 : 0))
                             .arg(hexBytes(bytes.data() + decoded.errorOffset, shown), encoding)
                       : Tr::tr("文件在一个 %1 字符的中间结束").arg(encoding));
        }
        buffer = std::move(decoded.text);
    }
    if (const std::optional<xmlmarkup::Problem> bad = xmlmarkup::firstBadReference(buffer))
        failIn(buffer, bad->offset, bad->reason);
    // Reported once the markup passed: a document type declaring the entity
    // is the better reason to give.
    const std::optional<xmlmarkup::Problem> undeclared = xmlmarkup::firstUndeclaredEntity(buffer);
    const size_t firstBreak = buffer.find('\n');
    crlf = firstBreak != std::string::npos && firstBreak > 0 && buffer[firstBreak - 1] == '\r';
    if (!lazyContainer.isEmpty() && parseLazily(lazyContainer, undeclared.has_value()))
        return;

    const pugi::xml_parse_result result =
        doc.load_buffer_inplace(buffer.data(), buffer.size(), ParseOptions, pugi::encoding_utf8);
    if (!result) {
        const std::string text = originalText();
        const size_t offset = std::min(size_t(std::max<ptrdiff_t>(result.offset, 0)), text.size());
        // A file cut short (a copy or an editor that stopped half-way) is
        // named as such, at its end, rather than as a mismatched tag.
        const bool cutShort = result.status != pugi::status_no_document_element
            && text.find('>', offset) == std::string::npos;
        failIn(text, cutShort ? text.size() : offset,
               Tr::tr("%1（%2）")
                   .arg(cutShort ? Tr::tr("文件不完整，在所有元素结束之前就结束了")
                                 : parseStatusText(result.status),
                        fromUtf8(result.description())));
    }
    // The parser takes several top-level elements; a document has one.
    const pugi::xml_node root = firstElement(doc);
    if (const pugi::xml_node second = nextElement(root))
        failAt(second, Tr::tr("根元素 %1 之后还有元素 %2")
                           .arg(fromUtf8(root.name()), fromUtf8(second.name())));
    checkMarkup();
    if (undeclared)
        failAt(undeclared->offset, undeclared->reason);
}

// The children of `container` keep their content as text: the parser reads
// the text without it, and each content is parsed on its own into a scratch
// document that is reused, which checks it without keeping its nodes.
// False, with nothing parsed, when anything is not as expected: the file is
// then parsed whole, and the parser reports what is wrong as it always did.
bool ConfigDocument::Impl::parseLazily(const QString &container, bool undeclaredEntity)
{
    // The parser ends the text at a NUL, wherever it is: whether that is
    // inside an element's content or not would change what it reads.
    if (undeclaredEntity || buffer.find('\0') != std::string::npos)
        return false;
    const QByteArray pathText = container.toUtf8();
    if (!pathText.startsWith('/'))
        return false;
    std::vector<std::string_view> path;
    for (qsizetype start = 1; start <= pathText.size();) {
        qsizetype slash = pathText.indexOf('/', start);
        if (slash < 0)
            slash = pathText.size();
        if (slash == start)
            return false; // an empty step
        path.emplace_back(pathText.constData() + start, size_t(slash - start));
        start = slash + 1;
    }
    const std::optional<std::vector<ChildText>> children = findChildTexts(buffer, path);
    if (!children)
        return false;
    std::vector<bool> keeps(children->size(), false);
    {
        pugi::xml_document scratch;
        for (size_t i = 0; i < children->size(); ++i) {
            const ChildText &c = (*children)[i];
            const std::string_view content(buffer.data() + c.begin, c.end - c.begin);
            if (content.find_first_not_of(" \t\r\n") == std::string_view::npos)
                continue; // parsed with the rest: the parser keeps a lone layout text
            if (!contentParsesAlike(content, scratch))
                return false;
            keeps[i] = true;
        }
    }
    if (std::find(keeps.begin(), keeps.end(), true) == keeps.end())
        return false;

    // The text for the parser, then the contents kept, in one string that
    // takes the decoded text's place.
    std::string text;
    text.reserve(buffer.size());
    size_t from = 0;
    for (size_t i = 0; i < children->size(); ++i) {
        if (!keeps[i])
            continue;
        text.append(buffer, from, (*children)[i].begin - from);
        from = (*children)[i].end;
    }
    text.append(buffer, from);
    const size_t parsed = text.size();
    std::vector<size_t> contentAt(children->size(), 0);
    for (size_t i = 0; i < children->size(); ++i) {
        if (!keeps[i])
            continue;
        contentAt[i] = text.size();
        text.append(buffer, (*children)[i].begin, (*children)[i].end - (*children)[i].begin);
    }
    if (!doc.load_buffer_inplace(text.data(), parsed, ParseOptions, pugi::encoding_utf8)) {
        forgetLazyParse();
        return false;
    }
    try {
        const pugi::xml_node root = firstElement(doc);
        if (nextElement(root)) {
            forgetLazyParse();
            return false;
        }
        checkMarkup();
    } catch (const ConfigLoadError &) {
        forgetLazyParse();
        return false;
    }
    pugi::xml_node parent = doc;
    for (const std::string_view step : path)
        parent = childNamed(parent, step);
    std::vector<pugi::xml_node> elements;
    elements.reserve(children->size());
    pugi::xml_node child = firstElement(parent);
    for (size_t i = 0; i < children->size(); ++i, child = nextElement(child)) {
        if (!child || (*children)[i].name != child.name()) {
            forgetLazyParse();
            return false;
        }
        elements.push_back(child);
    }
    if (child) {
        forgetLazyParse();
        return false;
    }
    buffer = std::move(text); // the parsed names and values stay where they are
    for (size_t i = 0; i < children->size(); ++i)
        if (keeps[i])
            caches.lazy.keep(parent, elements[i],
                             std::string_view(buffer.data() + contentAt[i],
                                              (*children)[i].end - (*children)[i].begin));
    return true;
}

void ConfigDocument::Impl::forgetLazyParse()
{
    caches.lazy.clear();
    doc.reset();
}

namespace {

// Line breaks as a reader of the file sees them: the parser does this for
// texts, comments and CDATA but keeps a processing instruction's and a
// document type's CR, which the writer of a CR LF file would double.
void normaliseLineBreaks(pugi::xml_node node)
{
    const char *v = node.value();
    if (!std::strchr(v, '\r'))
        return;
    std::string text;
    for (; *v; ++v) {
        if (*v == '\r') {
            text += '\n';
            if (v[1] == '\n')
                ++v;
        } else {
            text += *v;
        }
    }
    node.set_value(text.c_str());
}

// Whether a document type refers to entities: declares one, or names an
// external subset that could declare some.
bool doctypeHasEntities(std::string_view value)
{
    if (value.find("<!ENTITY") != std::string_view::npos)
        return true;
    const size_t name = value.find_first_not_of(" \t\r\n");
    const size_t after = value.find_first_of(" \t\r\n[", name);
    if (name == std::string_view::npos || after == std::string_view::npos)
        return false;
    const size_t id = value.find_first_not_of(" \t\r\n", after);
    return id != std::string_view::npos
        && (value.substr(id).starts_with("SYSTEM") || value.substr(id).starts_with("PUBLIC"));
}

} // namespace

// The declaration holds only version, encoding and standalone, in the forms
// XML allows. The parser reads references in them, which XML does not: a
// declaration such as version="1&#1311111;" would come back changed.
void ConfigDocument::Impl::checkDeclaration(const pugi::xml_node &declaration)
{
    static const QRegularExpression version(QStringLiteral("^1\\.[0-9]+$"));
    static const QRegularExpression encodingName(QStringLiteral("^[A-Za-z][A-Za-z0-9._-]*$"));
    for (const pugi::xml_attribute a : declaration.attributes()) {
        const std::string_view name = a.name();
        const QString value = fromUtf8(a.value());
        const bool valid = name == "version"      ? version.match(value).hasMatch()
                           : name == "encoding"   ? encodingName.match(value).hasMatch()
                           : name == "standalone" ? value == u"yes" || value == u"no"
                                                  : false;
        if (!valid)
            failAt(declaration, Tr::tr("XML 声明中的 %1=\"%2\" 不合 XML 的格式")
                                    .arg(fromUtf8(a.name()), value));
    }
}

// What the parser takes but the writer could not give back as it was.
void ConfigDocument::Impl::checkMarkup()
{
    forEachNodeBelow(doc, [this](pugi::xml_node n) {
        switch (n.type()) {
        case pugi::node_comment: {
            // "--" inside or "-" at the end: not well-formed, and the writer
            // would have to change it ("- -") to write a comment at all.
            const std::string_view v = n.value();
            if (v.find("--") != std::string_view::npos || v.ends_with('-'))
                failAt(n, Tr::tr("注释中不能有“--”，也不能以“-”结尾"));
            break;
        }
        case pugi::node_declaration:
            // Only a declaration at the very start names the encoding the
            // file is read in; one further on would be written first.
            if (n != doc.first_child() || n.offset_debug() != 2)
                failAt(n, Tr::tr("XML 声明只能写在文件的最开头"));
            checkDeclaration(n);
            break;
        case pugi::node_doctype:
            if (doctypeHasEntities(n.value()))
                failAt(n, Tr::tr("文档类型声明中不能声明实体或引用外部定义："
                                         "本程序不展开实体，保存时会改变它们"));
            normaliseLineBreaks(n);
            break;
        case pugi::node_pi:
            normaliseLineBreaks(n);
            break;
        default:
            break;
        }
        return true;
    });
}

namespace {

// Where a character that cannot be written first occurs in the document, for
// a save error. Texts and attribute values take a reference instead.
QString whereCharacterIs(const pugi::xml_node &top, const std::string &ch)
{
    auto has = [&](const char *s) { return std::strstr(s, ch.c_str()) != nullptr; };
    QString where;
    forEachNodeBelow(top, [&](const pugi::xml_node &n) {
        const QString parentPath = pathOf(n.parent());
        switch (n.type()) {
        case pugi::node_element:
            if (has(n.name()))
                where = Tr::tr("元素名 %1").arg(pathOf(n));
            for (const pugi::xml_attribute &a : n.attributes())
                if (where.isEmpty() && has(a.name()))
                    where = Tr::tr("元素 %1 的属性名 %2").arg(pathOf(n), fromUtf8(a.name()));
            break;
        case pugi::node_pcdata:
            break;
        case pugi::node_cdata:
            if (has(n.value()))
                where = Tr::tr("元素 %1 的文本").arg(parentPath);
            break;
        case pugi::node_comment:
            if (has(n.value()))
                where = parentPath.isEmpty() ? Tr::tr("注释")
                                             : Tr::tr("元素 %1 中的注释").arg(parentPath);
            break;
        default:
            if (has(n.name()) || has(n.value()))
                where = Tr::tr("声明或处理指令");
            break;
        }
        return where.isEmpty();
    });
    return where;
}

} // namespace

std::string ConfigDocument::Impl::encodedBytes()
{
    std::string text;
    text.reserve(buffer.size() + buffer.size() / 8 + 4096);
    {
        LineWriter writer(crlf, text);
        const KeptContentMarks kept(caches.lazy);
        const WhitespaceTexts whitespace(doc);
        doc.save(writer, Indent, FormatOptions, pugi::encoding_utf8);
        whitespace.replaceMarks(text);
        kept.replaceMarks(text, crlf);
    }
    if (xmlencoding::isUtf8(encoding))
        return utf8Bom ? "\xEF\xBB\xBF" + text : text;

    // A character the encoding lacks goes out as a reference where the
    // reader expands one: in a text or an attribute value.
    xmlmarkup::ReferenceContext context(text);
    xmlencoding::Conversion encoded = xmlencoding::encodeFromUtf8(
        text.data(), text.size(), encoding,
        [&](size_t offset) { return context.expandsReferences(offset); });
    if (encoded.ok)
        return std::move(encoded.text);
    const std::string ch = text.substr(encoded.errorOffset, std::max<size_t>(encoded.errorLength, 1));
    const QString chText = QString::fromUtf8(ch.data(), qsizetype(ch.size()));
    const char32_t code = chText.isEmpty() ? 0 : chText.toUcs4().value(0);
    caches.lazy.expandAll(); // the character may be in an element kept as text
    QString reason = Tr::tr("字符“%1”（U+%2）无法用文件的编码 %3 表示")
                         .arg(chText, QString::number(uint(code), 16).toUpper().rightJustified(4, u'0'),
                              encoding);
    const QString where = whereCharacterIs(doc, ch);
    if (!where.isEmpty())
        reason += Tr::tr("（%1）").arg(where);
    throw ConfigSaveError(filePath, reason);
}

ConfigDocument::ConfigDocument() : d(std::make_unique<Impl>()) {}

ConfigDocument::~ConfigDocument() = default;

std::unique_ptr<ConfigDocument> ConfigDocument::load(const QString &filePath,
                                                     const ConfigLoadOptions &options)
{
    const QByteArray name = QFile::encodeName(filePath);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        throw ConfigLoadError(filePath, 0, 0,
                              error == ENOENT ? Tr::tr("文件不存在")
                                              : Tr::tr("无法打开文件：%1").arg(errnoText(error)));
    }
    QByteArray bytes;
    int error = 0;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = errno;
    } else if (S_ISDIR(st.st_mode)) {
        error = EISDIR;
    } else {
        // Read straight into the array; the spare byte lets the read that
        // meets the end of the file do so without growing it.
        bytes.resize(qsizetype(st.st_size) + 1);
        qsizetype got = 0;
        while (true) {
            if (got == bytes.size())
                bytes.resize(got + 65536); // the file grew since fstat
            const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                error = errno;
            if (n <= 0)
                break;
            got += n;
        }
        bytes.resize(got);
    }
    ::close(fd);
    if (error)
        throw ConfigLoadError(filePath, 0, 0,
                              Tr::tr("无法读取文件：%1").arg(errnoText(error)));
    std::unique_ptr<ConfigDocument> doc = fromBytes(bytes, filePath, options);
    try {
        checkStructure(*doc);
    } catch (const ConfigLoadError &) {
        if (doc->d->caches.lazy.empty())
            throw;
        // The check's positions are the whole file's: parsed whole, it
        // fails as it would have.
        doc = fromBytes(bytes, filePath);
        checkStructure(*doc);
    }
    // Checked: nothing is reported against positions in the file any more.
    doc->d->releaseRaw();
    return doc;
}

std::unique_ptr<ConfigDocument> ConfigDocument::fromBytes(const QByteArray &bytes,
                                                          const QString &filePath,
                                                          const ConfigLoadOptions &options)
{
    std::unique_ptr<ConfigDocument> doc(new ConfigDocument);
    doc->d->filePath = filePath;
    doc->d->raw = bytes; // shared with the caller's array, not copied
    doc->d->parse(options.lazyContainer);
    return doc;
}

void ConfigDocument::checkStructure(const ConfigDocument &document)
{
    Impl &d = *document.d;
    const pugi::xml_node info = firstElement(d.doc);
    if (!info)
        d.failAt(0, Tr::tr("文件中没有根元素"));
    if (std::string_view(info.name()) != "info")
        d.failAt(info, Tr::tr("根元素应为 info，而不是 %1").arg(fromUtf8(info.name())));

    auto require = [&](const pugi::xml_node &parent, const char *name) {
        d.caches.expand(parent);
        const pugi::xml_node n = childNamed(parent, name);
        if (n)
            return n;
        QString reason = Tr::tr("缺少元素 %1/%2").arg(pathOf(parent), fromUtf8(name));
        if (!xmlencoding::isUtf8(d.encoding)
            && !xmlencoding::encodeFromUtf8(name, std::strlen(name), d.encoding).ok)
            reason += Tr::tr("：文件声明的编码 %1 无法表示元素名“%2”")
                          .arg(d.encoding, fromUtf8(name));
        d.failAt(parent, reason);
    };
    for (const char *name : {"PSW", "Mode", "matrix"})
        require(info, name);
    const pugi::xml_node monitor = require(info, "monitor");
    const pugi::xml_node avjz = require(info, "AVJZ");
    const pugi::xml_node rgbjz = require(info, "RGBJZ");
    require(info, "预设方案");
    const pugi::xml_node roaming = require(info, "漫游");

    // Every part of the program addresses the one wall group as M01.
    for (const pugi::xml_node &n : {info, monitor, avjz, rgbjz})
        d.caches.expand(n);
    const pugi::xml_node group = firstElement(monitor);
    if (!group)
        d.failAt(monitor, Tr::tr("缺少屏组元素 /info/monitor/M01"));
    if (std::string_view(group.name()) != "M01")
        d.failAt(group, Tr::tr("/info/monitor 的第一个子元素应为屏组 M01，而不是 %1")
                            .arg(fromUtf8(group.name())));
    require(roaming, "M01");

    for (pugi::xml_node m = firstElement(avjz); m; m = nextElement(m)) {
        require(m, "AVin");
        require(m, "AVout");
    }
    for (pugi::xml_node m = firstElement(rgbjz); m; m = nextElement(m)) {
        require(m, "RGBin");
        require(m, "RGBout");
    }

    auto requireMatrix = [&](const char *attribute, const pugi::xml_node &container) {
        const char *value = group.attribute(attribute).value();
        if (*value && !childNamed(container, value))
            d.failAt(group, Tr::tr("屏组 %1 的属性 %2 指向的矩阵 %3/%4 不存在")
                                .arg(pathOf(group), fromUtf8(attribute), pathOf(container),
                                     fromUtf8(value)));
    };
    requireMatrix("AVjz", avjz);
    requireMatrix("RGBjz", rgbjz);
}

ConfigNode ConfigDocument::select(const QString &absolutePath) const
{
    const QByteArray path = absolutePath.toUtf8();
    if (!path.startsWith('/'))
        return {};
    pugi::xml_node n = d->doc;
    qsizetype start = 1;
    while (n) {
        const qsizetype slash = path.indexOf('/', start);
        const qsizetype end = slash < 0 ? path.size() : slash;
        if (end == start)
            return {}; // an empty step: "//" or a trailing "/"
        n = d->caches.find(n, std::string_view(path.constData() + start, size_t(end - start)));
        if (slash < 0)
            break;
        start = slash + 1;
    }
    return ConfigNode(n.internal_object(), &d->caches);
}

ConfigNode ConfigDocument::root() const
{
    return ConfigNode(firstElement(d->doc).internal_object(), &d->caches);
}

void ConfigDocument::save()
{
    // Encoded whole before the disk is touched: an unencodable character
    // leaves the file as it was.
    configdom::PrintedDocument printed;
    std::string whole;
    if (xmlencoding::convertsInPieces(d->encoding)) {
        std::optional<xmlencoding::Encoder> encoder;
        configdom::PrintOptions options;
        options.crlf = d->crlf;
        options.utf8Bom = d->utf8Bom;
        if (!xmlencoding::isUtf8(d->encoding))
            options.encoder = &encoder.emplace(d->encoding);
        options.lazy = &d->caches.lazy;
        if (!options.encoder || options.encoder->valid()) {
            if (!configdom::printInParts(d->doc, d->caches.parts, options, printed))
                whole = d->encodedBytes(); // throws, naming the character
        }
    }
    if (printed.ranges.empty()) {
        // Encodings with shift states are encoded at once.
        if (whole.empty())
            whole = d->encodedBytes();
        printed.ranges.push_back(iovec{whole.data(), whole.size()});
    }
    const QString reason = replaceFileAtomically(d->filePath, printed.ranges.data(),
                                                 printed.ranges.size());
    if (!reason.isEmpty())
        throw ConfigSaveError(d->filePath, reason);
}

QByteArray ConfigDocument::serialize() const
{
    const std::string bytes = d->encodedBytes();
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

QStringList ConfigDocument::outline() const
{
    struct Walker : pugi::xml_tree_walker
    {
        QStringList lines;
        bool for_each(pugi::xml_node &n) override
        {
            QString line = QStringLiteral("%1|%2|%3|%4")
                               .arg(depth())
                               .arg(int(n.type()))
                               .arg(fromUtf8(n.name()), fromUtf8(n.value()));
            for (const pugi::xml_attribute &a : n.attributes())
                line += QStringLiteral("|%1=%2").arg(fromUtf8(a.name()), fromUtf8(a.value()));
            lines << line;
            return true;
        }
    } walker;
    d->caches.lazy.expandAll();
    d->doc.traverse(walker);
    return walker.lines;
}

int ConfigDocument::elementsKeptAsText() const
{
    return d->caches.lazy.count();
}

QString ConfigDocument::filePath() const
{
    return d->filePath;
}

QString ConfigDocument::encoding() const
{
    return d->encoding;
}
