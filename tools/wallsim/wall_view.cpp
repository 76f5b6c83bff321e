/*
 * Paints the wall model as a grid of screens in their configured aspect and gives each screen a
 * tooltip. layout() fits the cells into the widget, less a 28 px margin. paintEvent() draws in
 * layers: background and frame, each screen's picture clipped to its cell, outlines, small
 * per-screen tags, then captions. Captions are first measured without drawing, so tags that would
 * overlap a caption plate are skipped, and are drawn last on top. A block whose screens all report
 * it, and whose pictures share one Identity, gets a single outline and caption.
 */
#include "tools/wallsim/wall_view.h"

#include "tools/wallsim/event_text.h"
#include "tools/wallsim/wall_model.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <cmath>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(WallsimView)
};
} // namespace

namespace wallsim {

namespace {

const QColor WallBackground(0x0b, 0x0e, 0x12);
const QColor ViewBackground(0x0d, 0x11, 0x17);
const QColor BlockOutline(0x58, 0xa6, 0xff);
const QColor SingleOutline(0x8b, 0x94, 0x9e);
const QColor PendingColour(0xe3, 0xb3, 0x41);
const QColor TextColour(0xe6, 0xed, 0xf3);

// What makes two screens show the same picture.
struct Identity
{
    // Matrix pictures compare on matrix kind and routed input. Local and unknown inputs compare on
    // the input name. Off and NoInput pictures compare on kind alone.
    ScreenPicture::Kind kind;
    int matrix;
    int input;
    QString name;
    bool operator==(const Identity &) const = default;
};

Identity identityOf(const ScreenPicture &p)
{
    switch (p.kind) {
    case ScreenPicture::Matrix:
        // The output is left out, so screens fed by different outputs carrying the same routed
        // input count as one picture and can share a caption.
        return {p.kind, int(p.matrix), p.input, p.input ? QString() : QStringLiteral("none")};
    case ScreenPicture::Local:
    case ScreenPicture::UnknownInput: return {p.kind, 0, 0, p.inputName};
    default: return {p.kind, 0, 0, QString()};
    }
}

bool showsSignal(const ScreenPicture &p)
{
    // Only a local input or a routed matrix input draws a test card. Unrouted or unwired matrix
    // inputs and unknown inputs draw the hatched no-signal pattern.
    return p.kind == ScreenPicture::Local || (p.kind == ScreenPicture::Matrix && p.input > 0);
}

QColor signalColour(const ScreenPicture &p)
{
    if (p.kind == ScreenPicture::Matrix) {
        // Steps each matrix input 137.508 degrees round the hue circle from a base of 200 (AV) or
        // 40 (VGA). For example, AV input 3 gives 3×137.508+200 = 612.5, and mod 360 that is hue
        // 252.
        const double golden = 137.508;
        const int hue =
            int(std::fmod(p.input * golden + (p.matrix == MatrixKind::Vga ? 40 : 200), 360.0));
        return QColor::fromHsv(hue, p.matrix == MatrixKind::Vga ? 120 : 150, 175);
    }
    static const QMap<QString, int> hues{
        {QStringLiteral("S-Video"), 28}, {QStringLiteral("YPbPr"), 285},
        {QStringLiteral("DVI"), 190},    {QStringLiteral("HDMI1"), 145},
        {QStringLiteral("HDMI2"), 165},  {QStringLiteral("USB"), 50}};
    // Local inputs not named in the table fall back to hue 0.
    return QColor::fromHsv(hues.value(p.inputName, 0), 140, 165);
}

// A test card spread over `picture` (the whole block), clipped by the caller
// to one screen, so neighbouring screens of a block continue each other.
void paintSignal(QPainter &g, const QRectF &picture, const QColor &c)
{
    // Both gradients span the whole block rectangle, so each screen's clipped share continues its
    // neighbours' shading.
    QLinearGradient lin(picture.topLeft(), picture.bottomRight());
    lin.setColorAt(0, c.lighter(125));
    lin.setColorAt(1, c.darker(190));
    g.fillRect(picture, lin);

    QRadialGradient glow(picture.center(), std::max(picture.width(), picture.height()) * 0.55);
    QColor hi = c.lighter(170);
    hi.setAlpha(110);
    glow.setColorAt(0, hi);
    glow.setColorAt(1, Qt::transparent);
    g.fillRect(picture, glow);

    // Faint lines split the picture into 12 columns and 8 rows, independent of how many screens
    // the block has.
    g.setPen(QPen(QColor(255, 255, 255, 22), 1));
    for (int i = 1; i < 12; ++i) {
        const double x = picture.left() + picture.width() * i / 12.0;
        g.drawLine(QPointF(x, picture.top()), QPointF(x, picture.bottom()));
    }
    for (int i = 1; i < 8; ++i) {
        const double y = picture.top() + picture.height() * i / 8.0;
        g.drawLine(QPointF(picture.left(), y), QPointF(picture.right(), y));
    }
    // The outer circle's radius is 0.38 of the block's shorter side. The inner circle is 0.55 of
    // that, and the cross arms reach 1.15 of it.
    const double r = std::min(picture.width(), picture.height()) * 0.38;
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(QColor(255, 255, 255, 80), 2));
    g.drawEllipse(picture.center(), r, r);
    g.setPen(QPen(QColor(255, 255, 255, 45), 1.5));
    g.drawEllipse(picture.center(), r * 0.55, r * 0.55);
    g.drawLine(QPointF(picture.center().x(), picture.center().y() - r * 1.15),
               QPointF(picture.center().x(), picture.center().y() + r * 1.15));
    g.drawLine(QPointF(picture.center().x() - r * 1.15, picture.center().y()),
               QPointF(picture.center().x() + r * 1.15, picture.center().y()));
}

void paintNoSignal(QPainter &g, const QRectF &cell, const QColor &base)
{
    g.fillRect(cell, base);
    g.setPen(QPen(QColor(255, 255, 255, 10), 1));
    const double step = 9;
    // Diagonals run 9 px apart and start one cell height left of the cell, so the lower-left
    // corner is covered too. The clip trims the overhang.
    for (double x = cell.left() - cell.height(); x < cell.right(); x += step)
        g.drawLine(QPointF(x, cell.bottom()), QPointF(x + cell.height(), cell.top()));
}

void paintPowerSymbol(QPainter &g, const QPointF &c, double r)
{
    g.setPen(
        QPen(QColor(0xf8, 0x51, 0x49, 150), std::max(1.5, r * 0.18), Qt::SolidLine, Qt::RoundCap));
    g.setBrush(Qt::NoBrush);
    // Qt angles are in sixteenths of a degree. The arc starts at 120° and runs 300°, leaving a 60°
    // gap at the top for the vertical stroke.
    g.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 120 * 16, 300 * 16);
    g.drawLine(QPointF(c.x(), c.y() - r * 1.15), QPointF(c.x(), c.y() - r * 0.2));
}

