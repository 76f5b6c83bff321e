// The wire decoder: every frame the console sends, the drivers' switching
// text, broken input and resynchronisation, independent of chunking.

#include "test_support.h"
#include "tools/wallsim/event_text.h"
#include "tools/wallsim/wire_decoder.h"
#include "wall/screen_frame.h"

using namespace wallsim;

namespace {

// Uppercase hex with no separators, the same form as the hex= fields.
QString hex(const QByteArray &b)
{
    return QString::fromLatin1(b.toHex().toUpper());
}

QString typeName(MessageType t)
{
    switch (t) {
    case MessageType::Screen: return QStringLiteral("screen");
    case MessageType::Unit: return QStringLiteral("unit");
    case MessageType::Routing: return QStringLiteral("routing");
    case MessageType::None: break;
    }
    // MessageType::None falls out of the switch and shows as "?".
    return QStringLiteral("?");
}

// Compact form: "S14 2-3/4 01" (screen frame: command, units/columns, p1),
// "U02 3-6 00" (unit frame: v, units, w), "R3V10", "BAD-screen:<hex>",
// "CUT-unit:<hex>", "JUNK:<hex>".
QString summary(const DecodedEvent &e)
{
    // Command and first parameter are printed as two hex digits, while units and columns are
    // printed in decimal; toUpper capitalises the hex letters, so units 0xA5 to 0xB2 appear as
    // 165-178.
    switch (e.kind) {
    case EventKind::ScreenFrame:
        return QStringLiteral("S%1 %2-%3/%4 %5")
            .arg(e.command, 2, 16, QLatin1Char('0'))
            .arg(e.first)
            .arg(e.last)
            .arg(e.columns)
            .arg(e.params[0], 2, 16, QLatin1Char('0'))
            .toUpper();
    case EventKind::UnitFrame:
        return QStringLiteral("U%1 %2-%3 %4")
            .arg(e.command, 2, 16, QLatin1Char('0'))
            .arg(e.first)
            .arg(e.last)
            .arg(e.w, 2, 16, QLatin1Char('0'))
            .toUpper();
    case EventKind::Routing: return QStringLiteral("R%1V%2").arg(e.input).arg(e.output);
    case EventKind::BadCheck:
        // Broken messages carry their raw bytes, so the test sees exactly which bytes were given
        // up.
        return QStringLiteral("BAD-") + typeName(e.broken) + QLatin1Char(':') + hex(e.raw);
    case EventKind::Truncated:
        return QStringLiteral("CUT-") + typeName(e.broken) + QLatin1Char(':') + hex(e.raw);
    case EventKind::Garbage: return QStringLiteral("JUNK:") + hex(e.raw);
    }
    return {};
}

// Feeds the bytes in slices of chunk bytes, with the last slice shorter (11 bytes in chunks of 3
// gives 3, 3, 3, 2); finish reports anything still pending, such as a frame cut off at the end.
QStringList decode(const QByteArray &bytes, int chunk)
{
    LineDecoder d;
    QVector<DecodedEvent> events;
    for (qsizetype i = 0; i < bytes.size(); i += chunk)
        events +=
            d.feed(QByteArrayView(bytes).sliced(i, std::min<qsizetype>(chunk, bytes.size() - i)));
    events += d.finish();
    QStringList out;
    QByteArray covered;
    for (const DecodedEvent &e : events) {
        out << summary(e);
        covered += e.raw;
    }
    // Every byte is accounted for exactly once, in order.
    if (covered != bytes)
        out << QStringLiteral("LOST BYTES");
    return out;
}

QByteArray h(const char *hexText)
{
    return QByteArray::fromHex(hexText);
}

// A screen frame whose body holds bytes that look like the start of other
// messages: unit 0xA5 to 0xB2 on a wall of 16 columns, border "1V2.".
const QByteArray TrickyFrame =
    screenFrame(ScreenCommand::Border, 0xA5, 0xB2, 16, '1', 'V', '2', '.');
// Three frames back to back, which decode as S14, S02 and S11 on units 2 to 3 of 4 columns.
const QByteArray DropFrames = h("A57E1402030401AAAAAA65"
                                "A57E0202030400AAAAAA78"
                                "A57E11020304AAAAAAAABF");

} // namespace

