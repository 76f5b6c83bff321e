// Screen frames and unit frames, as the wall operations send them.

#include "comm/u0_comm.h"
#include "wall/screen_frame.h"
#include "test_support.h"

using namespace ScreenCommand;

namespace {

GridRange range(int left, int top, int right, int bottom)
{
    // Arguments go in GridRange order (left, top, right, bottom) as zero-based columns and rows.
    return GridRange{left, top, right, bottom};
}

} // namespace

class TestFrames : public QObject
{
    Q_OBJECT

private slots:
    // Built frames (or command strings of frames) against the texts the
    // screens are known to accept.
    void frames_data()
    {
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("expected");

        // Wall of 4 columns and 2 rows unless said otherwise.
        const GridRange units2to3 = range(1, 0, 2, 0);
        // On the 4-column wall, units2to3 is columns 1..2 of row 0, units 2..3. row1 starts at
        // unit 1 * 4 + 1 = 5, so it is units 5..8.
        const GridRange row1 = range(0, 1, 3, 1);
        const GridRange whole = range(0, 0, 3, 1);

        QTest::newRow("power off units 2..3")
            << frameHexText(screenFrame(Power, units2to3, 4, 1))
            << "A57E01020304" "01AAAAAA78";
        QTest::newRow("AV source drop on units 2..3")
            << frameItems({screenFrame(InputSelect, units2to3, 4, 1),
                           screenFrame(Splice, units2to3, 4, 0),
                           screenFrame(Trailer, units2to3, 4)})
            << "A57E1402030401AAAAAA65_A57E0202030400AAAAAA78_A57E11020304AAAAAAAABF_";
        QTest::newRow("splice row 1")
            << frameItems({screenFrame(Splice, row1, 4, 0), screenFrame(Trailer, row1, 4)})
            << "A57E0205080400AAAAAA70_A57E11050804AAAAAAAAB7_";
        QTest::newRow("split row 1")
            << frameItems({screenFrame(Splice, row1, 4, 1), screenFrame(Trailer, row1, 4)})
            << "A57E0205080401AAAAAA6F_A57E11050804AAAAAAAAB7_";
        QTest::newRow("HDMI1 on the top-left screen")
            << frameItems({screenFrame(InputSelect, range(0, 0, 0, 0), 4, 15),
                           screenFrame(Trailer, range(0, 0, 0, 0), 4)})
            << "A57E140101040FAAAAAA5A_A57E11010104AAAAAAAAC2_";
        QTest::newRow("SVIDEO on the whole wall")
            << frameItems({screenFrame(InputSelect, whole, 4, 10), screenFrame(Splice, whole, 4, 1),
                           screenFrame(Trailer, whole, 4)})
            << "A57E140108040AAAAAAA58_A57E0201080401AAAAAA73_A57E11010804AAAAAAAABB_";
        QTest::newRow("border refresh 5 5 10 10")
            << frameItems({screenFrame(Border, whole, 4, 5, 5, 10, 10),
                           screenFrame(Trailer, whole, 4)})
            << "A57E0401080405050A0A52_A57E11010804AAAAAAAABB_";
        QTest::newRow("initial scene")
            << frameItems({screenFrame(InputSelect, whole, 4, 0), screenFrame(Splice, whole, 4, 1),
                           screenFrame(Trailer, whole, 4)})
            << "A57E1401080400AAAAAA62_A57E0201080401AAAAAA73_A57E11010804AAAAAAAABB_";
        // Source 2 is passed as 2 - 1, so this unit-number overload gets the same parameter 1 as
        // the range-based row for units 2..3 and must give the same three frames. "split window
        // over cells 5..8" pairs with "split row 1" the same way.
        QTest::newRow("fixed window over cells 2..3, source 2, one picture")
            << frameItems({screenFrame(InputSelect, 2, 3, 4, 2 - 1), screenFrame(Splice, 2, 3, 4, 0),
                           screenFrame(Trailer, 2, 3, 4)})
            << "A57E1402030401AAAAAA65_A57E0202030400AAAAAA78_A57E11020304AAAAAAAABF_";
        QTest::newRow("split window over cells 5..8")
            << frameItems({screenFrame(Splice, 5, 8, 4, 1), screenFrame(Trailer, 5, 8, 4)})
            << "A57E0205080401AAAAAA6F_A57E11050804AAAAAAAAB7_";
        QTest::newRow("unit frame, deleted window over units 3..6")
            << frameHexText(deletedWindowUnitFrame(3, 6)) << "B2000230030600" "37";
        // 2 x 2 here and 1 x 4 in the next row both describe 4 screens, and both are expected to
        // give the same bytes.
        QTest::newRow("unit frame, scheduled recall of 4 screens")
            << frameHexText(scheduledRecallUnitFrame(2, 2)) << "B2000030010461" "54";
        // frameItems() writes each frame's hex text followed by '_', so a single frame ends in one
        // underscore.
        QTest::newRow("unit frame, scheduled recall as command string")
            << frameItems({scheduledRecallUnitFrame(1, 4)}) << "B200003001046154_";
        // Traced: 0x7E + 7 + 1 + 8 + 4 + 4 * 0xAA = 826; 826 mod 256 = 0x3A, and 0xFF - 0x3A =
        // 0xC5, the last byte expected.
        QTest::newRow("VGA auto-adjust") // check: 0xFF - (0x7E+7+1+8+4+4*0xAA) mod 256
            << frameHexText(screenFrame(VgaAutoAdjust, whole, 4))
            << "A57E07010804AAAAAAAAC5";
        QTest::newRow("blanking on") << frameHexText(screenFrame(Blanking, whole, 4, 0))
            << "A57E0301080400AAAAAA73";
    }

