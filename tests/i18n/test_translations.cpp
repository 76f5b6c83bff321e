// The English translation file against the code: lupdate run over the same
// sources as the build finds no text without its English, and the compiled
// translation turns the console's texts into English.
#include "i18n/edition.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// One message of a translation file, with the name of the context it sits in.
struct Entry
{
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete" or empty
};

// Walks the file as a stream. Any element named "name" sets the current context. Each "message"
// starts a fresh entry carrying that context. An entry is appended when its "translation" is read,
// so its source must come first. A file that cannot be opened or has an XML error yields an empty
// list, which the caller rejects.
QList<Entry> readTs(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Entry> entries;
    QXmlStreamReader xml(&file);
    QString context;
    Entry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            entry = Entry{context, {}, {}, {}};
        } else if (xml.name() == QLatin1String("source")) {
            entry.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            entry.type = xml.attributes().value(QLatin1String("type")).toString();
            entry.translation = xml.readElementText();
            entries << entry;
        }
    }
    return xml.hasError() ? QList<Entry>{} : entries;
}

// The ranges cover CJK punctuation, the unified and compatibility ideographs, and the full-width
// forms. A translation that still holds any of them is counted as untranslated.
bool hasCjk(const QString &text)
{
    static const QRegularExpression cjk(QStringLiteral("[\\x{3000}-\\x{303f}\\x{3400}-\\x{9fff}"
                                                       "\\x{f900}-\\x{faff}\\x{ff00}-\\x{ffef}]"));
    return text.contains(cjk);
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    // Runs lupdate on a copy in a temporary directory, so the translation file in the sources is
    // left as it was. The copy is made writable for its owner so lupdate can rewrite it.
    void everyTextOfTheCodeHasItsEnglish()
    {
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("quellix_en.ts"));
        QVERIFY(QFile::copy(QStringLiteral(QUELLIX_TR_TS_FILE), copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);

        // The build's lupdate options arrive joined by '|'. The sources are passed as an "@" list
        // file, so lupdate reads the same files the build uses.
        QStringList arguments = QStringLiteral(QUELLIX_LUPDATE_OPTIONS).split(QLatin1Char('|'));
        arguments << QStringLiteral("@" QUELLIX_TR_SOURCES_LIST) << QStringLiteral("-ts") << copy;
        QProcess lupdate;
        lupdate.start(QStringLiteral(QUELLIX_LUPDATE), arguments);
        // Waits up to five minutes. On a timeout or a start failure, the process error text is
        // shown.
        QVERIFY2(lupdate.waitForFinished(300000), qPrintable(lupdate.errorString()));
        const QString output = QString::fromLocal8Bit(lupdate.readAllStandardOutput()
                                                      + lupdate.readAllStandardError());
        QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
                 qPrintable(output));

        // A text lupdate cannot see is never translated: tr() must have a context.
        QVERIFY2(!output.contains(QLatin1String("cannot be called without context")),
                 qPrintable(output));

        const QList<Entry> entries = readTs(copy);
        QVERIFY(!entries.isEmpty());
        QStringList missing;
        for (const Entry &e : entries) {
            // Vanished and obsolete messages belong to texts no longer in the code, so they need
            // no English.
            if (e.type == QLatin1String("vanished") || e.type == QLatin1String("obsolete"))
                continue;
            // An unfinished message or an empty translation counts as missing.
            if (e.type == QLatin1String("unfinished") || e.translation.trimmed().isEmpty())
                missing << QStringLiteral("  %1: \"%2\" has no English").arg(e.context, e.source);
            else if (hasCjk(e.translation))
                missing << QStringLiteral("  %1: \"%2\" has Chinese in its English \"%3\"")
                               .arg(e.context, e.source, e.translation);
        }
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral(
                                "%1 text(s) of the code lack English. Build the target "
                                "update_translations, then write their English into "
                                "i18n/quellix_en.ts (each <translation type=\"unfinished\">):\n%2")
                                .arg(missing.size())
                                .arg(missing.join(QLatin1Char('\n')))));
    }

    // With no translator installed, translate returns the source text unchanged. While an
    // EnglishTranslation object lives, the text comes back in English. Once its scope ends, the
    // Chinese text returns.
    void compiledTranslationTurnsTextsIntoEnglish()
    {
        const QString source = QStringLiteral("幕墙控制系统");
        QCOMPARE(QCoreApplication::translate("Prompter", "幕墙控制系统"), source);
        {
            i18n::EnglishTranslation english;
            QVERIFY(english.isLoaded());
            QCOMPARE(QCoreApplication::translate("Prompter", "幕墙控制系统"),
                     QStringLiteral("Video Wall Control System"));
        }
        // Gone with its object: the Chinese edition is untouched.
        QCOMPARE(QCoreApplication::translate("Prompter", "幕墙控制系统"), source);
    }

    // The English edition's own picture or manual where it is there, else the shared one.
    void editionFilesFallBackToTheSharedOne()
    {
        // Creates empty files in the temporary directory. Only their existence matters to
        // editionFile.
        QTemporaryDir dir;
        const QString appDir = dir.path() + QLatin1Char('/');
        for (const char *name : {"start.gif", "start_en.gif", "logo.gif", "help.html"}) {
            QFile f(appDir + QLatin1String(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const auto file = [&](const char *name) {
            // The directory prefix is cut off, so each check compares bare file names.
            return i18n::editionFile(appDir, QLatin1String(name)).mid(appDir.size());
        };
        // Before any English translation exists, the shared name is returned even though an _en
        // file is there.
        QCOMPARE(file("start.gif"), QStringLiteral("start.gif"));
        i18n::EnglishTranslation english;
        QCOMPARE(file("start.gif"), QStringLiteral("start_en.gif"));
        QCOMPARE(file("logo.gif"), QStringLiteral("logo.gif"));   // no logo_en.gif
        QCOMPARE(file("help.html"), QStringLiteral("help.html")); // no help_en.html
        // A file that exists in neither form still comes back under its own name.
        QCOMPARE(file("empty.gif"), QStringLiteral("empty.gif")); // no English edition
    }
};

QUELLIX_TEST_CORE_MAIN(TestTranslations)
#include "test_translations.moc"
