// The configuration document: addressing, editing, encodings and load errors.
#include "config/config_document.h"
#include "config/naming.h"
#include "large_config.h"

#include "test_support.h"

#include <iconv.h>

#include <functional>

namespace {

// The small GB2312 and UTF-8 fixtures. Every test that saves copies a fixture into a temporary
// directory first, so the fixture files are never written.
const QString Gb2312Fixture = QStringLiteral("cfg_small_gb2312.xml");
const QString Utf8Fixture = QStringLiteral("cfg_small_utf8.xml");

using testsupport::iconvConvert;

// Every node of a file as the document reads it (ConfigDocument::outline);
// two files with the same outline hold the same content.
QStringList outlineOf(const QByteArray &file)
{
    // fromBytes parses in memory; the path only appears in error texts, as
    // structureCheckStandsAlone shows.
    try {
        return ConfigDocument::fromBytes(file, QStringLiteral("/nonexistent/cfg_ch.xml"))->outline();
    } catch (const ConfigLoadError &e) {
        // A load error becomes a one-line outline holding its text, so a comparison between two
        // outlines fails and shows the message.
        return {e.text()};
    }
}

QStringList dumpGb2312(const QByteArray &bytes)
{
    // The bytes must first convert strictly as GB2312. Otherwise the result is a single line
    // saying so, which makes the comparison fail.
    if (!iconvConvert(bytes, "UTF-8", "GB2312"))
        return {QStringLiteral("not GB2312")};
    return outlineOf(bytes);
}

// A minimal complete configuration, one element a line, for load errors.
QByteArray minimalConfig(const char *encoding = "UTF-8")
{
    // The file's lines, counted from 1, which loadErrors relies on: the declaration is 1, <info>
    // 2, PSW 3, Mode 4, matrix 5, monitor 6, M01 7, AVJZ 9, AV01 10, RGBJZ 12, RGB01 13, the scene
    // and roaming elements 15, and </info> 16.
    const QByteArray utf8 = QByteArray("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>\n"
        "<info>\n"
        "<PSW Administrator=\"a\"/>\n"
        "<Mode>1</Mode>\n"
        "<matrix/>\n"
        "<monitor>\n"
        "<M01 AVjz=\"AV01\" RGBjz=\"RGB01\" row=\"1\" col=\"1\"/>\n"
        "</monitor>\n"
        "<AVJZ>\n"
        "<AV01><AVin/><AVout/></AV01>\n"
        "</AVJZ>\n"
        "<RGBJZ>\n"
        "<RGB01><RGBin/><RGBout/></RGB01>\n"
        "</RGBJZ>\n"
        "<预设方案/><漫游><M01/></漫游>\n"
        "</info>\n";
    // Only labels starting with GB, in any case, are converted. Any other label, such as "KLINGON"
    // or "UTF-16", leaves the bytes as UTF-8 with only the declaration changed, which lets
    // loadErrors build files whose label disagrees with their bytes.
    if (qstrnicmp(encoding, "GB", 2) != 0)
        return utf8;
    // Converted to strict GB2312, not GBK, so the file holds no byte sequence a GB2312 table
    // lacks.
    return iconvConvert(utf8, "GB2312", "UTF-8").value();
}

// minimalConfig() declared as and converted to `encoding`, with `edit`
// applied to the UTF-8 text first.
QByteArray configIn(const char *encoding, const std::function<QByteArray(QByteArray)> &edit = {})
{
    // The text always starts as UTF-8 whatever the label, so edits and their patterns can be
    // written in UTF-8.
    QByteArray utf8 = minimalConfig();
    utf8.replace("encoding=\"UTF-8\"", QByteArray("encoding=\"") + encoding + '"');
    // The edit runs before conversion, e.g. an Administrator value of "€丂" ends up in the target
    // encoding along with the rest of the file.
    if (edit)
        utf8 = edit(utf8);
    if (qstricmp(encoding, "UTF-8") == 0)
        return utf8;
    // A GB2312-labelled file is read and written as GBK, its superset.
    return iconvConvert(utf8, qstricmp(encoding, "GB2312") == 0 ? "GBK" : encoding, "UTF-8").value();
}

QByteArray replaced(QByteArray bytes, const QByteArray &from, const QByteArray &to)
{
    // A pattern that no longer occurs aborts the whole run, rather than leaving a row that quietly
    // tests the unedited text.
    if (!bytes.contains(from))
        qFatal("test data lacks %s", from.constData());
    return bytes.replace(from, to);
}

} // namespace

class TestConfigDocument : public QObject
{
    Q_OBJECT

private slots:
    void selectsByAbsolutePath_data();
    void selectsByAbsolutePath();
    void readsAndEditsElements();
    void typedReads_data();
    void typedReads();
    void gb2312RoundTripKeepsEverything();
    void utf8FileKeepsBomAndSavesStably();
    void gbkCharactersInGb2312File();
    void awkwardValuesReadBackUnchanged();
    void otherEncodings_data();
    void otherEncodings();
    void textFidelity_data();
    void textFidelity();
    void everyCharacterOfTheEncodingRoundTrips_data();
    void everyCharacterOfTheEncodingRoundTrips();
    void loadErrors_data();
    void loadErrors();
    void unreadableFiles();
    void structureCheckStandsAlone();
    void largeConfiguration();
    void lookupsByNameFollowEdits();
};

void TestConfigDocument::selectsByAbsolutePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("found"); // path() of the result, "" for none
    QTest::newRow("wall group") << "/info/monitor/M01" << "/info/monitor/M01";
    QTest::newRow("chinese names") << "/info/预设方案/方案002" << "/info/预设方案/方案002";
    QTest::newRow("deep") << "/info/AVJZ/AV01/AVin/P002" << "/info/AVJZ/AV01/AVin/P002";
    QTest::newRow("root") << "/info" << "/info";
    QTest::newRow("missing unit") << "/info/monitor/M01/U03" << "";
    QTest::newRow("relative") << "info/SYS" << "";
    QTest::newRow("trailing slash") << "/info/monitor/" << "";
    QTest::newRow("empty step") << "/info//SYS" << "";
    QTest::newRow("wrong root") << "/cfg/SYS" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("slash only") << "/" << "";
}

void TestConfigDocument::selectsByAbsolutePath()
{
    QFETCH(QString, path);
    QFETCH(QString, found);
    const auto doc = ConfigDocument::load(testsupport::fixturePath(Utf8Fixture));
    const ConfigNode node = doc->select(path);
    // A null node has an empty path, so a single comparison covers both the found rows and the
    // not-found rows.
    QCOMPARE(node.isNull(), found.isEmpty());
    QCOMPARE(node.path(), found);
}

