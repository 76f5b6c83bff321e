// Value formats of cfg_ch.xml and the element-name rules.
#include "config/config_document.h"
#include "config/naming.h"
#include "config/value_format.h"

#include "test_support.h"

class TestValueFormat : public QObject
{
    Q_OBJECT

private slots:
    void integers_data();
    void integers();
    void booleans_data();
    void booleans();
    void times_data();
    void times();
    void fixedWidth_data();
    void fixedWidth();
    void nextNumber_data();
    void nextNumber();
    void nextNumberRefusesUnnumberedLastChild();
    void sceneNumbersAfterDeletion();
};

// Each row gives a text, whether parseInteger must accept it and the value it must yield. Rejected
// rows carry 0, which is never compared. Blanks around the number and a leading sign are allowed.
// Blanks inside, decimals, hex, words and full-width digits are refused. A value outside int is
// refused rather than wrapped.
void TestValueFormat::integers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "42" << true << 42;
    QTest::newRow("leading zeros") << "0007" << true << 7;
    QTest::newRow("two-digit output") << "01" << true << 1;
    QTest::newRow("zero") << "00" << true << 0;
    QTest::newRow("negative") << "-1" << true << -1;
    QTest::newRow("plus sign") << "+5" << true << 5;
    QTest::newRow("surrounding blanks") << " 12\t" << true << 12;
    QTest::newRow("int max") << "2147483647" << true << 2147483647;
    // Written as an expression because the literal 2147483648 does not fit in int, so
    // "-2147483648" would negate a wider literal instead of giving the int minimum.
    QTest::newRow("int min") << "-2147483648" << true << int(-2147483647 - 1);
    QTest::newRow("overflow") << "2147483648" << false << 0;
    // Leading zeros do not make a text too long. This row fails only because its value,
    // 99999999999, exceeds 2147483647.
    QTest::newRow("long zeros then overflow") << "0000000000099999999999" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("inner blank") << "1 2" << false << 0;
    QTest::newRow("decimal point") << "3.5" << false << 0;
    QTest::newRow("hex") << "0x10" << false << 0;
    QTest::newRow("word") << "True" << false << 0;
    QTest::newRow("full-width digits") << "１２" << false << 0;
}

void TestValueFormat::integers()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    const std::optional<int> parsed = parseInteger(text);
    QCOMPARE(parsed.has_value(), valid);
    // A rejected text leaves the optional empty, so the value is compared only when the row says
    // the text is valid.
    if (valid)
        QCOMPARE(*parsed, value);
}

// The words True and False are accepted in any letter case and with blanks around them. A number
// counts as false when it is zero and true otherwise, even one far beyond any integer type. Other
// words, single letters and an empty text are refused.
void TestValueFormat::booleans_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("value");
    QTest::newRow("True") << "True" << true << true;
    QTest::newRow("False") << "False" << true << false;
    QTest::newRow("upper case") << "TRUE" << true << true;
    QTest::newRow("lower case") << "false" << true << false;
    QTest::newRow("mixed case") << "tRuE" << true << true;
    QTest::newRow("new scene 0") << "0" << true << false;
    QTest::newRow("one") << "1" << true << true;
    QTest::newRow("minus one") << "-1" << true << true;
    QTest::newRow("zeros") << "000" << true << false;
    QTest::newRow("huge number") << "123456789012345678901234567890" << true << true;
    QTest::newRow("blanks") << " True " << true << true;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("yes") << "yes" << false << false;
    QTest::newRow("T") << "T" << false << false;
    QTest::newRow("truex") << "truex" << false << false;
}

void TestValueFormat::booleans()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(bool, value);
    const std::optional<bool> parsed = parseBoolean(text);
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(*parsed, value);
    // Round trip: whatever formatBoolean writes must parse back to the same value. This holds on
    // every row, including rejected ones, whose value column is false.
    QCOMPARE(parseBoolean(formatBoolean(value)), std::optional<bool>(value));
}

