// The login dialog on a real cfg_ch.xml in a temporary application directory.
#include "app/U3_psw.h"
#include "app_fixture.h"
#include "config/config_document.h"
#include "recording_prompter.h"
#include "test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using testsupport::TempAppDir;

namespace {

// Each test gets its own temporary directory holding a cfg_ch.xml built from the recipe, a
// document loaded from that file, and a Tf3_psw working on that document. Members are built in
// declaration order, so the directory and the prompter exist before the dialog that uses them.
// They are destroyed in reverse order, so the dialog goes before the document it holds a reference
// to.
struct Fixture
{
    explicit Fixture(const ConfigRecipe &cfg = ConfigRecipe{}) : dir(false)
    {
        // The file must be on disk before the load on the next line reads it.
        dir.writeFile(QStringLiteral("cfg_ch.xml"), makeConfig(cfg));
        doc = ConfigDocument::load(dir.filePath(QStringLiteral("cfg_ch.xml")));
        dialog = std::make_unique<Tf3_psw>(*doc, dir.path() + QLatin1Char('/'), prompter);
    }
    // Raw bytes of the file, compared before and after an action to show that nothing was written.
    QByteArray file() const { return dir.readFile(QStringLiteral("cfg_ch.xml")); }
    QString lastOnDisk() const
    {
        // Loads the file again instead of using doc, so the value is what was saved, not what the
        // dialog holds in memory.
        auto reread = ConfigDocument::load(dir.filePath(QStringLiteral("cfg_ch.xml")));
        return reread->select(QStringLiteral("/info/PSW")).attribute(QStringLiteral("Last"));
    }

    TempAppDir dir;
    RecordingPrompter prompter;
    std::unique_ptr<ConfigDocument> doc;
    std::unique_ptr<Tf3_psw> dialog;
};

} // namespace

class TestLogin : public QObject
{
    Q_OBJECT
private slots:
    // The default recipe has the users Administrator and User, with Last="0". Equal minimum and
    // maximum sizes pin the dialog at 362 x 282. The accessible names repeat the labels' captions.
    // QTRY_COMPARE polls because focus reaches the password field only after the window has been
    // shown.
    void layoutAndStartState()
    {
        Fixture f;
        Tf3_psw &d = *f.dialog;
        QCOMPARE(d.windowTitle(), QStringLiteral("请登录"));
        QCOMPARE(d.size(), QSize(362, 282));
        QCOMPARE(d.minimumSize(), d.maximumSize());
        QVERIFY(d.userBox()->isEditable());
        QCOMPARE(d.userBox()->count(), 2);
        QCOMPARE(d.userBox()->itemText(0), QStringLiteral("Administrator"));
        QCOMPARE(d.userBox()->itemText(1), QStringLiteral("User"));
        QCOMPARE(d.userBox()->currentIndex(), 0); // Last="0"
        QCOMPARE(d.passwordEdit()->echoMode(), QLineEdit::Password);
        QCOMPARE(d.errorLine()->text(), QString());
        QCOMPARE(d.errorLine()->alignment(), Qt::AlignCenter);
        QCOMPARE(d.okButton()->text(), QStringLiteral("确定"));
        QCOMPARE(d.cancelButton()->text(), QStringLiteral("取消"));
        QCOMPARE(d.userBox()->accessibleName(), QStringLiteral("用户名："));
        QCOMPARE(d.passwordEdit()->accessibleName(), QStringLiteral("密  码："));
        QCOMPARE(d.okButton()->accessibleName(), QStringLiteral("确定"));
        QCOMPARE(d.cancelButton()->accessibleName(), QStringLiteral("取消"));

        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTRY_COMPARE(QApplication::focusWidget(), d.passwordEdit());
    }

    // Last is used as the index in the user box. "1" selects User. "2" is past the two items, so
    // it selects nothing, and so do "-1" and a missing Last.
    void preselection_data()
    {
        QTest::addColumn<QString>("psw");
        QTest::addColumn<int>("index");
        QTest::newRow("User") << R"(Administrator="a" User="u" Last="1")" << 1;
        QTest::newRow("out of range") << R"(Administrator="a" User="u" Last="2")" << -1;
        QTest::newRow("negative") << R"(Administrator="a" User="u" Last="-1")" << -1;
        QTest::newRow("missing") << R"(Administrator="a" User="u")" << -1;
    }
    void preselection()
    {
        QFETCH(QString, psw);
        QFETCH(int, index);
        ConfigRecipe cfg;
        cfg.psw = psw;
        Fixture f(cfg);
        QCOMPARE(f.dialog->userBox()->currentIndex(), index);
        // With no selection, the editable box also shows no text.
        if (index < 0)
            QCOMPARE(f.dialog->userBox()->currentText(), QString());
    }

    // Picking User with the password "user" accepts the dialog, fills the session and saves
    // Last="1".
    void successWritesLastAndAccepts()
    {
        Fixture f;
        Tf3_psw &d = *f.dialog;
        d.userBox()->setCurrentIndex(1);
        d.passwordEdit()->setText(QStringLiteral("user"));
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.session().userName, QStringLiteral("User"));
        QCOMPARE(d.session().password, QStringLiteral("user"));
        QCOMPARE(f.lastOnDisk(), QStringLiteral("1"));
        QVERIFY(f.prompter.entries.isEmpty());