void TestConfigDocument::readsAndEditsElements()
{
    testsupport::TempAppDir dir(false);
    // Saved under the name cfg_ch.xml in the temporary directory, so the save at the end writes
    // the copy.
    dir.addFixture(Utf8Fixture, QStringLiteral("cfg_ch.xml"));
    const auto doc = ConfigDocument::load(dir.filePath(QStringLiteral("cfg_ch.xml")));

    // Texts are kept as stored: a blank screen type, blanks around a name.
    QCOMPARE(doc->select(QStringLiteral("/info/monitor/M01/U01")).text(), "46寸");
    QCOMPARE(doc->select(QStringLiteral("/info/monitor/M01/U02")).text(), " ");
    QCOMPARE(doc->select(QStringLiteral("/info/AVJZ/AV01/AVin/P002")).text(), "  前后空格  ");
    QCOMPARE(doc->select(QStringLiteral("/info/SYS")).attribute(QStringLiteral("About")),
             "关于 & 版本 1.0");
    // An absent attribute reads as an empty string, not as an error.
    QCOMPARE(doc->select(QStringLiteral("/info/SYS")).attribute(QStringLiteral("nope")), "");

    // Children are elements only (the comment between U02 and U04 is none).
    const ConfigNode group = doc->select(QStringLiteral("/info/monitor/M01"));
    QCOMPARE(group.childCount(), 3);
    QCOMPARE(group.child(2).name(), "U04");
    QCOMPARE(group.lastChild().name(), "U04");
    // child() takes a 0-based index over element children only. Index 3 is past the last of three
    // and -1 is before the first; both give a null node.
    QVERIFY(group.child(3).isNull());
    QVERIFY(group.child(-1).isNull());
    QCOMPARE(group.children().size(), 3);
    // Looking up by name and by index give equal handles for U02, the second element child.
    QCOMPARE(group.child(QStringLiteral("U02")), group.child(1));
    QCOMPARE(group.parent().path(), "/info/monitor");
    QVERIFY(doc->root().parent().isNull());

    // setAttribute changes only existing attributes; addAttribute replaces in
    // place or appends last.
    ConfigNode unit = group.child(QStringLiteral("U04"));
    // setAttribute refuses an attribute the element lacks, here AV02, with an AppError and changes
    // nothing.
    QVERIFY_THROWS_EXCEPTION(AppError, unit.setAttribute(QStringLiteral("AV02"), "05"));
    unit.setAttribute(QStringLiteral("AV01"), QStringLiteral("09"));
    unit.addAttribute(QStringLiteral("VGA01"), QStringLiteral("10"));
    unit.addAttribute(QStringLiteral("AV02"), QStringLiteral("05"));
    unit.setText(QStringLiteral("55寸"));
    QVERIFY(doc->serialize().contains(
        "<U04 AV01=\"09\" VGA01=\"10\" myno=\"0\" AV02=\"05\">55寸</U04>"));
    unit.setText(QString());
    // With the text cleared, the element is written in self-closing form, with a blank before
    // "/>".
    QVERIFY(doc->serialize().contains("<U04 AV01=\"09\" VGA01=\"10\" myno=\"0\" AV02=\"05\" />"));
    // An attribute name must be a valid XML name; a blank inside one is refused.
    QVERIFY_THROWS_EXCEPTION(AppError, unit.addAttribute(QStringLiteral("bad name"), "1"));

    // A container written over two lines takes a child without mixed content.
    ConfigNode avout = doc->select(QStringLiteral("/info/AVJZ/AV01/AVout"));
    avout.appendChild(QStringLiteral("P001")).setText(QStringLiteral("大屏 1"));
    // The new child goes on its own line, one tab deeper than the container's closing tag, which
    // moves onto a line of its own.
    QVERIFY(doc->serialize().contains("<AVout>\n\t\t\t\t<P001>大屏 1</P001>\n\t\t\t</AVout>"));
    // A name starting with a digit is refused, and so is an empty name.
    QVERIFY_THROWS_EXCEPTION(AppError, avout.appendChild(QStringLiteral("1abc")));
    QVERIFY_THROWS_EXCEPTION(AppError, avout.appendChild(QString()));

    // Only a child can be removed; null handles refuse changes.
    ConfigNode scenes = doc->select(QStringLiteral("/info/预设方案"));
    // group lies under /info/monitor. It is no child of scenes, so removing it through scenes is
    // refused.
    QVERIFY_THROWS_EXCEPTION(AppError, scenes.removeChild(group));
    QVERIFY_THROWS_EXCEPTION(AppError, scenes.removeChild(ConfigNode()));
    scenes.removeChild(scenes.child(QStringLiteral("方案001")));
    // One of the two scenes is left.
    QCOMPARE(scenes.childCount(), 1);
    ConfigNode none;
    QVERIFY_THROWS_EXCEPTION(AppError, none.appendChild(QStringLiteral("W001")));
    QVERIFY_THROWS_EXCEPTION(AppError, none.setText(QStringLiteral("x")));
    // Reads on a null node give empty values instead of throwing; only changes throw.
    QCOMPARE(none.attribute(QStringLiteral("x")), "");
    QCOMPARE(none.childCount(), 0);

    doc->save();
    const auto again = ConfigDocument::load(dir.filePath(QStringLiteral("cfg_ch.xml")));
    // After saving and reloading, the serialization is identical, so the save lost none of these
    // edits.
    QCOMPARE(again->serialize(), doc->serialize());
    QVERIFY(again->select(QStringLiteral("/info/预设方案/方案001")).isNull());
    QCOMPARE(again->select(QStringLiteral("/info/AVJZ/AV01/AVout/P001")).text(), "大屏 1");
}

void TestConfigDocument::typedReads_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<char>("kind"); // i(nt), b(ool), t(ime)
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("error"); // fragment of the error, "" for none
    QTest::newRow("int with zeros") << "command_delay" << 'i' << QVariant(100) << "";
    // Short values are parsed from a buffer of 32 characters; longer ones alike.
    QTest::newRow("int of 32 characters") << "edge" << 'i' << QVariant(42) << "";
    // edge is 30 zeros plus "42", 32 characters; long is 38 zeros plus "42", 40 characters; late
    // is "20:30:00" followed by 25 blanks, 33 characters.
    QTest::newRow("int of 40 characters") << "long" << 'i' << QVariant(42) << "";
    QTest::newRow("time of 33 characters") << "late" << 't' << QVariant(QTime(20, 30, 0)) << "";
    QTest::newRow("bool True") << "flag" << 'b' << QVariant(true) << "";
    QTest::newRow("bool 0") << "zero" << 'b' << QVariant(false) << "";
    QTest::newRow("time") << "at" << 't' << QVariant(QTime(20, 30, 0)) << "";
    QTest::newRow("int not a number")
        << "corpname" << 'i' << QVariant() << "元素 /info/SYS 的属性 corpname 的值“测试”不是有效的整数";
    QTest::newRow("int missing") << "absent" << 'i' << QVariant() << "元素 /info/SYS 缺少属性 absent";
    QTest::newRow("empty is no zero") << "empty" << 'i' << QVariant() << "的值“”不是有效的整数";
    QTest::newRow("bool word") << "corpname" << 'b' << QVariant() << "不是布尔值";
    QTest::newRow("bool missing") << "absent" << 'b' << QVariant() << "缺少属性 absent";
    // The time reader refuses "0100", which the int reader accepts as 100.
    QTest::newRow("time bad") << "command_delay" << 't' << QVariant() << "的值“0100”不是时间";
    QTest::newRow("time missing") << "absent" << 't' << QVariant() << "缺少属性 absent";
}

void TestConfigDocument::typedReads()
{
    QFETCH(QString, attribute);
    QFETCH(char, kind);
    QFETCH(QVariant, value);
    QFETCH(QString, error);
    const auto doc = ConfigDocument::fromBytes(
        "<info><SYS corpname=\"测试\" command_delay=\"0100\" flag=\"True\" zero=\"0\""
        " at=\"20:30:00\" empty=\"\" edge=\"" + QByteArray(30, '0') + "42\" long=\""
            + QByteArray(38, '0') + "42\" late=\"20:30:00" + QByteArray(25, ' ') + "\"/><Mode>\n 07 \n</Mode><Bad>x</Bad></info>",
        QStringLiteral("/nonexistent/cfg_ch.xml"));
    const ConfigNode sys = doc->select(QStringLiteral("/info/SYS"));
    // The text is trimmed before it is read as an integer, so "\n 07 \n" gives 7, leading zero
    // included.
    QCOMPARE(doc->select(QStringLiteral("/info/Mode")).intText(), 7);
    // Text that is not a number throws instead of reading as 0.
    QVERIFY_THROWS_EXCEPTION(AppError, doc->select(QStringLiteral("/info/Bad")).intText());
    try {
        QVariant read;
        if (kind == 'i')
            read = sys.intAttribute(attribute);
        else if (kind == 'b')
            read = sys.boolAttribute(attribute);
        else
            read = sys.timeAttribute(attribute);
        // A row that expects an error fails here if nothing was thrown. If something is thrown,
        // the catch fails any row that expected no error.
        QVERIFY2(error.isEmpty(), "no error thrown");
        QCOMPARE(read, value);
    } catch (const AppError &e) {
        QVERIFY2(!error.isEmpty() && e.text().contains(error), qPrintable(e.text()));
    }
}

