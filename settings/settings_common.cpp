/*
 * Shared helpers of the settings dialogs. integerField parses and range-checks typed numbers,
 * throwing AppError before anything is written. writeField sets attributes without adding empty
 * ones the node lacks. saveDocument turns a save failure into a prompt and a false result, and
 * offerRestart asks the operator before restarting through the launcher.
 */
#include "settings/settings_common.h"

#include "config/app_error.h"
#include "config/config_document.h"
#include "config/launcher.h"
#include "config/prompter.h"
#include "config/value_format.h"

#include <QCoreApplication>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(SettingsCommon)
};
} // namespace

int integerField(const QString &text, const QString &caption, int min, int max)
{
    const std::optional<int> value = parseInteger(text);
    // Both bounds are inclusive, so min and max themselves pass; a text that does not parse gets
    // the same message as one out of range.
    if (!value || *value < min || *value > max)
        throw AppError(Tr::tr("%1必须是 %2 到 %3 之间的整数，“%4”不是。")
                           .arg(caption)
                           .arg(min)
                           .arg(max)
                           .arg(text));
    return *value;
}

void writeField(ConfigNode &node, const QString &attribute, const QString &value)
{
    // An empty value still overwrites an attribute that exists, clearing it.
    if (value.isEmpty() && !node.hasAttribute(attribute))
        return;
    node.addAttribute(attribute, value);
}

bool saveDocument(ConfigDocument &doc, Prompter &prompter)
{
    try {
        doc.save();
        return true;
    } catch (const AppError &e) {
        prompter.error(e.text());
        return false;
    }
}

bool offerRestart(Prompter &prompter, Launcher &launcher)
{
    if (!prompter.confirm(Tr::tr("系统信息已被修改,管理系统需要重启,要马上重启吗?"),
                          Tr::tr("幕墙控制系统")))
        return false;
    launcher.restartSelf();
    return true;
}
