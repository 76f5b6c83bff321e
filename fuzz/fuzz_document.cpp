// The configuration document's round trip: whatever loads is saved, the save
// loads again with the same content, and saving that gives the same bytes.
// A file the console wrote and then could not read, or a save that changes
// what was loaded, aborts. Loaded with an element's children kept as text
// (the scene store, and the root's first child), the file must be refused
// with the same message, or give the same content and bytes.
//
// Input: the file as it is; or, when byte 0 is below 7, byte 0 picks the
// encoding that the declaration of the file in the remaining bytes is
// changed to (0: none).
#include "config/config_document.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what, const QString &detail = {})
{
    std::fprintf(stderr, "round trip broken: %s %s\n", what, qPrintable(detail));
    std::abort();
}

// Puts `encoding` into the declaration, or a declaration in front.
QByteArray declared(QByteArray file, const char *encoding)
{
    const QByteArray declaration = QByteArray("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>";
    if (file.startsWith("<?xml ")) {
        const qsizetype end = file.indexOf("?>");
        if (end > 0)
            return declaration + file.mid(end + 2);
    }
    return declaration + '\n' + file;
}

// Loads `file` with the children of `container` kept as text and compares
// it with the whole parse: `whole`, or `wholeError` when that failed.
void compareLazy(const QByteArray &file, const QString &path, const QString &container,
                 ConfigDocument *whole, const QString &wholeError)
{
    ConfigLoadOptions options;
    options.lazyContainer = container;
    std::unique_ptr<ConfigDocument> lazy;
    QString error;
    try {
        lazy = ConfigDocument::fromBytes(file, path, options);
    } catch (const ConfigLoadError &e) {
        error = e.text();
    }
    if (error != wholeError)
        fail("kept as text, the load ends otherwise:", error + QStringLiteral(" | ") + wholeError);
    if (!lazy)
        return;
    QByteArray bytes;
    try {
        bytes = lazy->serialize();
    } catch (const ConfigSaveError &e) {
        fail("kept as text, the document cannot be saved:", e.text());
    }
    if (bytes != whole->serialize())
        fail("kept as text, the document writes other bytes:", container);
    if (lazy->outline() != whole->outline())
        fail("kept as text, the document holds other content:", container);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static const char *const encodings[] = {nullptr, "UTF-8", "GB2312", "GBK", "GB18030",
                                            "ISO-8859-1", "BIG5"};
    constexpr int count = int(sizeof encodings / sizeof *encodings);
    QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    if (data[0] < count) {
        file.remove(0, 1);
        if (const char *encoding = encodings[data[0]])
            file = declared(file, encoding);
    }

    const QString path = QStringLiteral("/nonexistent/cfg_ch.xml");
    const QString scenes = QStringLiteral("/info/预设方案");
    std::unique_ptr<ConfigDocument> doc;
    try {
        doc = ConfigDocument::fromBytes(file, path);
    } catch (const ConfigLoadError &e) {
        compareLazy(file, path, scenes, nullptr, e.text());
        return 0; // refused at load: nothing was written
    }
    QByteArray first;
    try {
        first = doc->serialize();
    } catch (const ConfigSaveError &e) {
        fail("a loaded document cannot be saved:", e.text());
    }
    std::unique_ptr<ConfigDocument> again;
    try {
        again = ConfigDocument::fromBytes(first, path);
    } catch (const ConfigLoadError &e) {
        fail("the save does not load:", e.text());
    }
    if (again->encoding() != doc->encoding())
        fail("encoding changed:", again->encoding());
    const QStringList before = doc->outline();
    const QStringList after = again->outline();
    if (before != after) {
        for (qsizetype i = 0; i < std::min(before.size(), after.size()); ++i)
            if (before[i] != after[i])
                fail("content changed:", before[i] + QStringLiteral("  ->  ") + after[i]);
        fail("content changed: node count");
    }
    if (again->serialize() != first)
        fail("the second save differs from the first");

    compareLazy(file, path, scenes, doc.get(), {});
    const ConfigNode root = doc->root();
    if (const ConfigNode child = root.child(0))
        compareLazy(file, path, QLatin1Char('/') + root.name() + QLatin1Char('/') + child.name(),
                    doc.get(), {});
    return 0;
}