void TestConfigDocument::gb2312RoundTripKeepsEverything()
{
    testsupport::TempAppDir dir(false);
    dir.addFixture(Gb2312Fixture, QStringLiteral("cfg_ch.xml"));
    const QString file = dir.filePath(QStringLiteral("cfg_ch.xml"));
    const QByteArray original = dir.readFile(QStringLiteral("cfg_ch.xml"));
    const QStringList originalTree = dumpGb2312(original);
    // A fixture that failed to parse would give a one-line outline and make the final comparison
    // pass trivially. More than 30 lines rules that out.
    QVERIFY2(originalTree.size() > 30, qPrintable(originalTree.join(u'\n')));

    {
        const auto doc = ConfigDocument::load(file);
        // encoding() reports the label as declared.
        QCOMPARE(doc->encoding(), "GB2312");
        QCOMPARE(doc->select(QStringLiteral("/info/预设方案/方案002")).attribute(QStringLiteral("name")),
                 "夜间");
        doc->select(QStringLiteral("/info/SYS")).setAttribute(QStringLiteral("corpname"),
                                                               QStringLiteral("新单位"));
        ConfigNode w = doc->select(QStringLiteral("/info/漫游/M01")).appendChild(QStringLiteral("W002"));
        w.addAttribute(QStringLiteral("x1"), QStringLiteral("5"));
        // The block ends this document, so the one loaded below reads only what was written to the
        // file.
        doc->save();
    }
    const QByteArray saved = dir.readFile(QStringLiteral("cfg_ch.xml"));
    QVERIFY(saved.startsWith("<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n"));
    // The conversion succeeds only if every byte sequence is valid GB2312, so no GBK-only bytes
    // were written.
    QVERIFY(iconvConvert(saved, "UTF-8", "GB2312").has_value()); // strictly GB2312
    // Equal counts mean that every line break is CR LF, none a bare LF.
    QCOMPARE(saved.count('\n'), saved.count("\r\n"));       // CR LF kept throughout

    const auto doc = ConfigDocument::load(file);
    QCOMPARE(doc->select(QStringLiteral("/info/SYS")).attribute(QStringLiteral("corpname")), "新单位");
    QCOMPARE(doc->select(QStringLiteral("/info/漫游/M01/W002")).attribute(QStringLiteral("x1")), "5");

    // Undo the edits: what is written is then exactly what was read.
    doc->select(QStringLiteral("/info/SYS")).setAttribute(QStringLiteral("corpname"),
                                                           QStringLiteral("测试单位"));
    ConfigNode store = doc->select(QStringLiteral("/info/漫游/M01"));
    store.removeChild(store.lastChild());
    doc->save();
    const QByteArray restored = dir.readFile(QStringLiteral("cfg_ch.xml"));
    // With the edits undone, the saved file has the same outline as the original.
    QCOMPARE(dumpGb2312(restored), originalTree);

    doc->save();
    // A second save of the unchanged document writes identical bytes, and they equal serialize().
    QCOMPARE(dir.readFile(QStringLiteral("cfg_ch.xml")), restored);
    QCOMPARE(doc->serialize(), restored);
    // Saving leaves no other file in the directory, hidden files included.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"cfg_ch.xml"});
}

void TestConfigDocument::utf8FileKeepsBomAndSavesStably()
{
    testsupport::TempAppDir dir(false);
    const QString file = dir.filePath(QStringLiteral("cfg_ch.xml"));
    QFile fixture(testsupport::fixturePath(Utf8Fixture));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    const QByteArray plain = fixture.readAll();

    // With a byte order mark and with no declaration at all.
    QByteArray noDeclaration = plain;
    // Removes everything up to and including the first newline, which is the declaration line.
    noDeclaration.remove(0, plain.indexOf('\n') + 1);
    for (const QByteArray &bytes : {"\xEF\xBB\xBF" + plain, noDeclaration}) {
        dir.writeFile(QStringLiteral("cfg_ch.xml"), bytes);
        const auto doc = ConfigDocument::load(file);
        QCOMPARE(doc->encoding(), "UTF-8");
        doc->save();
        const QByteArray first = dir.readFile(QStringLiteral("cfg_ch.xml"));
        // A byte order mark is written only if the file had one, and a declaration only if the
        // file had one.
        QCOMPARE(first.startsWith("\xEF\xBB\xBF"), bytes.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(first.contains("<?xml"), bytes.contains("<?xml"));
        QCOMPARE(outlineOf(first), outlineOf(bytes));
        ConfigDocument::load(file)->save();
        // Loading and saving the saved file gives the same bytes again.
        QCOMPARE(dir.readFile(QStringLiteral("cfg_ch.xml")), first);
    }
}

void TestConfigDocument::gbkCharactersInGb2312File()
{
    // 喆 exists in GBK only; GB2312-labelled files from Windows carry such.
    testsupport::TempAppDir dir(false);
    const QString file = dir.filePath(QStringLiteral("cfg_ch.xml"));
    QByteArray bytes = replaced(minimalConfig("gb2312"), "Administrator=\"a\"",
                                "Administrator=\"\x86\xB4\"");
    dir.writeFile(QStringLiteral("cfg_ch.xml"), bytes);
    const auto doc = ConfigDocument::load(file);
    // The label is kept as written, in lower case, and written back the same way.
    QCOMPARE(doc->encoding(), "gb2312");
    QCOMPARE(doc->select(QStringLiteral("/info/PSW")).attribute(QStringLiteral("Administrator")),
             "喆");
    doc->save();
    const QByteArray saved = dir.readFile(QStringLiteral("cfg_ch.xml"));
    // This file uses LF, unlike the CR LF fixture, and the save keeps LF.
    QVERIFY(saved.startsWith("<?xml version=\"1.0\" encoding=\"gb2312\"?>\n"));
    // The two GBK-only bytes are written back as read, not as a character reference.
    QVERIFY(saved.contains("Administrator=\"\x86\xB4\""));
}

void TestConfigDocument::awkwardValuesReadBackUnchanged()
{
    const QString file = QStringLiteral("/nonexistent/cfg_ch.xml");
    // Single-quoted values with escapes, a document type, a processing instruction, mixed content,
    // a comment, and CDATA sections split around "]]>".
    const QByteArray source = "<?xml version=\"1.0\"?>\n<!DOCTYPE info>\n<?app keep?>\n"
                              "<info>\n<a v='say \"hi\" &amp; &lt;go&gt;'/>\n"
                              "<mixed>one<b/>two<!-- c --><c>x</c></mixed>\n"
                              "<cd><![CDATA[a]]]]><![CDATA[>b <raw>]]></cd>\n</info>\n";
    const auto doc = ConfigDocument::fromBytes(source, file);
    ConfigNode a = doc->select(QStringLiteral("/info/a"));
    // The references in the value are expanded on read.
    QCOMPARE(a.attribute(QStringLiteral("v")), "say \"hi\" & <go>");
    const QString controls = QStringLiteral("tab\tline\nreturn\rend\x01");
    a.addAttribute(QStringLiteral("w"), controls);
    ConfigNode t = doc->root().appendChild(QStringLiteral("t"));
    t.setText(QStringLiteral("  line 1\r\nline 2\rline 3\ttab & <b> \x02 "));
    // setText turns CR LF and a lone CR into LF, so the text reads back with LF only. Other
    // control characters and the blanks at both ends are kept.
    QCOMPARE(t.text(), "  line 1\nline 2\nline 3\ttab & <b> \x02 ");

    const QByteArray first = doc->serialize();
    const auto again = ConfigDocument::fromBytes(first, file);
    // Serializing the reread document gives the same bytes, so the first serialization is already
    // stable.
    QCOMPARE(again->serialize(), first);
    QCOMPARE(again->select(QStringLiteral("/info/a")).attribute(QStringLiteral("v")), "say \"hi\" & <go>");
    // An XML reader normalizes a raw tab, LF or CR in an attribute to a blank. These coming back
    // unchanged shows that the writer escapes them.
    QCOMPARE(again->select(QStringLiteral("/info/a")).attribute(QStringLiteral("w")), controls);
    QCOMPARE(again->select(QStringLiteral("/info/t")).text(), t.text());
    // text() gives only the first CDATA run, "a]]"; the second section begins with ">".
    QCOMPARE(again->select(QStringLiteral("/info/cd")).text(), "a]]");
    // The document type and the instruction come back untouched, and so do the split CDATA
    // sections.
    QVERIFY(first.contains("<!DOCTYPE info>\n<?app keep?>\n"));
    QVERIFY(first.contains("<![CDATA[a]]]]><![CDATA[>b <raw>]]>"));
    // The texts of mixed content are kept as they are.
    const ConfigNode mixed = again->select(QStringLiteral("/info/mixed"));
    // text() of mixed content is its first text run, "one", not the joined text. childCount counts
    // only b and c.
    QCOMPARE(mixed.text(), "one");
    QCOMPARE(mixed.childCount(), 2);
    QCOMPARE(mixed.child(1).text(), "x");
}

void TestConfigDocument::otherEncodings_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QString>("text");      // stored as the administrator password
    QTest::addColumn<QString>("unencodable"); // "" when every character fits
    // 丂 and 乗 end in the ASCII bytes "@" and "\\" in GBK and GB18030.
    QTest::newRow("GB18030 holds everything") << QByteArray("GB18030") << "喆丂😀乗x" << "";
    QTest::newRow("GBK") << QByteArray("GBK") << "喆丂乗x" << "😀";
    // The single byte of € is three in UTF-8: more than reading makes room for.
    QTest::newRow("GBK, a run that triples in UTF-8") << QByteArray("GBK") << QString(40, u'€')
                                                      << "";
    QTest::newRow("Big5") << QByteArray("BIG5") << "臺灣" << "喆";
    QTest::newRow("Latin-1, stateless single bytes") << QByteArray("ISO-8859-1") << "café" << "中";
    QTest::newRow("ISO-2022-CN keeps shift states") << QByteArray("ISO-2022-CN") << "中文 a 文"
                                                    << "😀";
}

