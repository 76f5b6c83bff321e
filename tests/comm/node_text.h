#pragma once

#include "comm/command_list.h"

#include <QStringList>

// A command list as "<kind>:<B|T>:<payload>" per node, bytes in upper-case
// hex, text as it is.
inline QStringList describe(const Tcommlinknode *head)
{
    QStringList nodes;
    for (const Tcommlinknode *node = head; node; node = node->next) {
        const QByteArray payload = nodePayload(node);
        const bool text = node->payload_type == COMMNODE_PAYLOAD_TEXT;
        nodes << QStringLiteral("%1:%2:%3")
                     .arg(node->kind)
                     .arg(text ? QLatin1Char('T') : QLatin1Char('B'))
                     .arg(text ? QString::fromUtf8(payload)
                               : QString::fromLatin1(payload.toHex().toUpper()));
    }
    return nodes;
}
