/*
 * Keeps the simulated state of the wall: per-screen power, input, splice block, blanking, border
 * and VGA-adjust count, plus the AV and VGA crosspoint maps. Each decoded event becomes a list of
 * Notes, each carrying a machine key and operator text. apply dispatches by event kind. Screen
 * frames are checked, then either applied at once (power) or queued per block until a trailer
 * frame applies the queue. Routing events switch every matrix on the line, and unit frames are
 * only checked. picture and stateLines read the state back, resolving a screen's matrix input
 * through its unit's wiring to the crosspoint feeding it.
 */
#include "tools/wallsim/wall_model.h"

#include "tools/wallsim/event_text.h"
#include "wall/screen_frame.h"

#include <QCoreApplication>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(WallsimModel)
};
} // namespace

namespace wallsim {

namespace {

Note note(Note::Level level, const QString &machine, const QString &text)
{
    return Note{level, machine, text};
}

// Operator wording of a block's area; blockText gives the machine form used in note keys.
QString blockWordsOf(const Block &b)
{
    return areaText(b.top, b.left, b.bottom, b.right);
}

QString matrixKey(MatrixKind k)
{
    return k == MatrixKind::Av ? QStringLiteral("AV") : QStringLiteral("VGA");
}

QString matrixText(MatrixKind k)
{
    return k == MatrixKind::Av ? Tr::tr("AV矩阵") : Tr::tr("VGA矩阵");
}

} // namespace

// Machine form top,left-bottom,right with zero-based rows and columns. For example, rows 0..1 and
// columns 1..2 give 0,1-1,2.
QString blockText(const Block &b)
{
    return QStringLiteral("%1,%2-%3,%4").arg(b.top).arg(b.left).arg(b.bottom).arg(b.right);
}

WallModel::WallModel(WallConfig config) : m_config(std::move(config))
{
    // A unit list of the wrong length is replaced wholesale by default wiring, so picture() and
    // stateLines can index units by screen index.
    if (m_config.units.size() != m_config.unitCount()) {
        m_config.units.clear();
        for (int u = 1; u <= m_config.unitCount(); ++u)
            m_config.units.append(WallConfig::defaultWiring(u, m_config.unitCount()));
    }
    m_screens.resize(m_config.unitCount());
    // Each screen starts as its own one-cell block at row i / columns, column i % columns. For
    // example, with 4 columns, screen index 6 sits at row 1, column 2.
    for (int i = 0; i < m_screens.size(); ++i) {
        const int r = i / m_config.columns;
        const int c = i % m_config.columns;
        m_screens[i].block = Block{r, c, r, c};
    }
}

QString WallModel::screenName(int index) const
{
    return Tr::tr("屏幕%1").arg(index + 1);
}

// Visits every cell of the inclusive block in row-major order, passing the screen index r·columns
// + c with its row and column. With 3 columns, block 0,1-1,2 visits indices 1, 2, 4 and 5.
template<typename F> void WallModel::forBlock(const Block &b, F f)
{
    for (int r = b.top; r <= b.bottom; ++r)
        for (int c = b.left; c <= b.right; ++c)
            f(r * m_config.columns + c, r, c);
}

QVector<Note> WallModel::apply(const DecodedEvent &event, LineRoles roles)
{
    switch (event.kind) {
    case EventKind::ScreenFrame:
        // Screen frames on a line without screens give a single warning and change nothing.
        if (!roles.screens)
            return {note(Note::Warning, QStringLiteral("WARN no-screens-on-line"),
                         Tr::tr("这条线路上没有屏幕，屏幕帧不起作用"))};
        return applyScreenFrame(event);
    case EventKind::Routing: return applyRouting(event, roles);
    case EventKind::UnitFrame:
        // Unit frames change no picture; only units the wall lacks are worth a word.
        return checkUnitFrame(event);
    // Any other event kind produces no notes.
    default: return {};
    }
}

// Checks run in order and stop at the first hard problem: an undeterminable block, a block
// reaching past the wall, or an unknown command. A column mismatch only warns, and the frame's
// block is still used.
QVector<Note> WallModel::applyScreenFrame(const DecodedEvent &e)
{
    QVector<Note> notes;
    const FrameBlock fb = e.block();
    if (!fb.valid) {
        notes << note(Note::Error, QStringLiteral("WARN invalid-block"),
                      Tr::tr("帧中的单元号或列数无法确定区域（首%1 末%2 列%3），忽略")
                          .arg(e.first)
                          .arg(e.last)
                          .arg(e.columns));
        return notes;
    }
    if (e.columns != m_config.columns)
        notes << note(Note::Warning,
                      QStringLiteral("WARN columns-mismatch frame=%1 wall=%2")
                          .arg(e.columns)
                          .arg(m_config.columns),
                      Tr::tr("帧中的列数 %1 与屏幕墙的列数 %2 不符")
                          .arg(e.columns)
                          .arg(m_config.columns));
    const Block b{fb.top, fb.left, fb.bottom, fb.right};
    if (b.bottom >= m_config.rows || b.right >= m_config.columns) {
        notes << note(Note::Error,
                      QStringLiteral("WARN block-outside-wall block=%1").arg(blockText(b)),
                      Tr::tr("区域 %1 超出屏幕墙（%2行×%3列），忽略")
                          .arg(blockWordsOf(b))
                          .arg(m_config.rows)
                          .arg(m_config.columns));
        return notes;
    }
    if (!isKnownCommand(e.command)) {
        notes << note(Note::Warning, QStringLiteral("WARN unknown-command cmd=%1").arg(e.command),
                      Tr::tr("屏幕不认识命令 %1，忽略").arg(commandText(e.command)));
        return notes;
    }

    // Pending queues are keyed by the frame's first unit, last unit and column count, packed as
    // first<<16 | last<<8 | columns. For example, first 1, last 4 and 2 columns give 0x010402.
    // Frames share a queue only when all three match.
    const quint32 key = quint32(e.first) << 16 | quint32(e.last) << 8 | e.columns;
    // Power acts immediately and never waits for a trailer.
    if (e.command == ScreenCommand::Power) {
        applyNow(e, b, notes);
        return notes;
    }
    // A trailer removes its block's queue and applies every queued command in arrival order,
    // against the trailer's block, which shares the key. A trailer with nothing queued only notes
    // that fact.
    if (e.command == ScreenCommand::Trailer) {
        const auto it = std::find_if(m_pending.begin(), m_pending.end(),
                                     [key](const Pending &p) { return p.key == key; });
        if (it == m_pending.end()) {
            notes << note(Note::Info, QStringLiteral("APPLY block=%1 frames=0").arg(blockText(b)),
                          Tr::tr("结束帧：%1 没有待执行的命令").arg(blockWordsOf(b)));
            return notes;
        }
        // Copied out before the erase, because erasing invalidates the iterator.
        const Pending p = *it;
        m_pending.erase(it);
        notes << note(
            Note::Info,
            QStringLiteral("APPLY block=%1 frames=%2").arg(blockText(b)).arg(p.frames.size()),
            Tr::tr("结束帧：%1 执行 %2 条命令").arg(blockWordsOf(b)).arg(p.frames.size()));
        for (const DecodedEvent &f : p.frames)
            applyNow(f, b, notes);
        return notes;
    }
    auto it = std::find_if(m_pending.begin(), m_pending.end(),
                           [key](const Pending &p) { return p.key == key; });
    if (it == m_pending.end()) {
        // The first queued command aimed at a block starts a new queue for it.
        m_pending.append(Pending{key, b, {}});
        it = m_pending.end() - 1;
    }
    // Screens keep a handful of commands; a console that never sends the
    // trailer must not grow this without bound.
    constexpr int MaxPendingPerBlock = 64;
    // At 64 queued commands the oldest is dropped before the new one is added, so a queue never
    // holds more than 64.
    if (it->frames.size() >= MaxPendingPerBlock) {
        it->frames.removeFirst();
        notes << note(
            Note::Warning, QStringLiteral("WARN pending-overflow block=%1").arg(blockText(b)),
            Tr::tr("%1 等待结束帧的命令过多，丢弃最早的一条").arg(blockWordsOf(b)));
    }
    it->frames.append(e);
    notes << note(Note::Info,
                  QStringLiteral("PENDING block=%1 %2 frames=%3")
                      .arg(blockText(b), commandKey(e.command))
                      .arg(it->frames.size()),
                  Tr::tr("%1 等待结束帧：%2").arg(commandText(e.command), blockWordsOf(b)));
    return notes;
}

// Each command changes only screens whose value actually differs and emits one Change note per
// changed screen, so repeating a command adds nothing. Power, splice and blanking reject the whole
// command on a bad parameter. An unknown input code or a border over 100 only warns and is still
// applied.
void WallModel::applyNow(const DecodedEvent &e, const Block &b, QVector<Note> &notes)
{
    const quint8 p1 = e.params[0];
    auto badParameter = [&] {
        notes << note(
            Note::Warning,
            QStringLiteral("WARN bad-parameter %1 p1=%2").arg(commandKey(e.command)).arg(p1),
            Tr::tr("%1 的参数 %2 无效，忽略").arg(commandText(e.command)).arg(p1));
    };
    auto change = [&](int index, const QString &machine, const QString &text) {
        notes << note(Note::Change, QStringLiteral("SCREEN %1 ").arg(index + 1) + machine,
                      screenName(index) + QLatin1Char(' ') + text);
    };

    switch (e.command) {
    case ScreenCommand::Power: {
        if (p1 > 1)
            return badParameter();
        // Parameter 0 turns the block on and 1 turns it off; anything above 1 was rejected above.
        const bool on = p1 == 0;
        forBlock(b, [&](int i, int, int) {
            if (m_screens[i].powered != on) {
                m_screens[i].powered = on;
                change(i, on ? QStringLiteral("power=on") : QStringLiteral("power=off"),
                       on ? Tr::tr("开机") : Tr::tr("关机"));
            }
        });
        return;
    }
    case ScreenCommand::InputSelect: {
        if (!isKnownInputCode(p1))
            notes << note(Note::Warning, QStringLiteral("WARN unknown-input code=%1").arg(p1),
                          Tr::tr("屏幕没有输入代码 %1 对应的输入").arg(p1));
        forBlock(b, [&](int i, int, int) {
            if (m_screens[i].input != p1) {
                m_screens[i].input = p1;
                change(i, QStringLiteral("input=%1:%2").arg(p1).arg(inputCodeName(p1)),
                       Tr::tr("输入 → %1").arg(inputCodeName(p1)));
            }
        });
        return;
    }
    case ScreenCommand::Splice: {
        if (p1 > 1)
            return badParameter();
        forBlock(b, [&](int i, int r, int c) {
            // Parameter 0 splices every screen of the frame's block into that block. Parameter 1
            // returns each screen to its own one-cell block.
            const Block nb = p1 == 0 ? b : Block{r, c, r, c};
            if (!(m_screens[i].block == nb)) {
                m_screens[i].block = nb;
                change(i, QStringLiteral("block=") + blockText(nb),
                       nb.isSingle() ? Tr::tr("单独显示")
                                     : Tr::tr("拼接到 %1").arg(blockWordsOf(nb)));
            }
        });
        return;
    }
    case ScreenCommand::Blanking: {
        if (p1 > 1)
            return badParameter();
        const bool on = p1 == 0;
        forBlock(b, [&](int i, int, int) {
            if (m_screens[i].blanking != on) {
                m_screens[i].blanking = on;
                change(i, on ? QStringLiteral("blanking=on") : QStringLiteral("blanking=off"),
                       on ? Tr::tr("消隐开") : Tr::tr("消隐关"));
            }
        });
        return;
    }
    case ScreenCommand::Border: {
        // The four parameters are stored in frame order and shown in the operator text as top,
        // bottom, left and right.
        const std::array<int, 4> v{e.params[0], e.params[1], e.params[2], e.params[3]};
        if (*std::max_element(v.begin(), v.end()) > 100)
            notes << note(Note::Warning, QStringLiteral("WARN border-over-100"),
                          Tr::tr("边框值超过100"));
        forBlock(b, [&](int i, int, int) {
            if (m_screens[i].border != v) {
                m_screens[i].border = v;
                change(i,
                       QStringLiteral("border=%1,%2,%3,%4").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]),
                       Tr::tr("边框 上%1 下%2 左%3 右%4")
                           .arg(v[0])
                           .arg(v[1])
                           .arg(v[2])
                           .arg(v[3]));
            }
        });
        return;
    }
    // VGA adjustment keeps no state beyond a counter, so every frame counts as a change, even a
    // repeated one.
    case ScreenCommand::VgaAutoAdjust:
        forBlock(b, [&](int i, int, int) {
            ++m_screens[i].vgaAdjustments;
            change(i, QStringLiteral("vga-adjust=%1").arg(m_screens[i].vgaAdjustments),
                   Tr::tr("VGA自动调整"));
        });
        return;
    default: return;
    }
}