        // The next start preselects the user of this login.
        auto reread = ConfigDocument::load(f.dir.filePath(QStringLiteral("cfg_ch.xml")));
        // A second dialog on the reread document shows that the choice came from the file, not
        // from the first dialog.
        Tf3_psw again(*reread, f.dir.path() + QLatin1Char('/'), f.prompter);
        QCOMPARE(again.userBox()->currentIndex(), 1);
    }

    // The name is typed into the box's edit field rather than picked from the list, and it is
    // accepted because it has a password in PSW. The file then records Last as "-1".
    void typedNameStoresMinusOne()
    {
        ConfigRecipe cfg;
        cfg.psw = QStringLiteral(R"(Administrator="a" User="u" 值班员="0420" Last="0")");
        Fixture f(cfg);
        f.dialog->userBox()->setEditText(QStringLiteral("值班员"));
        f.dialog->passwordEdit()->setText(QStringLiteral("0420"));
        f.dialog->RzButton1Click();
        QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(f.lastOnDisk(), QStringLiteral("-1"));
    }

    // "Admin" differs from the password "admin" only in case and is refused. "Last" is an
    // attribute of PSW but is not taken as a user name.
    void refusals_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password") << "Administrator" << "Admin" << "密码错误!";
        QTest::newRow("unknown user") << "Guest" << "admin" << "用户名不存在!";
        QTest::newRow("Last as a name") << "Last" << "0" << "用户名不存在!";
    }
    // A refusal leaves the dialog open, keeps the typed password, writes nothing and sets the
    // error line. The session already holds the typed name. The following correct attempt shows
    // that a refusal does not lock the dialog.
    void refusals()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, message);
        Fixture f;
        const QByteArray before = f.file();
        Tf3_psw &d = *f.dialog;
        d.show();
        d.userBox()->setEditText(user);
        d.passwordEdit()->setText(password);
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        QCOMPARE(d.errorLine()->text(), message);
        QVERIFY(d.isVisible());
        QCOMPARE(d.passwordEdit()->text(), password); // not cleared
        QCOMPARE(f.file(), before);
        QCOMPARE(d.session().userName, user);

        // Any number of attempts; the right one still gets in.
        d.userBox()->setCurrentIndex(0);
        d.passwordEdit()->setText(QStringLiteral("admin"));
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    // In the password field, both Return and Enter act as OK. The first attempt is refused and
    // keeps the dialog open.
    void enterInPasswordIsOk()
    {
        Fixture f;
        Tf3_psw &d = *f.dialog;
        int checks = 0;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.passwordEdit()->setText(QStringLiteral("nope"));
        QTest::keyClick(d.passwordEdit(), Qt::Key_Return);
        QCOMPARE(d.errorLine()->text(), QStringLiteral("密码错误!"));
        QVERIFY(d.isVisible());
        // Connected only after the refused attempt, so the count shows that the successful one
        // accepts exactly once.
        connect(&d, &QDialog::accepted, [&] { ++checks; });
        d.passwordEdit()->setText(QStringLiteral("admin"));
        QTest::keyClick(d.passwordEdit(), Qt::Key_Enter);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(checks, 1);
        // Administrator, preselected at index 0, is saved as Last="0".
        QCOMPARE(f.lastOnDisk(), QStringLiteral("0"));
    }

    // Both the cancel button and closing the window reject the dialog. A second fixture gives the
    // close its own fresh dialog and directory.
    void cancelAndCloseReject()
    {
        Fixture f;
        const QByteArray before = f.file();
        f.dialog->show();
        QTest::mouseClick(f.dialog->cancelButton(), Qt::LeftButton);
        QCOMPARE(f.dialog->result(), int(QDialog::Rejected));
        QVERIFY(!f.dialog->isVisible());

        Fixture g;
        g.dialog->show();
        g.dialog->close();
        QCOMPARE(g.dialog->result(), int(QDialog::Rejected));
        QCOMPARE(f.file(), before);
    }

    void failingSaveIsShownAndLoginProceeds()
    {
        Fixture f;
        // A folder where the file should be makes every save fail.
        QFile::remove(f.dir.filePath(QStringLiteral("cfg_ch.xml")));
        QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("cfg_ch.xml")));
        f.dialog->passwordEdit()->setText(QStringLiteral("admin"));
        f.dialog->RzButton1Click();
        // The failed save gives exactly one message, and it names the file.
        QCOMPARE(f.prompter.entries.size(), 1);
        QVERIFY2(f.prompter.entries[0].text.contains(QStringLiteral("cfg_ch.xml")),
                 qPrintable(f.prompter.entries[0].text));
        QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
    }

    void missingPictureStillWorks()
    {
        // The dialog is shown and painted without its picture, and grab still returns an image.
        Fixture f; // no start.gif in the directory
        f.dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.dialog.get()));
        QVERIFY(!f.dialog->grab().isNull());
    }
};

QUELLIX_TEST_MAIN(TestLogin)
#include "test_login.moc"
