// The start-up as the program runs it: sys.ini, the configuration, the
// login and the main window, on real files in a temporary directory.
#include "app/U1_main.h"
#include "app/U3_psw.h"
#include "app/console_start.h"
#include "app/source_list.h"
#include "app/wall_panel.h"
#include "wall/picture_grid.h"
#include "app_fixture.h"
#include "config/clock.h"
#include "config/config_document.h"
#include "recording_launcher.h"
#include "recording_prompter.h"
#include "test_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QAbstractAnimation>
#include <QAbstractSpinBox>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTreeWidget>

using testsupport::TempAppDir;

namespace {

// Counts what one run of the console did: the exit code runConsole returned, and how many times
// each hook saw the login dialog and the main window. exitCode is -1 until runConsole returns.
struct Run
{
    int exitCode = -1;
    int loginShown = 0;
    int mainShown = 0;
};

// runConsole takes the QApplication itself, so the core instance is cast to it. This relies on the
// test binary having created a QApplication rather than a plain QCoreApplication.
QApplication &application() { return *qobject_cast<QApplication *>(QCoreApplication::instance()); }

// The application directory is passed with a trailing slash, so file names are appended directly.
// For example, /tmp/a becomes /tmp/a/, and the English program is expected at /tmp/a/KVL_Mon_EN.
QString appDirOf(const TempAppDir &dir) { return dir.path() + QLatin1Char('/'); }

// Runs the console; the login dialog is cancelled unless `login` says otherwise.
Run runOnce(const TempAppDir &dir, RecordingPrompter &prompter, RecordingLauncher &launcher,
            std::function<void(Tf3_psw &)> login = {}, std::function<void(TF1_main &)> main = {})
{
    Run run;
    SystemClock clock;
    // The hooks are the test's way into the run: runConsole calls each one as its window is shown,
    // so the test acts on that window from inside the run.
    ConsoleHooks hooks;
    // Without a login callback the dialog is rejected. That ends the run with no main window, as
    // the language and refusal tests expect.
    hooks.loginShown = [&](Tf3_psw &d) {
        ++run.loginShown;
        if (login)
            login(d);
        else
            d.reject();
    };
    // The main window is closed after the callback in every case, so each run ends after one look
    // at it instead of waiting for an operator.
    hooks.mainShown = [&](TF1_main &w) {
        ++run.mainShown;
        if (main)
            main(w);
        w.close();
    };
    // The hooks capture run, login and main by reference, so they are only used while this call is
    // in progress.
    run.exitCode = runConsole(application(), appDirOf(dir), launcher, prompter, clock, hooks);
    return run;
}

// The main window of the running console, found among the top-level widgets
// (the login dialog has no way to it).
TF1_main *mainWindow()
{
    // The login hook runs before the main window's widgets exist, and the dialog holds no pointer
    // to it. The window is therefore found by type among the top-level widgets: the first match
    // wins, and null means none exists.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *main = qobject_cast<TF1_main *>(w))
            return main;
    return nullptr;
}

// What can be seen of a window, object by object in the order of the tree:
// class, name, place, visibility, and each kind's texts and state.
QStringList describe(const QObject &root)
{
    QStringList out;
    // A recursive lambda, held in std::function so it can call itself. Depth gives one space of
    // indent per tree level, so two dumps compare line by line only if they build the same tree in
    // the same child order.
    const std::function<void(const QObject &, int)> walk = [&](const QObject &o, int depth) {
        // Animations are skipped together with their subtree, because they come and go with style
        // transitions and would make two otherwise equal windows differ.
        if (qobject_cast<const QAbstractAnimation *>(&o))
            return; // the style's, while a state change fades in
        // Each line starts with indent, class name and object name, for example "  QLabel
        // StatusPanel0". The kind-specific parts are appended below, and an object of several
        // kinds gets each part.
        QString line = QString(depth, QLatin1Char(' ')) + QLatin1String(o.metaObject()->className())
                       + QLatin1Char(' ') + o.objectName();
        // Where a window is put is the window system's business.
        if (const auto *w = qobject_cast<const QWidget *>(&o))
            line += QStringLiteral(" [%1,%2 %3x%4%5] %6")
                        .arg(w->isWindow() ? 0 : w->x())
                        .arg(w->isWindow() ? 0 : w->y())
                        .arg(w->width())
                        .arg(w->height())
                        .arg(w->isVisible() ? QString() : QStringLiteral(" hidden"))
                        .arg(w->accessibleName());
        // Actions give their text, plus " off" when disabled, which is how the rights a login
        // grants appear in the dump.
        if (const auto *a = qobject_cast<const QAction *>(&o))
            line += QLatin1Char(' ') + a->text() + (a->isEnabled() ? QString() : QStringLiteral(" off"));
        // Labels give their text in quotes, plus " picture" when a pixmap is set. The FormCreate
        // comparison searches for that word to confirm logo.gif was loaded.
        if (const auto *l = qobject_cast<const QLabel *>(&o))
            line += QStringLiteral(" \"%1\"%2").arg(l->text()).arg(l->pixmap().isNull() ? "" : " picture");
        // Buttons of every kind give their text, plus " on" when checked.
        if (const auto *b = qobject_cast<const QAbstractButton *>(&o))
            line += QLatin1Char(' ') + b->text() + (b->isChecked() ? QStringLiteral(" on") : QString());
        // Spin boxes, including date and time editors, show their value in their text.
        if (const auto *e = qobject_cast<const QAbstractSpinBox *>(&o))
            line += QLatin1Char(' ') + e->text();
        // Tree widgets list the first column of each top-level item, each item prefixed with "|",
        // for example "|001_甲|002_乙".
        if (const auto *t = qobject_cast<const QTreeWidget *>(&o))
            for (int i = 0; i < t->topLevelItemCount(); ++i)
                line += QLatin1Char('|') + t->topLevelItem(i)->text(0);
        // The object's own line is added before its children's lines, giving pre-order in the
        // order children() returns them.
        out << line;
        for (const QObject *child : o.children())
            walk(*child, depth + 1);
    };
    // The root starts at depth 0, so the window's own line has no indent.
    walk(root, 0);
    return out;
}

} // namespace