QVector<Note> WallModel::checkUnitFrame(const DecodedEvent &e) const
{
    // Unit numbers are compared with the wall's unit count taken modulo 256, matching one-byte
    // unit numbers in frames.
    const int units = m_config.unitCount() & 0xFF;
    const bool recall = e.command == 0x00 && e.w == 0x61;
    // A recall must span exactly units 1..count. Any other unit frame needs 1 ≤ first ≤ last ≤
    // count.
    const bool fits = recall ? e.first == 1 && e.last == units
                             : e.first >= 1 && e.first <= e.last && e.last <= units;
    if (fits && m_config.columns > 0) {
        // The block of units first..last, as the console's window covered it.
        const int columns = m_config.columns;
        // The block comes from one-based unit numbers. With 4 columns, units 2..7 give rows 0..1
        // and columns 1..2.
        const Block b{(e.first - 1) / columns, (e.first - 1) % columns, (e.last - 1) / columns,
                      (e.last - 1) % columns};
        const bool deleted = e.command == 0x02 && e.w == 0x00;
        // Only recall and window deletion are noted. A span that is not a rectangle is skipped
        // silently, e.g. units 3..6 with 4 columns give left 2 and right 1.
        if ((!recall && !deleted) || b.left > b.right)
            return {};
        return {note(Note::Info,
                     QStringLiteral("%1 block=%2")
                         .arg(recall ? QStringLiteral("RECALL") : QStringLiteral("WINDOW-DELETED"),
                              blockText(b)),
                     (recall ? Tr::tr("定时调用方案：%1") : Tr::tr("漫游窗口删除：%1"))
                         .arg(blockWordsOf(b)))};
    }
    // Fitting unit frames produce no notes when the wall has no columns.
    if (fits)
        return {};
    return {note(Note::Warning,
                 QStringLiteral("WARN unit-frame-units first=%1 last=%2 wall=%3")
                     .arg(e.first)
                     .arg(e.last)
                     .arg(m_config.unitCount()),
                 Tr::tr("单元帧的单元%1…%2与屏幕墙的%3个单元不符")
                     .arg(e.first)
                     .arg(e.last)
                     .arg(m_config.unitCount()))};
}

