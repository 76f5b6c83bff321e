// The wall model: what the screens and matrices do with decoded commands.

#include "test_support.h"
#include "tools/wallsim/wall_model.h"
#include "wall/screen_frame.h"

using namespace wallsim;

namespace {

// The three flags say whether the screens, the AV matrix and the VGA matrix listen on the line, in
// that order, as the VGA-only line in the wiring test shows.
const LineRoles ScreensLine{true, false, false};
const LineRoles AvLine{false, true, false};
const LineRoles SharedLine{true, true, true};

// 2 rows x 4 columns, default wiring (AV2 of units 2 and 3 = outputs 10, 11).
WallConfig wall2x4()
{
    WallConfig c = WallConfig::withDefaults(2, 4);
    c.av.element = QStringLiteral("AV01");
    c.av.present = true;
    c.av.com = 2;
    c.av.inputs = 16;
    c.av.outputs = 64;
    c.av.inputNames.insert(3, QStringLiteral("摄像机"));
    c.vga.element = QStringLiteral("RGB01");
    c.vga.present = true;
    c.vga.com = 3;
    c.vga.inputs = 8;
    c.vga.outputs = 16;
    return c;
}

// A fresh decoder per call, flushed with finish(), so bytes never carry over between calls; only
// the model keeps state, which is why callers split input on whole frames.
QVector<Note> feed(WallModel &m, const QByteArray &bytes, LineRoles roles)
{
    LineDecoder d;
    QVector<DecodedEvent> events = d.feed(bytes);
    events += d.finish();
    QVector<Note> notes;
    for (const DecodedEvent &e : events)
        notes += m.apply(e, roles);
    return notes;
}

// Keeps the machine text of Change notes only, dropping Info and Warning notes.
QStringList changes(const QVector<Note> &notes)
{
    QStringList out;
    for (const Note &n : notes)
        if (n.level == Note::Change)
            out << n.machine;
    return out;
}

// True when any note has exactly this level and its machine text starts with the given prefix.
bool hasNote(const QVector<Note> &notes, Note::Level level, const QString &machineStart)
{
    return std::any_of(notes.begin(), notes.end(), [&](const Note &n) {
        return n.level == level && n.machine.startsWith(machineStart);
    });
}

// One screen frame per (command, p1) pair, all for units first..last on a 4-column wall; callers
// pass 0xAA as the trailer's p1.
QByteArray frames(int first, int last, std::initializer_list<std::pair<int, int>> commands)
{
    QByteArray out;
    for (const auto &[command, p1] : commands)
        out += screenFrame(command, first, last, 4, p1);
    return out;
}

// Input AV2, splice, trailer for units 2..3, then the driver's text.
const QByteArray DropFrames =
    QByteArray::fromHex("A57E1402030401AAAAAA65A57E0202030400AAAAAA78A57E11020304AAAAAAAABF");

} // namespace

class TestWallModel : public QObject
{
    Q_OBJECT

private slots:
    void dropSwitchesInputsBlockAndMatrix();
    void splitGivesEveryScreenItsOwnPicture();
    void framesWaitForTheTrailerOfTheirBlock();
    void powerOffActsAtOnce();
    void blankingBorderAndVgaAdjust();
    void initialSceneResetsTheWall();
    void picturesFollowInputWiringAndCrosspoints();
    void commandsOnTheWrongLine();
    void rejectedCommands_data();
    void rejectedCommands();
    void stateLines();
};

// Screen frames set input and block, the matrix text sets crosspoints, and the picture joins them:
// unit index 1 on AV2 shows output 9 + 1 = 10, which carries input 3, labelled with the
// three-digit number and the input's name.
void TestWallModel::dropSwitchesInputsBlockAndMatrix()
{
    WallModel m(wall2x4());
    const QVector<Note> onScreens = feed(m, DropFrames, ScreensLine);
    QCOMPARE(changes(onScreens), (QStringList{"SCREEN 2 input=1:AV2", "SCREEN 3 input=1:AV2",
                                              "SCREEN 2 block=0,1-0,2", "SCREEN 3 block=0,1-0,2"}));
    // The expected changes show this text routing input 3 to outputs 10 and 11.
    const QVector<Note> onMatrix = feed(m, "3V10.3V11.", AvLine);
    QCOMPARE(changes(onMatrix), (QStringList{"MATRIX AV out=10 in=3", "MATRIX AV out=11 in=3"}));

    for (int i : {1, 2}) {
        QCOMPARE(m.screen(i).input, 1);
        QCOMPARE(m.screen(i).block, (Block{0, 1, 0, 2}));
        const ScreenPicture p = m.picture(i);
        QCOMPARE(p.kind, ScreenPicture::Matrix);
        QCOMPARE(p.output, 9 + i);
        QCOMPARE(p.input, 3);
        QCOMPARE(p.label, QStringLiteral("003 摄像机"));
    }
    // Unit 1 received nothing: input -1 is no selection and its block is its own cell.
    QCOMPARE(m.screen(0).input, -1);
    QCOMPARE(m.screen(0).block, (Block{0, 0, 0, 0}));
    QCOMPARE(m.routedInput(MatrixKind::Av, 10), 3);
    // Nothing was sent on the VGA matrix's line, so it has no crosspoints.
    QVERIFY(m.crosspoints(MatrixKind::Vga).isEmpty());
    // The same switching again changes nothing.
    QVERIFY(changes(feed(m, DropFrames + "3V10.", LineRoles{true, true, false})).isEmpty());
}