// The written column is what formatTimeOfDay gives for the parsed time: two digits per field, with
// seconds always present. For example, "8:05:00" is written "08:05:00", and "08:15" gains ":00".
// Hour 24, minute 60, a 12-hour suffix, a wrong number of fields and a field of three digits are
// all refused.
void TestValueFormat::times_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("value"); // invalid QTime: the text is rejected
    QTest::addColumn<QString>("written");
    QTest::newRow("midnight") << "00:00:00" << QTime(0, 0, 0) << "00:00:00";
    QTest::newRow("evening") << "20:30:05" << QTime(20, 30, 5) << "20:30:05";
    QTest::newRow("last second") << "23:59:59" << QTime(23, 59, 59) << "23:59:59";
    QTest::newRow("one-digit hour") << "8:05:00" << QTime(8, 5, 0) << "08:05:00";
    QTest::newRow("no seconds") << "08:15" << QTime(8, 15, 0) << "08:15:00";
    QTest::newRow("hour 24") << "24:00:00" << QTime() << "";
    QTest::newRow("minute 60") << "12:60:00" << QTime() << "";
    QTest::newRow("12-hour clock") << "08:00:00 PM" << QTime() << "";
    QTest::newRow("three fields too many") << "1:2:3:4" << QTime() << "";
    QTest::newRow("trailing colon") << "08:15:" << QTime() << "";
    QTest::newRow("one field") << "0815" << QTime() << "";
    QTest::newRow("empty") << "" << QTime() << "";
    QTest::newRow("letters") << "ab:cd:ef" << QTime() << "";
    QTest::newRow("three-digit field") << "008:00:00" << QTime() << "";
}

void TestValueFormat::times()
{
    QFETCH(QString, text);
    QFETCH(QTime, value);
    QFETCH(QString, written);
    const std::optional<QTime> parsed = parseTimeOfDay(text);
    // Whether the expected QTime is valid decides whether parsing must succeed. The format round
    // trip is checked only on success.
    QCOMPARE(parsed.has_value(), value.isValid());
    if (value.isValid()) {
        QCOMPARE(*parsed, value);
        QCOMPARE(formatTimeOfDay(*parsed), written);
    }
}

// fixedWidthNumber pads with zeros up to the width and never cuts a longer number: 1234 stays
// "1234" at width 3. The sign goes before the padding, and the width counts only digits, so -7 at
// width 3 is "-007". The smallest qint64, whose absolute value does not fit in qint64, must come
// out whole.
void TestValueFormat::fixedWidth_data()
{
    QTest::addColumn<qint64>("number");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::newRow("7 in 3") << qint64(7) << 3 << "007";
    QTest::newRow("1234 stays") << qint64(1234) << 3 << "1234";
    QTest::newRow("unit 100 is U100") << qint64(100) << 2 << "100";
    QTest::newRow("exact width") << qint64(99) << 2 << "99";
    QTest::newRow("zero") << qint64(0) << 2 << "00";
    QTest::newRow("width 0") << qint64(5) << 0 << "5";
    QTest::newRow("negative keeps sign in front") << qint64(-7) << 3 << "-007";
    QTest::newRow("smallest qint64") << std::numeric_limits<qint64>::min() << 2
                                     << "-9223372036854775808";
}

void TestValueFormat::fixedWidth()
{
    QFETCH(qint64, number);
    QFETCH(int, width);
    QFETCH(QString, text);
    QCOMPARE(fixedWidthNumber(number, width), text);
}

namespace {

// Builds <info><c>…</c></info> with the given children. A name that starts with "<!" is inserted
// as written, such as a comment. Any other name becomes an empty element of that name.
std::unique_ptr<ConfigDocument> documentWithChildren(const QStringList &names)
{
    QByteArray xml = "<info><c>";
    for (const QString &name : names)
        xml += name.startsWith(QLatin1String("<!")) ? name.toUtf8() : "<" + name.toUtf8() + "/>";
    xml += "</c></info>";
    return ConfigDocument::fromBytes(xml, QStringLiteral("/nonexistent/cfg_ch.xml"));
}

} // namespace