void TestConfigDocument::otherEncodings()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QString, text);
    QFETCH(QString, unencodable);
    testsupport::TempAppDir dir(false);
    const QString file = dir.filePath(QStringLiteral("cfg_ch.xml"));
    // Without Chinese element names, which Latin-1 cannot hold.
    QByteArray utf8 = replaced(replaced(replaced(minimalConfig(), "<预设方案/><漫游><M01/></漫游>",
                                                 "<S/><R><M01/></R>"),
                                        "UTF-8", encoding),
                               "Administrator=\"a\"", "Administrator=\"" + text.toUtf8() + "\"");
    // The file is written in its own encoding, and the document then reads the raw bytes from it.
    dir.writeFile(QStringLiteral("cfg_ch.xml"), iconvConvert(utf8, encoding.constData(), "UTF-8").value());
    const auto doc = ConfigDocument::fromBytes(dir.readFile(QStringLiteral("cfg_ch.xml")), file);
    ConfigNode psw = doc->select(QStringLiteral("/info/PSW"));
    QCOMPARE(psw.attribute(QStringLiteral("Administrator")), text);
    // Doubling the text adds a value that the save has to encode itself, not just pass through.
    psw.addAttribute(QStringLiteral("User"), text + text);
    doc->save();
    const auto again = ConfigDocument::fromBytes(dir.readFile(QStringLiteral("cfg_ch.xml")), file);
    // Compared in the label's exact form, e.g. "BIG5" stays upper case.
    QCOMPARE(again->encoding(), QString::fromLatin1(encoding));
    QCOMPARE(again->select(QStringLiteral("/info/PSW")).attribute(QStringLiteral("User")), text + text);
    // save() wrote exactly what serialize() produces.
    QCOMPARE(again->serialize(), dir.readFile(QStringLiteral("cfg_ch.xml")));

    // Rows where every character fits end here; the rest test a character the encoding lacks.
    if (unencodable.isEmpty())
        return;
    // A character the encoding lacks is written as a reference in a value or
    // a text, where a reader expands it ...
    const QByteArray reference =
        "&#x" + QByteArray::number(unencodable.toUcs4().value(0), 16).toUpper() + ';';
    psw.setAttribute(QStringLiteral("User"), QStringLiteral("a") + unencodable);
    doc->root().appendChild(QStringLiteral("t")).setText(unencodable + QStringLiteral("b"));
    doc->save();
    const QByteArray saved = dir.readFile(QStringLiteral("cfg_ch.xml"));
    QVERIFY2(saved.contains("User=\"a" + reference + '"'), saved.constData());
    QVERIFY2(saved.contains(">" + reference + "b<"), saved.constData());
    const auto reread = ConfigDocument::fromBytes(saved, file);
    // The reread document has the same outline as the one in memory, so each reference expanded
    // back to its character.
    QCOMPARE(reread->outline(), doc->outline());
    QCOMPARE(reread->serialize(), saved);

    // ... and nowhere else: an element name cannot hold one.
    doc->root().appendChild(QStringLiteral("n") + unencodable);
    try {
        // serialize throws ConfigSaveError instead of writing a name that holds a reference. The
        // reason names both the character and the element's path.
        doc->serialize();
        QFAIL("encoded");
    } catch (const ConfigSaveError &e) {
        QVERIFY2(e.reason().contains(QStringLiteral("字符“%1”").arg(unencodable)), qPrintable(e.text()));
        QVERIFY2(e.reason().contains(QStringLiteral("元素名 /info/n") + unencodable), qPrintable(e.text()));
    }
}

