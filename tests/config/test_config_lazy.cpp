// The scenes' content kept as text until it is used: whatever is read,
// changed, saved or refused must be what the file parsed whole gives.
#include "config/config_document.h"
#include "config/xml_encoding.h"
#include "large_config.h"

#include "test_support.h"

#include <functional>

namespace {

const QString FileName = QStringLiteral("cfg_ch.xml");
const QString Scenes = QStringLiteral("/info/预设方案");

// Options for the lazy load; the whole load in these tests uses default options, so the two loads
// differ only in this field.
ConfigLoadOptions lazyScenes()
{
    ConfigLoadOptions options;
    options.lazyContainer = Scenes;
    return options;
}

// A document that passes the structure check, with `scenes` as the content
// of the scene store, `before` in front of the root and `after` after the
// store.
QByteArray document(const QByteArray &scenes, const QByteArray &before = {},
                    const QByteArray &after = "<漫游><M01/></漫游>")
{
    // `before` goes ahead of the root so a declaration, document type or comment can precede it;
    // `after` follows the store inside the root. Line breaks here are LF and indentation is tabs,
    // which the CR LF form in loadsAsWhole rewrites.
    return before
        + "<info>\n\t<PSW Administrator=\"a\"/>\n\t<Mode>1</Mode>\n\t<matrix/>\n"
          "\t<monitor><M01 row=\"1\" col=\"1\"/></monitor>\n\t<AVJZ/>\n\t<RGBJZ/>\n"
          "\t<预设方案>"
        + scenes + "</预设方案>\n\t" + after + "\n</info>\n";
}

// Result of one load attempt: the document when load returns, or the error text when it throws
// ConfigLoadError; any other exception passes through to the test.
struct Loaded
{
    std::unique_ptr<ConfigDocument> doc;
    QString error;
};

// Catching the error turns a refusal into data, so the whole load and the lazy load can be
// compared by their messages, including when both fail.
Loaded loadFile(const QString &path, const ConfigLoadOptions &options = {})
{
    Loaded l;
    try {
        l.doc = ConfigDocument::load(path, options);
    } catch (const ConfigLoadError &e) {
        l.error = e.text();
    }
    return l;
}

// Where two texts first differ, for a failure message.
QByteArray difference(const QByteArray &a, const QByteArray &b)
{
    // `at` stops at the length of the shorter text when one is a prefix of the other; for "abc"
    // against "abd" it ends at 2.
    qsizetype at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    // Shows up to 40 bytes before the first difference and 40 from it, in each text; the max keeps
    // the start at 0 near the beginning, so a difference at 10 shows bytes 0 to 79.
    return "at " + QByteArray::number(at) + ":\n" + a.mid(std::max<qsizetype>(0, at - 40), 80)
        + "\n--- against ---\n" + b.mid(std::max<qsizetype>(0, at - 40), 80);
}

// Used instead of QCOMPARE so a mismatch between two large serialized files prints only the region
// around the first differing byte.
#define COMPARE_BYTES(actual, expected)                                                            \
    QVERIFY2((actual) == (expected), difference(actual, expected).constData())

} // namespace

class TestConfigLazy : public QObject
{
    Q_OBJECT
private slots:
    void loadsAsWhole_data();
    void loadsAsWhole();
    void editsAsWhole();
};

