#pragma once

// The real main window offscreen on a 2 x 4 wall whose lines are
// pseudo-terminals: screens on COM1, AV matrix on COM2, VGA matrix on COM3,
// with the real nodeprep.so and sample drivers. Without unit elements, unit
// u is fed by output u + 8 of AV matrix 2 and VGA matrix 2.
#include "app/U1_main.h"
#include "app/source_list.h"
#include "app_fixture.h"
#include "comm/u0_comm.h"
#include "config/clock.h"
#include "config/xml_encoding.h"
#include "grid_selection.h"
#include "pty.h"
#include "recording_launcher.h"
#include "recording_prompter.h"
#include "test_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QTreeWidget>

// Stands still unless a test moves it.
class FixedClock : public Clock
{
public:
    QDateTime now() const override { return at; }
    QDateTime at{QDate(2024, 3, 7), QTime(9, 30)};
};

struct Console
{
    // `encoding` is the file's declared encoding; the file is written in it.
    // `wall` is the number of columns and rows.
    explicit Console(ConfigRecipe cfg = ConfigRecipe{},
                     const QString &encoding = QStringLiteral("UTF-8"), QSize wall = QSize(4, 2))
    {
        cfg.rows = QString::number(wall.height());
        cfg.cols = QString::number(wall.width());
        cfg.commandDelay = QStringLiteral("5");
        if (cfg.screenCom == QLatin1String("0"))
            cfg.screenCom = QStringLiteral("1");
        cfg.avCom = QStringLiteral("2");
        cfg.vgaCom = QStringLiteral("3");
        QByteArray xml = makeConfig(cfg);
        if (encoding != QLatin1String("UTF-8")) {
            xml.replace("encoding=\"UTF-8\"", "encoding=\"" + encoding.toLatin1() + '"');
            const auto converted =
                xmlencoding::encodeFromUtf8(xml.constData(), size_t(xml.size()), encoding);
            xml = QByteArray::fromStdString(converted.text);
        }
        dir.writeFile(QStringLiteral("cfg_ch.xml"), xml);
        for (const char *picture : {"bk1.gif", "empty.gif"}) {
            QFile built(testsupport::builtAppDir() + QLatin1Char('/') + QLatin1String(picture));
            if (built.open(QIODevice::ReadOnly))
                dir.writeFile(QLatin1String(picture), built.readAll());
        }
        // The AV matrix through a link, as through a stable device name, so
        // that a test can plug in another device behind it.
        testsupport::pointLink(avLink(), av.slavePath());
        dir.writeFile(QStringLiteral("sys.ini"),
                      testsupport::portMapIni({{1, screens.slavePath()},
                                               {2, avLink()},
                                               {3, vga.slavePath()},
                                               {5, dir.filePath(QStringLiteral("no-such-tty"))}}));
        window = std::make_unique<TF1_main>(dir.path() + QLatin1Char('/'), prompter, clock, launcher);
        window->FormCreate();
        window->show();
    }

    QString avLink() const { return dir.filePath(QStringLiteral("COM2")); }

    void select(int c1, int r1, int c2, int r2) { selectCells(*window->drawgrid1, c1, r1, c2, r2); }

    void trigger(const char *action) { window->findChild<QAction *>(QLatin1String(action))->trigger(); }
    void click(const char *button)
    {
        window->findChild<QAbstractButton *>(QLatin1String(button))->click();
    }

    // Drops entry `row` of a list on the grid.
    void drop(QTreeWidget *list, int row)
    {
        list->setCurrentItem(list->topLevelItem(row));
        window->drawGrid1DragDrop(list);
    }

    const Tmonitor_jz &unit(int number) const { return window->model().units.at(number - 1); }

    testsupport::PtyPair screens, av, vga;
    testsupport::TempAppDir dir;
    RecordingPrompter prompter;
    RecordingLauncher launcher;
    FixedClock clock;
    std::unique_ptr<TF1_main> window;
};

// The bytes of a command string's frames, as they travel on the wire.
inline QByteArray wire(const QString &items)
{
    return QByteArray::fromHex(QString(items).remove(QLatin1Char('_')).toLatin1());
}

inline QString hex(const QByteArray &bytes)
{
    return frameHexText(bytes);
}
