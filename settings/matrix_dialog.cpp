/*
 * Builds the AV or VGA matrix settings table, one row per element under the kind's container. A
 * committed cell edit checks and writes the row through writeMatrixRow, then saves. A toggle
 * writes only enable. A missing element is reported and nothing is saved. The naming buttons open
 * Tf2_chanel for the focused row's inputs or outputs through m_runModal. Parity is translated
 * between its stored and its shown text.
 */
#include "settings/matrix_dialog.h"

#include "config/app_error.h"
#include "config/config_document.h"
#include "config/prompter.h"
#include "config/value_format.h"
#include "settings/U2_chanel.h"
#include "settings/settings_common.h"
#include "settings/settings_table.h"

#include <QPushButton>

namespace {

// The file keeps parity as "奇" or "偶" in either edition; the list shows it
// in the edition's language.
const char *const ParityValues[] = {QT_TRANSLATE_NOOP("MatrixSettingsDialog", "奇"),
                                    QT_TRANSLATE_NOOP("MatrixSettingsDialog", "偶")};

// Maps a stored parity value to its shown text. Any other value is shown unchanged.
QString parityShown(const QString &stored)
{
    for (const char *value : ParityValues)
        if (stored == QString::fromUtf8(value))
            return MatrixSettingsDialog::tr(value);
    return stored;
}

// The reverse of parityShown, so a row written back keeps the file's wording whatever the
// interface language. Unknown text passes through unchanged.
QString parityStored(const QString &shown)
{
    for (const char *value : ParityValues)
        if (shown == MatrixSettingsDialog::tr(value))
            return QString::fromUtf8(value);
    return shown;
}

} // namespace

