// Draws the four pictures of the application directory and writes them as
// GIF files: make_pictures <output folder>. The results are kept in demo/.
#include "gif_writer.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

const QColor Navy(0x16, 0x1E, 0x2A);
const QColor Slate(0x2B, 0x35, 0x45);
const QColor Steel(0x50, 0x65, 0x87);
const QColor Accent(0x3D, 0x8B, 0xD9);
const QColor Ice(0xE3, 0xE9, 0xF1);

// Lists several families, so Chinese text renders with whichever one is installed and falls
// through to the next when one is missing.
QFont uiFont(int pixelSize, bool bold = false)
{
    QFont f;
    f.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei"),
                   QStringLiteral("DejaVu Sans")});
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// A small video wall: cols x rows glowing tiles, some spliced into one.
void drawWall(QPainter &p, const QRectF &area, int cols, int rows)
{
    // The gap is at least 1.5 px. The logo's 46-px-wide wall gets 1.5 because 46 / 60 is under 1,
    // and its 3 columns then measure (46 - 3) / 3 ≈ 14.3 px each.
    const qreal gap = qMax<qreal>(1.5, area.width() / 60);
    const qreal tw = (area.width() - gap * (cols - 1)) / cols;
    const qreal th = (area.height() - gap * (rows - 1)) / rows;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const QRectF tile(area.left() + c * (tw + gap), area.top() + r * (th + gap), tw, th);
            QLinearGradient g(tile.topLeft(), tile.bottomRight());
            // Tiles where (r + c) % 3 == 1 are dim, giving a diagonal pattern: r 0, c 1 is dim,
            // while r 0, c 0 and r 0, c 2 are lit.
            const bool lit = (r + c) % 3 != 1;
            g.setColorAt(0, lit ? QColor(0x5F, 0xA8, 0xF0) : QColor(0x3A, 0x5E, 0x8C));
            g.setColorAt(1, lit ? QColor(0x23, 0x5C, 0xA6) : QColor(0x1F, 0x35, 0x55));
            p.fillRect(tile, g);
        }
    p.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), qMax<qreal>(1, gap / 1.5)));
    p.setBrush(Qt::NoBrush);
    // The outline spans exactly the top-left 2 x 2 tiles and the gap between them, showing them
    // spliced into one. Its pen width is gap / 1.5 but never under 1.
    p.drawRect(QRectF(area.left(), area.top(), 2 * tw + gap, 2 * th + gap));
}

