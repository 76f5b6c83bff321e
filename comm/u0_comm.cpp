/*
 * Converts bytes to upper-case hex text through QByteArray::toHex.
 */
#include "comm/u0_comm.h"

QString frameHexText(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}
