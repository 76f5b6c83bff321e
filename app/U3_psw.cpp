/*
 * Builds the fixed-size login dialog and checks the typed name and password against the
 * configuration document with verifyLogin. On success it stores the chosen name's list index with
 * recordLastUser and accepts. The background picture can be decoded apart through loadBackground
 * and passed to a constructor. The document can arrive later through setDocument; until then, the
 * OK action does nothing. Every attempt is announced through loginTried, and a refusal is shown in
 * the error line while the dialog stays open.
 */
#include "app/U3_psw.h"

#include "config/app_error.h"
#include "config/prompter.h"
#include "i18n/edition.h"
#include "look/console_style.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

// Every child geometry below is an absolute position inside this client area.
constexpr int ClientWidth = 362;
constexpr int ClientHeight = 282;

QLabel *fieldLabel(const QString &text, QWidget *parent, const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

QImage Tf3_psw::loadBackground(const QString &appDir)
{
    return QImage(i18n::editionFile(appDir, QStringLiteral("start.gif")));
}

// Delegates in turn: the picture is loaded from the edition, then the document is set.
Tf3_psw::Tf3_psw(ConfigDocument &doc, const QString &appDir, Prompter &prompter,
                 QWidget *parent)
    : Tf3_psw(doc, loadBackground(appDir), prompter, parent)
{
}

Tf3_psw::Tf3_psw(ConfigDocument &doc, const QImage &background, Prompter &prompter,
                 QWidget *parent)
    : Tf3_psw(background, prompter, parent)
{
    setDocument(doc);
}

Tf3_psw::Tf3_psw(const QImage &background, Prompter &prompter, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_prompter(prompter)
{
    setObjectName(QStringLiteral("f3_psw"));
    setWindowTitle(tr("请登录"));
    setAccessibleName(tr("请登录"));
    setFixedSize(ClientWidth, ClientHeight);

    // A missing or unreadable picture leaves the painted gradient.
    m_background = QPixmap::fromImage(background);

    QLabel *userLabel = fieldLabel(tr("用户名："), this, QRect(46, 132, 80, 26));
    m_user = new QComboBox(this);
    m_user->setObjectName(QStringLiteral("ComboBox1"));
    m_user->setEditable(true);
    // Two fixed entries; the box is editable, so other names can be typed.
    m_user->addItems({QStringLiteral("Administrator"), QStringLiteral("User")});
    m_user->setGeometry(132, 132, 180, 26);
    m_user->setAccessibleName(tr("用户名："));
    userLabel->setBuddy(m_user);

    QLabel *passwordLabel = fieldLabel(tr("密  码："), this, QRect(46, 170, 80, 26));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("Edit1"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setGeometry(132, 170, 180, 26);
    m_password->setAccessibleName(tr("密  码："));
    passwordLabel->setBuddy(m_password);

    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("Label3"));
    m_error->setGeometry(0, 202, ClientWidth, 22);
    m_error->setAlignment(Qt::AlignCenter);
    QPalette errorPalette = m_error->palette();
    errorPalette.setColor(QPalette::WindowText, look::ErrorText);
    m_error->setPalette(errorPalette);
    QFont errorFont = m_error->font();
    errorFont.setBold(true);
    m_error->setFont(errorFont);

    m_ok = new QPushButton(tr("确定"), this);
    m_ok->setObjectName(QStringLiteral("RzButton1"));
    m_ok->setGeometry(96, 234, 80, 30);
    m_cancel = new QPushButton(tr("取消"), this);
    m_cancel->setObjectName(QStringLiteral("RzButton2"));
    m_cancel->setGeometry(188, 234, 80, 30);
    for (QPushButton *b : {m_ok, m_cancel}) {
        b->setAutoDefault(false);
        b->setAccessibleName(b->text());
    }

    // Enter acts only through this connection: no default button, so the
    // dialog's own Enter handling never runs the check a second time.
    connect(m_password, &QLineEdit::returnPressed, this, &Tf3_psw::RzButton1Click);
    connect(m_ok, &QPushButton::clicked, this, &Tf3_psw::RzButton1Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Centred on the primary screen's free area. Without a screen, the dialog stays where Qt
    // places it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Tf3_psw::setDocument(ConfigDocument &doc)
{
    m_doc = &doc;
    const int last = lastUserIndex(doc);
    // An index outside the list gives -1: nothing is selected and the name field starts empty.
    m_user->setCurrentIndex(last >= 0 && last < m_user->count() ? last : -1);
}

void Tf3_psw::RzButton1Click()
{
    if (!m_doc)
        return; // nothing to check against yet
    const LoginResult result =
        verifyLogin(*m_doc, m_user->currentText(), m_password->text(), m_session);
    // Emitted for every result, success included, before the result is handled.
    emit loginTried(m_user->currentText(), result);
    if (result == LoginResult::UnknownUser) {
        m_error->setText(tr("用户名不存在!"));
        return;
    }
    // Any result other than the two refusals goes on to acceptance.
    if (result == LoginResult::WrongPassword) {
        m_error->setText(tr("密码错误!"));
        return;
    }
    // The entry the name is; a name typed that is no entry has none (-1).
    const int index =
        m_user->findText(m_user->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    try {
        // The index is passed as is, including -1 for a typed name.
        recordLastUser(*m_doc, index);
    } catch (const AppError &e) {
        // The password was right: the console opens, and the operator
        // learns that the file could not be written.
        m_prompter.error(e.text());
    }
    accept();
}

void Tf3_psw::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus goes to the password on each showing, since the user is usually preselected.
    m_password->setFocus(Qt::OtherFocusReason);
    emit shown();
}

void Tf3_psw::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_background.isNull()) {
        // The picture is stretched over the whole dialog.
        p.drawPixmap(rect(), m_background);
        return;
    }
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0.0, look::DialogTop);
    g.setColorAt(1.0, look::DialogBottom);
    p.fillRect(rect(), g);
}