// Text with a soft shadow, centred in `r`.
void shadowText(QPainter &g, const QRectF &r, const QString &text, const QColor &colour, int flags)
{
    g.setPen(QColor(0, 0, 0, 170));
    // The shadow is the same text drawn one pixel down and right, before the coloured text.
    g.drawText(r.translated(1, 1), flags, text);
    g.setPen(colour);
    g.drawText(r, flags, text);
}

// A small rounded tag; returns its width, 0 when it would cover a caption.
double pill(QPainter &g, const QVector<QRectF> &captions, const QPointF &at, const QString &text,
            const QColor &bg, const QColor &fg, bool alignRight = false)
{
    const QFontMetricsF fm(g.font());
    const double w = fm.horizontalAdvance(text) + 10;
    const double h = fm.height() + 2;
    // With alignRight, `at` is the pill's right edge. The width is the text advance plus 10 px of
    // padding.
    QRectF r(at.x() - (alignRight ? w : 0), at.y(), w, h);
    for (const QRectF &c : captions)
        if (c.intersects(r))
            return 0;
    g.setPen(Qt::NoPen);
    g.setBrush(bg);
    g.drawRoundedRect(r, h / 2.5, h / 2.5);
    g.setPen(fg);
    g.drawText(r, Qt::AlignCenter, text);
    return w;
}

} // namespace

