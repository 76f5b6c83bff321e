#pragma once

#include "config/runtime_model.h"

#include <QByteArray>
#include <QString>
#include <initializer_list>

// The screens' 11-byte frames A5 7E ... and the 8-byte unit frames B2 ...
// Unit numbers, column counts and parameters are sent as their low 8 bits:
// walls past 255 units or columns do not fit the one-byte fields.

namespace ScreenCommand {
constexpr quint8 Power = 0x01;        // p1 1 = off
constexpr quint8 Splice = 0x02;       // p1 0 = one picture, 1 = each screen whole
constexpr quint8 Blanking = 0x03;     // p1 0 = on, 1 = off
constexpr quint8 Border = 0x04;       // p1..p4 top, bottom, left, right
constexpr quint8 VgaAutoAdjust = 0x07;
constexpr quint8 Trailer = 0x11;      // last frame of every operation
constexpr quint8 InputSelect = 0x14;  // p1 screen input code
} // namespace ScreenCommand

// A parameter byte that the command does not use.
constexpr int UnusedParameter = 0xAA;

constexpr int ScreenFrameSize = 11;
constexpr int UnitFrameSize = 8;

// Position number (1-based, row-major) of the first and last unit of a range.
int firstUnitOf(const GridRange &range, int columns);
int lastUnitOf(const GridRange &range, int columns);

// A5 7E command first last columns p1 p2 p3 p4 check, where check is
// 0xFF - (sum of bytes 1..9 mod 256).
QByteArray screenFrame(int command, int firstUnit, int lastUnit, int columns,
                       int p1 = UnusedParameter, int p2 = UnusedParameter,
                       int p3 = UnusedParameter, int p4 = UnusedParameter);
QByteArray screenFrame(int command, const GridRange &range, int columns,
                       int p1 = UnusedParameter, int p2 = UnusedParameter,
                       int p3 = UnusedParameter, int p4 = UnusedParameter);

// B2 00 v 30 first last w K, where K is the XOR of bytes 1..6.
QByteArray unitFrame(int v, int firstUnit, int lastUnit, int w);
// Sent when a roaming window over first..last is deleted.
QByteArray deletedWindowUnitFrame(int firstUnit, int lastUnit);
// Sent before a scheduled scene recall: the whole wall.
QByteArray scheduledRecallUnitFrame(int rows, int columns);

// Command string items: each frame's hex text followed by "_".
QString frameItems(std::initializer_list<QByteArray> frames);
