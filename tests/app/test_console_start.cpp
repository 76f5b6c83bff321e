// The start-up as the program runs it: sys.ini, the configuration, the
// login and the main window, on real files in a temporary directory.
#include "app/U1_main.h"
#include "app/U3_psw.h"
#include "app/console_start.h"
#include "app_fixture.h"
#include "config/clock.h"
#include "config/config_document.h"
#include "recording_launcher.h"
#include "recording_prompter.h"
#include "test_support.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using testsupport::TempAppDir;

namespace {

struct Run
{
    int exitCode = -1;
    int loginShown = 0;
    int mainShown = 0;
};

QApplication &application() { return *qobject_cast<QApplication *>(QCoreApplication::instance()); }

QString appDirOf(const TempAppDir &dir) { return dir.path() + QLatin1Char('/'); }

// Runs the console; the login dialog is cancelled unless `login` says otherwise.
Run runOnce(const TempAppDir &dir, RecordingPrompter &prompter, RecordingLauncher &launcher,
            std::function<void(Tf3_psw &)> login = {}, std::function<void(TF1_main &)> main = {})
{
    Run run;
    SystemClock clock;
    ConsoleHooks hooks;
    hooks.loginShown = [&](Tf3_psw &d) {
        ++run.loginShown;
        if (login)
            login(d);
        else
            d.reject();
    };
    hooks.mainShown = [&](TF1_main &w) {
        ++run.mainShown;
        if (main)
            main(w);
        w.close();
    };
    run.exitCode = runConsole(application(), appDirOf(dir), launcher, prompter, clock, hooks);
    return run;
}

} // namespace

