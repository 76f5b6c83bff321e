#pragma once

#include <QString>

class ConfigDocument;

// Who logged in: the name typed or picked, and that user's stored password
// (the password dialog compares against it and replaces it).
struct LoginSession
{
    QString userName;
    QString password;
};

enum class LoginResult { Accepted, WrongPassword, UnknownUser };

// The password of `userName` on /info/PSW compared with `typed`, exactly and
// case-sensitively. Fills `session` whatever the outcome. `Last` is the
// index of the previous login, not a user, and is never accepted as one.
LoginResult verifyLogin(const ConfigDocument &doc, const QString &userName,
                        const QString &typed, LoginSession &session);

// Index in the user list of the last login: /info/PSW `Last`; -1 when it is
// missing or not a number.
int lastUserIndex(const ConfigDocument &doc);

// Writes `Last` (creating it when missing) and saves; throws ConfigSaveError.
void recordLastUser(ConfigDocument &doc, int index);
