#pragma once

#include <QString>
#include <QStringView>
#include <optional>

class ConfigDocument;

// The system settings, the password change, the about text and the help
// file, without widgets.

// Start-up's bounds on /info/SYS command_delay, in milliseconds.
inline constexpr int MinCommandDelay = 1;
inline constexpr int MaxCommandDelay = 60000;

// The numeric field's text: digits with "," every three places, a negative
// number in parentheses ("1,000", "(5)").
QString formatNumericField(int value);
// Reads what formatNumericField writes, and plain digits; blanks around are
// ignored. Nothing for an empty or non-numeric text.
std::optional<int> parseNumericField(QStringView text);

// command_delay of /info/SYS as the field shows it; nothing when /info/SYS
// is missing or the value is not a number (the field keeps its contents).
std::optional<QString> commandDelayField(const ConfigDocument &doc);
// Writes command_delay from the field's text. Throws AppError, writing
// nothing, for a text that is not a number of 1 … 60000 (start-up would
// refuse it) and when /info/SYS is missing. The caller saves.
void writeCommandDelay(ConfigDocument &doc, const QString &fieldText);

// The stored password of `user` (/info/PSW); AppError when /info/PSW or the
// user's attribute is missing.
QString storedPassword(const ConfigDocument &doc, const QString &user);

enum class PasswordCheck { Accepted, WrongOldPassword, ConfirmationDiffers };
// The old password is compared without surrounding blanks, the new one with
// its confirmation exactly; both case-sensitive.
bool oldPasswordMatches(const QString &typedOld, const QString &current);
PasswordCheck checkPasswordChange(const QString &current, const QString &typedOld,
                                  const QString &typedNew, const QString &confirmation);
// Stores the confirmation without surrounding blanks as the password of
// `user` and returns it. AppError as storedPassword(). The caller saves.
QString writePassword(ConfigDocument &doc, const QString &user, const QString &confirmation);

// /info/SYS About; nothing when /info/SYS is missing.
std::optional<QString> aboutText(const ConfigDocument &doc);
// Left edge that centres `width` in `container`: (container − width) / 2
// rounded to the nearest integer, halves to the even neighbour.
int centredLeft(int container, int width);

// The help file to open: help.chm of the application directory, else the
// operator's manual help.html; empty when neither is there.
struct HelpChoice
{
    QString file;
    bool chmMissing = false;
};
HelpChoice chooseHelpFile(const QString &appDir);
// The status-bar text when help.chm is missing.
QString helpMissingText();
