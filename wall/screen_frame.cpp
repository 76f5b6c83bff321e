/*
 * Builds the 11-byte frames for the wall's screens and the shorter unit frames, and joins frames
 * into command-string items. A range is turned into 1-based row-major unit numbers. Each field is
 * cut to its low byte. The last byte of a frame is a check computed over every byte but the first.
 */
#include "wall/screen_frame.h"

#include "comm/u0_comm.h"

namespace {

char low8(int value)
{
    // Keeps only the low byte, so 300 becomes 44.
    return char(quint8(value & 0xFF));
}

} // namespace

int firstUnitOf(const GridRange &range, int columns)
{
    // With 4 columns, a range with top 1 and left 2 starts at unit 4*1+2+1 = 7.
    return columns * range.top + range.left + 1;
}

int lastUnitOf(const GridRange &range, int columns)
{
    return columns * range.bottom + range.right + 1;
}

QByteArray screenFrame(int command, int firstUnit, int lastUnit, int columns, int p1, int p2,
                       int p3, int p4)
{
    QByteArray frame;
    frame.reserve(ScreenFrameSize);
    frame.append(char(0xA5));
    frame.append(char(0x7E));
    for (int value : {command, firstUnit, lastUnit, columns, p1, p2, p3, p4})
        frame.append(low8(value));
    unsigned sum = 0;
    // Starts at index 1, so A5 is left out and 7E is counted. For Trailer on units 1..4 of a
    // 2-column wall with unused parameters, 7E+11+01+04+02+4*AA sums to 830, whose low byte is
    // 0x3E, so the check is 0xFF-0x3E = 0xC1.
    for (int i = 1; i < frame.size(); ++i)
        sum += quint8(frame.at(i));
    frame.append(char(quint8(0xFF - (sum & 0xFF))));
    return frame;
}

QByteArray screenFrame(int command, const GridRange &range, int columns, int p1, int p2, int p3,
                       int p4)
{
    return screenFrame(command, firstUnitOf(range, columns), lastUnitOf(range, columns), columns,
                       p1, p2, p3, p4);
}

QByteArray unitFrame(int v, int firstUnit, int lastUnit, int w)
{
    QByteArray frame;
    frame.reserve(UnitFrameSize);
    for (int value : {0xB2, 0x00, v, 0x30, firstUnit, lastUnit, w})
        frame.append(low8(value));
    quint8 check = 0;
    // XOR from the second byte on, so B2 takes no part in K.
    for (int i = 1; i < frame.size(); ++i)
        check ^= quint8(frame.at(i));
    frame.append(char(check));
    return frame;
}

QByteArray deletedWindowUnitFrame(int firstUnit, int lastUnit)
{
    return unitFrame(0x02, firstUnit, lastUnit, 0x00);
}

QByteArray scheduledRecallUnitFrame(int rows, int columns)
{
    // Covers units 1 to rows*columns: a 3 by 4 wall gives 1..12.
    return unitFrame(0x00, 1, rows * columns, 0x61);
}

QString frameItems(std::initializer_list<QByteArray> frames)
{
    QString items;
    for (const QByteArray &frame : frames)
        items += frameHexText(frame) + QLatin1Char('_');
    return items;
}
