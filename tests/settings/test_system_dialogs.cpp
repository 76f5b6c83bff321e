// The system settings, password change, about box and help through their
// widgets, on the document of a real cfg_ch.xml and from the main window.
#include "app/process_launcher.h"
#include "settings/U3_about.h"
#include "settings/system_settings.h"
#include "settings/u1_pswd.h"
#include "settings/u3_sys.h"
#include "settings_fixture.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Casts the dialog handed to a step or modal runner to the type the test expects. A mismatch ends
// the whole run through qFatal, so the caller never dereferences a null pointer.
template<typename Dialog> Dialog &as(QDialog &d)
{
    auto *dialog = qobject_cast<Dialog *>(&d);
    if (!dialog)
        qFatal("unexpected dialog %s", d.metaObject()->className());
    return *dialog;
}

// A document whose saves fail: its file lies in a folder that is not there.
std::unique_ptr<ConfigDocument> unsavableDocument()
{
    // The content comes from the default recipe, the same as the fixture's own file. Only the path
    // differs, so every save through this document fails with an error that names that path.
    return ConfigDocument::fromBytes(makeConfig(ConfigRecipe{}),
                                     QStringLiteral("/nonexistent/folder/cfg_ch.xml"));
}

} // namespace

class TestSystemDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Runs once before any dialog is built, so every size and label width checked below is
        // measured under the console look.
        look::applyConsoleLook(*qobject_cast<QApplication *>(QCoreApplication::instance()));
    }

    void systemSettingsLayout()
    {
        // With the fixture's default config, the command delay is 100, which is what the field
        // shows before any edit.
        ConsoleFixture f;
        Tf3_sys d(f.window->document(), f.prompter);
        QCOMPARE(d.windowTitle(), QStringLiteral("系统设置"));
        QCOMPARE(d.size(), QSize(291, 176));
        QCOMPARE(d.delayEdit()->text(), QStringLiteral("100"));
        QCOMPARE(d.submitButton()->text(), QStringLiteral("提交"));
        QCOMPARE(d.closeButton()->text(), QStringLiteral("关闭"));
        // findChild returns the first QLabel child, so this check relies on the delay caption
        // being that first label.
        QVERIFY(d.findChild<QLabel *>()->text() == QStringLiteral("串口命令间隔(默认100MS)"));
        QVERIFY(d.windowFlags() & Qt::WindowMinimizeButtonHint);
    }

    // Only what start-up accepts is submitted; a refused value writes nothing
    // and the dialog stays for another try.
    void systemSettingsSubmit_data()
    {
        // Each row gives the text typed into the delay field and the command_delay attribute
        // expected on disk afterwards.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // "" when refused
        QTest::newRow("empty") << "" << "";
        QTest::newRow("zero") << "0" << "";
        QTest::newRow("letters") << "abc" << "";
        // The group separator alone does not cause a refusal: 70,000 fails because it is above
        // 60,000, while 1,200 in the next row is stored as 1200 with the separator removed.
        QTest::newRow("above a minute") << "70,000" << "";
        QTest::newRow("thousands") << "1,200" << "1200";
        QTest::newRow("plain") << "250" << "250";
    }
    void systemSettingsSubmit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        ConsoleFixture f;
        // The raw bytes are taken before the dialog exists, so a refused value can be shown to
        // leave the file byte for byte unchanged.
        const QByteArray before = f.fileBytes();
        Tf3_sys d(f.window->document(), f.prompter);
        QVERIFY(showActive(d));
        d.delayEdit()->setText(typed);
        QTest::mouseClick(d.submitButton(), Qt::LeftButton);
        if (stored.isEmpty()) {
            // A refused value produces exactly one message with the range text. The dialog stays
            // visible and reports itself unmodified, so the caller sees nothing changed.
            QCOMPARE(f.prompter.entries.size(), 1);
            QVERIFY(f.prompter.entries[0].text.startsWith(QStringLiteral("串口命令间隔必须是 1 到 60,000 之间的整数（毫秒）")));
            QCOMPARE(f.fileBytes(), before);
            QVERIFY(d.isVisible());
            QVERIFY(!d.modified());
        } else {
            QVERIFY(f.prompter.entries.isEmpty());
            // reread parses the file again from disk, so this checks what was actually saved, not
            // the document held in memory.
            QCOMPARE(f.reread()->select(QStringLiteral("/info/SYS")).attribute(QStringLiteral("command_delay")),
                     stored);
            QVERIFY(!d.isVisible());
            // An accepted submit hides the dialog with Accepted and sets modified, which is what
            // the menu path uses to decide on the restart question.
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QVERIFY(d.modified());
        }
    }

    void systemSettingsFailedSave()
    {
        // No fixture is used here: the unsavable document is paired with its own prompter, which
        // only collects the save errors.
        RecordingPrompter prompter;
        auto doc = unsavableDocument();
        Tf3_sys d(*doc, prompter);
        QVERIFY(showActive(d));
        d.delayEdit()->setText(QStringLiteral("300"));
        QTest::mouseClick(d.submitButton(), Qt::LeftButton);
        QCOMPARE(prompter.entries.size(), 1);
        // The error message must name the failing path so the operator can see which file could
        // not be written.
        QVERIFY(prompter.entries[0].text.contains(QStringLiteral("/nonexistent/folder/cfg_ch.xml")));
        QVERIFY(d.isVisible());
        // A second submit after a failure raises a second message. A failed save therefore leaves
        // the dialog open for another try and reports every failure.
        d.delayEdit()->setText(QStringLiteral("400"));
        QTest::mouseClick(d.submitButton(), Qt::LeftButton);
        QCOMPARE(prompter.entries.size(), 2);
    }

    // Closed with its window still shown and the field in focus (the main
    // window going away under it): the field's last edit must not reach a
    // dialog that is half destroyed.
    void systemSettingsDestroyedWhileShown()
    {
        RecordingPrompter prompter;
        auto doc = unsavableDocument();
        // The dialog is allocated on the heap so it can be deleted while it is still shown and its
        // field still has focus.
        auto *d = new Tf3_sys(*doc, prompter);
        QVERIFY(showActive(*d));
        d->delayEdit()->setFocus();
        QTRY_VERIFY(d->delayEdit()->hasFocus());
        d->delayEdit()->setText(QStringLiteral("1500"));
        delete d;
        // Any submit attempt during teardown would hit the unsavable document and record a
        // message, so an empty prompter shows that none was made.
        QVERIFY(prompter.entries.isEmpty());
    }

    // From the menu: the restart question once after "提交", none after "关闭".
    void systemSettingsRestart()
    {
        ConsoleFixture f;
        const QByteArray before = f.fileBytes();
        // A step queued here acts on the dialog that the next menu trigger opens. This first one
        // types a value and then closes without submitting.
        f.steps << [](QDialog &d) {
            as<Tf3_sys>(d).delayEdit()->setText(QStringLiteral("300"));
            QTest::mouseClick(as<Tf3_sys>(d).closeButton(), Qt::LeftButton);
        };
        f.window->findChild<QAction *>(QStringLiteral("N12"))->trigger();
        QCOMPARE(f.dialogsRun, 1);
        QVERIFY(f.prompter.entries.isEmpty());
        // After 关闭 there is no question, only one dialog has run, and the file is unchanged, even
        // though a new value was typed.
        QCOMPARE(f.fileBytes(), before);

        // The first answer, false, declines the restart question, so the launcher's restart count
        // stays at 0.
        f.prompter.answers = {false};
        f.steps << [](QDialog &d) {
            as<Tf3_sys>(d).delayEdit()->setText(QStringLiteral("120"));
            QTest::mouseClick(as<Tf3_sys>(d).submitButton(), Qt::LeftButton);
        };
        f.window->findChild<QAction *>(QStringLiteral("N12"))->trigger();
        QCOMPARE(f.questions(), QStringList{RestartQuestion});
        // The restart question uses the console's own caption, not the captions the password
        // dialog uses.
        QCOMPARE(f.prompter.entries[0].caption, QStringLiteral("幕墙控制系统"));
        QCOMPARE(f.launcher.restarts, 0);

        // In this third round, the launcher records one restart and the file holds 150.
        f.prompter.clear();
        f.steps << [](QDialog &d) {
            as<Tf3_sys>(d).delayEdit()->setText(QStringLiteral("150"));
            QTest::mouseClick(as<Tf3_sys>(d).submitButton(), Qt::LeftButton);
        };
        f.window->findChild<QAction *>(QStringLiteral("N12"))->trigger();
        QCOMPARE(f.questions(), QStringList{RestartQuestion});
        QCOMPARE(f.launcher.restarts, 1);
        QCOMPARE(f.reread()->select(QStringLiteral("/info/SYS")).attribute(QStringLiteral("command_delay")),
                 QStringLiteral("150"));
        // The running console keeps its interval until it starts again.
        QCOMPARE(f.window->model().sys.command_delay, 100);
    }

    // The default config keeps the password admin for Administrator, and password() reports that
    // value once the dialog is built.
    void passwordLayout()
    {
        ConsoleFixture f;
        Tf1_psw d(f.window->document(), f.prompter, QStringLiteral("Administrator"));
        QCOMPARE(d.windowTitle(), QStringLiteral("更改密码"));
        QCOMPARE(d.size(), QSize(343, 245));
        QCOMPARE(d.userLabel()->text(), QStringLiteral("Administrator"));
        QCOMPARE(d.password(), QStringLiteral("admin"));
        QStringList labels;
        for (const QLabel *l : d.findChildren<QLabel *>())
            labels << l->text();
        // The captions use full-width colons, and the blanks between the characters are part of
        // the expected text.
        for (const char *caption : {"用户名：", "原 密 码：", "新 密 码：", "确认密码："})
            QVERIFY2(labels.contains(QString::fromUtf8(caption)), caption);
        // The fields show "*" for every character and nothing else, on the
        // screen and to a screen reader.
        QVERIFY(showActive(d));
        for (QLineEdit *e : {d.oldEdit(), d.newEdit(), d.confirmEdit()}) {
            // The four characters of 密码 1 give four asterisks. The accessible value must not
            // expose them either.
            e->setText(QStringLiteral("密码 1"));
            QCOMPARE(e->displayText(), QStringLiteral("****"));
            QAccessibleInterface *field = QAccessible::queryAccessibleInterface(e);
            QVERIFY(!field->text(QAccessible::Value).contains(QStringLiteral("密码")));
        }
        QCOMPARE(d.okButton()->text(), QStringLiteral("确认"));
        QCOMPARE(d.cancelButton()->text(), QStringLiteral("取消"));
    }

    // Tab from a wrong old password: the message at once, the focus back.
    void passwordTabFromWrongOld()
    {
        ConsoleFixture f;
        Tf1_psw d(f.window->document(), f.prompter, QStringLiteral("Administrator"));
        QVERIFY(showActive(d));
        d.oldEdit()->setFocus();
        QTest::keyClicks(d.oldEdit(), QStringLiteral("wrong"));
        QTest::keyClick(d.oldEdit(), Qt::Key_Tab);
        // settle lets queued events, such as focus changes and deferred messages, run before the
        // checks.
        settle();
        QCOMPARE(f.prompter.entries.size(), 1);
        QCOMPARE(f.prompter.entries[0].text, QStringLiteral("原密码输入错误，请重新输入！"));
        QCOMPARE(f.prompter.entries[0].caption, QStringLiteral("信息提示"));
        QCOMPARE(f.prompter.entries[0].icon, Prompter::Icon::Error);
        // A wrong old password is reported with an Error icon under the caption 信息提示, and focus
        // returns to the old field so the Tab does not move on.
        QVERIFY(d.oldEdit()->hasFocus());

        // Right, with blanks around: Tab passes on silently.
        f.prompter.clear();
        // The old password is trimmed before it is compared, so the blanks around admin still
        // pass.
        d.oldEdit()->setText(QStringLiteral("  admin "));
        QTest::keyClick(d.oldEdit(), Qt::Key_Tab);
        settle();
        QVERIFY(f.prompter.entries.isEmpty());
        QVERIFY(d.newEdit()->hasFocus());

        // Leaving the confirmation with a different text.
        QTest::keyClicks(d.newEdit(), QStringLiteral("abc"));
        QTest::keyClick(d.newEdit(), Qt::Key_Tab);
        QTest::keyClicks(d.confirmEdit(), QStringLiteral("abd"));
        QTest::keyClick(d.confirmEdit(), Qt::Key_Tab);
        settle();
        QCOMPARE(f.prompter.texts(), QStringList{QStringLiteral("确认密码与新密码输入不相同，请重新输入！")});
        // A mismatch on leaving the confirmation field uses the caption ZPM管理系统, not the caption
        // used for the old password.
        QCOMPARE(f.prompter.entries[0].caption, QStringLiteral("ZPM管理系统"));
        QVERIFY(d.confirmEdit()->hasFocus());
    }

    // "确认": the two messages, nothing written; blanks around are dropped.
    void passwordConfirm_data()
    {
        // Each row gives the three typed texts, the expected single message, and the password
        // expected afterwards, both on disk and in the session.
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message"); // "" when accepted
        QTest::addColumn<QString>("stored");
        // Admin differs from admin only in case and is still refused, so the comparison is
        // case-sensitive.
        QTest::newRow("wrong old") << "Admin" << "x" << "x" << "原密码输入错误！请重新输入！" << "admin";
        QTest::newRow("differs") << "admin" << "new1" << "new2" << "确认的密码与新密码不一致！请重新输入！"
                                 << "admin";
        // The new and confirmed texts are compared as typed, so a trailing blank alone makes them
        // differ. The blanks around row shows that the stored value is trimmed.
        QTest::newRow("differs by a blank") << "admin" << "new " << "new"
                                            << "确认的密码与新密码不一致！请重新输入！" << "admin";
        QTest::newRow("blanks around") << " admin " << " 新密码 " << " 新密码 " << "" << "新密码";
        QTest::newRow("plain") << "admin" << "Secret" << "Secret" << "" << "Secret";
    }
    void passwordConfirm()
    {
        QFETCH(QString, old);
        QFETCH(QString, fresh);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        ConsoleFixture f;
        const QByteArray before = f.fileBytes();
        // The step captures the fetched row by reference and runs while the dialog is modal,
        // inside the N21 trigger.
        f.steps << [&](QDialog &dialog) {
            auto &d = as<Tf1_psw>(dialog);
            QVERIFY(showActive(d));
            d.oldEdit()->setText(old);
            d.newEdit()->setText(fresh);
            d.confirmEdit()->setText(confirmation);
            // Focus is moved to OK before the click, as a real click would do. Any leave check on
            // the last field then runs first, yet each refused row still expects a single message.
            d.okButton()->setFocus();
            QTest::mouseClick(d.okButton(), Qt::LeftButton);
            settle();
            if (!message.isEmpty()) {
                QVERIFY(d.isVisible());
                // Messages about the old password return focus to the old field, and mismatch
                // messages return it to the confirmation field.
                QVERIFY((message.startsWith(QStringLiteral("原")) ? d.oldEdit() : d.confirmEdit())->hasFocus());
                // A refused dialog stays open, so it is rejected here to end the modal run.
                d.reject();
            }
        };
        f.window->findChild<QAction *>(QStringLiteral("N21"))->trigger();
        QCOMPARE(f.dialogsRun, 1);
        if (message.isEmpty()) {
            QVERIFY(f.prompter.entries.isEmpty());
        } else {
            QCOMPARE(f.prompter.texts(), QStringList{message});
            QCOMPARE(f.prompter.entries[0].caption, QStringLiteral("ZPM管理系统"));
            QCOMPARE(f.fileBytes(), before);
        }
        QCOMPARE(f.reread()->select(QStringLiteral("/info/PSW")).attribute(QStringLiteral("Administrator")),
                 stored);
        // The file and the logged-in session must agree: both change on acceptance and neither
        // changes on refusal.
        QCOMPARE(f.window->session().password, stored);
        QVERIFY(f.questions().isEmpty());
        // No message text or caption may contain any of the typed passwords, compared in their
        // trimmed form.
        for (const RecordingPrompter::Entry &e : f.prompter.entries)
            for (const QString &typed : {old, fresh, confirmation})
                QVERIFY(!e.text.contains(typed.trimmed()) && !e.caption.contains(typed.trimmed()));
    }

    // A user the file keeps no password for: told so, nothing written.
    void passwordWithoutEntry()
    {
        ConfigRecipe cfg;
        // The PSW element holds only a User attribute, so there is no entry for Administrator to
        // check or replace.
        cfg.psw = QStringLiteral(R"(User="user" Last="0")");
        ConsoleFixture f(cfg);
        const QByteArray before = f.fileBytes();
        Tf1_psw d(f.window->document(), f.prompter, QStringLiteral("Administrator"));
        QVERIFY(showActive(d));
        d.newEdit()->setText(QStringLiteral("neu"));
        d.confirmEdit()->setText(QStringLiteral("neu"));
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        settle();
        // The message names both the element path and the user, and the dialog stays open.
        QCOMPARE(f.prompter.texts(),
                 QStringList{QStringLiteral("配置文件的 /info/PSW 没有用户 Administrator 的密码")});
        QVERIFY(d.isVisible());
        QCOMPARE(f.fileBytes(), before);
    }

    void passwordFailedSave()
    {
        RecordingPrompter prompter;
        auto doc = unsavableDocument();
        // The default config keeps the password user for User, so the old password given here is
        // right and only the save fails.
        Tf1_psw d(*doc, prompter, QStringLiteral("User"));
        QVERIFY(showActive(d));
        d.oldEdit()->setText(QStringLiteral("user"));
        d.newEdit()->setText(QStringLiteral("next"));
        d.confirmEdit()->setText(QStringLiteral("next"));
        // Button1Click is called directly, the same handler a click on OK would reach.
        d.Button1Click();
        QCOMPARE(prompter.entries.size(), 1);
        QVERIFY(prompter.entries[0].text.contains(QStringLiteral("/nonexistent/folder/cfg_ch.xml")));
        QVERIFY(d.isVisible());
        // After the failed save, both the dialog's password and the attribute in the in-memory
        // document still hold the old value.
        QCOMPARE(d.password(), QStringLiteral("user"));
        QCOMPARE(doc->select(QStringLiteral("/info/PSW")).attribute(QStringLiteral("User")),
                 QStringLiteral("user"));
    }

    void aboutText()
    {
        ConfigRecipe cfg;
        ConsoleFixture f(cfg);
        // The About text is changed in memory only, after the fixture is built. The dialog reads
        // it from the document when it is constructed.
        f.window->document().select(QStringLiteral("/info/SYS")).setAttribute(
            QStringLiteral("About"), QStringLiteral("LCD 大屏幕拼接及矩阵切换控制系统 V4.0"));
        Tf3_about d(f.window->document());
        QCOMPARE(d.windowTitle(), QStringLiteral("关于"));
        QCOMPARE(d.size(), QSize(371, 116));
        QCOMPARE(d.label()->text(), QStringLiteral("LCD 大屏幕拼接及矩阵切换控制系统 V4.0"));
        const int width = d.label()->width();
        // The label is sized to its own hint and placed centred in the 371-pixel width. The next
        // check allows one pixel of rounding for odd widths.
        QCOMPARE(width, d.label()->sizeHint().width());
        QCOMPARE(d.label()->x(), centredLeft(371, width));
        QVERIFY(qAbs(d.label()->x() * 2 + width - 371) <= 1);

        // Without the SYS element, the dialog shows its built-in fallback text instead of reading
        // an About attribute.
        cfg.withSys = false;
        ConsoleFixture bare(cfg);
        Tf3_about plain(bare.window->document());
        QCOMPARE(plain.label()->text(), QStringLiteral("RORirivozidaz V4.0"));
        QCOMPARE(plain.label()->x(), centredLeft(371, plain.label()->width()));
    }

    void aboutFromMenu()
    {
        ConsoleFixture f;
        QString shown;
        // The step only records the label text, so the dialog's result does not matter here.
        f.steps << [&](QDialog &d) { shown = as<Tf3_about>(d).label()->text(); };
        f.window->findChild<QAction *>(QStringLiteral("N17"))->trigger();
        QCOMPARE(shown, QStringLiteral("关于"));
    }

    // help.chm opened when it is there; otherwise the status text, and the
    // operator's manual when that is there.
    void help()
    {
        ConsoleFixture f;
        TF1_main &w = *f.window;
        QAction *helpItem = w.findChild<QAction *>(QStringLiteral("N18"));
        // Status pane 3 is preset so the test can see it overwritten when help.chm is missing and
        // left alone when it is found.
        w.setStatusText(3, QStringLiteral("(0,0)-(1,1)"));
        helpItem->trigger();
        QVERIFY(f.launcher.opened.isEmpty());
        // A missing help.chm is reported only in the status text, never in a message box, and
        // nothing is opened.
        QCOMPARE(w.statusText(3), QStringLiteral("安装目录中没有发现 help.chm 文件"));
        QVERIFY(f.prompter.entries.isEmpty());

        f.dir.writeFile(QStringLiteral("help.html"), "<html></html>");
        helpItem->trigger();
        QCOMPARE(f.launcher.opened, QStringList{f.appDir() + QStringLiteral("help.html")});

        f.dir.writeFile(QStringLiteral("help.chm"), "ITSF");
        w.setStatusText(3, QStringLiteral("(0,0)-(1,1)"));
        helpItem->trigger();
        // Once help.chm exists, it is opened in preference to help.html.
        QCOMPARE(f.launcher.opened.last(), f.appDir() + QStringLiteral("help.chm"));
        QCOMPARE(w.statusText(3), QStringLiteral("(0,0)-(1,1)"));
    }

    // OK on the restart question with the console's own launcher: the event
    // loop ends, and only once it has ended is the program started again.
    void restartThroughProcessLauncher()
    {
        testsupport::TempAppDir dir(true);
        dir.writeFile(QStringLiteral("cfg_ch.xml"), makeConfig(ConfigRecipe{}));
        const QString marker = dir.filePath(QStringLiteral("started"));
        dir.writeFile(QStringLiteral("again.sh"),
                      "#!/bin/sh\necho again >> '" + marker.toUtf8() + "'\n");
        QFile::setPermissions(dir.filePath(QStringLiteral("again.sh")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ProcessLauncher launcher(dir.filePath(QStringLiteral("again.sh")));
        // When no restart has been requested, startAgainIfAsked starts nothing and returns true.
        QVERIFY(launcher.startAgainIfAsked()); // not asked: nothing started

        RecordingPrompter prompter;
        prompter.answers = {true};
        // A fixed clock gives the window the same time on every run.
        FakeClock clock{QDateTime(QDate(2024, 3, 7), QTime(9, 30))};
        TF1_main w(dir.path() + QLatin1Char('/'), prompter, clock, launcher);
        // FormCreate runs before the session and modal runner are set, in the order the window
        // expects.
        w.FormCreate();
        w.setSession({QStringLiteral("Administrator"), QStringLiteral("admin")});
        // The runner replaces the modal loop: it submits 120, and the dialog's result is returned
        // to the window as if exec had returned it.
        w.setModalRunner([](QDialog &d) {
            as<Tf3_sys>(d).delayEdit()->setText(QStringLiteral("120"));
            as<Tf3_sys>(d).submitButton()->click();
            return d.result();
        });
        w.show();
        // The trigger is queued with a zero-timer so it runs inside the event loop that exec
        // starts. Accepting the restart question ends that loop with code 0.
        QTimer::singleShot(0, &w, [&w] { w.findChild<QAction *>(QStringLiteral("N12"))->trigger(); });
        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(prompter.texts(), QStringList{RestartQuestion});
        // The marker is still absent after the loop ends, so nothing was launched while the loop
        // ran.
        QVERIFY(!QFile::exists(marker));

        QVERIFY(launcher.startAgainIfAsked());
        QTRY_VERIFY(QFile::exists(marker));
        // The script appends one line per start, so a six-byte marker means exactly one launch.
        QTRY_COMPARE(QFile(marker).size(), qint64(6)); // "again\n", started once
    }

    // The build ships the manual with the application directory.
    void manualShipped()
    {
        // The manual is read from the built application directory, not from the test's temporary
        // directory.
        QFile manual(testsupport::builtAppDir() + QStringLiteral("/help.html"));
        QVERIFY(manual.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(manual.readAll());
        // Each listed topic must appear in the shipped manual, and the failure names the missing
        // topic.
        for (const char *topic : {"登录", "屏幕设置", "串口监控窗", "[PORTS]", "场景", "系统设置"})
            QVERIFY2(text.contains(QString::fromUtf8(topic)), topic);
    }
};

QUELLIX_TEST_MAIN(TestSystemDialogs)
#include "test_system_dialogs.moc"
