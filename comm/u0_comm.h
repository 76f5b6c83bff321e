#pragma once

#include <QByteArray>
#include <QString>

// Frame hex text: two upper-case hexadecimal digits per byte, no separators
// (A5 7E 14 gives "A57E14"). Fixed-width number texts live in config/naming.h.
QString frameHexText(const QByteArray &bytes);