class TestWireDecoder : public QObject
{
    Q_OBJECT

private slots:
    void decodes_data();
    void decodes();
    void blockOfFrame_data();
    void blockOfFrame();
    void machineLines();
    void endlessNoiseIsReportedInPieces();
};

// Each row gives the input bytes and the summaries expected from them, in order.
void TestWireDecoder::decodes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");

    // Every frame example the console's documentation gives.
    QTest::newRow("power off units 2..3")
        << h("A57E0102030401AAAAAA78") << QStringList{"S01 2-3/4 01"};
    QTest::newRow("drop: input, splice, trailer")
        << DropFrames << QStringList{"S14 2-3/4 01", "S02 2-3/4 00", "S11 2-3/4 AA"};
    QTest::newRow("splice row 1") << h("A57E0205080400AAAAAA70A57E11050804AAAAAAAAB7")
                                  << QStringList{"S02 5-8/4 00", "S11 5-8/4 AA"};
    QTest::newRow("split row 1") << h("A57E0205080401AAAAAA6FA57E11050804AAAAAAAAB7")
                                 << QStringList{"S02 5-8/4 01", "S11 5-8/4 AA"};
    QTest::newRow("HDMI1 on one screen") << h("A57E140101040FAAAAAA5AA57E11010104AAAAAAAAC2")
                                         << QStringList{"S14 1-1/4 0F", "S11 1-1/4 AA"};
    QTest::newRow("SVIDEO distributor")
        << h("A57E140108040AAAAAAA58A57E0201080401AAAAAA73A57E11010804AAAAAAAABB")
        << QStringList{"S14 1-8/4 0A", "S02 1-8/4 01", "S11 1-8/4 AA"};
    QTest::newRow("border refresh") << h("A57E0401080405050A0A52A57E11010804AAAAAAAABB")
                                    << QStringList{"S04 1-8/4 05", "S11 1-8/4 AA"};
    QTest::newRow("initial scene")
        << h("A57E1401080400AAAAAA62A57E0201080401AAAAAA73A57E11010804AAAAAAAABB")
        << QStringList{"S14 1-8/4 00", "S02 1-8/4 01", "S11 1-8/4 AA"};
    QTest::newRow("blanking and VGA auto-adjust")
        << screenFrame(ScreenCommand::Blanking, 1, 8, 4, 0)
               + screenFrame(ScreenCommand::VgaAutoAdjust, 1, 8, 4)
        << QStringList{"S03 1-8/4 00", "S07 1-8/4 AA"};
    QTest::newRow("unit frame: window deleted")
        << h("B200023003060037") << QStringList{"U02 3-6 00"};
    QTest::newRow("unit frame: recall prelude")
        << h("B200003001046154") << QStringList{"U00 1-4 61"};

    // The drivers' switching text, alone and mixed with frames on a shared line.
    QTest::newRow("routing") << QByteArray("3V10.3V11.") << QStringList{"R3V10", "R3V11"};
    QTest::newRow("routing, large numbers") << QByteArray("1024V999.") << QStringList{"R1024V999"};
    // Frames, routing text and a unit frame follow one another with no separators on one line.
    QTest::newRow("shared line") << DropFrames + "3V10.3V11." + h("B200023003060037")
                                 << QStringList{"S14 2-3/4 01", "S02 2-3/4 00", "S11 2-3/4 AA",
                                                "R3V10",        "R3V11",        "U02 3-6 00"};
    QTest::newRow("frame body looking like other messages")
        << TrickyFrame + QByteArray("2V5.") << QStringList{"S04 165-178/16 31", "R2V5"};

    // Broken input; the message after it is still decoded.
    QTest::newRow("bad check byte")
        << h("A57E1402030401AAAAAA66") + DropFrames.left(11)
        << QStringList{"BAD-screen:A57E1402030401AAAAAA66", "S14 2-3/4 01"};
    QTest::newRow("bad unit check byte") << h("B200023003060099") + QByteArray("1V2.")
                                         << QStringList{"BAD-unit:B200023003060099", "R1V2"};
    QTest::newRow("frame cut by a frame")
        << h("A57E140203") + DropFrames
        << QStringList{"CUT-screen:A57E140203", "S14 2-3/4 01", "S02 2-3/4 00", "S11 2-3/4 AA"};
    QTest::newRow("frame cut by a unit frame") << h("A57E1402") + h("B200023003060037")
                                               << QStringList{"CUT-screen:A57E1402", "U02 3-6 00"};
    QTest::newRow("frame cut by routing text")
        << h("A57E1402") + QByteArray("3V10.") + DropFrames.left(11)
        << QStringList{"CUT-screen:A57E1402", "R3V10", "S14 2-3/4 01"};
    // Both events must come out even when nothing follows the routing text.
    QTest::newRow("frame cut by routing text, line then quiet")
        << h("A57E1402") + QByteArray("3V10.") << QStringList{"CUT-screen:A57E1402", "R3V10"};
    QTest::newRow("unit frame cut by a frame")
        << h("B20002") + DropFrames.left(11) << QStringList{"CUT-unit:B20002", "S14 2-3/4 01"};
    QTest::newRow("cut frame, then a bad one")
        << h("A57E14") + h("A57E1402030401AAAAAA66")
        << QStringList{"CUT-screen:A57E14", "BAD-screen:A57E1402030401AAAAAA66"};
    QTest::newRow("routing text cut by a frame")
        << QByteArray("3V1") + DropFrames.left(11)
        << QStringList{"CUT-routing:335631", "S14 2-3/4 01"};
    QTest::newRow("frame at the end of the line")
        << h("A57E1402") << QStringList{"CUT-screen:A57E1402"};
    QTest::newRow("bad frame ending in a digit")
        << h("A57E1402030401AAAAAA33") + DropFrames.left(11)
        << QStringList{"BAD-screen:A57E1402030401AAAAAA33", "S14 2-3/4 01"};

    // Noise: one report per run of unknown bytes.
    QTest::newRow("garbage run") << h("FFFE00") + DropFrames.left(11) + h("0D0A")
                                 << QStringList{"JUNK:FFFE00", "S14 2-3/4 01", "JUNK:0D0A"};
    QTest::newRow("headers without their second byte")
        << h("A500B27E") + QByteArray("12") + h("A5") << QStringList{"JUNK:A500B27E3132A5"};
    QTest::newRow("digits without V are noise")
        << QByteArray("123.") + QByteArray("7V8.") << QStringList{"JUNK:3132332E", "R7V8"};
    QTest::newRow("nine digits at most")
        << QByteArray("999999999V1.1234567890V1.")
        << QStringList{"R999999999V1", "JUNK:313233343536373839", "R0V1"};
}