// Each row is one file; `kept` is the count the lazy load must report through elementsKeptAsText,
// or -1 where both loads must fail with the same error.
void TestConfigLazy::loadsAsWhole_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("kept"); // elements kept as text after the load; -1: refused

    QTest::newRow("layout") << document("\n\t\t<方案001 monitor=\"1\" name=\"白天\">\n\t\t\t"
                                        "<W001 x1=\"0\"/>\n\t\t\t<W002 x1=\"1\"/>\n\t\t</方案001>\n"
                                        "\t\t<方案002 name=\"b\"><W001/><W002/></方案002>\n\t")
                            << 2;
    // As this program writes a file: a save need not parse such a scene.
    QTest::newRow("as written")
        << document("\n\t\t<方案001 monitor=\"1\" name=\"白&amp;天\">\n\t\t\t<W001 x1=\"0\" t=\"a>b'c 中\" />"
                    "\n\t\t\t<W002 />\n\t\t</方案001>\n\t\t<方案002 name=\"\">\n\t\t\t<W001 x1=\"1\" />"
                    "\n\t\t</方案002>\n\t")
        << 2;
    // Nine scenes, each off the written form in one way: an escaped value, no space before '/>',
    // single quotes, shallower indentation, a double space, an extra tab before the end tag, a tab
    // in a value, an explicit end tag, trailing text. All nine are still counted as kept.
    QTest::newRow("nearly as written")
        << document("\n\t\t<方案001>\n\t\t\t<W001 x1=\"&lt;\" />\n\t\t</方案001>"
                    "<方案002>\n\t\t\t<W001 x1=\"1\"/>\n\t\t</方案002>"
                    "<方案003>\n\t\t\t<W001 x1='1' />\n\t\t</方案003>"
                    "<方案004>\n\t\t<W001 x1=\"1\" />\n\t\t</方案004>"
                    "<方案005>\n\t\t\t<W001  x1=\"1\" />\n\t\t</方案005>"
                    "<方案006>\n\t\t\t<W001 x1=\"1\" />\n\t\t\t</方案006>"
                    "<方案007>\n\t\t\t<W001 x1=\"a\tb\" />\n\t\t</方案007>"
                    "<方案008>\n\t\t\t<W001 x1=\"1\"></W001>\n\t\t</方案008>"
                    "<方案009>\n\t\t\t<W001 x1=\"1\" />文字\n\t\t</方案009>")
        << 9;
    // Only 方案004 has a child element; the three empty scenes, self-closed or holding nothing but
    // whitespace, are not counted, giving 1.
    QTest::newRow("empty scenes")
        << document("<方案001/><方案002></方案002><方案003>\n\t\t</方案003><方案004><W/></方案004>")
        << 1;
    QTest::newRow("only empty scenes") << document("<方案001/><方案002>\n</方案002>") << 0;
    QTest::newRow("no scenes") << document("") << 0;
    // Each scene holds text, alone or beside elements, including a character reference; all four
    // are counted as kept.
    QTest::newRow("texts") << document("<方案001>文字</方案001><方案002> a <W/> b </方案002>"
                                       "<方案003>&#10; </方案003><方案004><W/>&#10;<X/> </方案004>")
                           << 4;
    // Comments, CDATA and processing instructions contain what looks like scene tags, inside
    // scenes, between them and before the root; the scan must skip over them. The prefix also puts
    // a declaration, a document type without an internal subset and a comment ahead of the root.
    QTest::newRow("comments, CDATA, PIs inside and around")
        << document("<!-- <方案000> --><方案001><!-- <W/> --><![CDATA[<方案001>]]>"
                    "<?pi <W/>?><W/></方案001><?x y?><![CDATA[<方案002>]]>"
                    "<方案002><!--c--></方案002>",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE info>\n<!-- <info> -->\n")
        << 2;
    // The scan takes the first end tag of a scene's name for its end; where
    // that is not the end, the document is parsed whole.
    QTest::newRow("scene's end tag in a comment")
        << document("<方案001><!-- </方案001> --><W/></方案001><方案002><W/></方案002>") << 0;
    QTest::newRow("scene's end tag in CDATA")
        << document("<方案001><![CDATA[</方案001>]]><W/></方案001>") << 0;
    QTest::newRow("scene's end tag in a processing instruction")
        << document("<方案001><?pi </方案001>?><W/></方案001>") << 0;
    // An end tag inside a quoted attribute value also puts the file on the whole-parse path,
    // giving 0.
    QTest::newRow("scene's end tag in a window's value")
        << document("<方案001><W a=\"</方案001>\"/></方案001>") << 0;
    // The inner scene shares its parent's name, so the first end tag closes the inner one and the
    // file is parsed whole.
    QTest::newRow("a scene inside a scene")
        << document("<方案001><方案001><W/></方案001></方案001>") << 0;
    // `</方案0010>` must not be read as the end of 方案001, since the name continues past its last
    // character; the scene is still kept.
    QTest::newRow("end tag of a longer name")
        << document("<方案001><方案0010><W/></方案0010></方案001>") << 1;
    // Quoted '>' and tag-like text in values must be skipped while finding where a start tag ends;
    // 方案002 is self-closed and not counted, so the count is 1.
    QTest::newRow("'>' and tags in attribute values")
        << document("<方案001 name=\"a>b\" c='</方案001>'><W x1=\"1>0\" t='/>' u=\"'\"/></方案001>"
                    "<方案002 d=\"<方案003>\"/>")
        << 1;
    QTest::newRow("nested") << document("<方案001><W><A><B>t</B><B/></A></W>尾</方案001>") << 1;
    QTest::newRow("<方案001/> beside whitespace")
        << document("\n\t\t<方案001/>\n\t\t<方案002 a=\"1\" />\n\t\t<方案003><W/></方案003>\n\t")
        << 1;
    // A second store with the same name follows the first; the expected count is 1.
    QTest::newRow("a second store")
        << document("<方案001><W/></方案001>", {},
                    "<预设方案><方案001><X/></方案001></预设方案><漫游><M01/></漫游>")
        << 1;
    // With the store written as one empty tag there is no content to keep.
    QTest::newRow("store as an empty tag")
        << QByteArray(document("").replace("<预设方案></预设方案>", "<预设方案/>")) << 0;
    // A document type with an internal subset gives 0 even though the scene itself is plain.
    QTest::newRow("internal subset: parsed whole")
        << document("<方案001><W/></方案001>", "<!DOCTYPE info [<!ELEMENT info ANY>]>\n") << 0;
    QTest::newRow("whitespace-only text beside elements")
        << document("<方案001>&#32;<W/>&#9;</方案001><方案002> <W/> </方案002>") << 2;
    // replace turns every LF into CR LF, the one inside the processing instruction included; this
    // row expects 0.
    QTest::newRow("CR in a processing instruction: parsed whole")
        << QByteArray(document("<方案001><?pi a\nb?><W/></方案001>").replace("\n", "\r\n")) << 0;
    // The explicit length 34 keeps the NUL byte and the rest of the scene, which a literal read up
    // to its first NUL would cut off.
    QTest::newRow("NUL in a scene") << document(QByteArray("<方案001><W a=\"1\0\"/></方案001>", 34))
                                   << -1;
    // The quoted encoding value contains '?>'; both loads must refuse it with the same message.
    QTest::newRow("declaration's value with ?>")
        << document("<方案001><W/></方案001>", "<?xml version=\"1.0\" encoding=\"UTF-8?>\"?>\n")
        << -1;

    // Refused: the same message, line and column as the file parsed whole.
    QTest::newRow("malformed window")
        << document("<方案001><W001 x1=\"1\"/></方案001>\n<方案002>\n<W x1=\"1></方案002>") << -1;
    QTest::newRow("unmatched end tag") << document("<方案001><W></X></方案001>") << -1;
    QTest::newRow("scene closed by another name") << document("<方案001><W/></方案002>") << -1;
    QTest::newRow("stray end tag in a scene") << document("<方案001><W/></W></方案001>") << -1;
    // Built without document() so the file ends while the scene, the store and the root are still
    // open.
    QTest::newRow("scene never closed")
        << QByteArray("<info><PSW/><Mode>1</Mode><matrix/><monitor><M01/></monitor><AVJZ/>"
                      "<RGBJZ/><预设方案><方案001><W/>")
        << -1;
    QTest::newRow("malformed comment in a scene")
        << document("<方案001><!-- a -- b --><W/></方案001>") << -1;
    QTest::newRow("undeclared entity in a scene")
        << document("<方案001><W n=\"&corp;\"/></方案001>") << -1;
    QTest::newRow("null reference in a scene") << document("<方案001><W>&#0;</W></方案001>") << -1;
    QTest::newRow("declaration in a scene")
        << document("<方案001><?xml version=\"1.0\"?><W/></方案001>") << -1;
    QTest::newRow("document type in a scene")
        << document("<方案001><!DOCTYPE x><W/></方案001>") << -1;
    QTest::newRow("'<' in a scene's text") << document("<方案001>a < b<W/></方案001>") << -1;
    // Replacing the default tail with an empty 漫游 must be refused by both loads in the same way.
    QTest::newRow("missing element after the store")
        << document("<方案001><W/></方案001>", {}, "<漫游/>") << -1;
    // A second root element follows the closing </info>.
    QTest::newRow("second root element")
        << QByteArray(document("<方案001><W/></方案001>") + "<info/>\n") << -1;
    QTest::newRow("malformed after the store")
        << document("<方案001><W/></方案001>", {}, "<漫游><M01 a=1/></漫游>") << -1;
}

