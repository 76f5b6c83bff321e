/*
 * Lists one screen unit's AV or VGA inputs, each with a drop-down of matrix outputs, and writes
 * and saves a choice as soon as a row is edited. The constructor adds one row for each entry that
 * readUnitWiring returns for the group and unit. ListEdited reads the row's cells back by column
 * and passes them to writeUnitWiring. The kind selects the dialog name and the column captions.
 */
#include "settings/u41_child_unit_cfg.h"

#include "config/app_error.h"
#include "config/config_document.h"
#include "config/naming.h"
#include "config/prompter.h"
#include "settings/screen_settings.h"
#include "settings/settings_common.h"
#include "settings/settings_table.h"

#include <QPushButton>

UnitWiringDialog::UnitWiringDialog(ConfigDocument &doc, Prompter &prompter, MatrixKind kind,
                                   const QString &group, const QString &unit, int unitCount,
                                   std::function<void()> markModified, QWidget *parent)
    : TableDialog(kind == MatrixKind::Av ? QStringLiteral("f41_child_unit_cfg")
                                         : QStringLiteral("f42_child_unit_cfg"),
                  tr("屏单元与矩阵输出通道对照表"), QSize(457, 492), parent),
      m_doc(doc), m_prompter(prompter), m_kind(kind), m_markModified(std::move(markModified))
{
    using E = SettingsTable::Editor;
    const bool av = kind == MatrixKind::Av;
    auto *list = new SettingsTable(
        {{tr("屏组号"), E::ReadOnly, 70},
         {tr("屏单元 "), E::ReadOnly, 70},
         {av ? tr("AV序号") : tr("VGA序号"), E::ReadOnly, 80},
         {av ? tr("AV矩阵输出通道设置") : tr("VGA矩阵输出通道设置"), E::List, 170, false,
          wiringChoices(doc, group, kind)}},
        panel());
    m_ok = makeButton(QStringLiteral("RzButton1"), tr("确定"));
    setContent(list, {m_ok}, m_ok, tr("提示：矩阵输出通道选00,说明未接矩阵"));

    const QStringList outputs = readUnitWiring(doc, group, unit, kind, unitCount);
    // Inputs are numbered from 1 in the order readUnitWiring returns them, so row k-1 holds input
    // k.
    for (int k = 1; k <= outputs.size(); ++k)
        list->addRow({group, unit, fixedWidthNumber(k, 2), outputs[k - 1]});

    connect(list, &SettingsTable::edited, this, [this](int row, int) { ListEdited(row); });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

void UnitWiringDialog::ListEdited(int row)
{
    const SettingsTable *list = table();
    // The opener is told before the write, so it is marked modified even when the write fails or
    // changes nothing.
    m_markModified();
    try {
        // A false result means there is nothing to save, so saving is skipped.
        if (!writeUnitWiring(m_doc, list->text(row, Group), list->text(row, Unit), m_kind,
                             list->text(row, Input), list->text(row, Output)))
            return;
    } catch (const AppError &e) {
        m_prompter.error(e.text());
        return;
    }
    // The save result is not checked; the dialog stays open either way.
    saveDocument(m_doc, m_prompter);
}
