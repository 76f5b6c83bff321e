#pragma once

#include "app/U1_main.h"
#include "fake_clock.h"
#include "config/config_document.h"
#include "look/console_style.h"
#include "recording_prompter.h"
#include "test_support.h"
#include "tests/app/app_fixture.h"
#include "tests/app/recording_launcher.h"

#include "settings/settings_table.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <memory>

// A dialog on screen and active, so that focus moves as an operator's would.
inline bool showActive(QWidget &dialog)
{
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    return QTest::qWaitForWindowActive(&dialog);
}

// Lets queued focus checks run.
inline void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The console's main window on a cfg_ch.xml of the test's own, logged in as
// Administrator, with the settings dialogs shown through `steps`: each
// dialog the menus open is handed to the next step instead of running.
struct ConsoleFixture
{
    explicit ConsoleFixture(const ConfigRecipe &cfg = ConfigRecipe{}, const QByteArray &sysIni = {})
        : dir(true)
    {
        dir.writeFile(QStringLiteral("cfg_ch.xml"), makeConfig(cfg));
        if (!sysIni.isEmpty())
            dir.writeFile(QStringLiteral("sys.ini"), sysIni);
        window = std::make_unique<TF1_main>(appDir(), prompter, clock, launcher);
        window->FormCreate();
        window->setSession({QStringLiteral("Administrator"), QStringLiteral("admin")});
        window->setModalRunner([this](QDialog &d) {
            ++dialogsRun;
            if (steps.isEmpty())
                return int(QDialog::Rejected);
            auto step = steps.takeFirst();
            d.show();
            step(d);
            d.hide();
            return d.result();
        });
    }
    QString appDir() const { return dir.path() + QLatin1Char('/'); }
    std::unique_ptr<ConfigDocument> reread() const
    {
        return ConfigDocument::load(dir.filePath(QStringLiteral("cfg_ch.xml")));
    }
    QByteArray fileBytes() const { return dir.readFile(QStringLiteral("cfg_ch.xml")); }
    QStringList questions() const
    {
        QStringList out;
        for (const RecordingPrompter::Entry &e : prompter.entries)
            if (e.question)
                out << e.text;
        return out;
    }

    testsupport::TempAppDir dir;
    RecordingPrompter prompter;
    RecordingLauncher launcher;
    FakeClock clock{QDateTime(QDate(2024, 3, 7), QTime(9, 30))};
    std::unique_ptr<TF1_main> window;
    QList<std::function<void(QDialog &)>> steps;
    int dialogsRun = 0;
};

// Header captions of a table, in column order.
inline QStringList headers(const QTableWidget *t)
{
    QStringList out;
    for (int c = 0; c < t->columnCount(); ++c)
        out << t->horizontalHeaderItem(c)->text();
    return out;
}

inline QStringList columnTexts(const SettingsTable *t, int column)
{
    QStringList out;
    for (int r = 0; r < t->rowCount(); ++r)
        out << t->text(r, column);
    return out;
}

// Enters the cell as an operator would (the editor opens as it becomes
// current, or on a click when it already is) and returns the editor.
inline QWidget *enterCell(SettingsTable *t, int row, int column)
{
    t->setFocus();
    t->setCurrentCell(row, column);
    if (!t->openEditor())
        t->editItem(t->item(row, column));
    return t->openEditor();
}

// Types or picks `text` in the cell's editor, leaving the editor open.
inline void typeInto(SettingsTable *t, int row, int column, const QString &text)
{
    QWidget *editor = enterCell(t, row, column);
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(text);
    else if (auto *box = qobject_cast<QComboBox *>(editor))
        box->isEditable() ? box->setEditText(text) : box->setCurrentIndex(box->findText(text));
    else
        qFatal("no editor in column %d", column);
}

inline const QString RestartQuestion =
    QStringLiteral("系统信息已被修改,管理系统需要重启,要马上重启吗?");
