/*
 * Edits the single wall group of /info/monitor as one table row. A committed cell edit checks and
 * writes the whole row through writeWallGroupRow, then saves. A checkbox toggle writes only
 * enable. The units button opens the wiring dialog for the row's group, and OK reopens the
 * screens' serial line on the row's port before closing. m_modified tells the opener that the
 * model needs reloading.
 */
#include "settings/U3_cfg_monitor.h"

#include "comm/serial_channels.h"
#include "config/app_error.h"
#include "config/config_document.h"
#include "config/prompter.h"
#include "config/runtime_model.h"
#include "settings/settings_common.h"
#include "settings/settings_table.h"
#include "settings/u4_monitor_unit_cfg.h"

#include <QPushButton>

namespace {

// Only enabled matrices appear in the group's AV and RGB lists, in document order.
QStringList enabledNames(const QVector<Tavjz> &matrices)
{
    QStringList names;
    for (const Tavjz &m : matrices)
        if (m.enable)
            names << m.name;
    return names;
}

} // namespace

Tf3_cfg_monitor::Tf3_cfg_monitor(ConfigDocument &doc, const RuntimeModel &model,
                                 SerialChannels &channels, Prompter &prompter,
                                 ModalRunner runModal, QWidget *parent)
    : TableDialog(QStringLiteral("f3_cfg_monitor"), tr("屏幕设置"), QSize(472, 331), parent),
      m_doc(doc), m_model(model), m_channels(channels), m_prompter(prompter),
      m_runModal(std::move(runModal))
{
    using E = SettingsTable::Editor;
    // Column order must match the Column enum, because showRow and rowValues index cells by those
    // values.
    const QList<SettingsTable::Column> columns{
        {tr("屏组号"), E::ReadOnly, 44},
        {tr("屏组说明  "), E::Text, 74},
        {tr("串口号"), E::TypedList, 50, false, SettingsTable::numberTexts(16)},
        {tr("行数"), E::List, 38, false, SettingsTable::numberTexts(MaxWallSide)},
        {tr("列数"), E::List, 38, false, SettingsTable::numberTexts(MaxWallSide)},
        {tr("AV矩阵"), E::List, 54, false, enabledNames(model.avMatrices)},
        {tr("RGB矩阵"), E::List, 60, false, enabledNames(model.vgaMatrices)},
        {tr("波特率"), E::List, 56, false,
         {"1200", "1800", "2400", "4800", "7200", "9600", "14400", "19200", "38400", "57600",
          "115200", "128000"}},
        {tr("分辩率(只读)"), E::ReadOnly, 80, true},
        {tr("单元屏宽mm"), E::Text, 80, true},
        {tr("单元屏高mm"), E::Text, 80, true},
        {tr("上下拼缝mm"), E::Text, 80, true},
        {tr("左右拼缝mm"), E::Text, 80, true},
        {tr("启用"), E::Check, 36},
    };
    auto *list = new SettingsTable(columns, panel());
    m_units = makeButton(QStringLiteral("RzButton1"), tr("矩阵输出通道与屏单元对应关系表及屏属性设置"));
    m_ok = makeButton(QStringLiteral("RzButton70"), tr("确定"));
    setContent(list, {m_units, m_ok}, m_units);

    // There is at most one row, read from the first child of /info/monitor. Without a group the
    // table stays empty: the units button then does nothing and OK only closes.
    if (const std::optional<WallGroupRow> group = readWallGroupRow(doc))
        showRow(list->addRow({}), *group);

    connect(list, &SettingsTable::edited, this, [this](int row, int) { ListEdited(row); });
    connect(list, &SettingsTable::toggled, this, &Tf3_cfg_monitor::ListColumn3ToggleClick);
    connect(m_units, &QPushButton::clicked, this, &Tf3_cfg_monitor::RzButton1Click);
    connect(m_ok, &QPushButton::clicked, this, &Tf3_cfg_monitor::RzButton70Click);
}

void Tf3_cfg_monitor::showRow(int row, const WallGroupRow &v)
{
    SettingsTable *list = table();
    // Thirteen texts in Column enum order from Number to Hpf; Enable is the checkbox and is set
    // apart.
    const QString texts[] = {v.number, v.desc,  v.com,   v.row,   v.col, v.avjz, v.rgbjz,
                             v.baud,   v.dpi,   v.width, v.high,  v.vpf, v.hpf};
    for (int c = Number; c <= Hpf; ++c)
        list->setText(row, c, texts[c]);
    list->setChecked(row, v.enable);
}

WallGroupRow Tf3_cfg_monitor::rowValues(int row) const
{
    const SettingsTable *list = table();
    WallGroupRow v;
    QString *fields[] = {&v.number, &v.desc,  &v.com,   &v.row,  &v.col, &v.avjz, &v.rgbjz,
                         &v.baud,   &v.dpi,   &v.width, &v.high, &v.vpf, &v.hpf};
    for (int c = Number; c <= Hpf; ++c)
        *fields[c] = list->text(row, c);
    v.enable = list->isChecked(row);
    return v;
}

int Tf3_cfg_monitor::rowToUse() const
{
    // The one group row serves whether or not a cell has been entered.
    const int row = table()->focusedRow();
    // Without a focused cell, e.g. before any click, row 0 is used. The result is -1 only when the
    // table is empty.
    return row >= 0 ? row : (table()->rowCount() > 0 ? 0 : -1);
}

void Tf3_cfg_monitor::ListEdited(int row)
{
    try {
        writeWallGroupRow(m_doc, rowValues(row));
    } catch (const AppError &e) {
        // Nothing was written: the row shows the file's values again.
        m_prompter.error(e.text());
        // If the group is missing, the rejected texts stay in the row.
        if (const std::optional<WallGroupRow> stored = readWallGroupRow(m_doc))
            showRow(row, *stored);
        return;
    }
    m_modified = true;
    saveDocument(m_doc, m_prompter);
}

void Tf3_cfg_monitor::ListColumn3ToggleClick(int row, bool checked)
{
    // Writes only enable. A missing group saves nothing and shows no message.
    if (writeWallGroupEnable(m_doc, table()->text(row, Number), checked))
        saveDocument(m_doc, m_prompter);
}

void Tf3_cfg_monitor::RzButton1Click()
{
    const int row = rowToUse();
    if (row < 0)
        return;
    // Commits an open cell editor first, so the group row is written before the wiring dialog
    // reads the document.
    table()->commitOpenEditor();
    // The unit count is the running model's rows times columns, not the file's: e.g. 3 × 4 gives
    // 12 units. The callback sets m_modified on each wiring change.
    Tf4_monitor_unit_cfg units(m_doc, m_prompter, table()->text(row, Number),
                               m_model.monitor.row * m_model.monitor.col,
                               [this] { m_modified = true; }, m_runModal, this);
    // Places the child dialog at this dialog's top-left corner.
    units.move(mapToGlobal(QPoint(0, 0)));
    m_runModal(units);
}

void Tf3_cfg_monitor::RzButton70Click()
{
    const int row = rowToUse();
    if (row >= 0) {
        table()->commitOpenEditor();
        int port = 0;
        try {
            // The port is trimmed and must be an integer from 0 to MaxPortNumber. A bad value
            // shows the error and keeps the dialog open.
            port = integerField(table()->text(row, Com).trimmed(), tr("串口号"), 0, MaxPortNumber);
        } catch (const AppError &e) {
            m_prompter.error(e.text());
            return;
        }
        // If the line cannot be reopened, the dialog stays open.
        if (!m_channels.reopenScreenChannel(port))
            return;
    }
    // With no row at all, OK only closes the dialog.
    accept();
}
