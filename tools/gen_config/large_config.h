#pragma once

#include <QByteArray>
#include <QString>

// A configuration at the limits the console is built for: a 32 x 32 wall with
// all 1024 unit elements, 8 AV and 2 VGA matrices with every channel named,
// 999 scenes of 16 windows each and 16 live windows, encoded in `encoding`
// (any encoding that holds Chinese; the document's own encoder is used).
QByteArray makeLargeConfig(const QString &encoding = QStringLiteral("GB2312"));