// After the drop, the second frames split units 2 and 3 back into single blocks; only the block
// changes, so the input chosen by the drop remains.
void TestWallModel::splitGivesEveryScreenItsOwnPicture()
{
    WallModel m(wall2x4());
    feed(m, DropFrames, ScreensLine);
    const QVector<Note> notes =
        feed(m, QByteArray::fromHex("A57E0202030401AAAAAA77A57E11020304AAAAAAAABF"), ScreensLine);
    QCOMPARE(changes(notes), (QStringList{"SCREEN 2 block=0,1-0,1", "SCREEN 3 block=0,2-0,2"}));
    QCOMPARE(m.screen(1).input, 1); // the input stays
}

void TestWallModel::framesWaitForTheTrailerOfTheirBlock()
{
    WallModel m(wall2x4());
    // The frames are 11 bytes each, so the first 22 bytes are the input and splice frames without
    // the trailer; they wait on units 2 and 3 (indexes 1 and 2).
    const QByteArray withoutTrailer = DropFrames.left(22);
    QVector<Note> notes = feed(m, withoutTrailer, ScreensLine);
    QVERIFY(changes(notes).isEmpty());
    QCOMPARE(m.pendingFrameCount(), 2);
    QVERIFY(m.hasPendingFrames(1) && m.hasPendingFrames(2) && !m.hasPendingFrames(0));

    // A trailer for another block leaves them waiting.
    notes = feed(m, screenFrame(ScreenCommand::Trailer, 2, 4, 4), ScreensLine);
    QVERIFY(changes(notes).isEmpty());
    // A trailer releases only frames of exactly its block: 0,1-0,3 covers the waiting units but
    // applies none of them.
    QVERIFY(hasNote(notes, Note::Info, QStringLiteral("APPLY block=0,1-0,3 frames=0")));
    QCOMPARE(m.screen(1).input, -1);

    // The last 11 bytes are the trailer alone, which releases both waiting frames.
    notes = feed(m, DropFrames.right(11), ScreensLine);
    QVERIFY(hasNote(notes, Note::Info, QStringLiteral("APPLY block=0,1-0,2 frames=2")));
    QCOMPARE(m.screen(1).input, 1);
    QCOMPARE(m.screen(2).block, (Block{0, 1, 0, 2}));
    QCOMPARE(m.pendingFrameCount(), 0);

    // A console that never sends the trailer does not grow the wait list.
    QByteArray many;
    // Seventy frames for unit 1 with no trailer: the wait list stops at 64 and a warning names the
    // block.
    for (int i = 0; i < 70; ++i)
        many += screenFrame(ScreenCommand::InputSelect, 1, 1, 4, i % 8);
    notes = feed(m, many, ScreensLine);
    QCOMPARE(m.pendingFrameCount(), 64);
    QVERIFY(hasNote(notes, Note::Warning, QStringLiteral("WARN pending-overflow block=0,0-0,0")));
}

// Power frames apply at once without a trailer, so nothing waits; powerOnAll reports only the
// screens that were off.
void TestWallModel::powerOffActsAtOnce()
{
    WallModel m(wall2x4());
    feed(m, DropFrames, ScreensLine);
    // The console's "关机" for units 2..3: no trailer follows.
    const QVector<Note> notes = feed(m, QByteArray::fromHex("A57E0102030401AAAAAA78"), ScreensLine);
    QCOMPARE(changes(notes), (QStringList{"SCREEN 2 power=off", "SCREEN 3 power=off"}));
    QCOMPARE(m.picture(1).kind, ScreenPicture::Off);
    QVERIFY(m.screen(0).powered);
    QCOMPARE(m.pendingFrameCount(), 0);
    // Screens switched on by hand show their input again.
    QCOMPARE(changes(m.powerOnAll()), (QStringList{"SCREEN 2 power=on", "SCREEN 3 power=on"}));
    QCOMPARE(m.picture(1).kind, ScreenPicture::Matrix);
}

