#pragma once

#include <QByteArray>
#include <QImage>

// Encodes an image as a single-frame GIF89a: at most 256 colours chosen by
// median cut, fully transparent pixels (alpha < 128) as the transparent
// index. Qt reads GIF but cannot write it.
QByteArray encodeGif(const QImage &image);