void TestConfigLazy::loadsAsWhole()
{
    QFETCH(QByteArray, file);
    QFETCH(int, kept);
    // The same text as CR LF, with a byte order mark, and in GBK.
    QByteArray gbk = file;
    // A file that already has a declaration gets its UTF-8 label replaced; otherwise a GBK
    // declaration is added so the converted bytes say what they are.
    if (gbk.startsWith("<?xml"))
        gbk.replace("UTF-8", "GBK");
    else
        gbk.prepend("<?xml version=\"1.0\" encoding=\"GBK\"?>\n");
    // The UTF-8 text, label included, is converted into GBK bytes; only the result's text member
    // is kept.
    gbk = QByteArray::fromStdString(xmlencoding::encodeFromUtf8(gbk.constData(), size_t(gbk.size()),
                                                                QStringLiteral("GBK")).text);
    QByteArray crlf = file;
    // CR LF is first folded to LF so a row that already holds CR LF becomes CR LF again and not CR
    // CR LF.
    crlf.replace("\r\n", "\n").replace("\n", "\r\n");
    // Four byte forms of the same row; each one must give the same outcome and the same count.
    const std::pair<const char *, QByteArray> forms[] = {
        {"as given", file}, {"CR LF", crlf}, {"BOM", "\xEF\xBB\xBF" + file}, {"GBK", gbk}};

    for (const auto &[form, bytes] : forms) {
        const QString step = QString::fromLatin1(form);
        // A fresh directory per form, so a save in one form cannot affect what the next form
        // loads.
        testsupport::TempAppDir dir(false);
        dir.writeFile(FileName, bytes);
        const Loaded whole = loadFile(dir.filePath(FileName));
        const Loaded lazy = loadFile(dir.filePath(FileName), lazyScenes());
        // Both messages must be equal, and so both empty when both loads succeed; both texts are
        // printed on a mismatch.
        QVERIFY2(whole.error == lazy.error, qPrintable(step + QStringLiteral(": ") + whole.error + QStringLiteral(" | ") + lazy.error));
        // A refused row must leave no lazy document, and every other row must leave one.
        QCOMPARE(!lazy.doc, kept < 0);
        if (!lazy.doc)
            continue;
        // Checked first, before any call that could expand kept text.
        QVERIFY2(lazy.doc->elementsKeptAsText() == kept, qPrintable(step));
        // Written before anything is expanded: the whole writer and the save.
        COMPARE_BYTES(lazy.doc->serialize(), whole.doc->serialize());
        // serialize must not expand anything: the count is the same as before the write.
        QCOMPARE(lazy.doc->elementsKeptAsText(), kept);
        lazy.doc->save();
        // The file saved from the lazy document must be byte for byte what the whole document
        // serializes, and the save also leaves the count unchanged.
        COMPARE_BYTES(dir.readFile(FileName), whole.doc->serialize());
        QCOMPARE(lazy.doc->elementsKeptAsText(), kept);
        // outline reads the whole tree, after which no element is kept as text and the expanded
        // document must still serialize the same.
        QCOMPARE(lazy.doc->outline(), whole.doc->outline());
        QCOMPARE(lazy.doc->elementsKeptAsText(), 0);
        COMPARE_BYTES(lazy.doc->serialize(), whole.doc->serialize());
    }
}