// Each slot starts the console through runOnce on its own temporary directory, so no slot sees
// files another left behind.
class TestConsoleStart : public QObject
{
    Q_OBJECT
private slots:
    // Only the exact value EN selects the English edition. Lowercase en, CH, a sys.ini without the
    // key, and no sys.ini at all each lead to the Chinese console.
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
        dir.writeFile(QStringLiteral("cfg_ch.xml"), makeConfig(ConfigRecipe{}));
        // An empty row means no sys.ini is written at all, which is the "no file" case.
        if (!ini.isEmpty())
            dir.writeFile(QStringLiteral("sys.ini"), ini);
        RecordingPrompter prompter;
        RecordingLauncher launcher;
        // There is no login callback, so in the Chinese edition the login is rejected and the run
        // still exits with 0.
        const Run run = runOnce(dir, prompter, launcher);
        QCOMPARE(run.exitCode, 0);
        // In the English edition the console starts KVL_Mon_EN from the application directory with
        // no arguments, and never shows the login.
        if (english) {
            QCOMPARE(launcher.started, QStringList{appDirOf(dir) + QStringLiteral("KVL_Mon_EN")});
            QVERIFY(launcher.lastArguments.isEmpty());
            QCOMPARE(run.loginShown, 0);
        } else {
            // Otherwise nothing is launched, and the login is shown exactly once.
            QVERIFY(launcher.started.isEmpty());
            QCOMPARE(run.loginShown, 1);
        }
        // Neither edition reaches the main window here, and neither prompts.
        QCOMPARE(run.mainShown, 0);
        QVERIFY(prompter.entries.isEmpty());
    }

    // The console decodes the login's picture while it builds the main window
    // and hands it over: the dialog shows start.gif, not the painted gradient.
    void loginShowsThePicture()
    {
        TempAppDir dir(false);
        dir.writeFile(QStringLiteral("cfg_ch.xml"), makeConfig(ConfigRecipe{}));
        // Copies start.gif from the test library next to the configuration, so the login has a
        // picture to show.
        dir.addLibrary(QStringLiteral("start.gif"));
        RecordingPrompter prompter;
        RecordingLauncher launcher;
        // A corner where only the background shows.
        const QRect corner(0, 0, 24, 24);
        QImage shown;
        // The grab is taken inside the hook, while the dialog the console built is on screen;
        // rejecting it then ends the run.
        runOnce(dir, prompter, launcher, [&](Tf3_psw &d) {
            shown = d.grab(corner).toImage();
            d.reject();
        });
        // Builds two reference dialogs on the same document. One is given the application
        // directory and loads start.gif itself; the other is given an empty image.
        const auto doc = ConfigDocument::load(dir.filePath(QStringLiteral("cfg_ch.xml")));
        Tf3_psw ownPicture(*doc, appDirOf(dir), prompter);
        Tf3_psw noPicture(*doc, QImage(), prompter);
        // The console's dialog must match the one that loaded the file pixel for pixel in the
        // corner, and differ from the empty-image one.
        QCOMPARE(shown, ownPicture.grab(corner).toImage());
        QVERIFY(shown != noPicture.grab(corner).toImage());
    }

    // Each row breaks the configuration in one way and names a word that the single message must
    // contain, besides the file name.
    void unusableConfigurationEndsWithOneMessage_data()
    {
        QTest::addColumn<QByteArray>("file"); // empty: no file at all
        QTest::addColumn<QString>("mentions");
        ConfigRecipe rowText;
        rowText.rows = QStringLiteral("两");
        ConfigRecipe rowHuge;
        // The recipe named rowHuge sets cols, so its message is expected to name col.
        rowHuge.cols = QStringLiteral("1000000");
        ConfigRecipe jzinText;
        jzinText.avJzin = QStringLiteral("十六");
        QTest::newRow("missing") << QByteArray() << "cfg_ch.xml";
        QTest::newRow("malformed") << QByteArray("<?xml version=\"1.0\"?>\n<info><SYS>\n</info>")
                                   << "cfg_ch.xml";
        // Renames the PSW element, so the password section is missing while the XML stays well
        // formed.
        QTest::newRow("no PSW") << makeConfig(ConfigRecipe{}).replace("<PSW ", "<PSX ") << "PSW";
        QTest::newRow("row not a number") << makeConfig(rowText) << "row";
        QTest::newRow("col out of range") << makeConfig(rowHuge) << "col";
        QTest::newRow("jzin not a number") << makeConfig(jzinText) << "jzin";
        // AV09 replaces the AV01 reference, and the message must name the unknown value.
        QTest::newRow("unknown AV matrix")
            << makeConfig(ConfigRecipe{}).replace("AVjz=\"AV01\"", "AVjz=\"AV09\"") << "AV09";
        // Creation stops at the wall's row: the broken scene read later is
        // never reported.
        ConfigRecipe rowAndScene = rowText;
        // Adds a second fault after the first; the expected word stays "row".
        rowAndScene.scenes = QStringLiteral(
            R"(<方案001 monitor="0" name="甲" content="" begdate="周一" begtime="08:00:00" enable="1"/>)");
        QTest::newRow("row not a number, scene broken") << makeConfig(rowAndScene) << "row";
    }
    void unusableConfigurationEndsWithOneMessage()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, mentions);
        TempAppDir dir(false);
        // The missing row writes no file, so the directory stays empty.
        if (!file.isEmpty())
            dir.writeFile(QStringLiteral("cfg_ch.xml"), file);
        RecordingPrompter prompter;
        RecordingLauncher launcher;
        const Run run = runOnce(dir, prompter, launcher);
        // A refusal means exit code 1 before any login, and exactly one message with the error
        // icon.
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.loginShown, 0);
        QCOMPARE(prompter.entries.size(), 1);
        const QString text = prompter.entries[0].text;
        QVERIFY2(text.contains(QStringLiteral("cfg_ch.xml")), qPrintable(text));
        QVERIFY2(text.contains(mentions), qPrintable(text));
        QCOMPARE(prompter.entries[0].icon, Prompter::Icon::Error);
        // The file is compared byte for byte with what was written (empty for the missing row), so
        // a refusal neither rewrites the file nor creates one.
        QCOMPARE(dir.readFile(QStringLiteral("cfg_ch.xml")), file); // untouched
        // Counts the files in the directory: 0 when none was written, otherwise 1, so no backup or
        // temporary file may be left.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(),
                 file.isEmpty() ? 0 : 1);
    }

    // Files that once broke a later start or came back changed: the console
    // either starts on each and saves a file that loads again and that the
    // next start saves byte for byte the same, or refuses it at start with
    // one message and leaves it as it was.
    void craftedFilesStartOrAreRefusedWhole_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("refusal"); // part of the one message; "" when it starts
        QTest::addColumn<QString>("notice");  // part of a message at start; "" for none
        QTest::addColumn<QStringList>("sceneList"); // the main window's scene list
        // Base file: two users with Last="1", which a login as Administrator (entry 0) must change
        // to 0, and three enabled scenes.
        ConfigRecipe recipe;
        recipe.psw = QStringLiteral(R"(Administrator="admin" User="user" Last="1")");
        recipe.scenes = QStringLiteral(
            R"(<方案001 monitor="0" name="甲" content="" begdate="1" begtime="08:00:00" enable="1"/>)"
            R"(<方案002 monitor="0" name="乙" content="" begdate="2" begtime="09:00:00" enable="1"/>)"
            R"(<方案003 monitor="0" name="丙" content="" begdate="3" begtime="10:00:00" enable="1"/>)");
        const QByteArray ok = makeConfig(recipe);
        // The scene list shows each scene as number, underscore, name; for example, 方案001 named 甲
        // appears as "001_甲".
        const QStringList scenes{"001_甲", "002_乙", "003_丙"};
        // Replaces every occurrence of `from` in a copy of the base file. It aborts the whole run
        // if `from` is missing, so a row can never test the unchanged file by mistake.
        auto edited = [&](const char *from, const QByteArray &to) {
            QByteArray bytes = ok;
            if (!bytes.contains(from))
                qFatal("no %s", from);
            return bytes.replace(from, to);
        };
        // Rows the console must refuse carry the expected part of the message, no notice and no
        // scene list.
        auto refused = [&](const char *row, const QByteArray &file, const char *refusal) {
            QTest::newRow(row) << file << QString::fromUtf8(refusal) << QString() << QStringList();
        };
        // Rows that must start cleanly list all three scenes and produce no message.
        auto starts = [&](const char *row, const QByteArray &file) {
            QTest::newRow(row) << file << QString() << QString() << scenes;
        };
        // The whole Mode element, which the whitespace row replaces with one holding child
        // elements around a character reference.
        const QByteArray mode = "<Mode>1</Mode>";

        // Character references past the last Unicode code point, lone surrogates, and decimal
        // numbers too big for 32 bits all get the same refusal.
        refused("reference above U+10FFFF", edited("<Mode>1", "<Mode>&#x110000;1"), "不是 Unicode 字符");
        refused("surrogate reference", edited("Title=\"测试标题\"", "Title=\"&#xD800;\""),
                "不是 Unicode 字符");
        refused("reference overflowing 32 bits", edited("<Mode>1", "<Mode>&#99999999999;1"),
                "不是 Unicode 字符");
        // A reference to character zero is refused with its own message.
        refused("NUL reference", edited("<Mode>1", "<Mode>1&#0;"), "空字符");
        // Entity declarations are refused whether the replacement text is inline or given as a
        // SYSTEM file.
        refused("internal entity",
                edited("<info>", "<!DOCTYPE info [<!ENTITY corp \"ACME\">]>\n<info>")
                    .replace("测试单位", "&corp;"),
                "实体");
        refused("external entity",
                edited("<info>", "<!DOCTYPE info [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>\n<info>")
                    .replace("测试单位", "&xxe;"),
                "实体");
        // An entity used without any declaration is refused with a different message.
        refused("undeclared entity", edited("测试单位", "&corp;"), "没有声明");
        // A document type pointing to an external DTD is refused even when no entity is used.
        refused("external document type", edited("<info>", "<!DOCTYPE info SYSTEM \"cfg.dtd\">\n<info>"),
                "引用外部定义");
        // Comments containing "--", or ending in "--->", are refused.
        refused("comment with --", edited("<Mode>1", "<Mode>1<!-- a -- b -->"), "注释");
        refused("comment ending in -", edited("<Mode>1", "<Mode>1<!-- a --->"), "注释");
        // Relabelling the UTF-8 bytes as ISO-8859-1 is refused, and the message names that
        // encoding. A copy is needed because replace changes the array in place.
        QByteArray latin1 = ok;
        refused("Latin-1", latin1.replace("encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\""),
                "ISO-8859-1");

        // Malformed values in parts the console does not use still start: a temperature with a
        // unit, and a non-numeric jzin.
        starts("unused temperature", edited("temperature=\"50\"", "temperature=\"55℃\""));
        starts("matrix not in use", edited("jzin=\"4\"", "jzin=\"四\""));
        // A newline reference between child elements inside Mode must not stop the start.
        starts("whitespace reference", edited(mode, "<Mode>1<b/>&#10; <c/></Mode>"));
        // An internal DTD holding only an element declaration, plus a processing instruction
        // spanning lines, is accepted. Every newline is then turned into CR LF.
        QByteArray crlf =
            edited("<info>", "<!DOCTYPE info [\n<!ELEMENT info ANY>\n]>\n<?a b\nc?>\n<info>");
        starts("CR LF document type", crlf.replace("\n", "\r\n"));
        // Relabels the declaration and converts the UTF-8 bytes to GBK with iconv, taking the
        // converted bytes from the helper's result.
        auto in = [](const char *encoding, QByteArray utf8) {
            utf8.replace("encoding=\"UTF-8\"", QByteArray("encoding=\"") + encoding + '"');
            // A GB2312-labelled file is read and written as GBK, its superset.
            return testsupport::iconvConvert(utf8, "GBK", "UTF-8").value();
        };
        // A GB2312 file may carry a reference to a character that GBK cannot encode, here an
        // emoji. It must still start, and save and load again.
        starts("GB2312 with a reference it lacks",
               in("GB2312", edited("Title=\"测试标题\"", "Title=\"&#x1F600;\"")));
        // The euro sign and rarer GBK characters, in files labelled GB2312 and GBK; the saved
        // bytes must load and save the same.
        starts("GB2312 with the euro sign", in("GB2312", edited("测试单位", "价€蘞€丂")));
        starts("GBK with the euro sign", in("GBK", edited("测试单位", "价€蘞€丂")));

        // The scene with a day that is no number is left out with its
        // message; the others are listed whole.
        QTest::newRow("broken scene") << edited("begdate=\"2\"", "begdate=\"周二\"") << ""
                                      << "begdate" << QStringList{"001_甲", "003_丙"};
    }
    void craftedFilesStartOrAreRefusedWhole()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, refusal);
        QFETCH(QString, notice);
        QFETCH(QStringList, sceneList);
        TempAppDir dir(false);
        // The row's bytes are written as the only file in the directory.
        dir.writeFile(QStringLiteral("cfg_ch.xml"), file);
        // Logs in as Administrator (Last was 1) and picks AV matrix 2: two saves.
        auto start = [&](RecordingPrompter &prompter, QStringList &listed) {
            // A fresh launcher for each start. The prompter and scene list come from the caller,
            // so the two starts can be compared.
            RecordingLauncher launcher;
            return runOnce(
                dir, prompter, launcher,
                [](Tf3_psw &d) {
                    // Logs in as entry 0 with password admin, clicking the OK button as an
                    // operator would.
                    d.userBox()->setCurrentIndex(0);
                    d.passwordEdit()->setText(QStringLiteral("admin"));
                    QTest::mouseClick(d.okButton(), Qt::LeftButton);
                },
                [&](TF1_main &w) {
                    // Copies the scene list's first column before anything changes, then picks an
                    // AV button so the run saves.
                    for (int i = 0; i < w.falist->topLevelItemCount(); ++i)
                        listed << w.falist->topLevelItem(i)->text(0);
                    // Button id 2 in the AV group; the reread below expects matrix/@AV02 to be
                    // "True".
                    w.avButtons->button(2)->click();
                });
        };
        RecordingPrompter prompter;
        QStringList listed;
        const Run run = start(prompter, listed);
        // The file as the run left it. It is compared with the input for refusals, and otherwise
        // serves as the reference bytes.
        const QByteArray after = dir.readFile(QStringLiteral("cfg_ch.xml"));
        // Refused rows repeat the single-message checks, and the directory must still hold just
        // the one file.
        if (!refusal.isEmpty()) {
            QCOMPARE(run.exitCode, 1);
            QCOMPARE(run.loginShown, 0);
            QCOMPARE(prompter.entries.size(), 1);
            const QString text = prompter.entries[0].text;
            QVERIFY2(text.contains(refusal) && text.contains(QStringLiteral("cfg_ch.xml")),
                     qPrintable(text));
            QCOMPARE(prompter.entries[0].icon, Prompter::Icon::Error);
            QCOMPARE(after, file);
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 1);
            return;
        }
        // Started rows show one main window, and a message only when the row names a notice; the
        // broken-scene row expects one mentioning begdate.
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.mainShown, 1);
        QCOMPARE(prompter.texts().size(), notice.isEmpty() ? 0 : 1);
        if (!notice.isEmpty())
            QVERIFY2(prompter.entries[0].text.contains(notice), qPrintable(prompter.entries[0].text));
        QCOMPARE(listed, sceneList);

        // Both values were written; the file loads again and saves the same bytes.
        const auto reread = ConfigDocument::load(dir.filePath(QStringLiteral("cfg_ch.xml")));
        // Last goes from 1 to 0, the index of Administrator, and AV02 becomes True, showing that
        // both changes were saved.
        QCOMPARE(reread->select(QStringLiteral("/info/PSW")).attribute(QStringLiteral("Last")), "0");
        QCOMPARE(reread->select(QStringLiteral("/info/matrix")).attribute(QStringLiteral("AV02")),
                 "True");
        // Serializing the reloaded document must give exactly the saved bytes, so loading and
        // saving agree on this file.
        QCOMPARE(reread->serialize(), after);

        // The next start reads it as the first did and writes it unchanged.
        RecordingPrompter again;
        QStringList listedAgain;
        // A second start on the saved file must give the same messages and the same scene list,
        // and leave the file byte for byte unchanged.
        const Run second = start(again, listedAgain);
        QCOMPARE(second.exitCode, 0);
        QCOMPARE(second.mainShown, 1);
        QCOMPARE(again.texts(), prompter.texts());
        QCOMPARE(listedAgain, sceneList);
        QCOMPARE(dir.readFile(QStringLiteral("cfg_ch.xml")), after);
    }

    void cancelledLoginNeverShowsTheMainWindow()
    {
        TempAppDir dir(false);
        const QByteArray cfg = makeConfig(ConfigRecipe{});
        dir.writeFile(QStringLiteral("cfg_ch.xml"), cfg);
        RecordingPrompter prompter;
        RecordingLauncher launcher;
        // Closing the dialog, rather than rejecting it, must also end the run with exit 0 and no
        // main window, and leave the configuration as written.
        const Run run = runOnce(dir, prompter, launcher, [](Tf3_psw &d) { d.close(); });
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.loginShown, 1);
        QCOMPARE(run.mainShown, 0);
        QCOMPARE(dir.readFile(QStringLiteral("cfg_ch.xml")), cfg);
    }

    // Whatever creation tells comes before the login, in creation's order
    // (a scene left out, a serial line that cannot be opened, the remote
    // control's section); the main window's widgets are built only after
    // the login, and show what was told meanwhile.
    void creationToldBeforeTheLoginWidgetsBuiltAfter()
    {
        TempAppDir dir(false);
        ConfigRecipe recipe;
        // The screen is on COM5, which sys.ini maps to a device that does not exist, and REMOTE
        // has PORT=0. Together with 甲's begdate, creation has three things to tell.
        recipe.screenCom = QStringLiteral("5");
        recipe.scenes = QStringLiteral(
            R"(<方案001 monitor="0" name="甲" content="" begdate="周一" begtime="08:00:00" enable="1"/>)"
            R"(<方案002 monitor="0" name="乙" content="" begdate="2" begtime="09:00:00" enable="1"/>)");
        dir.writeFile(QStringLiteral("cfg_ch.xml"), makeConfig(recipe));
        dir.writeFile(QStringLiteral("sys.ini"), "[PORTS]\nCOM5=no-such-tty\n[REMOTE]\nPORT=0\n");
        RecordingPrompter prompter;
        RecordingLauncher launcher;
        QStringList toldAtLogin;
        QStringList statusAtLogin;
        // Starts true, so a login hook that never runs fails the check below.
        bool builtAtLogin = true;
        QStringList panelsShown;
        const Run run = runOnce(
            dir, prompter, launcher,
            [&](Tf3_psw &d) {
                // Inside the login hook, records what has been prompted so far. It then checks
                // that the main window object exists but has none of its widgets, menus, actions
                // or status labels yet.
                toldAtLogin = prompter.texts();
                TF1_main *w = mainWindow();
                QVERIFY(w);
                builtAtLogin = w->widgetsBuilt() || w->falist || w->wallPanel
                               || w->findChild<QStatusBar *>() || w->findChild<QMenuBar *>()
                               || w->findChild<QAction *>(QStringLiteral("N35"))
                               || w->findChild<QLabel *>(QStringLiteral("StatusPanel0"));
                // The status texts are already held by the window object, even though no labels
                // exist yet to show them.
                for (int i = 0; i < 4; ++i)
                    statusAtLogin << w->statusText(i);
                d.userBox()->setCurrentIndex(0);
                d.passwordEdit()->setText(QStringLiteral("admin"));
                QTest::mouseClick(d.okButton(), Qt::LeftButton);
            },
            [&](TF1_main &w) {
                QVERIFY(w.widgetsBuilt());
                // The labels shown after the login must equal the texts held at login:
                // StatusPanel0 to StatusPanel3 mirror statusText(0) to statusText(3).
                for (int i = 0; i < 4; ++i)
                    panelsShown << w.findChild<QLabel *>(QStringLiteral("StatusPanel%1").arg(i))->text();
                // The grid sits inside the wall panel. Only 乙 is listed, because 甲's begdate is
                // not a number.
                QCOMPARE(w.drawgrid1->parentWidget(), static_cast<QWidget *>(w.wallPanel));
                QCOMPARE(w.falist->topLevelItemCount(), 1);
            });
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.mainShown, 1);
        // Exactly three messages, in creation's order: scene, serial line, remote control. The
        // last has the caption 远程控制.
        QCOMPARE(toldAtLogin.size(), 3);
        QVERIFY2(toldAtLogin[0].contains(QStringLiteral("begdate")), qPrintable(toldAtLogin[0]));
        QCOMPARE(toldAtLogin[1], QStringLiteral("COM5无效,请重新选择串口"));
        QVERIFY2(toldAtLogin[2].contains(QStringLiteral("PORT")), qPrintable(toldAtLogin[2]));
        QCOMPARE(prompter.entries[2].caption, QStringLiteral("远程控制"));
        // Equal lists mean nothing more was prompted after the login.
        QCOMPARE(prompter.texts(), toldAtLogin); // nothing more after the login
        QVERIFY(!builtAtLogin);
        QCOMPARE(statusAtLogin[0], QStringLiteral("测试单位"));
        QVERIFY(!statusAtLogin[1].isEmpty()); // the date
        QVERIFY(!statusAtLogin[2].isEmpty()); // the serial lines
        QCOMPARE(panelsShown, statusAtLogin);
    }

    // The window the operator gets after the login is the one FormCreate
    // builds in one go: the same objects, texts, lists, states and places.
    void windowAfterTheLoginIsFormCreates()
    {
        TempAppDir dir(false);
        ConfigRecipe recipe;
        // Named and unnamed input sources, two scenes and logo.gif, so the dump covers source
        // lists, the scene list and a picture label.
        recipe.avIn = QStringLiteral("<P012>摄像机</P012><P003/>");
        recipe.vgaIn = QStringLiteral("<P002>工作站</P002>");
        recipe.scenes = QStringLiteral(
            R"(<方案001 monitor="0" name="甲" content="" begdate="1" begtime="08:00:00" enable="1"/>)"
            R"(<方案002 monitor="0" name="乙" content="" begdate="2" begtime="09:00:00" enable="1"/>)");
        dir.writeFile(QStringLiteral("cfg_ch.xml"), makeConfig(recipe));
        dir.addLibrary(QStringLiteral("logo.gif"));
        RecordingPrompter prompter;
        RecordingLauncher launcher;
        QStringList afterLogin;
        const Run run = runOnce(
            dir, prompter, launcher,
            [](Tf3_psw &d) {
                // Entry 1 with password user logs in as User, the same session set on the
                // reference window below.
                d.userBox()->setCurrentIndex(1);
                d.passwordEdit()->setText(QStringLiteral("user"));
                QTest::mouseClick(d.okButton(), Qt::LeftButton);
            },
            [&](TF1_main &w) {
                // Timer2Timer is called by hand on both windows, so their timer-driven state
                // matches when they are dumped.
                w.Timer2Timer(); // its state whenever it has ticked
                afterLogin = describe(w);
            });
        QCOMPARE(run.mainShown, 1);

        SystemClock clock;
        // The reference window is built directly, with the same directory, prompter and launcher,
        // then FormCreate, session and show.
        TF1_main w(appDirOf(dir), prompter, clock, launcher);
        w.FormCreate();
        w.setSession({QStringLiteral("User"), QStringLiteral("user")});
        w.show();
        // Waits for exposure and handles pending events, so geometry and visibility have settled
        // before the dump, as they had inside the run.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        w.Timer2Timer();
        const QStringList formCreate = describe(w);
        // The prompter is shared with the run, so empty here means neither the run nor FormCreate
        // prompted.
        QVERIFY(prompter.entries.isEmpty());
        // Guards against a trivially equal comparison: over a hundred objects, the 乙 scene listed,
        // and a picture loaded.
        QVERIFY(formCreate.size() > 100);
        QVERIFY(formCreate.join('\n').contains(QStringLiteral("|002_乙")));
        QVERIFY(formCreate.join('\n').contains(QStringLiteral("picture")));
        // Compares line by line up to the longer dump. value() returns an empty string past the
        // end, so an extra line on either side fails at its index.
        for (int i = 0; i < qMax(afterLogin.size(), formCreate.size()); ++i)
            QCOMPARE(afterLogin.value(i), formCreate.value(i));
    }

    // For each row: the user's entry in the login's user box, its password, and whether its menu
    // actions are restricted.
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
        dir.writeFile(QStringLiteral("cfg_ch.xml"), makeConfig(ConfigRecipe{}));
        RecordingPrompter prompter;
        RecordingLauncher launcher;
        // The enabled state of each named action, read while the main window is shown.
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
        // Actions only an unrestricted user gets. value() returns false for a missing name, so a
        // renamed action fails for Administrator.
        const QStringList closed{"N35", "N36", "N33", "N19", "menuMatrixSettings", "N14", "N12"};
        for (const QString &name : closed)
            QVERIFY2(enabled.value(name) == !restricted, qPrintable(name));
        // Actions that every user gets, User included.
        for (const char *open : {"N21", "N10", "menuExit", "N18", "N17", "AV2", "RGB2", "N24",
                                 "N1", "sign00", "N8", "N9", "VGA1"})
            QVERIFY2(enabled.value(QLatin1String(open)), open);

        // The login also stores the chosen entry as Last, for example 1 after logging in as User.
        const auto reread = ConfigDocument::load(dir.filePath(QStringLiteral("cfg_ch.xml")));
        QCOMPARE(reread->select(QStringLiteral("/info/PSW")).attribute(QStringLiteral("Last")),
                 QString::number(entry));
    }
};

QUELLIX_TEST_MAIN(TestConsoleStart)
#include "test_console_start.moc"