// Files that once loaded but came back changed, or that the console wrote
// and then refused: each is refused at load with its position, or survives
// load, save and reload with the same content and a byte-stable second save.
void TestConfigDocument::textFidelity_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("refusal"); // "" when the file loads
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QByteArray>("saved"); // part of the first save, when it loads
    // Both helpers go through replaced, so a pattern that stops matching aborts the run instead of
    // testing an unedited file.
    auto utf8 = [](const QByteArray &from, const QByteArray &to) {
        return replaced(minimalConfig(), from, to);
    };
    // Edits happen before conversion, so patterns and replacements are written in UTF-8 whatever
    // the target encoding.
    auto in = [](const char *encoding, const QByteArray &from, const QByteArray &to) {
        return configIn(encoding, [&](QByteArray b) { return replaced(b, from, to); });
    };
    const QByteArray mode = "<Mode>1</Mode>";
    const QByteArray psw = "Administrator=\"a\"";

    // Each refused row's position is where the offending construct begins in the file. Here
    // "&#x110000;" follows "<Mode>1" on the Mode line, at column 8.
    QTest::newRow("reference above U+10FFFF")
        << utf8(mode, "<Mode>1&#x110000;</Mode>") << "“&#x110000;”不是 Unicode 字符" << 4 << 8
        << QByteArray();
    // Column 21 is the "&" just after Administrator=" on the PSW line.
    QTest::newRow("surrogate reference")
        << utf8(psw, "Administrator=\"&#xD800;\"") << "“&#xD800;”不是 Unicode 字符" << 3 << 21
        << QByteArray();
    // 99999999999 is more than 4294967296, 2 to the 32nd; it is refused as a whole, and its "&" is
    // at column 7.
    QTest::newRow("reference overflowing 32 bits")
        << utf8(mode, "<Mode>&#99999999999;</Mode>") << "“&#99999999999;”不是 Unicode 字符" << 4
        << 7 << QByteArray();
    // &#0; is refused instead of cutting the text short at a NUL.
    QTest::newRow("NUL reference cuts no text")
        << utf8(mode, "<Mode>1&#0;2</Mode>") << "“&#0;”表示空字符" << 4 << 8 << QByteArray();
    // Inside a comment nothing is a reference, so even &#0; and an undeclared entity pass and are
    // saved as written.
    QTest::newRow("references in comments stay text")
        << utf8(mode, "<Mode>1<!-- &#0; &#xD800; &corp; --></Mode>") << "" << 0 << 0
        << QByteArray("<!-- &#0; &#xD800; &corp; -->");
    // An upper-case X, an empty reference, and digits followed by a letter are not references to
    // the parser. They stay text, and their ampersand is escaped on save.
    QTest::newRow("reference forms the parser keeps as text")
        << utf8(mode, "<Mode>&#X0;&#x;&#12a;</Mode>") << "" << 0 << 0 << QByteArray("&amp;#X0;");

    // Found by fuzzing: the declaration further on named GBK, the save put it
    // first, and the next load read the UTF-8 text as GBK.
    QTest::newRow("declaration not at the start")
        << ">" + utf8("UTF-8", "GBK") << "XML 声明只能写在文件的最开头" << 1 << 4 << QByteArray();
    // The position is the "xml" after "<?": column 4 when a single ">" precedes it, 13 after this
    // ten-character comment.
    QTest::newRow("declaration after a comment")
        << "<!-- c -->" + minimalConfig() << "XML 声明只能写在文件的最开头" << 1 << 13 << QByteArray();
    // The declaration's values must be plain; a reference in version= is refused at the
    // declaration.
    QTest::newRow("reference in the declaration")
        << utf8("version=\"1.0\"", "version=\"1;&#1311111;u.0.\"")
        << "XML 声明中的 version=" << 1 << 3 << QByteArray();
    QTest::newRow("declaration with an unknown pseudo-attribute")
        << utf8("encoding=", "x=\"1\" encoding=") << "XML 声明中的 x=\"1\"" << 1 << 3 << QByteArray();
    // All three document-type refusals point at column 11 of the DOCTYPE line, where the document
    // type's name begins.
    QTest::newRow("internal entity")
        << utf8("<info>", "<!DOCTYPE info [\n<!ENTITY corp \"ACME\">\n]>\n<info corp=\"&corp;\">")
        << "文档类型声明中不能声明实体" << 2 << 11 << QByteArray();
    QTest::newRow("external entity")
        << utf8("<info>", "<!DOCTYPE info [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>\n<info>")
        << "文档类型声明中不能声明实体" << 2 << 11 << QByteArray();
    QTest::newRow("external document type")
        << utf8("<info>", "<!DOCTYPE info SYSTEM \"cfg.dtd\">\n<info>") << "引用外部定义" << 2 << 11
        << QByteArray();
    // Without a document type the parser keeps "&corp;" as text, which the
    // writer would give back as "&amp;corp;".
    QTest::newRow("undeclared entity")
        << utf8(mode, "<Mode>&corp;1</Mode>") << "实体引用“&corp;”没有声明" << 4 << 7 << QByteArray();
    // Column 22 is the "&" after Administrator="a.
    QTest::newRow("undeclared entity in an attribute")
        << utf8(psw, "Administrator=\"a&xxe;\"") << "实体引用“&xxe;”没有声明" << 3 << 22
        << QByteArray();
    // &apos; and &quot; are saved as plain characters, while &amp;, &lt; and &gt; stay escaped.
    // Any ampersand that begins no entity is written as &amp;.
    QTest::newRow("predefined entities and ampersands that start none")
        << utf8(mode, "<Mode>&apos;&quot;&amp;&lt;&gt; a&b &1x; &x y;</Mode>") << "" << 0 << 0
        << QByteArray("<Mode>'\"&amp;&lt;&gt; a&amp;b &amp;1x; &amp;x y;</Mode>");
    // A document type that declares no entity is allowed and saved as written.
    QTest::newRow("document type without entities is kept")
        << utf8("<info>", "<!DOCTYPE info [\n<!ELEMENT info ANY>\n]>\n<info>") << "" << 0 << 0
        << QByteArray("<!DOCTYPE info [\n<!ELEMENT info ANY>\n]>\n");

    // Both comment refusals point at column 12 of the Mode line, just after "<!--".
    QTest::newRow("comment holding --") << utf8(mode, "<Mode>1<!-- a -- b --></Mode>")
                                        << "注释中不能有“--”" << 4 << 12 << QByteArray();
    QTest::newRow("comment ending in -") << utf8(mode, "<Mode>1<!-- a ---></Mode>")
                                         << "不能以“-”结尾" << 4 << 12 << QByteArray();

    // A character GB2312 lacks stays a reference on save, in hexadecimal form. The decimal
    // &#128512; in the next row comes back as &#x1F600;.
    QTest::newRow("reference outside GB2312 written back as one")
        << in("GB2312", psw, "Administrator=\"&#x1F600;\"") << "" << 0 << 0
        << QByteArray("Administrator=\"&#x1F600;\"");
    QTest::newRow("reference outside GB2312 in a text")
        << in("GB2312", mode, "<Mode>1&#128512;</Mode>") << "" << 0 << 0
        << QByteArray("<Mode>1&#x1F600;</Mode>");
    // € is the single byte 0x80 in GBK; 丂 (81 40) and 蘞 (CC 60) have an
    // ASCII second byte.
    QTest::newRow("euro then ASCII second bytes in GB2312")
        << in("GB2312", psw, "Administrator=\"€丂€蘞价€蘞\"") << "" << 0 << 0
        << QByteArray("Administrator=\"\x80\x81\x40\x80\xCC\x60\xBC\xDB\x80\xCC\x60\"");
    // 917569 is 0xE0041, so the decimal reference comes back in hexadecimal form.
    QTest::newRow("tag character GBK lacks")
        << in("GBK", mode, "<Mode>1&#917569;</Mode>") << "" << 0 << 0
        << QByteArray("<Mode>1&#xE0041;</Mode>");
    QTest::newRow("euro in GB18030") << in("GB18030", psw, "Administrator=\"€丂\"") << "" << 0 << 0
                                     << QByteArray("Administrator=\"\xA2\xE3\x81\x40\"");

    // Whitespace-only text between elements is saved as references, so the blank after &#10;
    // becomes &#32; and survives the reread.
    QTest::newRow("whitespace references in mixed content")
        << utf8(mode, "<Mode>1<b/>&#10; <c/>&#9;</Mode>") << "" << 0 << 0
        << QByteArray("<Mode>1<b />&#10;&#32;<c />&#9;</Mode>");
    QTest::newRow("whitespace reference between elements")
        << utf8("<AVin/>", "<AVin><P001/>&#32;<P002/></AVin>") << "" << 0 << 0
        << QByteArray("<P001 />&#32;<P002 />");
    // &#13; stays a reference because a raw CR would be normalized away. The &#10; reference and
    // the raw CR LF both come back as a plain LF.
    QTest::newRow("CR reference in a text")
        << utf8(mode, "<Mode>1&#13;&#10;2\r\n3</Mode>") << "" << 0 << 0
        << QByteArray("<Mode>1&#13;\n2\n3</Mode>");

    // Adds a document type and instructions that span lines, both outside and inside the root.
    QByteArray crlf = utf8("<info>", "<!DOCTYPE info [\n<!ELEMENT info ANY>\n]>\n<?app one\ntwo?>\n"
                                     "<info><?inner a\nb?>");
    // Every LF, including those inside the document type and the instructions, becomes CR LF, and
    // the save has to keep them all that way.
    crlf.replace("\n", "\r\n");
    QTest::newRow("CR LF in document type and instruction") << crlf << "" << 0 << 0
        << QByteArray("<!DOCTYPE info [\r\n<!ELEMENT info ANY>\r\n]>\r\n<?app one\r\ntwo?>\r\n");
}

