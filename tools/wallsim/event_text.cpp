/*
 * Turns the simulator's decoded wire events into text in two forms: a fixed-format machine line
 * for scripts (eventMachineLine) and a translated sentence for the operator (eventText). Both
 * switch on the event kind. Screen frames are described through the parallel command tables
 * (commandKey, commandText, isKnownCommand) and the block that DecodedEvent::block() works out.
 * Unit frames are sorted by unitFrameKey. Raw bytes go through hexBytes, which shows at most the
 * first 64. Every translatable string is looked up through Tr.
 */
#include "tools/wallsim/event_text.h"

#include "wall/screen_frame.h"

#include <QCoreApplication>

namespace {
// Q_DECLARE_TR_FUNCTIONS gives this plain struct a static tr() with the context "WallsimEvents",
// so these strings translate without any QObject.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(WallsimEvents)
};
} // namespace

namespace wallsim {

namespace {

// Gives a fixed English key for the machine line; None, and any value not listed, falls through to
// "message".
QString typeKey(MessageType t)
{
    switch (t) {
    case MessageType::Screen: return QStringLiteral("screen-frame");
    case MessageType::Unit: return QStringLiteral("unit-frame");
    case MessageType::Routing: return QStringLiteral("routing");
    case MessageType::None: break;
    }
    return QStringLiteral("message");
}

// Uses the same mapping as typeKey, translated for the operator, with the same fallback.
QString typeText(MessageType t)
{
    switch (t) {
    case MessageType::Screen: return Tr::tr("屏幕帧");
    case MessageType::Unit: return Tr::tr("单元帧");
    case MessageType::Routing: return Tr::tr("切换命令");
    case MessageType::None: break;
    }
    return Tr::tr("命令");
}

// Two upper-case hex digits, zero-padded: 10 gives "0A", 255 gives "FF".
QString hexByte(quint8 b)
{
    return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
}

// Recognises only two (command, w) pairs. Both the machine line and the operator text branch on
// this key, so they always agree on which frame is which.
QString unitFrameKey(const DecodedEvent &e)
{
    if (e.command == 0x02 && e.w == 0x00)
        return QStringLiteral("window-deleted");
    if (e.command == 0x00 && e.w == 0x61)
        return QStringLiteral("recall-prelude");
    return QStringLiteral("unknown");
}

QString span(int from, int to)
{
    // span(2, 2) gives "2"; span(2, 3) gives "2…3".
    return from == to ? QString::number(from) : QStringLiteral("%1…%2").arg(from).arg(to);
}

// "单元2…3（第1行，第2…3列）"
QString blockWords(const DecodedEvent &e)
{
    const FrameBlock b = e.block();
    const QString units = Tr::tr("单元") + span(e.first, e.last);
    // When block() cannot place the frame, the unit range is still shown, followed by a note
    // instead of rows and columns.
    if (!b.valid)
        return units + Tr::tr("（无法确定区域）");
    return units + Tr::tr("（") + areaText(b.top, b.left, b.bottom, b.right)
           + Tr::tr("）");
}

} // namespace

QString areaText(int top, int left, int bottom, int right)
{
    // Converts the 0-based block to 1-based: top 0, left 1, bottom 0, right 2 gives row "1" and
    // columns "2…3".
    return Tr::tr("第%1行，第%2列")
        .arg(span(top + 1, bottom + 1), span(left + 1, right + 1));
}

bool isKnownInputCode(int code)
{
    // Accepts exactly the codes that inputCodeName names without its numeric fallback.
    return (code >= 0 && code <= 11) || code == 13 || code == 15 || code == 16 || code == 18;
}

QString inputCodeName(int code)
{
    // Codes 0 to 7 become AV1 to AV8.
    if (code >= 0 && code <= 7)
        return QStringLiteral("AV%1").arg(code + 1);
    switch (code) {
    case 8: return QStringLiteral("VGA1");
    case 9: return QStringLiteral("VGA2");
    case 10: return QStringLiteral("S-Video");
    case 11: return QStringLiteral("YPbPr");
    case 13: return QStringLiteral("DVI");
    case 15: return QStringLiteral("HDMI1");
    case 16: return QStringLiteral("HDMI2");
    case 18: return QStringLiteral("USB");
    // Negative codes and the gaps 12, 14 and 17 land here.
    default: return Tr::tr("输入%1").arg(code);
    }
}

bool isKnownCommand(quint8 command)
{
    // Lists the same seven commands as commandKey and commandText; a new command has to be added
    // to all three.
    switch (command) {
    case ScreenCommand::Power:
    case ScreenCommand::Splice:
    case ScreenCommand::Blanking:
    case ScreenCommand::Border:
    case ScreenCommand::VgaAutoAdjust:
    case ScreenCommand::Trailer:
    case ScreenCommand::InputSelect: return true;
    default: return false;
    }
}

QString commandKey(quint8 command)
{
    switch (command) {
    case ScreenCommand::Power: return QStringLiteral("power");
    case ScreenCommand::Splice: return QStringLiteral("splice");
    case ScreenCommand::Blanking: return QStringLiteral("blanking");
    case ScreenCommand::Border: return QStringLiteral("border");
    case ScreenCommand::VgaAutoAdjust: return QStringLiteral("vga-adjust");
    case ScreenCommand::Trailer: return QStringLiteral("trailer");
    case ScreenCommand::InputSelect: return QStringLiteral("input-select");
    // An unknown byte keeps its value in the key: 0x3C gives "cmd-3C".
    default: return QStringLiteral("cmd-") + hexByte(command);
    }
}

QString commandText(quint8 command)
{
    switch (command) {
    case ScreenCommand::Power: return Tr::tr("电源");
    case ScreenCommand::Splice: return Tr::tr("拼接");
    case ScreenCommand::Blanking: return Tr::tr("消隐");
    case ScreenCommand::Border: return Tr::tr("边框");
    case ScreenCommand::VgaAutoAdjust: return Tr::tr("VGA自动调整");
    case ScreenCommand::Trailer: return Tr::tr("结束帧");
    case ScreenCommand::InputSelect: return Tr::tr("输入选择");
    default: return Tr::tr("未知命令 %1").arg(hexByte(command));
    }
}

QString hexBytes(const QByteArray &bytes)
{
    // A long run of noise is shown by its start; the count says the rest.
    constexpr qsizetype Shown = 64;
    QString s;
    // Three characters per byte plus room for the " ..." suffix: 64 shown bytes reserve 196.
    s.reserve(qMin(bytes.size(), Shown) * 3 + 4);
    for (qsizetype i = 0; i < bytes.size() && i < Shown; ++i) {
        if (!s.isEmpty())
            s += QLatin1Char(' ');
        s += hexByte(quint8(bytes.at(i)));
    }
    // With 65 bytes, 64 pairs are shown and then " ...".
    if (bytes.size() > Shown)
        s += QStringLiteral(" ...");
    return s;
}

bool isErrorEvent(const DecodedEvent &e)
{
    return e.kind == EventKind::BadCheck || e.kind == EventKind::Truncated
           || e.kind == EventKind::Garbage;
}

QString eventMachineLine(const DecodedEvent &e, const QString &port)
{
    // The spaces are stripped, so "A5 7E" becomes "A57E"; a frame longer than 64 bytes ends in
    // "...".
    const QString hex = QStringLiteral(" hex=") + hexBytes(e.raw).remove(QLatin1Char(' '));
    switch (e.kind) {
    case EventKind::ScreenFrame: {
        const FrameBlock b = e.block();
        QString line = QStringLiteral("FRAME %1 %2 first=%3 last=%4 cols=%5")
                           .arg(port, commandKey(e.command))
                           .arg(e.first)
                           .arg(e.last)
                           .arg(e.columns);
        // The block is printed 0-based as top,left-bottom,right, unlike the 1-based areaText used
        // for the operator.
        line += b.valid ? QStringLiteral(" block=%1,%2-%3,%4")
                              .arg(b.top)
                              .arg(b.left)
                              .arg(b.bottom)
                              .arg(b.right)
                        : QStringLiteral(" block=invalid");
        // All four parameter bytes are printed in hex, whatever the command.
        line += QStringLiteral(" p=%1,%2,%3,%4")
                    .arg(hexByte(e.params[0]), hexByte(e.params[1]), hexByte(e.params[2]),
                         hexByte(e.params[3]));
        return line + hex;
    }
    case EventKind::UnitFrame:
        // v= carries the unit frame's command byte in hex.
        return QStringLiteral("UNIT %1 %2 v=%3 first=%4 last=%5 w=%6")
                   .arg(port, unitFrameKey(e), hexByte(e.command))
                   .arg(e.first)
                   .arg(e.last)
                   .arg(hexByte(e.w))
               + hex;
    case EventKind::Routing:
        return QStringLiteral("ROUTE %1 in=%2 out=%3").arg(port).arg(e.input).arg(e.output);
    case EventKind::BadCheck:
        return QStringLiteral("ERROR %1 bad-check %2").arg(port, typeKey(e.broken)) + hex;
    case EventKind::Truncated:
        return QStringLiteral("ERROR %1 truncated %2").arg(port, typeKey(e.broken)) + hex;
    case EventKind::Garbage:
        // The byte count is printed because the hex after it is cut off at 64 bytes.
        return QStringLiteral("ERROR %1 garbage bytes=%2").arg(port).arg(e.raw.size()) + hex;
    }
    // Reached only for a kind the switch does not list; the result is an empty line.
    return {};
}

QString eventText(const DecodedEvent &e)
{
    switch (e.kind) {
    case EventKind::ScreenFrame: {
        QString params;
        // Only five commands get a parameter phrase. VgaAutoAdjust, Trailer and unknown commands
        // get none, so no colon is added after them.
        switch (e.command) {
        case ScreenCommand::Power:
            // Two known values each get a word; any other value is shown as its number.
            params = e.params[0] == 1   ? Tr::tr("关机")
                     : e.params[0] == 0 ? Tr::tr("开机")
                                        : Tr::tr("参数 %1").arg(e.params[0]);
            break;
        case ScreenCommand::Splice:
            params = e.params[0] == 0   ? Tr::tr("合成一个画面")
                     : e.params[0] == 1 ? Tr::tr("各屏显示完整画面（分解）")
                                        : Tr::tr("参数 %1").arg(e.params[0]);
            break;
        case ScreenCommand::Blanking:
            params = e.params[0] == 0   ? Tr::tr("开")
                     : e.params[0] == 1 ? Tr::tr("关")
                                        : Tr::tr("参数 %1").arg(e.params[0]);
            break;
        case ScreenCommand::Border:
            params = Tr::tr("上%1 下%2 左%3 右%4")
                         .arg(e.params[0])
                         .arg(e.params[1])
                         .arg(e.params[2])
                         .arg(e.params[3]);
            break;
        case ScreenCommand::InputSelect:
            // Shows the input's name with its numeric code, for example code 8 as VGA1 followed by
            // 8.
            params =
                Tr::tr("%1（代码%2）").arg(inputCodeName(e.params[0])).arg(e.params[0]);
            break;
        default: break;
        }
        QString text = commandText(e.command) + QLatin1Char(' ') + blockWords(e);
        if (!params.isEmpty())
            text += Tr::tr("：") + params;
        return text;
    }
    case EventKind::UnitFrame: {
        const QString key = unitFrameKey(e);
        if (key == QLatin1String("window-deleted"))
            return Tr::tr("单元帧 漫游窗口删除：单元%1…%2").arg(e.first).arg(e.last);
        if (key == QLatin1String("recall-prelude"))
            return Tr::tr("单元帧 定时调用方案前导：单元%1…%2").arg(e.first).arg(e.last);
        // A unit frame of unknown use is shown by its raw bytes, so nothing about it is lost.
        return Tr::tr("单元帧（未知用途）：%1").arg(hexBytes(e.raw));
    }
    case EventKind::Routing:
        return Tr::tr("矩阵切换：输入%1 → 输出%2").arg(e.input).arg(e.output);
    case EventKind::BadCheck:
        return Tr::tr("%1校验错误：%2").arg(typeText(e.broken), hexBytes(e.raw));
    case EventKind::Truncated:
        return Tr::tr("%1不完整：%2").arg(typeText(e.broken), hexBytes(e.raw));
    case EventKind::Garbage:
        return Tr::tr("无法识别的字节（%1个）：%2").arg(e.raw.size()).arg(hexBytes(e.raw));
    }
    return {};
}

} // namespace wallsim
