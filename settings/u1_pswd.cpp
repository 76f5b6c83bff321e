/*
 * Builds the change-password dialog and checks the operator's typing as the focus moves between
 * its three password fields, then writes and saves the new password on "确认". The stored password
 * is read once, in the constructor. If /info/PSW or the user's entry is missing, the AppError text
 * is kept in m_missing and reported only when "确认" is pressed. Focus events on the new and the
 * confirmation field become deferred Edit2Enter and Edit3Exit calls. fail counts every message in
 * m_messages, so a deferred check can tell that something was already said. Button1Click repeats
 * the checks through checkPasswordChange and puts the old password back in the document when
 * saving fails.
 */
#include "settings/u1_pswd.h"

#include "config/app_error.h"
#include "config/config_document.h"
#include "config/prompter.h"
#include "look/gradient_panel.h"
#include "settings/settings_common.h"
#include "settings/system_settings.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Focus that an operator moved, not the window losing or regaining it.
bool operatorMovedFocus(const QEvent *event)
{
    // Window activation and popups also move the focus. Ignoring them keeps the checks from firing
    // again when windows are switched or a message box closes.
    const auto reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

Tf1_psw::Tf1_psw(ConfigDocument &doc, Prompter &prompter, const QString &userName,
                 QWidget *parent)
    : SettingsDialog(QStringLiteral("f1_psw"), tr("更改密码"), QSize(343, 245), parent,
                     Qt::MSWindowsFixedSizeDialogHint),
      m_doc(doc), m_prompter(prompter), m_userName(userName)
{
    setFixedSize(343, 245);
    auto place = [this](QWidget *w, int x, int y, int width) { w->setGeometry(x, y, width, 24); };
    place(makeLabel(tr("用户名：")), 50, 30, 80);
    m_user = makeLabel(userName);
    m_user->setObjectName(QStringLiteral("Label5"));
    place(m_user, 136, 30, 160);

    const QString captions[] = {tr("原 密 码："), tr("新 密 码："), tr("确认密码：")};
    // These are pointers to the member fields, so the loop can store each edit it creates in its
    // member.
    QLineEdit **edits[] = {&m_old, &m_new, &m_confirm};
    // Rows are 36 pixels apart, at y 70, 106 and 142.
    for (int i = 0; i < 3; ++i) {
        QLabel *label = makeLabel(captions[i]);
        place(label, 50, 70 + 36 * i, 80);
        auto *edit = new QLineEdit(panel());
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edit->setEchoMode(QLineEdit::Password);
        edit->setAccessibleName(captions[i]);
        place(edit, 136, 70 + 36 * i, 160);
        label->setBuddy(edit);
        *edits[i] = edit;
    }
    m_ok = makeButton(QStringLiteral("Button1"), tr("确认"));
    m_ok->setGeometry(80, 190, 80, 30);
    m_cancel = makeButton(QStringLiteral("Button2"), tr("取消"));
    m_cancel->setGeometry(184, 190, 80, 30);

    // A missing password does not stop the dialog from opening. It opens with an empty m_password,
    // and the reason is kept for Button1Click.
    try {
        m_password = storedPassword(doc, userName);
    } catch (const AppError &e) {
        m_missing = e.text();
    }

    // Only two fields are watched: entering the new field checks the old password, and leaving the
    // confirmation field checks that it matches.
    m_new->installEventFilter(this);
    m_confirm->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, &Tf1_psw::Button1Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool Tf1_psw::eventFilter(QObject *watched, QEvent *event)
{
    // The checks run once the focus has settled, so that they may move it.
    if (watched == m_new && event->type() == QEvent::FocusIn && operatorMovedFocus(event)) {
        // The zero-delay timer runs the check after the focus change has completed. Edit2Enter
        // then confirms that m_new still has the focus.
        QTimer::singleShot(0, this, &Tf1_psw::Edit2Enter);
    } else if (watched == m_confirm && event->type() == QEvent::FocusOut
               && operatorMovedFocus(event)) {
        // If a message has been counted between the focus loss and the timer, for example from a
        // click on "确认", the deferred check stays silent.
        const int messagesBefore = m_messages;
        QTimer::singleShot(0, this, [this, messagesBefore] {
            // A click on "确认" has said what there was to say.
            if (m_messages == messagesBefore)
                Edit3Exit();
        });
    }
    return SettingsDialog::eventFilter(watched, event);
}

void Tf1_psw::fail(const QString &text, const QString &caption, QLineEdit *focus)
{
    ++m_messages;
    // The focus is moved before the message, so the field to retype has the focus when the message
    // box closes.
    focus->setFocus(Qt::OtherFocusReason);
    m_prompter.message(text, caption, Prompter::Icon::Error);
}

void Tf1_psw::Edit2Enter()
{
    // Nothing is said if the focus has already moved on from the new field or if the old password
    // matches.
    if (!m_new->hasFocus() || oldPasswordMatches(m_old->text(), m_password))
        return;
    fail(tr("原密码输入错误，请重新输入！"), tr("信息提示"), m_old);
}

void Tf1_psw::Edit3Exit()
{
    // Nothing is said if the confirmation field has the focus again or if it matches the new
    // field.
    if (m_confirm->hasFocus() || m_new->text() == m_confirm->text())
        return;
    fail(tr("确认密码与新密码输入不相同，请重新输入！"), tr("ZPM管理系统"), m_confirm);
}

void Tf1_psw::Button1Click()
{
    switch (checkPasswordChange(m_password, m_old->text(), m_new->text(), m_confirm->text())) {
    case PasswordCheck::WrongOldPassword:
        fail(tr("原密码输入错误！请重新输入！"), tr("ZPM管理系统"), m_old);
        return;
    case PasswordCheck::ConfirmationDiffers:
        fail(tr("确认的密码与新密码不一致！请重新输入！"), tr("ZPM管理系统"), m_confirm);
        return;
    case PasswordCheck::Accepted:
        break;
    }
    // Wrong-password and mismatch messages come before the missing-entry message.
    if (!m_missing.isEmpty()) {
        fail(m_missing, tr("ZPM管理系统"), m_old);
        return;
    }
    const QString previous = m_password;
    const QString password = writePassword(m_doc, m_userName, m_confirm->text());
    if (!saveDocument(m_doc, m_prompter)) {
        // The operator sees the change refused: the document keeps the old
        // password too, and the dialog stays for another try.
        ++m_messages;
        writePassword(m_doc, m_userName, previous);
        return;
    }
    // m_password changes only after a successful save, so password() reports the new value only
    // then.
    m_password = password;
    accept();
}
