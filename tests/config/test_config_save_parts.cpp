// A save prints anew only the parts of the document that changed since the
// last one; what it writes must be, byte for byte, what printing the whole
// document gives, whatever the file held and whatever was edited.
#include "config/config_document.h"
#include "large_config.h"

#include "test_support.h"

#include <functional>

namespace {

const QString FileName = QStringLiteral("cfg_ch.xml");

// Every element of the document in document order.
QList<ConfigNode> elementsOf(const ConfigNode &top)
{
    QList<ConfigNode> list{top};
    for (const ConfigNode &c : top.children())
        list += elementsOf(c);
    return list;
}

// Saves and compares the file with the whole document printed at once.
bool savedAsWhole(ConfigDocument &doc, const testsupport::TempAppDir &dir, const QString &step)
{
    doc.save();
    const QByteArray saved = dir.readFile(FileName);
    const QByteArray whole = doc.serialize();
    if (saved == whole)
        return true;
    qsizetype at = 0;
    while (at < saved.size() && at < whole.size() && saved[at] == whole[at])
        ++at;
    qWarning("%s: saved %lld bytes, whole %lld; first difference at %lld:\nsaved: %s\nwhole: %s",
             qPrintable(step), qlonglong(saved.size()), qlonglong(whole.size()), qlonglong(at),
             saved.mid(std::max<qsizetype>(0, at - 60), 120).constData(),
             whole.mid(std::max<qsizetype>(0, at - 60), 120).constData());
    return false;
}

#define CHECK_SAVE(doc, dir, step)                                                                 \
    QVERIFY2(savedAsWhole(doc, dir, step), qPrintable(step))

// A file with what is awkward to print at every level: CR LF line breaks, a
// byte order mark, a document type, comments and processing instructions
// beside elements, CDATA, texts mixed with elements and whitespace-only
// texts given as references.
QByteArray awkwardFile()
{
    QByteArray x = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<!DOCTYPE info>\n<!-- 开头 -->\n<?app top?>\n<info>\n"
                   "<SYS corpname=\"甲&amp;乙&#13;&#10;\" Title=\"t\"/>\n"
                   "<PSW Administrator=\"a\" Last=\"0\"/>\n<Mode>1<!-- m --><b/>&#10; <c/>尾</Mode>\n"
                   "<matrix/>\n<monitor><M01 row=\"1\" col=\"1\"><U01>&#10;&#9;</U01>"
                   "<U02><![CDATA[<型号>]]></U02></M01></monitor>\n"
                   "<AVJZ><AV01><AVin>&#32;<P001>大厅</P001><?pi x?></AVin><AVout/></AV01></AVJZ>\n"
                   "<RGBJZ><RGB01><RGBin/><RGBout/></RGB01></RGBJZ>\n"
                   "<预设方案><方案001 name=\"白天\"><!-- 窗 --><W001 x1=\"0\"/>文字</方案001></预设方案>\n"
                   "<漫游><M01/></漫游>\n</info>\n<!-- 末尾 -->\n";
    x.replace("\n", "\r\n");
    return x;
}

} // namespace

class TestConfigSaveParts : public QObject
{
    Q_OBJECT

private slots:
    void editsSaveAsWhole_data();
    void editsSaveAsWhole();
    void largeConfigurationEdits_data();
    void largeConfigurationEdits();
};