MatrixSettingsDialog::MatrixSettingsDialog(ConfigDocument &doc, Prompter &prompter,
                                           MatrixKind kind, const QStringList &drivers,
                                           ModalRunner runModal, QWidget *parent)
    : TableDialog(kind == MatrixKind::Av ? QStringLiteral("f3_cfg_avjz")
                                         : QStringLiteral("f3_cfg_RGBjz"),
                  kind == MatrixKind::Av ? tr("AV矩阵设置") : tr("VGA矩阵设置"),
                  QSize(kind == MatrixKind::Av ? 809 : 766, 378), parent),
      m_doc(doc), m_prompter(prompter), m_kind(kind), m_runModal(std::move(runModal))
{
    using E = SettingsTable::Editor;
    // The AV port list gains an empty entry, meaning a matrix without a serial line, which
    // checkRow accepts. The VGA list has no such entry.
    QStringList ports = SettingsTable::numberTexts(16);
    if (kind == MatrixKind::Av)
        ports << QString();
    // Column order must match the Column enum. The input and output lists stop at 1024, the same
    // bound checkRow enforces.
    const QList<SettingsTable::Column> columns{
        {tr("矩阵号"), E::ReadOnly, 60},
        {tr("矩阵说明  "), E::Text, 170},
        {tr("矩阵协议"), E::List, 90, true, drivers},
        {tr("矩阵输入数"), E::List, 90, false, SettingsTable::numberTexts(1024)},
        {tr("矩阵输出数"), E::List, 90, false, SettingsTable::numberTexts(1024)},
        {tr("串口号"), E::List, 70, false, ports},
        {tr("波特率"), E::TypedList, 90, false,
         {"1200", "1800", "2400", "3600", "4800", "7200", "9600", "14400", "19200", "28800"}},
        {tr("奇偶校验"), E::List, 80, false, {tr(ParityValues[0]), tr(ParityValues[1])}},
        {tr("启用"), E::Check, 60},
    };
    auto *list = new SettingsTable(columns, panel());
    m_inputs = makeButton(QStringLiteral("RzButton1"), tr("输入通道命名"));
    m_outputs = makeButton(QStringLiteral("RzButton2"), tr("输出通道命名"));
    m_ok = makeButton(QStringLiteral("RzButton70"), tr("确定"));
    setContent(list, {m_inputs, m_outputs, m_ok}, m_inputs);

    // Rows follow the container's child order; each row is added empty and then filled.
    for (const MatrixRow &row : readMatrixRows(doc, kind))
        showRow(list->addRow({}), row);

    connect(list, &SettingsTable::edited, this, [this](int row, int) { ListEdited(row); });
    connect(list, &SettingsTable::toggled, this, &MatrixSettingsDialog::ListColumn3ToggleClick);
    connect(m_inputs, &QPushButton::clicked, this, &MatrixSettingsDialog::RzButton1Click);
    connect(m_outputs, &QPushButton::clicked, this, &MatrixSettingsDialog::RzButton2Click);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

void MatrixSettingsDialog::showRow(int row, const MatrixRow &values)
{
    SettingsTable *list = table();
    // Eight texts indexed from Number to Parity; Enable is the checkbox.
    const QString texts[] = {values.number, values.desc, values.prot, values.jzin,
                             values.jzout,  values.com,  values.baud, parityShown(values.parity)};
    for (int c = Number; c <= Parity; ++c)
        list->setText(row, c, texts[c]);
    list->setChecked(row, values.enable);
}

MatrixRow MatrixSettingsDialog::rowValues(int row) const
{
    const SettingsTable *list = table();
    MatrixRow values;
    values.number = list->text(row, Number);
    values.desc = list->text(row, Desc);
    values.prot = list->text(row, Prot);
    values.jzin = list->text(row, Jzin);
    values.jzout = list->text(row, Jzout);
    values.com = list->text(row, Com);
    values.baud = list->text(row, Baud);
    // Parity is converted back to its stored form before the row is written.
    values.parity = parityStored(list->text(row, Parity));
    values.enable = list->isChecked(row);
    return values;
}

// Returns found unchanged, so callers can test a write and report it in one step. The message
// names the element's path, e.g. /info/AVJZ/AV01.
bool MatrixSettingsDialog::elementFound(bool found, int row)
{
    if (!found)
        m_prompter.error(tr("配置文件中没有矩阵元素 %1，修改没有保存。")
                             .arg(matrixContainerPath(m_kind) + QLatin1Char('/') + matrixPrefix(m_kind)
                                  + table()->text(row, Number)));
    return found;
}

void MatrixSettingsDialog::ListEdited(int row)
{
    try {
        // A missing element returns here without saving and without setting m_modified.
        if (!elementFound(writeMatrixRow(m_doc, m_kind, rowValues(row)), row))
            return;
    } catch (const AppError &e) {
        // Nothing was written: the row shows the file's values again.
        m_prompter.error(e.text());
        // Restores the row from the stored element with the same number. If none matches, the
        // rejected texts remain.
        for (const MatrixRow &stored : readMatrixRows(m_doc, m_kind))
            if (stored.number == table()->text(row, Number))
                showRow(row, stored);
        return;
    }
    m_modified = true;
    saveDocument(m_doc, m_prompter);
}

void MatrixSettingsDialog::ListColumn3ToggleClick(int row, bool checked)
{
    // Saves only when the enable attribute was actually written.
    if (elementFound(writeMatrixEnable(m_doc, m_kind, table()->text(row, Number), checked), row))
        saveDocument(m_doc, m_prompter);
}

void MatrixSettingsDialog::RzButton1Click() { openChannels(ChannelDirection::In); }
void MatrixSettingsDialog::RzButton2Click() { openChannels(ChannelDirection::Out); }

void MatrixSettingsDialog::openChannels(ChannelDirection direction)
{
    // Without a focused cell nothing opens; unlike the screen dialog, there is no fallback to row
    // 0.
    const int row = table()->focusedRow();
    if (row < 0)
        return;
    // The count is the row's input or output text. Text that is not an integer gives 0, and so a
    // naming dialog with no rows.
    const QString count = table()->text(row, direction == ChannelDirection::In ? Jzin : Jzout);
    Tf2_chanel channels(m_doc, m_prompter, m_kind, table()->text(row, Number), direction,
                        parseInteger(count).value_or(0), this);
    channels.move(mapToGlobal(QPoint(0, 0)));
    m_runModal(channels);
}
