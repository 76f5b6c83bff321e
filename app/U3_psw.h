#pragma once

#include "app/login.h"

#include <QDialog>
#include <QImage>
#include <QPixmap>

class ConfigDocument;
class Prompter;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The login dialog: user name and password against /info/PSW. Ends with
// Accepted after a successful login (`Last` written and saved), Rejected on
// "取消" or the close box.
class Tf3_psw : public QDialog
{
    Q_OBJECT
public:
    Tf3_psw(ConfigDocument &doc, const QString &appDir, Prompter &prompter,
            QWidget *parent = nullptr);
    // With its picture already decoded (see loadBackground).
    Tf3_psw(ConfigDocument &doc, const QImage &background, Prompter &prompter,
            QWidget *parent = nullptr);
    // Built before the configuration is there (while it is read); it must
    // be given with setDocument before the dialog is shown.
    Tf3_psw(const QImage &background, Prompter &prompter, QWidget *parent = nullptr);
    // The configuration the users are checked against; selects its last user.
    void setDocument(ConfigDocument &doc);

    // The dialog's picture, start.gif of the edition; a null image when it is
    // missing or unreadable. Safe on any thread, so that it can be decoded
    // while the configuration is read.
    static QImage loadBackground(const QString &appDir);

    // The user of the last attempt and the stored password of that user.
    const LoginSession &session() const { return m_session; }

    QComboBox *userBox() const { return m_user; }
    QLineEdit *passwordEdit() const { return m_password; }
    QLabel *errorLine() const { return m_error; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    // The dialog is on screen (emitted from its show event).
    void shown();
    // "确定" was pressed for this user name (the password is not told).
    void loginTried(const QString &userName, LoginResult result);

public slots:
    void RzButton1Click(); // "确定", and Enter in the password field

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ConfigDocument *m_doc = nullptr;
    Prompter &m_prompter;
    LoginSession m_session;
    QPixmap m_background;
    QComboBox *m_user;
    QLineEdit *m_password;
    QLabel *m_error;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