void TestWallModel::blankingBorderAndVgaAdjust()
{
    WallModel m(wall2x4());
    // Blanking and border are for units 1..8, the VGA adjust for unit 1 alone, then one trailer
    // for 1..8, which releases only the frames of that block.
    const QByteArray bytes = screenFrame(ScreenCommand::Blanking, 1, 8, 4, 0)
                             + QByteArray::fromHex("A57E0401080405050A0A52")
                             + screenFrame(ScreenCommand::VgaAutoAdjust, 1, 1, 4)
                             + screenFrame(ScreenCommand::Trailer, 1, 8, 4);
    feed(m, bytes, ScreensLine);
    for (int i = 0; i < 8; ++i) {
        QVERIFY(m.screen(i).blanking);
        QCOMPARE(m.screen(i).border, (std::array<int, 4>{5, 5, 10, 10}));
    }
    QCOMPARE(m.screen(0).vgaAdjustments, 0); // its trailer never came
    QCOMPARE(m.pendingFrameCount(), 1);
    // The trailer of block 1..1 releases the waiting adjust; the blanking frame with p1 1 then
    // turns blanking off across the wall.
    feed(m,
         screenFrame(ScreenCommand::Trailer, 1, 1, 4)
             + frames(1, 8, {{ScreenCommand::Blanking, 1}, {ScreenCommand::Trailer, 0xAA}}),
         ScreensLine);
    QCOMPARE(m.screen(0).vgaAdjustments, 1);
    QVERIFY(!m.screen(3).blanking);
}

// After the drop, these frames for units 1..8 put every screen on input 0 and back on its own
// cell.
void TestWallModel::initialSceneResetsTheWall()
{
    WallModel m(wall2x4());
    feed(m, DropFrames, ScreensLine);
    feed(m,
         QByteArray::fromHex("A57E1401080400AAAAAA62A57E0201080401AAAAAA73A57E11010804AAAAAAAABB"),
         ScreensLine);
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(m.screen(i).input, 0);
        QVERIFY(m.screen(i).block.isSingle());
    }
}

// Units 1..4 select input 0 (AV1), unit 5 input 8 (VGA1), unit 6 input 15 (HDMI1, local), unit 7
// input 12, which the model does not know.
void TestWallModel::picturesFollowInputWiringAndCrosspoints()
{
    WallConfig c = wall2x4();
    c.units[0].av[1] = 0; // unit 1 not wired to AV matrix 1
    WallModel m(c);
    feed(m, frames(1, 4, {{ScreenCommand::InputSelect, 0}, {ScreenCommand::Trailer, 0xAA}}),
         ScreensLine);
    feed(m, frames(5, 5, {{ScreenCommand::InputSelect, 8}, {ScreenCommand::Trailer, 0xAA}}),
         ScreensLine);
    feed(m, frames(6, 6, {{ScreenCommand::InputSelect, 15}, {ScreenCommand::Trailer, 0xAA}}),
         ScreensLine);
    feed(m, frames(7, 7, {{ScreenCommand::InputSelect, 12}, {ScreenCommand::Trailer, 0xAA}}),
         ScreensLine);
    feed(m, "7V2.", AvLine);
    // A line heard only by the VGA matrix: input 2 goes to VGA output 5, which unit 5 shows.
    feed(m, "2V5.", LineRoles{false, false, true});

    QCOMPARE(m.picture(0).output, 0); // not wired
    QCOMPARE(m.picture(0).input, 0);
    const ScreenPicture av = m.picture(1);
    QCOMPARE(av.output, 2);
    // Input 7 has no name in the configuration, so the label falls back to the generic AV input
    // text.
    QCOMPARE(av.label, QStringLiteral("007 AV矩阵的输入通道"));
    QCOMPARE(m.picture(2).input, 0); // output 3 not switched yet
    const ScreenPicture vga = m.picture(4);
    QCOMPARE(vga.matrix, MatrixKind::Vga);
    QCOMPARE(vga.output, 5);
    QCOMPARE(vga.label, QStringLiteral("002 VGA矩阵的输入通道"));
    QCOMPARE(m.picture(5).kind, ScreenPicture::Local);
    QCOMPARE(m.picture(5).inputName, QStringLiteral("HDMI1"));
    QCOMPARE(m.picture(6).kind, ScreenPicture::UnknownInput);
}

