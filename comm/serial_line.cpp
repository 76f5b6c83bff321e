/*
 * Matches AppError texts against the fixed serial error texts and converts settings text to
 * SerialSettings and back. parse and toText round-trip: any text that parse accepts comes back
 * from toText in canonical lower-case form, so " 19200 , E ,7,2" parses to Even parity, 7 data
 * bits and Two stop bits, and is written back as "19200,e,7,2".
 */
#include "comm/serial_line.h"

#include "config/app_error.h"

#include <QCoreApplication>
#include <QStringList>

namespace {
// Gives the free functions below a tr() that translates in the SerialLine context.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(SerialLine)
};
} // namespace

// An exact, case-sensitive match on the whole text. Any other failure text from the lines never
// matches a fixed text.
bool isSerialError(const AppError &error, const char *fixedText)
{
    return error.text() == QLatin1String(fixedText);
}

namespace {

[[noreturn]] void badSettings(const QString &text)
{
    throw AppError(Tr::tr("串口参数“%1”无效，应为 波特率,校验位,数据位,停止位"
                                  "（例如 9600,n,8,1）")
                       .arg(text));
}

} // namespace

SerialSettings SerialSettings::parse(const QString &text)
{
    const QStringList fields = text.split(QLatin1Char(','));
    // Exactly four fields: "9600,n,8" or a trailing comma both fail here.
    if (fields.size() != 4)
        badSettings(text);

    SerialSettings s;
    bool ok = false;
    s.baudRate = fields[0].trimmed().toInt(&ok);
    if (!ok || s.baudRate <= 0)
        badSettings(text);

    // Accepted in either case, but only as a single letter.
    const QString parity = fields[1].trimmed().toLower();
    if (parity == QLatin1String("n"))
        s.parity = Parity::None;
    else if (parity == QLatin1String("e"))
        s.parity = Parity::Even;
    else if (parity == QLatin1String("o"))
        s.parity = Parity::Odd;
    else if (parity == QLatin1String("m"))
        s.parity = Parity::Mark;
    else if (parity == QLatin1String("s"))
        s.parity = Parity::Space;
    else
        badSettings(text);

    s.dataBits = fields[2].trimmed().toInt(&ok);
    if (!ok || s.dataBits < 5 || s.dataBits > 8)
        badSettings(text);

    const QString stop = fields[3].trimmed();
    if (stop == QLatin1String("1"))
        s.stopBits = StopBits::One;
    else if (stop == QLatin1String("1.5"))
        s.stopBits = StopBits::OneAndHalf;
    else if (stop == QLatin1String("2"))
        s.stopBits = StopBits::Two;
    else
        badSettings(text);
    return s;
}

QString SerialSettings::toText() const
{
    // The letters follow the order of the Parity enum (None, Even, Odd, Mark, Space), so the enum
    // value indexes them directly.
    static const char parityLetters[] = {'n', 'e', 'o', 'm', 's'};
    const char *stop = stopBits == StopBits::One ? "1" : stopBits == StopBits::Two ? "2" : "1.5";
    return QStringLiteral("%1,%2,%3,%4")
        .arg(baudRate)
        .arg(QLatin1Char(parityLetters[int(parity)]))
        .arg(dataBits)
        .arg(QLatin1String(stop));
}
