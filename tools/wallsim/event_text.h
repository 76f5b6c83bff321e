#pragma once

#include "tools/wallsim/wire_decoder.h"

#include <QString>

namespace wallsim {

// "input-select", "trailer", ...; "cmd-XX" for a command the screens lack.
QString commandKey(quint8 command);
// "输入选择", "结束帧", ...
QString commandText(quint8 command);
bool isKnownCommand(quint8 command);

// Upper-case hex, bytes separated by spaces: "A5 7E 14".
QString hexBytes(const QByteArray &bytes);

// One line for scripts: "FRAME COM1 input-select first=2 ...".
QString eventMachineLine(const DecodedEvent &e, const QString &port);
// One line for the operator, in Chinese.
QString eventText(const DecodedEvent &e);
bool isErrorEvent(const DecodedEvent &e);

} // namespace wallsim