class TestConsoleStart : public QObject
{
    Q_OBJECT
private slots:
    void languageEdition_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("english");
        QTest::newRow("EN") << QByteArray("[LANGUAGE]\nLANGUAGE=EN\n") << true;
        QTest::newRow("en") << QByteArray("[LANGUAGE]\nLANGUAGE=en\n") << false;
        QTest::newRow("CH") << QByteArray("[LANGUAGE]\nLANGUAGE=CH\n") << false;
        QTest::newRow("no key") << QByteArray("[PORTS]\nCOM1=/dev/null\n") << false;
        QTest::newRow("no file") << QByteArray() << false;
    }
    void languageEdition()
    {
        QFETCH(QByteArray, ini);
        QFETCH(bool, english);
        TempAppDir dir(false);
        dir.writeFile(QStringLiteral("cfg_ch.xml"), makeConfig(ConfigSpec{}));
        if (!ini.isEmpty())
            dir.writeFile(QStringLiteral("sys.ini"), ini);
        RecordingPrompter prompter;
        RecordingLauncher launcher;
        const Run run = runOnce(dir, prompter, launcher);
        QCOMPARE(run.exitCode, 0);
        if (english) {
            QCOMPARE(launcher.started, QStringList{appDirOf(dir) + QStringLiteral("KVL_Mon_EN")});
            QVERIFY(launcher.lastArguments.isEmpty());
            QCOMPARE(run.loginShown, 0);
        } else {
            QVERIFY(launcher.started.isEmpty());
            QCOMPARE(run.loginShown, 1);
        }
        QCOMPARE(run.mainShown, 0);
        QVERIFY(prompter.entries.isEmpty());
    }

    void unusableConfigurationEndsWithOneMessage_data()
    {
        QTest::addColumn<QByteArray>("file"); // empty: no file at all
        QTest::addColumn<QString>("mentions");
        ConfigSpec rowText;
        rowText.rows = QStringLiteral("两");
        ConfigSpec rowHuge;
        rowHuge.cols = QStringLiteral("1000000");
        ConfigSpec jzinText;
        jzinText.avJzin = QStringLiteral("十六");
        QTest::newRow("missing") << QByteArray() << "cfg_ch.xml";
        QTest::newRow("malformed") << QByteArray("<?xml version=\"1.0\"?>\n<info><SYS>\n</info>")
                                   << "cfg_ch.xml";
        QTest::newRow("no PSW") << makeConfig(ConfigSpec{}).replace("<PSW ", "<PSX ") << "PSW";
        QTest::newRow("row not a number") << makeConfig(rowText) << "row";
        QTest::newRow("col out of range") << makeConfig(rowHuge) << "col";
        QTest::newRow("jzin not a number") << makeConfig(jzinText) << "jzin";
        QTest::newRow("unknown AV matrix")
            << makeConfig(ConfigSpec{}).replace("AVjz=\"AV01\"", "AVjz=\"AV09\"") << "AV09";
    }
    void unusableConfigurationEndsWithOneMessage()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, mentions);
        TempAppDir dir(false);
        if (!file.isEmpty())
            dir.writeFile(QStringLiteral("cfg_ch.xml"), file);
        RecordingPrompter prompter;
        RecordingLauncher launcher;
        const Run run = runOnce(dir, prompter, launcher);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.loginShown, 0);
        QCOMPARE(prompter.entries.size(), 1);
        const QString text = prompter.entries[0].text;
        QVERIFY2(text.contains(QStringLiteral("cfg_ch.xml")), qPrintable(text));
        QVERIFY2(text.contains(mentions), qPrintable(text));
        QCOMPARE(prompter.entries[0].icon, Prompter::Icon::Error);
        QCOMPARE(dir.readFile(QStringLiteral("cfg_ch.xml")), file); // untouched
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(),
                 file.isEmpty() ? 0 : 1);
    }

    // Files that once broke a later start or came back changed: the console
    // either starts on each and saves a file that loads again byte for byte,
    // or refuses it at start with one message and leaves it as it was.
    void craftedFilesStartOrAreRefusedWhole_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("refusal"); // part of the one message; "" when it starts
        QTest::addColumn<QString>("notice");  // part of a message at start; "" for none
        const QByteArray ok = makeConfig(ConfigSpec{});
        auto edited = [&](const char *from, const QByteArray &to) {
            QByteArray bytes = ok;
            if (!bytes.contains(from))
                qFatal("no %s", from);
            return bytes.replace(from, to);
        };
        const QByteArray mode = "<Mode>1</Mode>";
        QTest::newRow("unused temperature") << edited("temperature=\"50\"", "temperature=\"55℃\"")
                                            << "" << "";
        QTest::newRow("matrix not in use") << edited("jzin=\"4\"", "jzin=\"四\"") << "" << "";
        QTest::newRow("reference above U+10FFFF") << edited("<Mode>1", "<Mode>&#x110000;1")
                                                  << "不是 Unicode 字符" << "";
        QTest::newRow("NUL reference") << edited("<Mode>1", "<Mode>1&#0;") << "空字符" << "";
        QTest::newRow("entity") << edited("<info>", "<!DOCTYPE info [<!ENTITY c \"x\">]>\n<info>")
                                << "实体" << "";
        QTest::newRow("comment with --") << edited("<Mode>1", "<Mode>1<!-- a -- b -->") << "注释"
                                         << "";
        QTest::newRow("whitespace reference") << edited(mode, "<Mode>1<b/>&#10; <c/></Mode>") << ""
                                              << "";
        QByteArray crlf = edited("<info>", "<!DOCTYPE info [\n<!ELEMENT info ANY>\n]>\n<?a b\nc?>\n<info>");
        QTest::newRow("CR LF document type") << crlf.replace("\n", "\r\n") << "" << "";
        QTest::newRow("broken scene")
            << edited("<预设方案>", "<预设方案><方案001 monitor=\"0\" name=\"甲\" content=\"\" begdate=\"周一\" "
                                    "begtime=\"08:00:00\" enable=\"1\"/>")
            << "" << "begdate";
        auto gb2312 = [](QByteArray utf8) {
            utf8.replace("encoding=\"UTF-8\"", "encoding=\"GB2312\"");
            return testsupport::iconvConvert(utf8, "GBK", "UTF-8").value();
        };
        QTest::newRow("GB2312 with a reference it lacks")
            << gb2312(edited("Title=\"测试标题\"", "Title=\"&#x1F600;\"")) << "" << "";
        QTest::newRow("GB2312 with the euro sign") << gb2312(edited("测试单位", "价€蘞€丂")) << ""
                                                   << "";
        QByteArray latin1 = ok;
        latin1.replace("encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\"");
        QTest::newRow("Latin-1") << latin1 << "ISO-8859-1" << "";
    }
    void craftedFilesStartOrAreRefusedWhole()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, refusal);
        QFETCH(QString, notice);
        TempAppDir dir(false);
        dir.writeFile(QStringLiteral("cfg_ch.xml"), file);
        RecordingPrompter prompter;
        RecordingLauncher launcher;
        const Run run = runOnce(dir, prompter, launcher, [](Tf3_psw &d) {
            d.userBox()->setCurrentIndex(0);
            d.passwordEdit()->setText(QStringLiteral("admin"));
            QTest::mouseClick(d.okButton(), Qt::LeftButton);
        });
        const QByteArray after = dir.readFile(QStringLiteral("cfg_ch.xml"));
        if (!refusal.isEmpty()) {
            QCOMPARE(run.exitCode, 1);
            QCOMPARE(prompter.entries.size(), 1);
            QVERIFY2(prompter.entries[0].text.contains(refusal), qPrintable(prompter.entries[0].text));
            QCOMPARE(after, file);
            return;
        }
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.mainShown, 1);
        QCOMPARE(prompter.entries.size(), notice.isEmpty() ? 0 : 1);
        if (!notice.isEmpty())
            QVERIFY2(prompter.entries[0].text.contains(notice), qPrintable(prompter.entries[0].text));
        // The login saved the file; it loads again and saves the same bytes.
        const auto reread = ConfigDocument::load(dir.filePath(QStringLiteral("cfg_ch.xml")));
        QCOMPARE(reread->select(QStringLiteral("/info/PSW")).attribute(QStringLiteral("Last")), "0");
        QCOMPARE(reread->serialize(), after);
    }

    void cancelledLoginNeverShowsTheMainWindow()
    {
        TempAppDir dir(false);
        const QByteArray cfg = makeConfig(ConfigSpec{});
        dir.writeFile(QStringLiteral("cfg_ch.xml"), cfg);
        RecordingPrompter prompter;
        RecordingLauncher launcher;
        const Run run = runOnce(dir, prompter, launcher, [](Tf3_psw &d) { d.close(); });
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.loginShown, 1);
        QCOMPARE(run.mainShown, 0);
        QCOMPARE(dir.readFile(QStringLiteral("cfg_ch.xml")), cfg);
    }

    void rightsFollowTheUser_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("restricted");
        QTest::newRow("Administrator") << 0 << "admin" << false;
        QTest::newRow("User") << 1 << "user" << true;
    }
    void rightsFollowTheUser()
    {
        QFETCH(int, entry);
        QFETCH(QString, password);
        QFETCH(bool, restricted);
        TempAppDir dir(false);
        dir.writeFile(QStringLiteral("cfg_ch.xml"), makeConfig(ConfigSpec{}));
        RecordingPrompter prompter;
        RecordingLauncher launcher;
        QHash<QString, bool> enabled;
        const Run run = runOnce(
            dir, prompter, launcher,
            [&](Tf3_psw &d) {
                d.userBox()->setCurrentIndex(entry);
                d.passwordEdit()->setText(password);
                QTest::mouseClick(d.okButton(), Qt::LeftButton);
            },
            [&](TF1_main &w) {
                for (QAction *a : w.findChildren<QAction *>())
                    if (!a->objectName().isEmpty())
                        enabled.insert(a->objectName(), a->isEnabled());
            });
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.mainShown, 1);
        QVERIFY(prompter.entries.isEmpty());
        const QStringList closed{"N35", "N36", "N33", "N19", "menuMatrixSettings", "N14", "N12"};
        for (const QString &name : closed)
            QVERIFY2(enabled.value(name) == !restricted, qPrintable(name));
        for (const char *open : {"N21", "N10", "menuExit", "N18", "N17", "AV2", "RGB2", "N24",
                                 "N1", "sign00", "N8", "N9", "VGA1"})
            QVERIFY2(enabled.value(QLatin1String(open)), open);

        const auto reread = ConfigDocument::load(dir.filePath(QStringLiteral("cfg_ch.xml")));
        QCOMPARE(reread->select(QStringLiteral("/info/PSW")).attribute(QStringLiteral("Last")),
                 QString::number(entry));
    }
};

QUELLIX_TEST_MAIN(TestConsoleStart)
#include "test_console_start.moc"