void TestWireDecoder::decodes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    // A chunk longer than the input puts all bytes in one feed call.
    QCOMPARE(decode(bytes, int(bytes.size()) + 1), expected);
    // How the bytes arrive must not matter.
    for (int chunk : {1, 2, 3, 7})
        QCOMPARE(decode(bytes, chunk), expected);
}

void TestWireDecoder::endlessNoiseIsReportedInPieces()
{
    const QByteArray noise(10000, char(0xFF));
    for (int chunk : {1, 999, 10000}) {
        LineDecoder d;
        QList<qsizetype> sizes;
        for (qsizetype i = 0; i < noise.size(); i += chunk)
            for (const DecodedEvent &e : d.feed(
                     QByteArrayView(noise).sliced(i, std::min<qsizetype>(chunk, noise.size() - i))))
                sizes << e.raw.size();
        for (const DecodedEvent &e : d.finish())
            sizes << e.raw.size();
        // Noise is reported in pieces of at most 4096 bytes (4096 + 4096 + 1808 = 10000), with the
        // same cut points whatever the chunk size.
        QCOMPARE(sizes, (QList<qsizetype>{4096, 4096, 1808}));
    }
}

// block gives zero-based rows and columns; the rows fit unit n lying at row (n-1)/columns, column
// (n-1)%columns, so units 3 to 12 on 4 columns span rows 0 to 2 and columns 2 to 3.
void TestWireDecoder::blockOfFrame_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QList<int>>("block"); // top, left, bottom, right

    QTest::newRow("units 2..3 of 4 columns")
        << h("A57E1402030401AAAAAA65") << true << QList<int>{0, 1, 0, 2};
    QTest::newRow("row 1 of 4 columns")
        << h("A57E0205080400AAAAAA70") << true << QList<int>{1, 0, 1, 3};
    QTest::newRow("whole 2x4 wall")
        << h("A57E11010804AAAAAAAABB") << true << QList<int>{0, 0, 1, 3};
    QTest::newRow("columns 2..3 of rows 0..2 on 4 columns")
        << screenFrame(ScreenCommand::Splice, 3, 12, 4, 0) << true << QList<int>{0, 2, 2, 3};
    // Unit 4 lies in column 3 and unit 5 in column 0, so the last unit is left of the first and
    // the block is invalid.
    QTest::newRow("last left of first column")
        << screenFrame(ScreenCommand::Splice, 4, 5, 4, 0) << false << QList<int>{};
    QTest::newRow("zero columns") << screenFrame(ScreenCommand::Splice, 1, 2, 0, 0) << false
                                  << QList<int>{};
    QTest::newRow("unit 0") << screenFrame(ScreenCommand::Splice, 0, 2, 4, 0) << false
                            << QList<int>{};
}