WallView::WallView(const WallModel &model, QWidget *parent) : QWidget(parent), m_model(model)
{
    // paintEvent fills the whole rect, so Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

WallView::Layout WallView::layout() const
{
    const WallConfig &c = m_model.config();
    const QRectF area = QRectF(rect()).adjusted(28, 28, -28, -28);
    Layout l;
    // The bezel scales with the screens but never vanishes.
    for (int pass = 0; pass < 2; ++pass) {
        const double w = (area.width() - (c.columns - 1) * l.gap) / c.columns;
        const double h = (area.height() - (c.rows - 1) * l.gap) / c.rows;
        // Cells are limited by whichever of width or height, times the aspect, is smaller, and
        // never fall below 4 px wide.
        l.cellW = std::max(4.0, std::min(w, h * c.unitAspect));
        l.cellH = l.cellW / c.unitAspect;
        // The gap is 2% of the cell width clamped to 3..6 px. For example, a 100 px cell gets 3, a
        // 200 px cell gets 4, and a 400 px cell gets 6.
        l.gap = std::clamp(l.cellW * 0.02, 3.0, 6.0);
    }
    const double totalW = c.columns * l.cellW + (c.columns - 1) * l.gap;
    const double totalH = c.rows * l.cellH + (c.rows - 1) * l.gap;
    // The wall is centred in the area, so the spare dimension is split evenly on both sides.
    l.wall = QRectF(area.center().x() - totalW / 2, area.center().y() - totalH / 2, totalW, totalH);
    return l;
}

QRectF WallView::cellRect(const Layout &l, int row, int column) const
{
    return QRectF(l.wall.left() + column * (l.cellW + l.gap),
                  l.wall.top() + row * (l.cellH + l.gap), l.cellW, l.cellH);
}

QRectF WallView::screenRect(int index) const
{
    const int cols = m_model.config().columns;
    // Screens are numbered row-major. With 4 columns, index 6 is row 1, column 2.
    return cellRect(layout(), index / cols, index % cols);
}

void WallView::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient bg(0, 0, 0, height());
    bg.setColorAt(0, ViewBackground.lighter(118));
    bg.setColorAt(1, ViewBackground);
    g.fillRect(rect(), bg);

    const WallConfig &c = m_model.config();
    const Layout l = layout();
    const int n = m_model.screenCount();

    // The wall's frame.
    const QRectF frame = l.wall.adjusted(-l.gap * 2, -l.gap * 2, l.gap * 2, l.gap * 2);
    g.setPen(QPen(QColor(0x2d, 0x35, 0x40), 1.2));
    g.setBrush(WallBackground);
    g.drawRoundedRect(frame, 6, 6);

    auto blockRect = [&](const Block &b) {
        // The union of the corner cells also covers the bezel gaps between the block's screens.
        return cellRect(l, b.top, b.left).united(cellRect(l, b.bottom, b.right));
    };

    // Pictures are worked out once per paint and shared by every layer below.
    QVector<ScreenPicture> pictures(n);
    for (int i = 0; i < n; ++i)
        pictures[i] = m_model.picture(i);

    // A block is drawn as one when all its screens agree on it.
    auto blockAgrees = [&](const Block &b) {
        // Every screen inside the rectangle must report exactly this block. If any screen reports
        // a different one, each screen is drawn on its own.
        for (int r = b.top; r <= b.bottom; ++r)
            for (int col = b.left; col <= b.right; ++col)
                if (!(m_model.screen(r * c.columns + col).block == b))
                    return false;
        return true;
    };
    auto blockOneLabel = [&](const Block &b) {
        // Identities are compared with the block's top-left screen.
        const Identity first = identityOf(pictures[b.top * c.columns + b.left]);
        for (int r = b.top; r <= b.bottom; ++r)
            for (int col = b.left; col <= b.right; ++col)
                if (!(identityOf(pictures[r * c.columns + col]) == first))
                    return false;
        return true;
    };

    QFont base = font();
    // Pictures.
    for (int i = 0; i < n; ++i) {
        const ScreenState &s = m_model.screen(i);
        const ScreenPicture &p = pictures[i];
        const QRectF cell = cellRect(l, i / c.columns, i % c.columns);
        // The clip is set per cell and undone by restore(), so one screen's painting never spills
        // into the bezel.
        g.save();
        QPainterPath clip;
        clip.addRoundedRect(cell, 2, 2);
        g.setClipPath(clip);
        if (p.kind == ScreenPicture::Off) {
            g.fillRect(cell, QColor(0x03, 0x04, 0x05));
        } else if (showsSignal(p)) {
            // The screen's own block is used even when the block does not agree, so a half-applied
            // block still shows its share of the card.
            paintSignal(g, blockRect(s.block), signalColour(p));
        } else if (p.kind == ScreenPicture::NoInput) {
            paintNoSignal(g, cell, QColor(0x15, 0x1a, 0x21));
        } else {
            paintNoSignal(g, cell, QColor(0x1b, 0x24, 0x30));
        }
        // Blanking hides the borders of the picture.
        if (s.powered && s.blanking) {
            const QColor mask(0, 0, 0, 235);
            // Each border value is capped at 100, which covers a quarter of the cell side. For
            // example, border 40 on a 200 px high cell masks 200×0.25×40/100 = 20 px. The side
            // strips fit between the top and bottom masks.
            const double t = cell.height() * 0.25 * std::min(s.border[0], 100) / 100.0;
            const double b = cell.height() * 0.25 * std::min(s.border[1], 100) / 100.0;
            const double lft = cell.width() * 0.25 * std::min(s.border[2], 100) / 100.0;
            const double rgt = cell.width() * 0.25 * std::min(s.border[3], 100) / 100.0;
            g.fillRect(QRectF(cell.left(), cell.top(), cell.width(), t), mask);
            g.fillRect(QRectF(cell.left(), cell.bottom() - b, cell.width(), b), mask);
            g.fillRect(QRectF(cell.left(), cell.top() + t, lft, cell.height() - t - b), mask);
            g.fillRect(QRectF(cell.right() - rgt, cell.top() + t, rgt, cell.height() - t - b),
                       mask);
        }
        g.restore();
    }

    // Captions: once per agreeing block, else per screen. Returns where the
    // caption goes; paints it only when `draw`.
    auto caption = [&](const QRectF &area, const ScreenPicture &p, const QString &outputs,
                       bool draw) {
        // `outputs` is the text from outputsText() for the same area. It is used only as the sub
        // line of matrix pictures.
        QString main;
        QString sub;
        switch (p.kind) {
        case ScreenPicture::Off:
            // The power symbol is drawn only when `draw` is set. The measuring pass paints nothing
            // at all.
            if (draw)
                paintPowerSymbol(
                    g, QPointF(area.center().x(), area.center().y() - area.height() * 0.08),
                    std::min(area.width(), area.height()) * 0.11);
            main = Tr::tr("关机");
            break;
        case ScreenPicture::NoInput: main = Tr::tr("未选择输入"); break;
        case ScreenPicture::Matrix:
            sub = p.inputName + QStringLiteral(" · ") + outputs;
            // Shows the routed input's label. If nothing is routed, shows 无信号 when an output is
            // wired and 未接线 when none is.
            main = p.input > 0
                       ? p.label
                       : (p.output > 0 ? Tr::tr("无信号") : Tr::tr("未接线"));
            break;
        case ScreenPicture::Local:
            main = p.inputName;
            sub = Tr::tr("本地输入");
            break;
        case ScreenPicture::UnknownInput:
            main = p.inputName;
            sub = Tr::tr("屏幕没有此输入");
            break;
        }
        QFont f = base;
        // The font size is the smaller of 12% of the height and 7.5% of the width, clamped to
        // 10..34 px. A 300×169 area gives min(20.3, 22.5), which is 20 px.
        f.setPixelSize(
            int(std::clamp(std::min(area.height() * 0.12, area.width() * 0.075), 10.0, 34.0)));
        f.setBold(true);
        g.setFont(f);
        const QFontMetricsF fm(f);
        const QString shown = fm.elidedText(main, Qt::ElideRight, area.width() * 0.9);
        // Off captions sit below the centre, under the power symbol. Others rise by 0.35 of a line
        // when a sub line follows.
        const double y = p.kind == ScreenPicture::Off
                             ? area.center().y() + area.height() * 0.12
                             : area.center().y() - (sub.isEmpty() ? 0 : fm.height() * 0.35);
        const QColor colour =
            p.kind == ScreenPicture::Off || !showsSignal(p) ? QColor(0x8b, 0x94, 0x9e) : TextColour;
        QFont sf = base;
        sf.setPixelSize(std::max(9, int(f.pixelSize() * 0.55)));
        const QFontMetricsF sfm(sf);
        const double textW = std::max(fm.horizontalAdvance(shown), sfm.horizontalAdvance(sub));
        // The plate is 24 px wider than the longer text line but at most 95% of the area. Its
        // height is one line, or 1.75 lines when there is a sub line, plus 10 px.
        const double plateW = std::min(textW + 24, area.width() * 0.95);
        const QRectF plate(area.center().x() - plateW / 2, y - fm.height() / 2 - 5, plateW,
                           fm.height() * (sub.isEmpty() ? 1.0 : 1.75) + 10);
        // The measuring pass returns the same plate geometry the drawing pass paints, so the
        // pill() checks match what ends up on screen.
        if (!draw)
            return plate;
        if (showsSignal(p)) {
            // A plate keeps the caption readable on any picture.
            g.setPen(Qt::NoPen);
            g.setBrush(QColor(0x0d, 0x11, 0x17, 150));
            g.drawRoundedRect(plate, 6, 6);
        }
        shadowText(g, QRectF(area.left(), y - fm.height() / 2, area.width(), fm.height()), shown,
                   colour, Qt::AlignCenter);
        if (!sub.isEmpty()) {
            g.setFont(sf);
            shadowText(g, QRectF(area.left(), y + fm.height() * 0.55, area.width(), sfm.height()),
                       sfm.elidedText(sub, Qt::ElideRight, area.width() * 0.9),
                       QColor(0xc9, 0xd1, 0xd9), Qt::AlignCenter);
        }
        return plate;
    };
    auto outputsText = [&](const Block &b) {
        // Collects each distinct wired output in the area, ignoring 0, and lists them sorted.
        // Outputs 5, 3 and 5 give 输出3,5.
        QList<int> outs;
        for (int r = b.top; r <= b.bottom; ++r)
            for (int col = b.left; col <= b.right; ++col) {
                const int o = pictures[r * c.columns + col].output;
                if (o > 0 && !outs.contains(o))
                    outs << o;
            }
        if (outs.isEmpty())
            return Tr::tr("未接线");
        std::sort(outs.begin(), outs.end());
        QStringList parts;
        for (int o : outs)
            parts << QString::number(o);
        return Tr::tr("输出") + parts.join(QLatin1Char(','));
    };
    auto captionsOf = [&](bool draw) {
        // Each screen gets one caption. A qualifying block uses the picture of its first screen in
        // row-major order, which is its top-left, and marks all its screens done.
        QVector<bool> labelled(n, false);
        QVector<QRectF> rects;
        for (int i = 0; i < n; ++i) {
            if (labelled[i])
                continue;
            const Block &b = m_model.screen(i).block;
            if (!b.isSingle() && blockAgrees(b) && blockOneLabel(b)) {
                rects << caption(blockRect(b), pictures[i], outputsText(b), draw);
                for (int r = b.top; r <= b.bottom; ++r)
                    for (int col = b.left; col <= b.right; ++col)
                        labelled[r * c.columns + col] = true;
                continue;
            }
            const int r = i / c.columns;
            const int col = i % c.columns;
            rects << caption(cellRect(l, r, col), pictures[i], outputsText(Block{r, col, r, col}),
                             draw);
            labelled[i] = true;
        }
        return rects;
    };
    // Measured only, so the tags below can keep clear of every caption plate.
    const QVector<QRectF> captions = captionsOf(false);

    // Outlines: agreeing blocks as one, every other screen on its own.
    g.setBrush(Qt::NoBrush);
    QVector<bool> outlined(n, false);
    // An agreeing multi-screen block gets one blue outline just outside its union. Each of its
    // screens is then skipped by the per-screen loop.
    for (int i = 0; i < n; ++i) {
        const Block &b = m_model.screen(i).block;
        if (outlined[i] || b.isSingle() || !blockAgrees(b))
            continue;
        g.setPen(QPen(BlockOutline, 2.2));
        g.drawRoundedRect(blockRect(b).adjusted(-1.5, -1.5, 1.5, 1.5), 3, 3);
        for (int r = b.top; r <= b.bottom; ++r)
            for (int col = b.left; col <= b.right; ++col)
                outlined[r * c.columns + col] = true;
    }
    for (int i = 0; i < n; ++i) {
        if (outlined[i])
            continue;
        // Remaining screens are outlined grey when they stand alone. They are outlined amber when
        // their block spans several screens but does not agree.
        g.setPen(
            QPen(m_model.screen(i).block.isSingle() ? SingleOutline : QColor(0xd2, 0x99, 0x22), 1));
        g.drawRoundedRect(cellRect(l, i / c.columns, i % c.columns).adjusted(0.5, 0.5, -0.5, -0.5),
                          2, 2);
    }

    // Per-screen tags.
    QFont small = base;
    // Tag text is 8.5% of the cell height, clamped to 9..13 px.
    small.setPixelSize(int(std::clamp(l.cellH * 0.085, 9.0, 13.0)));
    g.setFont(small);
    const double inset = std::max(4.0, l.cellW * 0.025);
    for (int i = 0; i < n; ++i) {
        const ScreenState &s = m_model.screen(i);
        const ScreenPicture &p = pictures[i];
        const QRectF cell = cellRect(l, i / c.columns, i % c.columns);
        const QFontMetricsF fm(small);
        // The screen number is shown 1-based in the top-left corner.
        pill(g, captions, cell.topLeft() + QPointF(inset, inset), QString::number(i + 1),
             QColor(0, 0, 0, 140), QColor(0xc9, 0xd1, 0xd9));
        // The input-code tag appears only on cells wider than 70 px. Its background is dimmer
        // while the screen is off.
        if (s.input >= 0 && cell.width() > 70)
            pill(g, captions, QPointF(cell.right() - inset, cell.top() + inset),
                 inputCodeName(s.input), QColor(0x1f, 0x6f, 0xeb, s.powered ? 200 : 90), Qt::white,
                 true);
        // Bottom-right tags stack leftwards, each moving the next one by its width plus 3 px.
        double x = cell.right() - inset;
        const double y = cell.bottom() - inset - fm.height() - 2;
        if (s.blanking)
            x -= pill(g, captions, QPointF(x, y), Tr::tr("消隐"),
                      QColor(0x6e, 0x40, 0xc9, 210), Qt::white, true)
                 + 3;
        if (s.vgaAdjustments > 0)
            x -=
                pill(g, captions, QPointF(x, y), Tr::tr("VGA调整×%1").arg(s.vgaAdjustments),
                     QColor(0x23, 0x86, 0x36, 210), Qt::white, true)
                + 3;
        // The matrix-output tag appears only on cells wider than 90 px.
        if (p.kind == ScreenPicture::Matrix && p.output > 0 && cell.width() > 90)
            pill(g, captions, QPointF(cell.left() + inset, y), Tr::tr("出%1").arg(p.output),
                 QColor(0, 0, 0, 120), QColor(0xc9, 0xd1, 0xd9));
        if (m_model.hasPendingFrames(i)) {
            g.setBrush(Qt::NoBrush);
            g.setPen(QPen(PendingColour, 2, Qt::DashLine));
            g.drawRoundedRect(cell.adjusted(2, 2, -2, -2), 2, 2);
            // Subtracting half the text advance and 5 px, half the pill padding, centres the tag
            // on the cell.
            if (cell.width() > 80)
                pill(g, captions,
                     QPointF(cell.center().x()
                                 - fm.horizontalAdvance(Tr::tr("待结束帧")) / 2 - 5,
                             cell.top() + inset),
                     Tr::tr("待结束帧"), QColor(0xe3, 0xb3, 0x41, 220),
                     QColor(0x1c, 0x12, 0x00));
        }
    }

    // Captions last, over the tags of the screens they span.
    captionsOf(true);
}

