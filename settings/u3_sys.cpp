/*
 * Shows command_delay from /info/SYS in a text field and rewrites the field's text in the
 * separated form whenever editing finishes. On "提交" it validates and writes the value, then saves.
 * A refused value leaves the document unchanged, shows the AppError text and puts the focus back
 * in the field.
 */
#include "settings/u3_sys.h"

#include "config/app_error.h"
#include "config/config_document.h"
#include "config/prompter.h"
#include "look/gradient_panel.h"
#include "settings/settings_common.h"
#include "settings/system_settings.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Tf3_sys::Tf3_sys(ConfigDocument &doc, Prompter &prompter, QWidget *parent)
    : SettingsDialog(QStringLiteral("f3_sys"), tr("系统设置"), QSize(291, 176), parent,
                     Qt::WindowMinimizeButtonHint),
      m_doc(doc), m_prompter(prompter)
{
    setFixedSize(291, 176);
    QLabel *caption = makeLabel(tr("串口命令间隔(默认100MS)"));
    caption->setGeometry(24, 28, 243, 22);
    m_delay = new QLineEdit(panel());
    m_delay->setObjectName(QStringLiteral("RzNumericEdit2"));
    m_delay->setAccessibleName(caption->text());
    m_delay->setAlignment(Qt::AlignRight);
    m_delay->setGeometry(24, 58, 243, 26);
    caption->setBuddy(m_delay);
    m_submit = makeButton(QStringLiteral("RzButton1"), tr("提交"));
    m_submit->setGeometry(54, 118, 80, 30);
    m_close = makeButton(QStringLiteral("RzButton2"), tr("关闭"));
    m_close->setGeometry(156, 118, 80, 30);

    // When there is no value, the field stays empty.
    if (const std::optional<QString> delay = commandDelayField(doc))
        m_delay->setText(*delay);
    // The field shows what it will store: thousands separated, as typed.
    // The field alone is involved: it finishes its edit when it loses the
    // focus, which can be while the dialog is being destroyed.
    QLineEdit *delay = m_delay;
    connect(delay, &QLineEdit::editingFinished, delay, [delay] {
        // Text that does not parse is left as typed, so that writeCommandDelay reports it. "1000"
        // becomes "1,000".
        if (const std::optional<int> value = parseNumericField(delay->text()))
            delay->setText(formatNumericField(*value));
    });
    connect(m_submit, &QPushButton::clicked, this, &Tf3_sys::RzButton1Click);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

void Tf3_sys::RzButton1Click()
{
    try {
        writeCommandDelay(m_doc, m_delay->text());
    } catch (const AppError &e) {
        m_prompter.error(e.text());
        m_delay->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Set before saving, so modified() is true once the document has changed, even if the save
    // fails and the dialog stays open.
    m_modified = true;
    if (saveDocument(m_doc, m_prompter))
        accept();
}