    void frames()
    {
        QFETCH(QString, built);
        QFETCH(QString, expected);
        // The frames are compared as text, so a mismatch shows both hex strings in the failure
        // message.
        QCOMPARE(built, expected);
    }

    // Unit numbers, columns and parameters travel as their low 8 bits; the
    // check byte is computed over what is sent.
    void lowEightBits()
    {
        // 257, 300, 260 and 0x101 keep their low bytes 1, 44, 4 and 1.
        QCOMPARE(screenFrame(Splice, 257, 300, 260, 0x101), screenFrame(Splice, 1, 44, 4, 1));
        // 261 is sent as 5 and -1 as 0xFF. The sum 0x7E + 4 + 1 + 8 + 4 + 5 + 0xFF + 0x64 + 0 =
        // 503 = 0x1F7 keeps 0xF7, giving the check byte 0xFF - 0xF7 = 8.
        QCOMPARE(screenFrame(Border, 1, 8, 4, 261, -1, 100, 0),
                 QByteArray::fromHex("A57E04010804" "05FF6400") + char(0xFF - 0xF7));
        // 32 columns, row 8: unit 257 is sent as 1, the 32 x 32 wall's last as 0.
        QCOMPARE(firstUnitOf(range(0, 8, 31, 31), 32), 257);
        // The wall's last unit is 32 * 32 = 1024, whose low byte is 0.
        QCOMPARE(screenFrame(Trailer, range(0, 8, 31, 31), 32),
                 screenFrame(Trailer, 1, 0, 32));
        // 259 and 262 reduce to 3 and 6.
        QCOMPARE(deletedWindowUnitFrame(259, 262), deletedWindowUnitFrame(3, 6));
        // 16 x 20 = 320 screens: 0x40, and K = 0x40 ^ 0x50.
        QCOMPARE(frameHexText(scheduledRecallUnitFrame(16, 20)), QStringLiteral("B200003001406110"));
    }

    void frameSizes()
    {
        QCOMPARE(screenFrame(Power, 1, 1, 1).size(), ScreenFrameSize);
        QCOMPARE(unitFrame(0, 1, 1, 0).size(), UnitFrameSize);
        // Each byte becomes two hex digits, so an 11-byte screen frame gives 22 characters.
        QCOMPARE(frameHexText(screenFrame(Power, 1, 1, 1)).size(), 22);
    }

    void hexText()
    {
        QCOMPARE(frameHexText(QByteArray::fromHex("A57E14")), QStringLiteral("A57E14"));
        // Lowercase input comes out uppercase, and a zero byte still takes both digits.
        QCOMPARE(frameHexText(QByteArray::fromHex("000FF0ab")), QStringLiteral("000FF0AB"));
        QCOMPARE(frameHexText({}), QString());
        // Empty input gives an empty string, without a trailing separator.
        QCOMPARE(frameItems({}), QString());
    }
};

QUELLIX_TEST_CORE_MAIN(TestFrames)
#include "test_frames.moc"