QVector<Note> WallModel::applyRouting(const DecodedEvent &e, LineRoles roles)
{
    QVector<Note> notes;
    // Every matrix on the line hears the text; on a shared line both switch.
    const std::array<std::pair<MatrixKind, bool>, 2> targets{
        std::pair{MatrixKind::Av, roles.av && m_config.av.present},
        std::pair{MatrixKind::Vga, roles.vga && m_config.vga.present}};
    bool any = false;
    for (const auto &[kind, onLine] : targets) {
        if (!onLine)
            continue;
        any = true;
        const MatrixConfig &m = m_config.matrix(kind);
        // Input and output must be at least 1 and within a known size. A size of 0 means unknown
        // and skips that upper bound: with 16 inputs, input 17 is rejected; with 0 inputs, input
        // 300 is accepted.
        const bool inRange = e.input >= 1 && (m.inputs <= 0 || e.input <= m.inputs) && e.output >= 1
                             && (m.outputs <= 0 || e.output <= m.outputs);
        if (!inRange) {
            notes << note(Note::Error,
                          QStringLiteral("WARN out-of-range matrix=%1 in=%2 out=%3")
                              .arg(matrixKey(kind))
                              .arg(e.input)
                              .arg(e.output),
                          Tr::tr("%1 %2 没有输入%3或输出%4（%5入%6出），忽略")
                              .arg(matrixText(kind), m.element)
                              .arg(e.input)
                              .arg(e.output)
                              .arg(m.inputs)
                              .arg(m.outputs));
            continue;
        }
        QMap<int, int> &routes = kind == MatrixKind::Av ? m_avRoutes : m_vgaRoutes;
        // value() gives 0 for an unrouted output and inputs here are at least 1, so a first route
        // always counts as a change; re-routing an output to its current input adds nothing.
        if (routes.value(e.output) == e.input)
            continue;
        routes.insert(e.output, e.input);
        notes << note(Note::Change,
                      QStringLiteral("MATRIX %1 out=%2 in=%3")
                          .arg(matrixKey(kind))
                          .arg(e.output)
                          .arg(e.input),
                      Tr::tr("%1 输出%2 ← 输入%3 %4")
                          .arg(matrixText(kind))
                          .arg(e.output)
                          .arg(e.input)
                          .arg(m.inputLabel(kind, e.input)));
    }
    // any stays false only when neither matrix is on the line. A line whose matrices all rejected
    // the command gets no such warning.
    if (!any)
        notes << note(Note::Warning, QStringLiteral("WARN no-matrix-on-line"),
                      Tr::tr("这条线路上没有矩阵，切换命令不起作用"));
    return notes;
}

