/*
 * Lists the units of one wall group, each with its screen type and two buttons that open the AV
 * and VGA wiring dialogs for that unit. fill rebuilds the rows from the group's unit count and the
 * text of each unit element. ListEdited writes the row's screen type and saves. Before a wiring
 * dialog opens, its row is written; the child runs modally through m_runModal, and the table is
 * refilled afterwards so that the child's changes show. markModified is handed down to each child,
 * so every edit reaches the same opener.
 */
#include "settings/u4_monitor_unit_cfg.h"

#include "config/app_error.h"
#include "config/config_document.h"
#include "config/prompter.h"
#include "settings/screen_settings.h"
#include "settings/settings_common.h"
#include "settings/settings_table.h"
#include "settings/u41_child_unit_cfg.h"
#include "settings/u42_child_unit_cfg.h"

#include <QPushButton>

Tf4_monitor_unit_cfg::Tf4_monitor_unit_cfg(ConfigDocument &doc, Prompter &prompter,
                                           const QString &group, int unitCount,
                                           std::function<void()> markModified,
                                           ModalRunner runModal, QWidget *parent)
    : TableDialog(QStringLiteral("f4_monitor_unit_cfg"), tr("屏单元与矩阵输出通道对照表"),
                  QSize(424, 445), parent, Qt::WindowMinimizeButtonHint),
      m_doc(doc), m_prompter(prompter), m_group(group), m_unitCount(unitCount),
      m_markModified(std::move(markModified)), m_runModal(std::move(runModal))
{
    using E = SettingsTable::Editor;
    // The screen type is a drop-down, and both channel columns are buttons reported through
    // buttonClicked.
    auto *list = new SettingsTable({{tr("屏组号"), E::ReadOnly, 60},
                                    {tr("屏单元 "), E::ReadOnly, 60},
                                    {tr("屏类型"), E::List, 80, true},
                                    {tr("AV1-AV8通道设置"), E::Button, 130},
                                    {tr("VGA1-VGA2 通道设置"), E::Button, 140}},
                                   panel());
    m_ok = makeButton(QStringLiteral("RzButton70"), tr("确定"));
    setContent(list, {m_ok}, m_ok);
    fill();

    connect(list, &SettingsTable::edited, this, [this](int row, int) { ListEdited(row); });
    connect(list, &SettingsTable::buttonClicked, this, [this](int row, int column) {
        // Any button column other than AvButton opens the VGA dialog; there are only the two.
        if (column == AvButton)
            ListColumn8ButtonClick(row);
        else
            ListColumn9ButtonClick(row);
    });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

void Tf4_monitor_unit_cfg::fill()
{
    SettingsTable *list = table();
    // Cleared before counting, so if the count fails the table is left empty after the error
    // message.
    list->clearRows();
    int units = 0;
    try {
        units = unitCountOf(m_doc, m_group);
    } catch (const AppError &e) {
        m_prompter.error(e.text());
        return;
    }
    // The screen type is kept as the unit holds it: writing the unit when
    // a wiring dialog opens must not wipe it.
    const QString groupPath = QStringLiteral("/info/monitor/M") + m_group;
    for (const QString &unit : unitNumbers(units)) {
        const QString type = m_doc.select(groupPath + QStringLiteral("/U") + unit).text();
        list->addRow({m_group, unit, type});
    }
}

void Tf4_monitor_unit_cfg::ListEdited(int row)
{
    const SettingsTable *list = table();
    m_markModified();
    try {
        writeUnitType(m_doc, list->text(row, Group), list->text(row, Unit),
                      list->text(row, ScreenType));
    } catch (const AppError &e) {
        m_prompter.error(e.text());
        return;
    }
    saveDocument(m_doc, m_prompter);
}

template<typename Dialog> void Tf4_monitor_unit_cfg::openWiring(int row)
{
    // The row's unit is written and saved, and the document marked modified, before the child
    // reads the document.
    ListEdited(row);
    {
        const SettingsTable *list = table();
        Dialog wiring(m_doc, m_prompter, list->text(row, Group), list->text(row, Unit),
                      m_unitCount, m_markModified, this);
        // The child opens at this dialog's top-left corner on screen.
        wiring.move(mapToGlobal(QPoint(0, 0)));
        m_runModal(wiring);
    }
    // Reloads every row from the document, so screen types written by the child's saves show.
    fill();
}

void Tf4_monitor_unit_cfg::ListColumn8ButtonClick(int row)
{
    openWiring<Tf41_child_unit_cfg>(row);
}

void Tf4_monitor_unit_cfg::ListColumn9ButtonClick(int row)
{
    openWiring<Tf42_child_unit_cfg>(row);
}