void TestConfigDocument::textFidelity()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refusal);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QByteArray, saved);
    testsupport::TempAppDir dir(false);
    const QString file = dir.filePath(QStringLiteral("cfg_ch.xml"));
    dir.writeFile(QStringLiteral("cfg_ch.xml"), bytes);
    // A refused file must be left exactly as it was.
    if (!refusal.isEmpty()) {
        try {
            ConfigDocument::load(file);
            QFAIL("loaded");
        } catch (const ConfigLoadError &e) {
            QVERIFY2(e.reason().contains(refusal), qPrintable(e.text()));
            QCOMPARE(e.line(), line);
            QCOMPARE(e.column(), column);
        }
        QCOMPARE(dir.readFile(QStringLiteral("cfg_ch.xml")), bytes);
        return;
    }
    const auto doc = ConfigDocument::load(file);
    doc->save();
    const QByteArray first = dir.readFile(QStringLiteral("cfg_ch.xml"));
    QVERIFY2(first.contains(saved), first.constData());
    // No line break may gain a second CR on save.
    QVERIFY(!first.contains("\r\r"));
    const auto reread = ConfigDocument::load(file);
    QCOMPARE(reread->outline(), doc->outline());
    reread->save();
    // A second save of the reread document is byte for byte the first.
    QCOMPARE(dir.readFile(QStringLiteral("cfg_ch.xml")), first);
}

void TestConfigDocument::everyCharacterOfTheEncodingRoundTrips_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QByteArray>("iconvName"); // the table the file is written with
    QTest::newRow("GB2312") << QByteArray("GB2312") << QByteArray("GBK");
    QTest::newRow("GBK") << QByteArray("GBK") << QByteArray("GBK");
    QTest::newRow("GB18030") << QByteArray("GB18030") << QByteArray("GB18030");
}

void TestConfigDocument::everyCharacterOfTheEncodingRoundTrips()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QByteArray, iconvName);
    // Every character iconv can write in the encoding, each followed by €,
    // GBK's one single-byte character beyond ASCII.
    iconv_t cd = iconv_open(iconvName.constData(), "UTF-32LE");
    QVERIFY(cd != iconv_t(-1));
    QString text;
    int count = 0;
    // From U+0080 up to U+10FFFF, skipping D800 to DFFF, which are surrogates and not characters.
    for (char32_t c = 0x80; c <= 0x10ffff; ++c) {
        if (c >= 0xd800 && c <= 0xdfff)
            continue;
        char32_t in = c;
        char out[8];
        char *inp = reinterpret_cast<char *>(&in);
        char *outp = out;
        // Four input bytes hold one code point; eight output bytes leave room for one encoded
        // character.
        size_t inLeft = 4, outLeft = sizeof out;
        // glibc "writes" a tag character it lacks as nothing: no character.
        if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == size_t(-1) || outp == out)
            continue;
        // Each character is followed by €'s single byte, so reading must find every boundary
        // between a multibyte character and a single byte.
        text += QString::fromUcs4(&c, 1) + QStringLiteral("€");
        ++count;
    }
    iconv_close(cd);
    // A count above 21000 shows that the table really was walked, not found empty or cut short.
    QVERIFY2(count > 21000, qPrintable(QString::number(count)));

    const QString file = QStringLiteral("/nonexistent/cfg_ch.xml");
    const auto doc = ConfigDocument::fromBytes(configIn(encoding.constData()), file);
    doc->root().appendChild(QStringLiteral("all")).setText(text);
    const QByteArray saved = doc->serialize();
    // Written with exactly iconv's bytes, and read back the same.
    QVERIFY(saved.contains(">" + iconvConvert(text.toUtf8(), iconvName.constData(), "UTF-8").value() + "<"));
    const auto reread = ConfigDocument::fromBytes(saved, file);
    // Sizes are compared first, so a mismatch reports two lengths instead of two huge strings.
    QCOMPARE(reread->select(QStringLiteral("/info/all")).text().size(), text.size());
    QVERIFY(reread->select(QStringLiteral("/info/all")).text() == text);
    QCOMPARE(reread->serialize(), saved);
}