int WallModel::routedInput(MatrixKind kind, int output) const
{
    // 0 when the output has no route.
    return crosspoints(kind).value(output);
}

const QMap<int, int> &WallModel::crosspoints(MatrixKind kind) const
{
    return kind == MatrixKind::Av ? m_avRoutes : m_vgaRoutes;
}

// An unpowered screen is Off whatever its input, and a negative input means none has been
// selected.
ScreenPicture WallModel::picture(int index) const
{
    const ScreenState &s = m_screens.at(index);
    ScreenPicture p;
    if (!s.powered) {
        p.kind = ScreenPicture::Off;
        return p;
    }
    if (s.input < 0) {
        p.kind = ScreenPicture::NoInput;
        return p;
    }
    p.inputName = inputCodeName(s.input);
    // Codes 0..7 map to AV wiring slots 1..8, and codes 8..9 to VGA slots 1..2. For example, code
    // 3 reads av[4] and code 9 reads vga[2]. The fed input is that output's crosspoint, 0 when
    // unwired or unrouted.
    if (s.input <= 9) {
        p.kind = ScreenPicture::Matrix;
        p.matrix = s.input <= 7 ? MatrixKind::Av : MatrixKind::Vga;
        const UnitWiring &w = m_config.units.at(index);
        p.output = s.input <= 7 ? w.av[s.input + 1] : w.vga[s.input - 7];
        p.input = p.output > 0 ? routedInput(p.matrix, p.output) : 0;
        if (p.input > 0)
            p.label = m_config.matrix(p.matrix).inputLabel(p.matrix, p.input);
        return p;
    }
    // Codes above 9 are local inputs when known and UnknownInput otherwise.
    p.kind = isKnownInputCode(s.input) ? ScreenPicture::Local : ScreenPicture::UnknownInput;
    return p;
}

