#pragma once

#include "settings/settings_dialog.h"

class ConfigDocument;
class Prompter;
class QLineEdit;

// "更改密码": the password of the logged-in user, as plain text in
// /info/PSW like every tool that reads the file expects. The fields echo
// "*" and the passwords go nowhere but the document.
class Tf1_psw : public SettingsDialog
{
    Q_OBJECT
public:
    Tf1_psw(ConfigDocument &doc, Prompter &prompter, const QString &userName,
            QWidget *parent = nullptr);

    // The user's password: the stored one, the new one after "确认".
    const QString &password() const { return m_password; }

    QLabel *userLabel() const { return m_user; }
    QLineEdit *oldEdit() const { return m_old; }
    QLineEdit *newEdit() const { return m_new; }
    QLineEdit *confirmEdit() const { return m_confirm; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

public slots:
    void Edit2Enter();
    void Edit3Exit();
    void Button1Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fail(const QString &text, const QString &caption, QLineEdit *focus);

    ConfigDocument &m_doc;
    Prompter &m_prompter;
    QString m_userName;
    QString m_password;
    QString m_missing; // why the password cannot be changed, "" when it can
    int m_messages = 0;
    QLabel *m_user;
    QLineEdit *m_old;
    QLineEdit *m_new;
    QLineEdit *m_confirm;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
