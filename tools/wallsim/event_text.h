#pragma once

#include "tools/wallsim/wire_decoder.h"

#include <QString>

namespace wallsim {

// "input-select", "trailer", ...; "cmd-XX" for a command the screens lack.
QString commandKey(quint8 command);
// "输入选择", "结束帧", ...
QString commandText(quint8 command);
bool isKnownCommand(quint8 command);

// Name of a screen input code: "AV1" ... "VGA2", "S-Video", "HDMI1" ...;
// codes the screens do not have give "输入12".
QString inputCodeName(int code);
bool isKnownInputCode(int code);

// Rows and columns of a block for the operator, 1-based: "第1行，第2…3列".
QString areaText(int top, int left, int bottom, int right);

// Upper-case hex, bytes separated by spaces: "A5 7E 14".
QString hexBytes(const QByteArray &bytes);

// One line for scripts: "FRAME COM1 input-select first=2 ...".
QString eventMachineLine(const DecodedEvent &e, const QString &port);
// One line for the operator, in Chinese.
QString eventText(const DecodedEvent &e);
bool isErrorEvent(const DecodedEvent &e);

} // namespace wallsim