void TestConfigDocument::loadErrors_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("reason");
    const QByteArray ok = minimalConfig();
    // Columns count the file's own characters and point at the end tag's name: "<Mode>1</" is
    // nine, so 10. In the rewritten-values row, "&#20013;" counts as eight and "&amp;" as five,
    // which puts </Mod> at 35.
    QTest::newRow("mismatched end tag") << replaced(ok, "<Mode>1</Mode>", "<Mode>1</Mod>") << 4 << 10
                                        << "结束标签与开始标签不匹配";
    // Column 14 is the unquoted True.
    QTest::newRow("bad attribute") << replaced(ok, "<matrix/>", "<matrix AV01=True/>") << 5 << 14
                                   << "属性格式错误";
    // The parser rewrites values in its buffer (a line break in a value
    // becomes a blank, references shrink): positions count the file's text.
    QTest::newRow("mismatch after rewritten values")
        << replaced(ok, "<PSW Administrator=\"a\"/>\n<Mode>1</Mode>",
                    "<PSW Administrator=\"a\nb\" User=\"&#20013;&amp;\"/><Mode>1</Mod>")
        << 4 << 35 << "结束标签与开始标签不匹配";
    // The CR LF in the value adds one line, moving M02 from the seventh line to the eighth; the
    // &#10; reference adds none.
    QTest::newRow("structure after rewritten values")
        << replaced(replaced(ok, "<M01 AVjz", "<M02 AVjz"), "Administrator=\"a\"",
                    "Administrator=\"a\r\n&#10;\"")
        << 8 << 1 << "第一个子元素应为屏组 M01，而不是 M02";
    // The file ends just before <RGBJZ>, at the start of the twelfth line. Cutting four characters
    // further leaves "<RGB" and column 5.
    QTest::newRow("cut short") << ok.left(ok.indexOf("<RGBJZ>")) << 12 << 1 << "文件不完整";
    QTest::newRow("cut in a tag") << ok.left(ok.indexOf("<RGBJZ>") + 4) << 12 << 5 << "文件不完整";
    QTest::newRow("empty file") << QByteArray() << 1 << 1 << "文件中没有根元素";
    // The extra root starts on the seventeenth line, after the sixteen of minimalConfig.
    QTest::newRow("two roots") << ok + "<info/>\n" << 17 << 1 << "根元素 info 之后还有元素 info";
    QTest::newRow("wrong root") << replaced(replaced(ok, "<info>", "<cfg>"), "</info>", "</cfg>")
                                << 2 << 1 << "根元素应为 info，而不是 cfg";
    // A missing element is reported at its parent's start: <info> for top-level elements,
    // <monitor> for M01, <AV01> for AVout and <RGB01> for RGBin.
    QTest::newRow("no PSW") << replaced(ok, "<PSW Administrator=\"a\"/>\n", "") << 2 << 1
                            << "缺少元素 /info/PSW";
    QTest::newRow("no Mode") << replaced(ok, "<Mode>1</Mode>\n", "") << 2 << 1 << "缺少元素 /info/Mode";
    QTest::newRow("no matrix") << replaced(ok, "<matrix/>\n", "") << 2 << 1 << "缺少元素 /info/matrix";
    QTest::newRow("no AVJZ") << replaced(ok, "<AVJZ>\n<AV01><AVin/><AVout/></AV01>\n</AVJZ>\n", "")
                             << 2 << 1 << "缺少元素 /info/AVJZ";
    QTest::newRow("no wall group")
        << replaced(ok, "<M01 AVjz=\"AV01\" RGBjz=\"RGB01\" row=\"1\" col=\"1\"/>\n", "") << 6 << 1
        << "缺少屏组元素 /info/monitor/M01";
    // A misnamed first group is reported at the group itself.
    QTest::newRow("wall group misnamed") << replaced(ok, "<M01 AVjz", "<M02 AVjz") << 7 << 1
                                         << "第一个子元素应为屏组 M01，而不是 M02";
    QTest::newRow("no AVout") << replaced(ok, "<AV01><AVin/><AVout/></AV01>", "<AV01><AVin/></AV01>")
                              << 10 << 1 << "缺少元素 /info/AVJZ/AV01/AVout";
    QTest::newRow("no RGBin") << replaced(ok, "<RGB01><RGBin/>", "<RGB01>") << 13 << 1
                              << "缺少元素 /info/RGBJZ/RGB01/RGBin";
    QTest::newRow("no scene container") << replaced(ok, "<预设方案/>", "") << 2 << 1
                                        << "缺少元素 /info/预设方案";
    // The column counts characters: 预设方案 is four, not twelve bytes.
    QTest::newRow("no roaming group") << replaced(ok, "<漫游><M01/></漫游>", "<漫游/>") << 15 << 8
                                      << "缺少元素 /info/漫游/M01";
    // AVjz is looked up under AVJZ and RGBjz under RGBJZ, so "AV01" in RGBjz names
    // /info/RGBJZ/AV01, which does not exist.
    QTest::newRow("AVjz names no matrix") << replaced(ok, "AVjz=\"AV01\"", "AVjz=\"AV02\"") << 7 << 1
                                          << "属性 AVjz 指向的矩阵 /info/AVJZ/AV02 不存在";
    QTest::newRow("RGBjz names no matrix") << replaced(ok, "RGBjz=\"RGB01\"", "RGBjz=\"AV01\"") << 7
                                           << 1 << "属性 RGBjz 指向的矩阵 /info/RGBJZ/AV01 不存在";
    // Column 31 is the first character of the encoding's value in the declaration.
    QTest::newRow("unknown encoding") << minimalConfig("KLINGON") << 1 << 31 << "未知的编码“KLINGON”";
    // UTF-8 bytes read as Latin-1: the Chinese names are not there.
    QTest::newRow("Latin-1 file names its encoding")
        << replaced(ok, "UTF-8", "ISO-8859-1") << 2 << 1
        << "缺少元素 /info/预设方案：文件声明的编码 ISO-8859-1 无法表示元素名“预设方案”";
    // The bytes are still UTF-8 with only the label changed, so the declaration can be read and
    // refused at the label.
    QTest::newRow("encoding not ASCII-compatible") << minimalConfig("UTF-16") << 1 << 31
                                                   << "不兼容 ASCII";
    // A UTF-16 byte order mark is refused at the very first byte.
    QTest::newRow("UTF-16 byte order mark") << QByteArray("\xFF\xFE<\0i\0", 6) << 1 << 1 << "UTF-16";
    // A UTF-8 byte order mark in front of a GB2312 declaration conflicts with it, and the error
    // points at the label.
    QTest::newRow("BOM against declaration") << "\xEF\xBB\xBF" + minimalConfig("GB2312") << 1 << 31
                                             << "UTF-8 字节顺序标记";
    // Column 21 is the bad byte right after Administrator="; the message quotes it together with
    // the byte after it.
    QTest::newRow("invalid UTF-8") << replaced(ok, "Administrator=\"a\"", "Administrator=\"\xC3(\"")
                                   << 3 << 21 << "不是有效的 UTF-8 字节序列（0xC3 0x28）";
    // GB2312 bytes decode to 预设方案, then a byte that starts no character.
    QTest::newRow("invalid GB2312")
        << replaced(minimalConfig("GB2312"), "<\xD4\xA4\xC9\xE8\xB7\xBD\xB0\xB8/>",
                    "<\xD4\xA4\xC9\xE8\xB7\xBD\xB0\xB8\xFF/>")
        << 15 << 6 << "（0xFF 0x2F）不是有效的 GB2312 编码";
    // The appended "<!--" starts the seventeenth line, and the lone lead byte is its fifth
    // character.
    QTest::newRow("GB2312 cut in a character") << minimalConfig("GB2312") + "<!--\xD4" << 17 << 5
                                               << "文件在一个 GB2312 字符的中间结束";
}

void TestConfigDocument::loadErrors()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, reason);
    testsupport::TempAppDir dir(false);
    const QString file = dir.filePath(QStringLiteral("cfg_ch.xml"));
    dir.writeFile(QStringLiteral("cfg_ch.xml"), bytes);
    try {
        ConfigDocument::load(file);
        QFAIL("loaded");
    } catch (const ConfigLoadError &e) {
        QVERIFY2(e.reason().contains(reason), qPrintable(e.text()));
        // The error keeps the path that was given to load.
        QCOMPARE(e.file(), file);
        QCOMPARE(e.line(), line);
        QCOMPARE(e.column(), column);
        // The full text joins the file, the position and the reason in one fixed form.
        QCOMPARE(e.text(), QStringLiteral("无法加载配置文件 %1：第 %2 行第 %3 列：%4")
                               .arg(file).arg(line).arg(column).arg(e.reason()));
    }
    // A failed load leaves the file unchanged and creates no other file.
    QCOMPARE(dir.readFile(QStringLiteral("cfg_ch.xml")), bytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"cfg_ch.xml"});
}

void TestConfigDocument::unreadableFiles()
{
    testsupport::TempAppDir dir(false);
    struct Case
    {
        QString path;
        QString reason;
    };
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    for (const Case &c : {Case{dir.filePath(QStringLiteral("cfg_ch.xml")), QStringLiteral("文件不存在")},
                          Case{dir.filePath(QStringLiteral("folder")), QStringLiteral("这是一个目录")}}) {
        try {
            ConfigDocument::load(c.path);
            QFAIL("loaded");
        } catch (const ConfigLoadError &e) {
            QCOMPARE(e.line(), 0);
            QVERIFY2(e.reason().contains(c.reason), qPrintable(e.text()));
            QVERIFY2(e.text().startsWith(QStringLiteral("无法加载配置文件 %1：").arg(c.path)),
                     qPrintable(e.text()));
        }
    }
    // Trying to load a missing file does not create it.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("cfg_ch.xml"))));
}