// True when any queued block covers this screen's cell.
bool WallModel::hasPendingFrames(int index) const
{
    const int r = index / m_config.columns;
    const int c = index % m_config.columns;
    return std::any_of(m_pending.begin(), m_pending.end(),
                       [&](const Pending &p) { return p.block.contains(r, c); });
}

int WallModel::pendingFrameCount() const
{
    int n = 0;
    for (const Pending &p : m_pending)
        n += p.frames.size();
    return n;
}

// Only screens that were off change and get a note; pending queues and other settings are left as
// they are.
QVector<Note> WallModel::powerOnAll()
{
    QVector<Note> notes;
    for (int i = 0; i < m_screens.size(); ++i) {
        if (!m_screens[i].powered) {
            m_screens[i].powered = true;
            notes << note(Note::Change, QStringLiteral("SCREEN %1 power=on").arg(i + 1),
                          screenName(i) + Tr::tr(" 手动开机"));
        }
    }
    return notes;
}

// Emits one line per screen in index order, then every AV and then VGA crosspoint in output order,
// then each pending queue with its commands in arrival order, all framed by BEGIN and END lines.
QStringList WallModel::stateLines() const
{
    QStringList lines;
    lines << QStringLiteral("STATE BEGIN rows=%1 cols=%2").arg(m_config.rows).arg(m_config.columns);
    for (int i = 0; i < m_screens.size(); ++i) {
        const ScreenState &s = m_screens.at(i);
        QString line =
            QStringLiteral("STATE SCREEN %1 row=%2 col=%3 power=%4 input=%5 block=%6 "
                           "blanking=%7 border=%8,%9,%10,%11 vga-adjust=%12")
                .arg(i + 1)
                .arg(i / m_config.columns)
                .arg(i % m_config.columns)
                .arg(s.powered ? QStringLiteral("on") : QStringLiteral("off"))
                .arg(s.input < 0 ? QStringLiteral("none")
                                 : QStringLiteral("%1:%2").arg(s.input).arg(inputCodeName(s.input)))
                .arg(blockText(s.block))
                .arg(s.blanking ? QStringLiteral("on") : QStringLiteral("off"))
                .arg(s.border[0])
                .arg(s.border[1])
                .arg(s.border[2])
                .arg(s.border[3])
                .arg(s.vgaAdjustments);
        // A screen on a matrix input also gets the resolved output and input, using the same slot
        // mapping as picture(), plus a label when routed.
        if (s.input >= 0 && s.input <= 9) {
            const UnitWiring &w = m_config.units.at(i);
            const MatrixKind kind = s.input <= 7 ? MatrixKind::Av : MatrixKind::Vga;
            const int out = s.input <= 7 ? w.av[s.input + 1] : w.vga[s.input - 7];
            const int in = out > 0 ? routedInput(kind, out) : 0;
            line += QStringLiteral(" matrix=%1 out=%2 in=%3").arg(matrixKey(kind)).arg(out).arg(in);
            if (in > 0)
                line += QStringLiteral(" label=") + m_config.matrix(kind).inputLabel(kind, in);
        }
        lines << line;
    }
    for (MatrixKind kind : {MatrixKind::Av, MatrixKind::Vga}) {
        const QMap<int, int> &routes = crosspoints(kind);
        for (auto it = routes.begin(); it != routes.end(); ++it)
            lines << QStringLiteral("STATE MATRIX %1 out=%2 in=%3")
                         .arg(matrixKey(kind))
                         .arg(it.key())
                         .arg(it.value());
    }
    for (const Pending &p : m_pending) {
        QStringList cmds;
        for (const DecodedEvent &f : p.frames)
            cmds << commandKey(f.command);
        lines << QStringLiteral("STATE PENDING block=%1 frames=%2")
                     .arg(blockText(p.block), cmds.join(QLatin1Char(',')));
    }
    lines << QStringLiteral("STATE END");
    return lines;
}

} // namespace wallsim