void TestConfigSaveParts::editsSaveAsWhole_data()
{
    QTest::addColumn<QByteArray>("file");
    for (const QString &name : {QStringLiteral("cfg_small_gb2312.xml"), QStringLiteral("cfg_small_utf8.xml")}) {
        QFile f(testsupport::fixturePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QTest::newRow(qPrintable(name)) << f.readAll();
    }
    // The fuzzer's seeds of the document round trip, as files.
    const QDir corpus(QStringLiteral(QUELLIX_DOCUMENT_CORPUS_DIR));
    for (const QString &name : corpus.entryList(QDir::Files, QDir::Name)) {
        QFile f(corpus.filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QTest::newRow(qPrintable(QStringLiteral("corpus ") + name)) << f.readAll();
    }
    QTest::newRow("awkward at every level") << awkwardFile();
}

void TestConfigSaveParts::editsSaveAsWhole()
{
    QFETCH(QByteArray, file);
    testsupport::TempAppDir dir(false);
    std::unique_ptr<ConfigDocument> doc;
    try {
        doc = ConfigDocument::fromBytes(file, dir.filePath(FileName));
    } catch (const ConfigLoadError &e) {
        QSKIP(qPrintable(QStringLiteral("not a document: ") + e.text()));
    }
    CHECK_SAVE(*doc, dir, QStringLiteral("first save"));
    CHECK_SAVE(*doc, dir, QStringLiteral("unchanged"));

    // Many children make an element too large to be one part: its own tags
    // and what lies between its children (comments, texts, line breaks) are
    // then printed piece by piece.
    const QList<ConfigNode> original = elementsOf(doc->root());
    for (int i = 0; i < original.size() && i < 16; ++i) {
        ConfigNode e = original[i];
        for (int k = 0; k < 600; ++k)
            e.appendChild(QStringLiteral("F%1").arg(k)).addAttribute(QStringLiteral("k"), QString::number(k));
    }
    CHECK_SAVE(*doc, dir, QStringLiteral("inflated"));

    // Each kind of change, saved after each one, on elements at every depth;
    // only what the test added is removed, so the list stays valid.
    auto isAdded = [&](const ConfigNode &n) { return n && !original.contains(n); };
    for (int i = 0; i < original.size() && i < 24; ++i) {
        ConfigNode e = original[i];
        const QString step = QStringLiteral("edit %1 of %2").arg(i).arg(e.path());
        switch (i % 6) {
        case 0:
            e.addAttribute(QStringLiteral("edit"), QStringLiteral("值<&\"\r\n\t'%1").arg(i));
            break;
        case 1:
            e.setText(QStringLiteral("文本\r\n第二行 & <%1>").arg(i));
            break;
        case 2:
            e.appendChild(QStringLiteral("N%1").arg(i)).setText(QStringLiteral(" "));
            break;
        case 3:
            e.setText(QString());
            break;
        case 4:
            if (const ConfigNode last = e.lastChild(); isAdded(last))
                e.removeChild(last);
            break;
        case 5:
            // A removed element's memory comes back as the next new one.
            if (const ConfigNode middle = e.child(e.childCount() / 2); isAdded(middle))
                e.removeChild(middle);
            e.appendChild(QStringLiteral("R%1").arg(i)).addAttribute(QStringLiteral("a"), QStringLiteral("b"));
            break;
        }
        CHECK_SAVE(*doc, dir, step);
    }

    // A large element goes with everything in it; its memory is reused.
    ConfigNode large = original.value(1);
    if (large && large.childCount() >= 600) {
        large.parent().removeChild(large);
        ConfigNode last = doc->root().lastChild();
        for (int k = 0; k < 1200; ++k)
            last.appendChild(QStringLiteral("G%1").arg(k)).addAttribute(QStringLiteral("g"), QString::number(k));
        CHECK_SAVE(*doc, dir, QStringLiteral("large element removed"));
    }

    // A character the encoding lacks: a reference in a value; in a name the
    // save fails, leaves the file and then succeeds once the name is gone.
    ConfigNode root = doc->root();
    root.child(0).addAttribute(QStringLiteral("emoji"), QStringLiteral("😀"));
    CHECK_SAVE(*doc, dir, QStringLiteral("emoji in a value"));
    if (doc->encoding().compare(u"UTF-8", Qt::CaseInsensitive) == 0)
        return;
    const QByteArray before = dir.readFile(FileName);
    ConfigNode bad = root.child(root.childCount() / 2).appendChild(QStringLiteral("W😀"));
    QString wholeError;
    try {
        doc->serialize();
    } catch (const ConfigSaveError &e) {
        wholeError = e.text();
    }
    if (wholeError.isEmpty()) { // GB18030 holds every character
        CHECK_SAVE(*doc, dir, QStringLiteral("emoji in a name"));
        return;
    }
    try {
        doc->save();
        QFAIL("saved");
    } catch (const ConfigSaveError &e) {
        QCOMPARE(e.text(), wholeError);
    }
    QCOMPARE(dir.readFile(FileName), before);
    bad.parent().removeChild(bad);
    CHECK_SAVE(*doc, dir, QStringLiteral("name removed again"));
}

void TestConfigSaveParts::largeConfigurationEdits_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<bool>("crlf");
    QTest::newRow("GB2312") << "GB2312" << false;
    QTest::newRow("UTF-8, CR LF") << "UTF-8" << true;
}

// The edits the console makes, on the configuration the console is built for.
void TestConfigSaveParts::largeConfigurationEdits()
{
    QFETCH(QString, encoding);
    QFETCH(bool, crlf);
    testsupport::TempAppDir dir(false);
    QByteArray bytes = makeLargeConfig(encoding);
    if (crlf)
        bytes.replace("\n", "\r\n");
    dir.writeFile(FileName, bytes);
    const auto doc = ConfigDocument::load(dir.filePath(FileName));
    CHECK_SAVE(*doc, dir, QStringLiteral("first save"));

    auto node = [&](const char *path) { return doc->select(QString::fromUtf8(path)); };
    const std::vector<std::pair<const char *, std::function<void()>>> edits{
        {"login", [&] { node("/info/PSW").setAttribute(QStringLiteral("Last"), QStringLiteral("1")); }},
        {"matrix button",
         [&] { node("/info/matrix").setAttribute(QStringLiteral("AV02"), QStringLiteral("True")); }},
        {"scene window moved",
         [&] { node("/info/预设方案/方案500/W007").setAttribute(QStringLiteral("x1"), QStringLiteral("9")); }},
        {"unit wiring",
         [&] {
             ConfigNode u = node("/info/monitor/M01/U513");
             u.setText(QStringLiteral("液晶"));
             u.addAttribute(QStringLiteral("myno"), QStringLiteral("0"));
         }},
        {"channel name", [&] { node("/info/AVJZ/AV03/AVin/P064").setText(QStringLiteral("新名字")); }},
        {"window recorded",
         [&] {
             ConfigNode w = node("/info/漫游/M01").appendChild(QStringLiteral("W017"));
             for (const char *a : {"x1", "y1", "x2", "y2", "multi", "source", "matrix_in", "ismy"})
                 w.addAttribute(QString::fromLatin1(a), QStringLiteral("1"));
         }},
        {"live store emptied",
         [&] {
             ConfigNode store = node("/info/漫游/M01");
             while (store.childCount())
                 store.removeChild(store.lastChild());
         }},
        {"scene deleted", [&] { node("/info/预设方案").removeChild(node("/info/预设方案/方案999")); }},
        {"scene saved",
         [&] {
             ConfigNode s = node("/info/预设方案").appendChild(QStringLiteral("方案999"));
             s.addAttribute(QStringLiteral("name"), QStringLiteral("晚上"));
             for (int w = 1; w <= 16; ++w)
                 s.appendChild(QStringLiteral("W%1").arg(w, 3, 10, QLatin1Char('0')))
                     .addAttribute(QStringLiteral("x1"), QString::number(w));
         }},
        {"first scene deleted", [&] { node("/info/预设方案").removeChild(node("/info/预设方案/方案001")); }},
        {"wall emptied",
         [&] {
             ConfigNode wall = node("/info/monitor/M01");
             while (wall.childCount())
                 wall.removeChild(wall.lastChild());
         }},
        {"unit added", [&] { node("/info/monitor/M01").appendChild(QStringLiteral("U01")); }},
        {"title", [&] { node("/info/SYS").setAttribute(QStringLiteral("Title"), QStringLiteral("新标题😀")); }},
    };
    for (const auto &[what, edit] : edits) {
        edit();
        CHECK_SAVE(*doc, dir, QString::fromUtf8(what));
    }
    // Loaded again, the file holds what the document holds.
    QCOMPARE(ConfigDocument::load(dir.filePath(FileName))->outline(), doc->outline());
}

QUELLIX_TEST_CORE_MAIN(TestConfigSaveParts)
#include "test_config_save_parts.moc"
