#pragma once

#include "config/app_error.h"

#include <QString>
#include <QStringList>
#include <QTime>
#include <memory>
#include <optional>
#include <span>

// Loading failed: the file, where in it, and why. The text names all four.
class ConfigLoadError : public AppError
{
public:
    ConfigLoadError(const QString &file, int line, int column, const QString &reason);
    const QString &file() const { return m_file; }
    int line() const { return m_line; }     // 1-based; 0 when not known
    int column() const { return m_column; } // 1-based, in characters; 0 when not known
    const QString &reason() const { return m_reason; }

private:
    QString m_file;
    int m_line;
    int m_column;
    QString m_reason;
};

// Saving failed; the file on disk is unchanged. The text names file and reason.
class ConfigSaveError : public AppError
{
public:
    using AppError::AppError;
    ConfigSaveError(const QString &file, const QString &reason);
    const QString &file() const { return m_file; }     // "" when built from a text
    const QString &reason() const { return m_reason; } // "" when built from a text

private:
    QString m_file;
    QString m_reason;
};

class ConfigDocument;
namespace configdom {
struct DocumentCaches;
}

// A handle to one element of the document. Cheap to copy; a null handle is
// what a lookup returns for a missing element. Handles must not be kept
// across operations that remove elements. On a null handle reads give empty
// results and changes throw AppError.
class ConfigNode
{
public:
    ConfigNode() = default;
    bool isNull() const { return m_node == nullptr; }
    explicit operator bool() const { return !isNull(); }

    QString name() const;
    bool operator==(const ConfigNode &other) const { return m_node == other.m_node; }

    // Attributes.
    bool hasAttribute(const QString &name) const;
    QString attribute(const QString &name) const;          // "" when missing
    // Sets an existing attribute; throws AppError when it does not exist.
    void setAttribute(const QString &name, const QString &value);
    // Creates the attribute (appended last), or replaces the value of an
    // existing one in place.
    void addAttribute(const QString &name, const QString &value);

    // Typed reads; each throws AppError naming the element path, the
    // attribute and the offending text when the value does not parse.
    int intAttribute(const QString &name) const;
    // Nothing when the attribute is missing; otherwise as intAttribute().
    std::optional<int> optionalIntAttribute(const QString &name) const;
    // Several of those in one pass over the element's attributes: values[i]
    // is optionalIntAttribute(utf8Names[i]), and the first name in this order
    // whose value does not parse throws as that call would.
    void optionalIntAttributes(std::span<const char *const> utf8Names,
                               std::span<std::optional<int>> values) const;
    bool boolAttribute(const QString &name) const;
    QTime timeAttribute(const QString &name) const;
    // A missing attribute is an error for typed reads too: never a silent 0.
    // The text content read as an integer (such as /info/Mode).
    int intText() const;

    // The value of the first child text node ("" when there is none).
    QString text() const;
    // Writes the first child text node; creates it when the element has no
    // children. Line breaks are stored as LF, as a reader of the file would
    // see them; an empty text removes the text node.
    void setText(const QString &value);

    // Children (elements only), in document order.
    int childCount() const;
    ConfigNode child(int index) const;
    ConfigNode lastChild() const;
    ConfigNode child(const QString &name) const;  // first child of that name
    QList<ConfigNode> children() const;

    // The parent element; a null node for the root element.
    ConfigNode parent() const;

    // Appends a new element as the last child and returns it. A lone
    // whitespace text (an empty container written over several lines) is
    // dropped first. Throws AppError for a name that is not an XML name.
    ConfigNode appendChild(const QString &name);
    // Detaches and deletes a child element; throws AppError when `child` is
    // not a child element of this one.
    void removeChild(const ConfigNode &child);

    // Absolute path of this element, "/info/monitor/M01".
    QString path() const;

private:
    friend class ConfigDocument;
    ConfigNode(void *node, configdom::DocumentCaches *changes)
        : m_node(node), m_changes(node ? changes : nullptr) {}
    ConfigNode related(void *node) const { return ConfigNode(node, m_changes); }
    void *m_node = nullptr; // pugi::xml_node_struct*
    configdom::DocumentCaches *m_changes = nullptr; // the document's, told of every change
};

// How load() and fromBytes() read a file.
struct ConfigLoadOptions
{
    // The children of the element at this absolute path ("/info/预设方案")
    // keep their content as text, parsed at its first use: a large file
    // loads faster and in less memory. Whatever is read, changed, saved or
    // refused is the same as for the file parsed whole; the text is checked
    // at load all the same.
    QString lazyContainer;
};

// cfg_ch.xml held in memory for the whole run. Loaded once; saved whole after
// every change, in the encoding and with the declaration it was loaded with.
class ConfigDocument
{
public:
    // Loads and checks the file; throws ConfigLoadError (never returns a
    // half-loaded document). Checks that every element the program never
    // creates is present.
    static std::unique_ptr<ConfigDocument> load(const QString &filePath,
                                                const ConfigLoadOptions &options = {});
    // Parses a document from memory without the structure check (for tests
    // and tools); `filePath` is where save() writes.
    static std::unique_ptr<ConfigDocument> fromBytes(const QByteArray &bytes,
                                                     const QString &filePath,
                                                     const ConfigLoadOptions &options = {});
    // Throws ConfigLoadError for the first element the program relies on but
    // never creates that is missing (position: its parent element), and for a
    // wall group whose AVjz/RGBjz names a matrix element that does not exist.
    // /info/SYS is optional. A document from load() has let the file's bytes
    // go, so a later check names no position (line 0).
    static void checkStructure(const ConfigDocument &doc);
    ~ConfigDocument();

    ConfigDocument(const ConfigDocument &) = delete;
    ConfigDocument &operator=(const ConfigDocument &) = delete;

    // Element at an absolute path such as "/info/AVJZ/AV01", or a null node.
    ConfigNode select(const QString &absolutePath) const;
    ConfigNode root() const;

    // Writes the whole document to its file, crash-safe; throws
    // ConfigSaveError and leaves the file untouched on any failure.
    void save();
    // The bytes save() would write (encoded), for tests and benchmarks.
    // Throws ConfigSaveError when a character cannot be encoded.
    QByteArray serialize() const;

    // Every node in document order, one line each: depth, kind, name, value
    // and attributes in order. Two documents with the same outline hold the
    // same content (for tests and the fuzzer). Expands every element that
    // kept its content as text.
    QStringList outline() const;
    // How many elements still keep their content as text (for tests and
    // benchmarks).
    int elementsKeptAsText() const;

    QString filePath() const;
    QString encoding() const; // as the declaration names it; "UTF-8" when none

private:
    ConfigDocument();
    struct Impl;
    std::unique_ptr<Impl> d;
};
