/*
 * Parses and formats the value texts of the configuration: integers, booleans and times of day.
 * Parsers strip spaces, tabs, CR and LF at both ends and take only ASCII digits through
 * parseDigits. On text they cannot read they return no value rather than a guess. Formatters write
 * one canonical form.
 */
#include "config/value_format.h"

#include <QStringList>

namespace {

// Only these four blanks are stripped; other Unicode spaces stay and make the text unreadable.
QStringView trimmedBlanks(QStringView text)
{
    while (!text.isEmpty() && (text.front() == u' ' || text.front() == u'\t'
                               || text.front() == u'\r' || text.front() == u'\n'))
        text = text.mid(1);
    while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\t'
                               || text.back() == u'\r' || text.back() == u'\n'))
        text.chop(1);
    return text;
}

// Digits only, ASCII; QString::toInt would also accept other scripts' digits.
std::optional<qint64> parseDigits(QStringView digits, qint64 limit)
{
    if (digits.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        // Checked after each digit, so value never exceeds limit*10+9 and cannot overflow. Leading
        // zeros cost nothing: "0000012" reads 12.
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<int> parseInteger(QStringView text)
{
    text = trimmedBlanks(text);
    bool negative = false;
    // Only one sign is taken: "--3" leaves "-3", which parseDigits rejects.
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    // The negative side reaches one further. "-2147483648" gives magnitude 2147483648, which
    // negates to INT_MIN, while "2147483648" fails.
    const qint64 limit = negative ? qint64(INT_MAX) + 1 : qint64(INT_MAX);
    const std::optional<qint64> magnitude = parseDigits(text, limit);
    if (!magnitude)
        return std::nullopt;
    return int(negative ? -*magnitude : *magnitude);
}

QString formatInteger(qint64 value, int width)
{
    const bool negative = value < 0;
    // Built from the unsigned magnitude so that the smallest qint64 works too.
    const quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    QString digits = QString::number(magnitude);
    // Width counts digits only: formatInteger(-7, 3) pads "7" to "007" and then puts the sign in
    // front.
    if (digits.size() < width)
        digits.prepend(QString(width - digits.size(), u'0'));
    return negative ? QLatin1Char('-') + digits : digits;
}

std::optional<bool> parseBoolean(QStringView text)
{
    text = trimmedBlanks(text);
    if (text.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    // Any integer, however long: only "is it zero" matters.
    QStringView digits = text;
    if (!digits.isEmpty() && (digits.front() == u'-' || digits.front() == u'+'))
        digits = digits.mid(1);
    // A lone sign or empty text is no boolean. "-0" and "000" read false, "+12" reads true.
    if (digits.isEmpty())
        return std::nullopt;
    bool nonZero = false;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        nonZero = nonZero || c != u'0';
    }
    return nonZero;
}

QString formatBoolean(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

std::optional<QTime> parseTimeOfDay(QStringView text)
{
    // The fields between colons, without a list: a thousand scenes are read
    // at start-up.
    QStringView fields[3];
    qsizetype count = 0;
    // Splits at every colon. "12:30" gives two fields, and "1:2:3:4" fails as its fourth field
    // begins. An empty field, as in "12::00", fails later in parseDigits.
    for (QStringView rest = trimmedBlanks(text);;) {
        if (count == 3)
            return std::nullopt; // a fourth field
        const qsizetype colon = rest.indexOf(u':');
        fields[count++] = colon < 0 ? rest : rest.first(colon);
        if (colon < 0)
            break;
        rest = rest.sliced(colon + 1);
    }
    if (count != 2 && count != 3)
        return std::nullopt;
    int values[3] = {0, 0, 0};
    for (qsizetype i = 0; i < count; ++i) {
        // More than two characters fail even with leading zeros ("012"), so the limit 99 only
        // bounds two digits.
        if (fields[i].size() > 2)
            return std::nullopt;
        const std::optional<qint64> v = parseDigits(fields[i], 99);
        if (!v)
            return std::nullopt;
        values[i] = int(*v);
    }
    // A missing seconds field stays 0: "7:05" is 07:05:00.
    if (values[0] > 23 || values[1] > 59 || values[2] > 59)
        return std::nullopt;
    return QTime(values[0], values[1], values[2]);
}

QString formatTimeOfDay(const QTime &time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}