void TestConfigDocument::structureCheckStandsAlone()
{
    const QString file = QStringLiteral("/nonexistent/cfg_ch.xml");
    const QByteArray ok = minimalConfig();
    // checkStructure also works on a document made by fromBytes, and it throws ConfigLoadError
    // when the structure fails.
    ConfigDocument::checkStructure(*ConfigDocument::fromBytes(ok, file));
    // /info/SYS is optional and an empty AVjz names no matrix.
    QVERIFY(!ok.contains("<SYS"));
    ConfigDocument::checkStructure(
        *ConfigDocument::fromBytes(replaced(ok, "AVjz=\"AV01\"", "AVjz=\"\""), file));

    // A document built in memory has no positions: line and column are 0.
    auto doc = ConfigDocument::fromBytes(ok, file);
    ConfigNode roaming = doc->select(QStringLiteral("/info/漫游"));
    roaming.removeChild(roaming.child(QStringLiteral("M01")));
    QVERIFY_THROWS_EXCEPTION(ConfigLoadError, ConfigDocument::checkStructure(*doc));
    roaming.appendChild(QStringLiteral("M01"));
    ConfigDocument::checkStructure(*doc);
    // The unknown element x is not what the check reports; it fails on AV02, which lacks AVin.
    doc->select(QStringLiteral("/info")).appendChild(QStringLiteral("x"));
    doc->select(QStringLiteral("/info/AVJZ")).appendChild(QStringLiteral("AV02"));
    try {
        ConfigDocument::checkStructure(*doc);
        QFAIL("passed");
    } catch (const ConfigLoadError &e) {
        QCOMPARE(e.line(), 0);
        QCOMPARE(e.reason(), "缺少元素 /info/AVJZ/AV02/AVin");
        // With no position, the text leaves out the line-and-column part that loadErrors expects.
        QCOMPARE(e.text(), "无法加载配置文件 /nonexistent/cfg_ch.xml：缺少元素 /info/AVJZ/AV02/AVin");
    }
}

void TestConfigDocument::largeConfiguration()
{
    // The benchmark's configuration: it has to be one the console accepts.
    testsupport::TempAppDir dir(false);
    const QString file = dir.filePath(QStringLiteral("cfg_ch.xml"));
    const QByteArray bytes = makeLargeConfig();
    // The generated configuration must also be strictly GB2312-encodable.
    QVERIFY(iconvConvert(bytes, "UTF-8", "GB2312").has_value());
    dir.writeFile(QStringLiteral("cfg_ch.xml"), bytes);
    const auto doc = ConfigDocument::load(file);
    QCOMPARE(doc->select(QStringLiteral("/info/monitor/M01")).childCount(), 1024);
    QCOMPARE(doc->select(QStringLiteral("/info/monitor/M01/U1024")).attribute(QStringLiteral("AV08")),
             "8192");
    QCOMPARE(doc->select(QStringLiteral("/info/AVJZ/AV08/AVout/P128")).text(), "输出通道128");
    const ConfigNode scenes = doc->select(QStringLiteral("/info/预设方案"));
    QCOMPARE(scenes.childCount(), 999);
    QCOMPARE(scenes.lastChild().childCount(), 16);
    // With 999 scenes, the next scene number is 1000.
    QCOMPARE(nextChildNumber(scenes, QStringLiteral("方案")), 1000);
    doc->save();
    // The reloaded document serializes to exactly what was saved.
    QCOMPARE(ConfigDocument::load(file)->serialize(), dir.readFile(QStringLiteral("cfg_ch.xml")));
}

void TestConfigDocument::lookupsByNameFollowEdits()
{
    // Lookups among many siblings are answered from a table of names; after
    // every edit both ways of looking up must find what a walk finds: the
    // first child of that name.
    QByteArray xml = "<info><many>";
    // i % 30 makes 40 scenes named 方案000 to 方案029, so 方案000 to 方案009 each appear twice, for i and
    // i + 30. The attribute n keeps i, which tells the two apart.
    for (int i = 0; i < 40; ++i)
        xml += QStringLiteral("<方案%1 n=\"%2\"/>").arg(i % 30, 3, 10, QLatin1Char('0')).arg(i).toUtf8();
    xml += "<inner>";
    // inner holds U0 to U39.
    for (int i = 0; i < 40; ++i)
        xml += QStringLiteral("<U%1 n=\"%1\"/>").arg(i).toUtf8();
    xml += "</inner></many></info>";
    const auto doc = ConfigDocument::fromBytes(xml, QStringLiteral("/nonexistent/cfg_ch.xml"));
    const QString many = QStringLiteral("/info/many");

    auto walked = [](const ConfigNode &parent, const QString &name) {
        for (const ConfigNode &c : parent.children())
            if (c.name() == name)
                return c;
        return ConfigNode();
    };
    // U5 lives under inner, so it must not be found one level up, and 方案999 never exists. 方案000 to
    // 方案030 cover every scene name, including 方案030 before it is appended.
    QStringList names{QStringLiteral("inner"), QStringLiteral("方案999"), QStringLiteral("U5")};
    for (int i = 0; i < 31; ++i)
        names << QStringLiteral("方案%1").arg(i, 3, 10, QLatin1Char('0'));
    auto check = [&](const char *step) {
        const ConfigNode parent = doc->select(many);
        const ConfigNode inner = parent.child(QStringLiteral("inner"));
        for (const QString &name : std::as_const(names)) {
            const ConfigNode expected = walked(parent, name);
            QVERIFY2(parent.child(name) == expected, qPrintable(QString::fromUtf8(step) + u' ' + name));
            QVERIFY2(doc->select(many + u'/' + name) == expected,
                     qPrintable(QString::fromUtf8(step) + u' ' + name));
        }
        // U40 and U41 are asked for as well, though neither exists at any step.
        for (int i = 0; i < 42; ++i) {
            const QString name = QStringLiteral("U%1").arg(i);
            QVERIFY2(inner.child(name) == walked(inner, name),
                     qPrintable(QString::fromUtf8(step) + u' ' + name));
        }
    };
    check("loaded");
    ConfigNode parent = doc->select(many);
    auto nth = [](const ConfigNode &parent, const QString &name, int n) {
        for (const ConfigNode &c : parent.children())
            if (c.name() == name && n-- == 0)
                return c;
        return ConfigNode();
    };
    parent.appendChild(QStringLiteral("方案030"));
    // 方案005 now occurs three times: from i = 5, from i = 35, and this one.
    parent.appendChild(QStringLiteral("方案005")); // a third of that name
    check("appended");
    // Removes the second 方案005, the one from i = 35; the first must still be the one found.
    parent.removeChild(nth(parent, QStringLiteral("方案005"), 1)); // not the first
    check("later duplicate removed");
    // 方案003 had two, so once it is removed the one from i = 33 comes first.
    parent.removeChild(nth(parent, QStringLiteral("方案003"), 0)); // the second becomes first
    // Only i = 20 gives 方案020, so no other element of that name is left.
    parent.removeChild(nth(parent, QStringLiteral("方案020"), 0)); // the only one
    check("first removed");
    // A looked-up container deleted and built again: its memory may come back
    // as the new nodes.
    parent.removeChild(parent.child(QStringLiteral("inner")));
    check("container removed");
    ConfigNode inner = parent.appendChild(QStringLiteral("inner"));
    // The rebuilt inner holds only odd names, U41 down to U1, 21 children in descending order.
    for (int i = 41; i >= 0; i -= 2)
        inner.appendChild(QStringLiteral("U%1").arg(i));
    check("container rebuilt");
    // U41 is a fresh element with no n attribute, so the value reads as empty and no data of the
    // removed inner shows through.
    QCOMPARE(doc->select(many + QStringLiteral("/inner/U41")).attribute(QStringLiteral("n")), "");
    // U40 is even, so it was not rebuilt.
    QVERIFY(doc->select(many + QStringLiteral("/inner/U40")).isNull());
}

QUELLIX_TEST_CORE_MAIN(TestConfigDocument)
#include "test_config_document.moc"