// The next number is the numeral after the prefix on the last child element, plus one. Earlier
// children and gaps are ignored: W001, W005, W002 gives 2 + 1 = 3. A comment after the last
// element is not a child, so W004 followed by a comment naming W009 gives 5. Past 999 the count
// goes on to four digits.
void TestValueFormat::nextNumber_data()
{
    QTest::addColumn<QStringList>("children");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("next");
    QTest::newRow("empty store") << QStringList{} << "W" << 1;
    QTest::newRow("only the last counts") << QStringList{"W001", "W005", "W002"} << "W" << 3;
    QTest::newRow("gaps are not filled") << QStringList{"W001", "W007"} << "W" << 8;
    QTest::newRow("scenes") << QStringList{"方案001", "方案002", "方案007"} << "方案" << 8;
    QTest::newRow("scene 007 first, 002 last") << QStringList{"方案007", "方案002"} << "方案" << 3;
    QTest::newRow("a trailing comment is no child")
        << QStringList{"W004", "<!-- W009 -->"} << "W" << 5;
    QTest::newRow("beyond 999") << QStringList{"方案999"} << "方案" << 1000;
    QTest::newRow("four digits read whole") << QStringList{"方案1000"} << "方案" << 1001;
}

void TestValueFormat::nextNumber()
{
    QFETCH(QStringList, children);
    QFETCH(QString, prefix);
    QFETCH(int, next);
    const auto doc = documentWithChildren(children);
    QCOMPARE(nextChildNumber(doc->select(QStringLiteral("/info/c")), prefix), next);
}

// A last child without a numeral after the prefix throws AppError. So does a bare prefix, another
// prefix, or a numeral too large for int. The error text must name the parent's path and the
// offending child's name.
void TestValueFormat::nextNumberRefusesUnnumberedLastChild()
{
    for (const QStringList &children :
         {QStringList{"W001", "Wx"}, QStringList{"W001", "W"}, QStringList{"W001", "Q002"},
          QStringList{"W99999999999"}}) {
        const auto doc = documentWithChildren(children);
        try {
            nextChildNumber(doc->select(QStringLiteral("/info/c")), QStringLiteral("W"));
            QFAIL(qPrintable(children.join(u',')));
        } catch (const AppError &e) {
            QVERIFY2(e.text().contains(QLatin1String("/info/c")), qPrintable(e.text()));
            QVERIFY2(e.text().contains(children.last()), qPrintable(e.text()));
        }
    }
    // A null node is refused with the same exception type.
    QVERIFY_THROWS_EXCEPTION(AppError, nextChildNumber(ConfigNode(), QStringLiteral("W")));
}

// Deleting the last scene frees its number: with 001 and 002 left, the last is 002, so the next is
// 003. Deleting the first does not: with 002 and 003 left, the next is 004, and 001 is not reused.
void TestValueFormat::sceneNumbersAfterDeletion()
{
    const QString prefix = QStringLiteral("方案");
    auto doc = documentWithChildren({"方案001", "方案002", "方案003"});
    ConfigNode scenes = doc->select(QStringLiteral("/info/c"));
    scenes.removeChild(doc->select(QStringLiteral("/info/c/方案003")));
    QCOMPARE(prefix + fixedWidthNumber(nextChildNumber(scenes, prefix), 3), "方案003");

    doc = documentWithChildren({"方案001", "方案002", "方案003"});
    scenes = doc->select(QStringLiteral("/info/c"));
    scenes.removeChild(doc->select(QStringLiteral("/info/c/方案001")));
    QCOMPARE(prefix + fixedWidthNumber(nextChildNumber(scenes, prefix), 3), "方案004");
}

QUELLIX_TEST_CORE_MAIN(TestValueFormat)
#include "test_value_format.moc"
