#pragma once

#include "settings/settings_dialog.h"

class ConfigDocument;
class Prompter;
class QLineEdit;

// "系统设置": the interval between serial commands.
class Tf3_sys : public SettingsDialog
{
    Q_OBJECT
public:
    Tf3_sys(ConfigDocument &doc, Prompter &prompter, QWidget *parent = nullptr);

    // Set by a successful "提交"; the opener reads it.
    bool modified() const { return m_modified; }

    QLineEdit *delayEdit() const { return m_delay; }
    QPushButton *submitButton() const { return m_submit; }
    QPushButton *closeButton() const { return m_close; }

public slots:
    void RzButton1Click(); // "提交"

private:
    ConfigDocument &m_doc;
    Prompter &m_prompter;
    bool m_modified = false;
    QLineEdit *m_delay;
    QPushButton *m_submit;
    QPushButton *m_close;
};