void TestWireDecoder::blockOfFrame()
{
    QFETCH(QByteArray, frame);
    QFETCH(bool, valid);
    QFETCH(QList<int>, block);
    LineDecoder d;
    const QVector<DecodedEvent> events = d.feed(frame);
    // An invalid block still leaves the frame as a single decoded event; only block() reports it
    // as invalid.
    QCOMPARE(events.size(), 1);
    const FrameBlock b = events.first().block();
    QCOMPARE(b.valid, valid);
    if (valid)
        QCOMPARE((QList<int>{b.top, b.left, b.bottom, b.right}), block);
}

void TestWireDecoder::machineLines()
{
    LineDecoder d;
    QVector<DecodedEvent> events =
        d.feed(h("A57E0401080405050A0A52B200003001046154") + QByteArray("3V10.") + h("FF"));
    events += d.finish();
    QStringList lines;
    for (const DecodedEvent &e : events)
        lines << eventMachineLine(e, QStringLiteral("COM2"));
    // The machine line puts the port name given as its second word; block is written as
    // top,left-bottom,right, and p= lists four parameters.
    QCOMPARE(lines, (QStringList{
                        "FRAME COM2 border first=1 last=8 cols=4 block=0,0-1,3 p=05,05,0A,0A "
                        "hex=A57E0401080405050A0A52",
                        "UNIT COM2 recall-prelude v=00 first=1 last=4 w=61 hex=B200003001046154",
                        "ROUTE COM2 in=3 out=10",
                        "ERROR COM2 garbage bytes=1 hex=FF",
                    }));
    // Only a key word is checked in the readable text.
    QVERIFY(eventText(events.at(0)).contains(QStringLiteral("边框")));
    QVERIFY(eventText(events.at(1)).contains(QStringLiteral("定时调用")));
}

QUELLIX_TEST_CORE_MAIN(TestWireDecoder)
#include "test_wire_decoder.moc"
