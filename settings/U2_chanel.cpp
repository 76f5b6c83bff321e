/*
 * Shows one row per channel of a matrix, numbered from 001, with its name from the document. Each
 * committed name is written to the channel container and the document saved; a missing container
 * only brings an error.
 */
#include "settings/U2_chanel.h"

#include "config/config_document.h"
#include "config/naming.h"
#include "config/prompter.h"
#include "settings/settings_common.h"
#include "settings/settings_table.h"

#include <QPushButton>

namespace {
enum Column { Number, Name };
}

Tf2_chanel::Tf2_chanel(ConfigDocument &doc, Prompter &prompter, MatrixKind kind,
                       const QString &number, ChannelDirection direction, int channelCount,
                       QWidget *parent)
    : TableDialog(QStringLiteral("f2_chanel"), channelDialogCaption(kind, number, direction),
                  QSize(347, 511), parent),
      m_doc(doc), m_prompter(prompter), m_kind(kind), m_number(number), m_direction(direction)
{
    using E = SettingsTable::Editor;
    auto *table = new SettingsTable({{tr("通道号"), E::ReadOnly, 70},
                                     {tr("通道说明  "), E::Text, 230}},
                                    panel());
    m_ok = makeButton(QStringLiteral("RzButton1"), tr("确定"));
    setContent(table, {m_ok}, m_ok);

    // A count below 1 gives an empty list and so no rows.
    const QStringList names = readChannelNames(doc, kind, number, direction, channelCount);
    // Row n shows n as three digits, e.g. 7 → "007". ListEdited later uses that same text to build
    // the element name P007.
    for (int n = 1; n <= names.size(); ++n)
        table->addRow({fixedWidthNumber(n, 3), names[n - 1]});

    connect(table, &SettingsTable::edited, this, [this](int row, int) { ListEdited(row); });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

void Tf2_chanel::ListEdited(int row)
{
    // The channel number comes from the read-only first column, so the write always targets the
    // row's own channel.
    if (!writeChannelName(m_doc, m_kind, m_number, m_direction, table()->text(row, Number),
                          table()->text(row, Name))) {
        m_prompter.error(tr("配置文件中没有元素 %1，通道名称没有保存。")
                             .arg(channelContainerPath(m_kind, m_number, m_direction)));
        return;
    }
    // Reached only after a successful write; a missing container leaves the document unsaved.
    saveDocument(m_doc, m_prompter);
}
