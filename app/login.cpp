/*
 * Checks passwords and reads or writes the last-login index against the attributes of /info/PSW,
 * where each user name is an attribute holding its password and the reserved attribute Last holds
 * a number.
 */
#include "app/login.h"

#include "config/config_document.h"

#include <QCoreApplication>

namespace {
struct Tr
{
    // Gives these free functions a tr() with "Login" as the translation context.
    Q_DECLARE_TR_FUNCTIONS(Login)
};
} // namespace

namespace {
const QString PswPath = QStringLiteral("/info/PSW");
const QString LastAttribute = QStringLiteral("Last");
} // namespace

LoginResult verifyLogin(const ConfigDocument &doc, const QString &userName,
                        const QString &typed, LoginSession &session)
{
    const ConfigNode psw = doc.select(PswPath);
    session.userName = userName;
    session.password.clear();
    // Last sits among the user attributes, so it is rejected by name before any lookup; the
    // session still carries the name, with an empty password.
    if (psw.isNull() || userName.isEmpty() || userName == LastAttribute
        || !psw.hasAttribute(userName))
        return LoginResult::UnknownUser;
    session.password = psw.attribute(userName);
    return typed == session.password ? LoginResult::Accepted : LoginResult::WrongPassword;
}

int lastUserIndex(const ConfigDocument &doc)
{
    const ConfigNode psw = doc.select(PswPath);
    if (psw.isNull() || !psw.hasAttribute(LastAttribute))
        return -1;
    try {
        return psw.intAttribute(LastAttribute);
    } catch (const AppError &) {
        return -1; // only a preselection; the operator picks the name anyway
    }
}

void recordLastUser(ConfigDocument &doc, int index)
{
    ConfigNode psw = doc.select(PswPath);
    // A missing PSW element throws before anything is written or saved.
    if (psw.isNull())
        throw AppError(Tr::tr("配置文件缺少元素 %1").arg(PswPath));
    psw.addAttribute(LastAttribute, QString::number(index));
    doc.save();
}
