/*
 * Derives numbers from names: it pads integers, reads the leading digit run of list entries, and
 * continues the numbering of a container's children from its last child's name. listEntryNumber
 * builds on listEntryNumberText, and nextChildNumber parses the digits after the prefix. Failures
 * are raised as AppError.
 */
#include "config/naming.h"

#include "config/app_error.h"
#include "config/config_document.h"
#include "config/value_format.h"

#include <QCoreApplication>

namespace {
// Gives the error texts below their translation context "Naming".
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(Naming)
};
} // namespace

QString fixedWidthNumber(qint64 number, int width)
{
    return formatInteger(number, width);
}

QString listEntryNumberText(const QString &entryText)
{
    qsizetype digits = 0;
    while (digits < entryText.size() && entryText[digits] >= u'0' && entryText[digits] <= u'9')
        ++digits;
    // A run of only two digits counts as no number: "03_x" gives an empty string.
    return digits >= 3 ? entryText.left(digits) : QString();
}

int listEntryNumber(const QString &entryText)
{
    const QString number = listEntryNumberText(entryText);
    // Empty text is not parsed at all. A failing parse falls through to the same error.
    const std::optional<int> value = number.isEmpty() ? std::nullopt : parseInteger(number);
    if (!value)
        throw AppError(QStringLiteral("'%1' is not a valid integer value")
                           .arg(number.isEmpty() ? entryText.left(3) : number));
    return *value;
}

int nextChildNumber(const ConfigNode &container, const QString &prefix)
{
    if (container.isNull())
        throw AppError(Tr::tr("无法确定“%1”的下一个编号：容器元素不存在").arg(prefix));
    const ConfigNode last = container.lastChild();
    if (last.isNull())
        return 1;
    const QString name = last.name();
    const QStringView digits = QStringView(name).mid(prefix.size());
    // The prefix alone fails because its digits are empty. With prefix "W", a last child "W12"
    // gives 13.
    bool allDigits = name.startsWith(prefix) && !digits.isEmpty();
    for (QChar c : digits)
        allDigits = allDigits && c >= u'0' && c <= u'9';
    const std::optional<int> number = allDigits ? parseInteger(digits) : std::nullopt;
    // A name without a number cannot be continued; guessing would risk a
    // duplicate element name, so the operator is told which element it is.
    if (!number || *number == INT_MAX)
        throw AppError(Tr::tr("无法确定下一个编号：%1 的最后一个子元素“%2”"
                                      "不是“%3”加数字的名称")
                           .arg(container.path(), name, prefix));
    // INT_MAX was refused above, so adding one cannot overflow.
    return *number + 1;
}
