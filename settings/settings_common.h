#pragma once

#include <QString>

class ConfigDocument;
class ConfigNode;
class Launcher;
class Prompter;

// Serial port numbers the settings accept; 0 is a port never opened.
inline constexpr int MaxPortNumber = 255;

// What every settings dialog shares: typed numbers checked before anything
// is written, the save after each edit, and the restart offer.

// The text as an integer within min … max; otherwise AppError with a text
// that names the field, the range and what was typed, such as
// "波特率必须是 1 到 4000000 之间的整数，“9600a”不是。".
int integerField(const QString &text, const QString &caption, int min, int max);

// Sets the attribute, creating it when missing; a missing attribute is not
// created for an empty value, so a field the file never had stays absent.
void writeField(ConfigNode &node, const QString &attribute, const QString &value);

// Saves the document; a failure is shown with its own text and false
// returned, the document keeping the edit for the next save.
bool saveDocument(ConfigDocument &doc, Prompter &prompter);

// "系统信息已被修改,管理系统需要重启,要马上重启吗?" with the caption
// "幕墙控制系统"; on OK the launcher ends the event loop and starts the
// program again. True when the operator chose OK.
bool offerRestart(Prompter &prompter, Launcher &launcher);