bool WallView::event(QEvent *e)
{
    // Shows the tooltip of the screen under the cursor. Outside every screen it hides any tooltip
    // and ignores the event, yet still reports it handled.
    if (e->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(e);
        for (int i = 0; i < m_model.screenCount(); ++i) {
            if (screenRect(i).contains(help->pos())) {
                QToolTip::showText(help->globalPos(), toolTipFor(i), this);
                return true;
            }
        }
        QToolTip::hideText();
        e->ignore();
        return true;
    }
    return QWidget::event(e);
}

QString WallView::toolTipFor(int index) const
{
    const WallConfig &c = m_model.config();
    const ScreenState &s = m_model.screen(index);
    const ScreenPicture p = m_model.picture(index);
    // Wiring is looked up by the same 0-based screen index as the model's screens.
    const UnitWiring &w = c.units.at(index);
    QStringList lines;
    lines << Tr::tr("屏幕%1（第%2行第%3列）")
                 .arg(index + 1)
                 .arg(index / c.columns + 1)
                 .arg(index % c.columns + 1);
    lines
        << Tr::tr("电源：%1").arg(s.powered ? Tr::tr("开") : Tr::tr("关"));
    lines << Tr::tr("输入：%1")
                 .arg(s.input < 0 ? Tr::tr("未选择") : inputCodeName(s.input));
    if (p.kind == ScreenPicture::Matrix)
        lines << Tr::tr("矩阵输出%1 ← 输入%2")
                     .arg(p.output)
                     .arg(p.input ? p.label : Tr::tr("无"));
    lines << (s.block.isSingle() ? Tr::tr("单独显示")
                                 : Tr::tr("拼接：第%1…%2行，第%3…%4列")
                                       .arg(s.block.top + 1)
                                       .arg(s.block.bottom + 1)
                                       .arg(s.block.left + 1)
                                       .arg(s.block.right + 1));
    lines << Tr::tr("消隐：%1  边框 上%2 下%3 左%4 右%5")
                 .arg(s.blanking ? Tr::tr("开") : Tr::tr("关"))
                 .arg(s.border[0])
                 .arg(s.border[1])
                 .arg(s.border[2])
                 .arg(s.border[3]);
    QStringList av;
    // Lists this screen's wiring value for AV inputs 1 to 8, then for VGA 1 and 2.
    for (int k = 1; k <= 8; ++k)
        av << QStringLiteral("AV%1:%2").arg(k).arg(w.av[k]);
    lines << Tr::tr("接线 ") + av.join(QLatin1Char(' '));
    lines << Tr::tr("接线 VGA1:%1 VGA2:%2").arg(w.vga[1]).arg(w.vga[2]);
    return lines.join(QLatin1Char('\n'));
}

} // namespace wallsim
