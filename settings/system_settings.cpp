/*
 * Keeps the logic of the system-settings, password and help dialogs apart from their widgets,
 * reading and writing a ConfigDocument. The command_delay text goes through formatNumericField and
 * parseNumericField, so what the field shows can be read back. writeCommandDelay checks the parsed
 * value against MinCommandDelay … MaxCommandDelay before it looks up /info/SYS. The password
 * functions reach /info/PSW through requirePasswordOf, which throws AppError when the element or
 * the user's attribute is absent. The writers change only the in-memory document and leave saving
 * to the caller.
 */
#include "settings/system_settings.h"

#include "config/app_error.h"
#include "config/config_document.h"
#include "config/value_format.h"
#include "i18n/edition.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
// Gives tr() under the SystemSettings context to these free functions, which have no QObject of
// their own.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(SystemSettings)
};
} // namespace

namespace {

// Throws instead of returning a null node, so a writer never goes on to add an attribute to an
// element that is not there.
ConfigNode requireSys(const ConfigDocument &doc)
{
    const ConfigNode sys = doc.select(QStringLiteral("/info/SYS"));
    if (sys.isNull())
        throw AppError(Tr::tr("配置文件缺少元素 /info/SYS"));
    return sys;
}

ConfigNode requirePasswordOf(const ConfigDocument &doc, const QString &user)
{
    const ConfigNode psw = doc.select(QStringLiteral("/info/PSW"));
    if (psw.isNull())
        throw AppError(Tr::tr("配置文件缺少元素 /info/PSW"));
    if (!psw.hasAttribute(user))
        throw AppError(Tr::tr("配置文件的 /info/PSW 没有用户 %1 的密码").arg(user));
    return psw;
}

} // namespace

QString formatNumericField(int value)
{
    // The magnitude is taken in 64 bits so that the absolute value of the smallest int does not
    // overflow.
    QString digits = QString::number(qAbs(qint64(value)));
    // Commas go in from the right end leftwards, so each insertion leaves the earlier positions
    // unshifted: "1234567" gets one at 4 and then one at 1, giving "1,234,567". With three digits
    // or fewer the loop does not run.
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return value < 0 ? QLatin1Char('(') + digits + QLatin1Char(')') : digits;
}

std::optional<int> parseNumericField(QStringView text)
{
    QString t = text.trimmed().toString();
    bool negative = false;
    // Parentheses are the negative form that formatNumericField writes: "(1,000)" is read as 1000
    // and then negated to -1000.
    if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    // Commas are dropped wherever they stand, not only at thousands positions, so "1,0,0" reads as
    // 100.
    t.remove(QLatin1Char(','));
    // A written sign is refused, so "-5" and "(-5)" both give nothing; a negative can come only
    // from parentheses.
    if (t.isEmpty() || t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')))
        return std::nullopt;
    std::optional<int> value = parseInteger(t);
    if (value && negative)
        *value = -*value;
    return value;
}

std::optional<QString> commandDelayField(const ConfigDocument &doc)
{
    const ConfigNode sys = doc.select(QStringLiteral("/info/SYS"));
    if (sys.isNull())
        return std::nullopt;
    const std::optional<int> delay = parseInteger(sys.attribute(QStringLiteral("command_delay")));
    if (!delay)
        return std::nullopt;
    return formatNumericField(*delay);
}

void writeCommandDelay(ConfigDocument &doc, const QString &fieldText)
{
    const std::optional<int> delay = parseNumericField(fieldText);
    // "60,001" parses to 60001 and is refused here, before the document is touched. The message
    // shows the maximum in field form as "60,000".
    if (!delay || *delay < MinCommandDelay || *delay > MaxCommandDelay)
        throw AppError(Tr::tr("串口命令间隔必须是 %1 到 %2 之间的整数（毫秒），“%3”不是。")
                           .arg(MinCommandDelay)
                           .arg(formatNumericField(MaxCommandDelay))
                           .arg(fieldText));
    ConfigNode sys = requireSys(doc);
    // The attribute is stored as plain digits: the typed text "1,000" is written as "1000".
    sys.addAttribute(QStringLiteral("command_delay"), QString::number(*delay));
}

QString storedPassword(const ConfigDocument &doc, const QString &user)
{
    return requirePasswordOf(doc, user).attribute(user);
}

bool oldPasswordMatches(const QString &typedOld, const QString &current)
{
    // Only the typed text is trimmed; the stored password is compared as it is.
    return typedOld.trimmed() == current;
}

PasswordCheck checkPasswordChange(const QString &current, const QString &typedOld,
                                  const QString &typedNew, const QString &confirmation)
{
    if (!oldPasswordMatches(typedOld, current))
        return PasswordCheck::WrongOldPassword;
    // The new password and its confirmation are compared untrimmed, but writePassword trims when
    // it stores. So " abc" typed in both fields passes, and "abc" is what gets stored.
    if (typedNew != confirmation)
        return PasswordCheck::ConfirmationDiffers;
    return PasswordCheck::Accepted;
}

QString writePassword(ConfigDocument &doc, const QString &user, const QString &confirmation)
{
    ConfigNode psw = requirePasswordOf(doc, user);
    const QString password = confirmation.trimmed();
    psw.setAttribute(user, password);
    return password;
}

std::optional<QString> aboutText(const ConfigDocument &doc)
{
    const ConfigNode sys = doc.select(QStringLiteral("/info/SYS"));
    if (sys.isNull())
        return std::nullopt;
    return sys.attribute(QStringLiteral("About"));
}

int centredLeft(int container, int width)
{
    // Worked: container 100 and width 33 give a difference of 67 and a half of 33, which is odd,
    // so the result is 34. A difference of 65 gives 32, which is even and kept. For -67,
    // truncating division gives -33, which is odd and becomes -34.
    const int difference = container - width;
    // difference / 2 with halves to the even neighbour, for either sign.
    int half = difference / 2;
    if (difference % 2 != 0 && half % 2 != 0)
        half += difference > 0 ? 1 : -1;
    return half;
}

HelpChoice chooseHelpFile(const QString &appDir)
{
    HelpChoice choice;
    // appDir is joined without a separator, so it has to end in one.
    const QString chm = appDir + QStringLiteral("help.chm");
    // help.chm takes precedence; when it exists, chmMissing stays false.
    if (QFileInfo::exists(chm)) {
        choice.file = chm;
        return choice;
    }
    // The flag is set whether or not help.html is found, so the caller learns that the chm is
    // missing even when the manual opens.
    choice.chmMissing = true;
    // The manual in the edition's language, else the one every edition shares.
    const QString manual = i18n::editionFile(appDir, QStringLiteral("help.html"));
    if (QFileInfo::exists(manual))
        choice.file = manual;
    return choice;
}

QString helpMissingText()
{
    return Tr::tr("安装目录中没有发现 help.chm 文件");
}
