#pragma once

#include <QString>
#include <QStringView>
#include <QTime>
#include <optional>

// The text formats of values in cfg_ch.xml. Reads are lenient (surrounding
// blanks, leading zeros, any letter case); writes are canonical.

// Decimal integer with optional sign and leading zeros ("01", "-3", " 7 ").
// Nothing when the text is not a number or does not fit 32 bits.
std::optional<int> parseInteger(QStringView text);
// Decimal digits, padded with "0" up to `width` digits; never cut. The sign
// of a negative number stays in front of the padding (-7, 3 -> "-007").
QString formatInteger(qint64 value, int width = 0);

// "True"/"False" in any letter case, or an integer (0 = false, any other
// number = true).
std::optional<bool> parseBoolean(QStringView text);
QString formatBoolean(bool value); // "True" or "False"

// Time of day "hh:nn:ss" on the 24-hour clock; one-digit fields and a missing
// seconds field are accepted when reading.
std::optional<QTime> parseTimeOfDay(QStringView text);
QString formatTimeOfDay(const QTime &time); // "hh:nn:ss"