QImage logo(bool english)
{
    // The image is never cleared; the opaque gradient covers every pixel, so the resulting GIF has
    // no transparent index.
    QImage img(218, 58, QImage::Format_ARGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 58);
    g.setColorAt(0, QColor(0x33, 0x42, 0x59));
    g.setColorAt(1, Navy);
    p.fillRect(img.rect(), g);
    p.fillRect(QRect(0, 0, 218, 2), Accent);
    drawWall(p, QRectF(12, 13, 46, 32), 3, 3);
    p.setPen(Ice);
    p.setFont(uiFont(17, true));
    p.drawText(QRect(68, 8, 146, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("QUELLIX LCD"));
    p.setPen(QColor(0x9F, 0xB3, 0xCC));
    p.setFont(uiFont(11));
    p.drawText(QRect(68, 32, 146, 18), Qt::AlignLeft | Qt::AlignVCenter,
               english ? QStringLiteral("Video wall control system")
                       : QStringLiteral("大屏幕拼接控制系统"));
    return img;
}

QImage start(bool english)
{
    QImage img(362, 282, QImage::Format_ARGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 282);
    g.setColorAt(0.0, QColor(0x2E, 0x3D, 0x55));
    g.setColorAt(0.4, Slate);
    g.setColorAt(1.0, QColor(0x1B, 0x23, 0x2F));
    p.fillRect(img.rect(), g);
    // A translucent glow from the upper right is blended over the opaque background, so the
    // picture stays fully opaque.
    QRadialGradient glow(QPointF(300, 20), 220);
    glow.setColorAt(0, QColor(0x3D, 0x8B, 0xD9, 90));
    glow.setColorAt(1, QColor(0x3D, 0x8B, 0xD9, 0));
    p.fillRect(img.rect(), glow);

    drawWall(p, QRectF(26, 26, 84, 56), 4, 3);
    p.setPen(Ice);
    p.setFont(uiFont(english ? 19 : 21, true));
    p.drawText(QRect(126, 26, 230, 32), Qt::AlignLeft | Qt::AlignVCenter,
               english ? QStringLiteral("Video Wall Control") : QStringLiteral("大屏幕拼接控制系统"));
    p.setPen(QColor(0x9F, 0xB3, 0xCC));
    p.setFont(uiFont(12));
    p.drawText(QRect(126, 58, 230, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("LCD video wall console"));
    // A light and a dark 1-px line, one directly under the other, form a grooved divider.
    p.fillRect(QRect(26, 104, 310, 1), QColor(0x5B, 0x70, 0x90));
    p.fillRect(QRect(26, 105, 310, 1), QColor(0x14, 0x1A, 0x23));

    // A calm panel behind the fields.
    QPainterPath panel;
    panel.addRoundedRect(QRectF(26, 120, 310, 146), 8, 8);
    p.fillPath(panel, QColor(0x12, 0x18, 0x22, 110));
    p.setPen(QColor(0x5B, 0x70, 0x90, 120));
    p.drawPath(panel);
    return img;
}

QImage designOverlay(bool english)
{
    // Drawn stretched over the wall grid while a scene is designed: a frame
    // and a corner tag, transparent elsewhere so the screens stay visible.
    QImage img(687, 442, QImage::Format_ARGB32);
    // Starting transparent lets encodeGif map every pixel that is never drawn to the transparent
    // index.
    img.fill(Qt::transparent);
    QPainter p(&img);
    // With antialiasing off, the frame and strokes have fully opaque edges, so encodeGif's alpha
    // cut at 128 does not thin them.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor amber(0xF2, 0xA9, 0x3B);
    p.setPen(QPen(amber, 4));
    // Inset by half the 4-px pen, so the frame stays inside the 687 x 442 image.
    p.drawRect(QRect(2, 2, 683, 438));
    // Short strokes every 28 px along the bottom edge, each rising 10 px. Strokes that start left
    // of -10 fall wholly outside the image and are clipped.
    for (int x = -442; x < 687; x += 28) {
        p.setPen(QPen(amber, 4));
        p.drawLine(QPoint(x, 441), QPoint(x + 10, 431));
    }
    QPainterPath tag;
    tag.addRect(QRectF(0, 0, 150, 30));
    p.fillPath(tag, amber);
    p.setPen(QColor(0x1B, 0x23, 0x2F));
    p.setFont(uiFont(16, true));
    p.setFont(uiFont(english ? 12 : 16, true));
    // English uses 12 px and Chinese 16 px, both centred in the 150 x 30 tag.
    p.drawText(QRect(0, 0, 150, 30), Qt::AlignCenter,
               english ? QStringLiteral("SCENE DESIGN") : QStringLiteral("场景设计中"));
    return img;
}

QImage empty()
{
    // All transparent: encodeGif finds no opaque pixel, so the palette holds only the transparent
    // slot at index 0 and every pixel uses it.
    QImage img(8, 8, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

bool write(const QString &dir, const QString &name, const QImage &image)
{
    // The image is encoded before the file is opened. An open failure or a short write is reported
    // and returns false.
    QFile f(dir + QLatin1Char('/') + name);
    const QByteArray gif = encodeGif(image);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(gif) != gif.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Set before QGuiApplication exists, so drawing needs no display. The application object is
    // still needed for fonts and text.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after construction, because QGuiApplication removes the Qt options it recognises
    // from argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures <output folder>\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    // The English edition's pictures carry an "_en" before the suffix.
    const bool ok = write(dir, QStringLiteral("logo.gif"), logo(false))
                    && write(dir, QStringLiteral("start.gif"), start(false))
                    && write(dir, QStringLiteral("bk1.gif"), designOverlay(false))
                    && write(dir, QStringLiteral("empty.gif"), empty())
                    && write(dir, QStringLiteral("logo_en.gif"), logo(true))
                    && write(dir, QStringLiteral("start_en.gif"), start(true))
                    && write(dir, QStringLiteral("bk1_en.gif"), designOverlay(true));
    return ok ? 0 : 1;
}