// The same edits on the large configuration loaded whole and loaded with
// its scenes kept as text give, after each, the same reads and the same file;
// the first edits come before the first save, the rest after it (the save's
// kept ranges).
void TestConfigLazy::editsAsWhole()
{
    // Separate directories so each document saves to its own copy of the same bytes and the two
    // files can be compared.
    testsupport::TempAppDir wholeDir(false);
    testsupport::TempAppDir lazyDir(false);
    const QByteArray bytes = makeLargeConfig(QStringLiteral("GB2312"));
    wholeDir.writeFile(FileName, bytes);
    lazyDir.writeFile(FileName, bytes);
    const auto whole = ConfigDocument::load(wholeDir.filePath(FileName));
    const auto lazy = ConfigDocument::load(lazyDir.filePath(FileName), lazyScenes());
    // The large configuration holds 999 scenes, all expected to be kept as text after the lazy
    // load.
    QCOMPARE(lazy->elementsKeptAsText(), 999);

    // Builds a scene's path with a three-digit zero-padded number; n = 7 gives /info/预设方案/方案007.
    auto scene = [](ConfigDocument &d, int n) {
        return d.select(QStringLiteral("/info/预设方案/方案%1").arg(n, 3, 10, QLatin1Char('0')));
    };
    // Each edit returns what it read, which must not differ either.
    using Edit = std::function<QString(ConfigDocument &)>;
    // Each entry is a name, whether both documents are saved after it, and the edit. The edits run
    // in this order and depend on it: 方案999 is deleted and then added again, and 方案001 is removed
    // last.
    const std::vector<std::tuple<const char *, bool, Edit>> edits{
        {"window of a scene moved", false,
         [&](ConfigDocument &d) {
             // The path and a neighbouring attribute are read too, so reads from a scene that was
             // kept as text are compared as well.
             ConfigNode w = d.select(QStringLiteral("/info/预设方案/方案500/W007"));
             w.setAttribute(QStringLiteral("x1"), QStringLiteral("9"));
             return w.path() + w.attribute(QStringLiteral("y1"));
         }},
        {"scene renamed, its windows untouched", false,
         [&](ConfigDocument &d) {
             scene(d, 501).setAttribute(QStringLiteral("name"), QStringLiteral("改名"));
             return scene(d, 501).attribute(QStringLiteral("begtime"));
         }},
        {"first save", true, [](ConfigDocument &) { return QString(); }},
        {"scene renamed after the save", true,
         [&](ConfigDocument &d) {
             scene(d, 502).setAttribute(QStringLiteral("name"), QStringLiteral("又改名"));
             return QString();
         }},
        {"window added to a kept scene", true,
         [&](ConfigDocument &d) {
             // A window appended to a scene kept as text; the scene's child count afterwards must
             // match.
             ConfigNode w = scene(d, 503).appendChild(QStringLiteral("W017"));
             w.addAttribute(QStringLiteral("x1"), QStringLiteral("3"));
             return QString::number(scene(d, 503).childCount());
         }},
        {"window removed from a kept scene", true,
         [&](ConfigDocument &d) {
             ConfigNode s = scene(d, 504);
             s.removeChild(s.child(QStringLiteral("W003")));
             // Reads by position after the removal, checking that the later windows moved up one
             // place.
             return s.lastChild().name() + s.child(2).name();
         }},
        {"text of a kept scene", true,
         [&](ConfigDocument &d) {
             const QString before = scene(d, 505).text();
             scene(d, 506).setText(QStringLiteral("文字"));
             // QList::value(0) yields an empty name where 方案506 has no children left after
             // setText.
             return before + scene(d, 506).children().value(0).name();
         }},
        {"kept scene deleted", true,
         [&](ConfigDocument &d) {
             // After the deletion the store's child count must match the whole document's.
             d.select(Scenes).removeChild(scene(d, 999));
             return QString::number(d.select(Scenes).childCount());
         }},
        {"scene saved under the deleted one's name", true,
         [&](ConfigDocument &d) {
             // A scene added under the name just deleted; the new one must be found by path.
             ConfigNode s = d.select(Scenes).appendChild(QStringLiteral("方案999"));
             s.addAttribute(QStringLiteral("name"), QStringLiteral("晚上"));
             s.appendChild(QStringLiteral("W001")).addAttribute(QStringLiteral("x1"), QStringLiteral("1"));
             return d.select(QStringLiteral("/info/预设方案/方案999/W001")).attribute(QStringLiteral("x1"));
         }},
        {"lookups by name among the scenes", true,
         [&](ConfigDocument &d) {
             QString read;
             // 方案999 here is the one added by the previous edit.
             for (int n : {1, 700, 998, 999})
                 read += scene(d, n).attribute(QStringLiteral("name"))
                     + scene(d, n).child(QStringLiteral("W001")).attribute(QStringLiteral("x2"));
             d.select(Scenes).removeChild(scene(d, 1));
             // After 方案001 is removed, selecting it again must give a null node, and 方案002 is read
             // by position.
             return read + QString::number(scene(d, 1).isNull()) + scene(d, 2).child(0).path();
         }},
    };
    for (const auto &[what, save, edit] : edits) {
        const QString step = QString::fromUtf8(what);
        // Each edit runs once on each document; the values it returns must be equal.
        QCOMPARE(edit(*lazy), edit(*whole));
        if (!save)
            continue;
        whole->save();
        lazy->save();
        // After every save the two files must be identical.
        COMPARE_BYTES(lazyDir.readFile(FileName), wholeDir.readFile(FileName));
    }
    // Only what the edits opened was expanded.
    QCOMPARE(lazy->elementsKeptAsText(), 999 - 10);
    // After all edits, the lazy document still writes the same bytes as the whole one.
    COMPARE_BYTES(lazy->serialize(), whole->serialize());

    // The file as this program saved it, in GB2312 and in UTF-8 with CR LF:
    // its scenes are written as they were read, without being parsed.
    const QByteArray saved = wholeDir.readFile(FileName);
    // The saved GB2312 file decoded to UTF-8; the label is changed to match and every LF becomes
    // CR LF.
    QByteArray utf8 = QByteArray::fromStdString(
        xmlencoding::decodeToUtf8(saved.constData(), size_t(saved.size()), QStringLiteral("GB2312")).text);
    utf8.replace("encoding=\"GB2312\"", "encoding=\"UTF-8\"").replace("\n", "\r\n");
    for (const QByteArray &file : {saved, utf8}) {
        testsupport::TempAppDir again(false);
        again.writeFile(FileName, file);
        const auto reread = ConfigDocument::load(again.filePath(FileName), lazyScenes());
        // The saved file holds 998 scenes (方案001 removed, 方案999 deleted and added again), and all
        // of them are expected to be kept.
        QCOMPARE(reread->elementsKeptAsText(), 998);
        // The reference is the same file loaded whole.
        const QByteArray expected = ConfigDocument::load(again.filePath(FileName))->serialize();
        COMPARE_BYTES(reread->serialize(), expected);
        reread->save();
        COMPARE_BYTES(again.readFile(FileName), expected);
        // Saving writes the kept scenes without expanding any of them.
        QCOMPARE(reread->elementsKeptAsText(), 998);
    }
    // outline reads the whole tree, expanding whatever the lazy document still kept.
    QCOMPARE(lazy->outline(), whole->outline());
}

QUELLIX_TEST_CORE_MAIN(TestConfigLazy)
#include "test_config_lazy.moc"