// Frames on a line without screens are warned about and not queued; matrix text on a line without
// a matrix is warned about and routes nothing.
void TestWallModel::commandsOnTheWrongLine()
{
    WallModel m(wall2x4());
    QVector<Note> notes = feed(m, DropFrames, AvLine);
    QVERIFY(hasNote(notes, Note::Warning, QStringLiteral("WARN no-screens-on-line")));
    QCOMPARE(m.pendingFrameCount(), 0);
    notes = feed(m, "3V10.", ScreensLine);
    QVERIFY(hasNote(notes, Note::Warning, QStringLiteral("WARN no-matrix-on-line")));
    QVERIFY(m.crosspoints(MatrixKind::Av).isEmpty());
    // On a line shared by both matrices, both hear the text.
    notes = feed(m, "3V10.", SharedLine);
    QCOMPARE(changes(notes), (QStringList{"MATRIX AV out=10 in=3", "MATRIX VGA out=10 in=3"}));
}

// Each error is a prefix of a note at Warning level or above.
void TestWallModel::rejectedCommands_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    // The AV matrix has 16 inputs and 64 outputs, so 17 and 65 are out of range, and 0 too, since
    // inputs start at 1.
    QTest::newRow("input beyond jzin")
        << QByteArray("17V1.") << "WARN out-of-range matrix=AV in=17 out=1";
    QTest::newRow("output beyond jzout")
        << QByteArray("1V65.") << "WARN out-of-range matrix=AV in=1 out=65";
    QTest::newRow("input 0") << QByteArray("0V1.") << "WARN out-of-range matrix=AV in=0 out=1";
    // Unit 9 lies past the 8 units of the wall.
    QTest::newRow("block past the last row")
        << screenFrame(ScreenCommand::Power, 9, 9, 4, 1) << "WARN block-outside-wall";
    // Unit 4 is row 0, column 3 and unit 5 is row 1, column 0: the last column is left of the
    // first.
    QTest::newRow("last unit left of the first")
        << screenFrame(ScreenCommand::Power, 4, 5, 4, 1) << "WARN invalid-block";
    // The prelude for a 3 × 4 wall spans units 1..12; this wall has 8.
    QTest::newRow("recall prelude for another wall") << scheduledRecallUnitFrame(3, 4)
                                                     << "WARN unit-frame-units first=1 last=12 wall=8";
    QTest::newRow("deleted window past the wall") << deletedWindowUnitFrame(7, 9)
                                                  << "WARN unit-frame-units first=7 last=9";
    QTest::newRow("unknown command") << screenFrame(0x05, 1, 1, 4) << "WARN unknown-command cmd=5";
    QTest::newRow("splice parameter 2")
        << frames(1, 1, {{ScreenCommand::Splice, 2}, {ScreenCommand::Trailer, 0xAA}})
        << "WARN bad-parameter splice p1=2";
}

// A rejected command leaves no Change note and the state lines unchanged, so nothing of it is
// applied in part.
void TestWallModel::rejectedCommands()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    WallModel m(wall2x4());
    const QStringList before = m.stateLines();
    const QVector<Note> notes = feed(m, bytes, LineRoles{true, true, false});
    QVERIFY2(std::any_of(notes.begin(), notes.end(),
                         [&](const Note &n) {
                             return n.level >= Note::Warning && n.machine.startsWith(error);
                         }),
             qPrintable(error));
    QVERIFY(changes(notes).isEmpty());
    QCOMPARE(m.stateLines(), before);
}

void TestWallModel::stateLines()
{
    WallModel m(WallConfig::withDefaults(1, 2));
    feed(m, frames(1, 2, {{ScreenCommand::InputSelect, 1}}), ScreensLine);
    const QStringList lines = m.stateLines();
    QCOMPARE(lines.first(), QStringLiteral("STATE BEGIN rows=1 cols=2"));
    QCOMPARE(lines.at(1),
             QStringLiteral("STATE SCREEN 1 row=0 col=0 power=on input=none block=0,0-0,0 "
                            "blanking=off border=0,0,0,0 vga-adjust=0"));
    QCOMPARE(lines.at(3), QStringLiteral("STATE PENDING block=0,0-0,1 frames=input-select"));
    QCOMPARE(lines.last(), QStringLiteral("STATE END"));
}

QUELLIX_TEST_CORE_MAIN(TestWallModel)
#include "test_wall_model.moc"
