// The main window after its creation on a real cfg_ch.xml: layout, Gui_init,
// the matrix buttons, the rights and the drag start of the source lists.
#include "app/U1_main.h"
#include "app/group_bar.h"
#include "app/source_list.h"
#include "app/wall_panel.h"
#include "app_fixture.h"
#include "grid_selection.h"
#include "config/clock.h"
#include "config/config_document.h"
#include "recording_launcher.h"
#include "recording_prompter.h"
#include "test_support.h"

#include "comm/senders.h"
#include "pty.h"
#include "wall/picture_grid.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDrag>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

using testsupport::TempAppDir;

namespace {

// Returns one fixed instant, so the date in status panel 1 can be compared with that same date in
// the system locale's short format.
class FixedClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2024, 3, 7), QTime(9, 30)); }
};

// Holds the pseudo-terminals, the directory, the recording helpers and the main window. The window
// is declared last, so it is built after everything it is given and destroyed before any of it.
// FormCreate is called as a separate step after construction, and every test looks at the window
// once that step has run.
struct Fixture
{
    explicit Fixture(const ConfigRecipe &cfg = ConfigRecipe{}) : dir(false)
    {
        dir.writeFile(QStringLiteral("cfg_ch.xml"), makeConfig(cfg));
        // COM1..3 are pseudo-terminals, for the tests that give ports.
        dir.writeFile(QStringLiteral("sys.ini"),
                      testsupport::portMapIni({{1, com[0].slavePath()},
                                               {2, com[1].slavePath()},
                                               {3, com[2].slavePath()}}));
        // The directory is passed as a path prefix ending in '/'.
        window = std::make_unique<TF1_main>(dir.path() + QLatin1Char('/'), prompter, clock, launcher);
        window->FormCreate();
    }
    // Loads cfg_ch.xml from disk again, so a test sees what the window actually wrote.
    std::unique_ptr<ConfigDocument> reread() const
    {
        return ConfigDocument::load(dir.filePath(QStringLiteral("cfg_ch.xml")));
    }
    // Logs the missing name and returns null, so a following QVERIFY2 on the result fails with
    // that name.
    template<typename T> T *find(const QString &name) const
    {
        T *child = window->findChild<T *>(name);
        if (!child)
            qWarning("no %s", qPrintable(name));
        return child;
    }

    testsupport::PtyPair com[3];
    TempAppDir dir;
    RecordingPrompter prompter;
    RecordingLauncher launcher;
    FixedClock clock;
    std::unique_ptr<TF1_main> window;
};

// The column-0 text of each top-level item, in list order.
QStringList texts(const QTreeWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(0);
    return out;
}

// The captions of a menu in order, "-" for a separator.
QStringList captions(const QMenu *menu)
{
    QStringList out;
    for (const QAction *a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// Builds the mouse event by hand with local and global positions and delivers it synchronously.
// This lets the changed button and the held buttons be set separately: a move carries no changed
// button but still holds the pressed one.
void sendMouse(QWidget *target, QEvent::Type type, Qt::MouseButton button,
               Qt::MouseButtons buttons, const QPoint &pos)
{
    QMouseEvent e(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), button, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    // Checks three top-level menus with their captions in order, separators included, and the grid
    // and scene popup menus. It also checks the named actions, the widths of the four status
    // panels, and the timers.
    void windowMenusAndStatusBar()
    {
        Fixture f;
        TF1_main &w = *f.window;
        QCOMPARE(w.size(), QSize(1072, 696));
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(w.windowTitle(), QStringLiteral("测试标题"));

        const QList<QAction *> top = w.menuBar()->actions();
        QCOMPARE(top.size(), 3);
        QCOMPARE(captions(top[0]->menu()),
                 (QStringList{"新增场景设计", "取消场景设计", "保存场景设计", "查看所有场景", "-",
                              "初始化场景", "-", "退出"}));
        QCOMPARE(captions(top[1]->menu()),
                 (QStringList{"矩阵设置", "屏幕设置", "密码设置", "系统设置"}));
        QCOMPARE(captions(top[1]->menu()->actions()[0]->menu()),
                 (QStringList{"AV  矩阵设置", "VGA 矩阵设置"}));
        QCOMPARE(top[2]->text(), QStringLiteral("HELP"));
        QCOMPARE(captions(top[2]->menu()), (QStringList{"帮助", "操作记录", "关于"}));
        QCOMPARE(captions(w.gridMenu), (QStringList{"信源", "-", "拼接", "分解", "-", "VGA自动调整"}));
        QCOMPARE(captions(w.gridMenu->actions()[0]->menu()),
                 (QStringList{"AV1", "AV2", "-", "VGA1", "VGA2", "-", "S_VIDEO", "YPbPr", "HDMI1",
                              "HDMI2", "DVI", "USB"}));
        QCOMPARE(captions(w.PopupMenu4),
                 (QStringList{"删除所有操作", "-", "进入场景设计", "取消场景设计", "保存场景设计"}));
        for (const char *name : {"N35", "N36", "N33", "N19", "N10", "N14", "N21", "N12", "N18",
                                 "N17", "AV2", "RGB2", "N4", "N8", "N9", "VGA1", "N24", "N1", "N7",
                                 "N3", "sign00", "sign18"})
            QVERIFY2(f.find<QAction>(QLatin1String(name)), name);

        QCOMPARE(f.find<QLabel>(QStringLiteral("StatusPanel0"))->width(), 250);
        QCOMPARE(f.find<QLabel>(QStringLiteral("StatusPanel1"))->width(), 150);
        QCOMPARE(f.find<QLabel>(QStringLiteral("StatusPanel2"))->width(), 300);
        QVERIFY(f.find<QLabel>(QStringLiteral("StatusPanel3"))->minimumWidth() >= 50);
        QCOMPARE(w.statusText(0), QStringLiteral("测试单位"));
        // Panel 1 holds the clock's date in the system locale's short format.
        QCOMPARE(w.statusText(1), QLocale::system().toString(QDate(2024, 3, 7), QLocale::ShortFormat));
        QCOMPARE(w.statusText(3), QString());

        // Timer2 ticks every second from the start, while the direct sender and both queue timers
        // stay idle until there is something to send.
        QCOMPARE(w.Timer2->interval(), 1000);
        QVERIFY(w.Timer2->isActive());
        QVERIFY(!w.senders().isDirectActive());
        QVERIFY(!w.senders().isActive(CommandSenders::QueueTimer::Timer1));
        QVERIFY(!w.senders().isActive(CommandSenders::QueueTimer::Timer3));
        // 100 ms with the default recipe; the next test shows commandDelay in the file setting
        // this value.
        QCOMPARE(w.senders().interval(), 100);
    }

    void commandDelaySetsTheSendTimers()
    {
        ConfigRecipe cfg;
        cfg.commandDelay = QStringLiteral("40");
        Fixture f(cfg);
        QCOMPARE(f.window->senders().interval(), 40);
    }

    // Checks the wall page: one group of screens, the grid's size and position, the caption above
    // it, the side panel, and how all of them follow a window resize.
    void wallPage()
    {
        Fixture f;
        TF1_main &w = *f.window;
        QCOMPARE(w.RzPageControl2->count(), 1);
        QCOMPARE(w.RzPageControl2->tabText(0), QStringLiteral("第一组屏"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // With a single page the tab bar stays hidden.
        QVERIFY(!w.RzPageControl2->tabBar()->isVisible());
        QCOMPARE(w.drawgrid1->objectName(), QStringLiteral("drawgrid1"));
        // The designed 687 x 442 holds 16:9 cells in steps of 16 pixels:
        // (687 - 3 x 2) / 3 / 16 = 14.2 steps of 16; the grid then fits them.
        QCOMPARE(w.wallPanel->gridArea(), QRect(82, 82, 687, 442));
        QCOMPARE(w.drawgrid1->gridRowCount(), 2);
        QCOMPARE(w.drawgrid1->gridColumnCount(), 3);
        // 14 steps give 14 x 16 = 224 pixels of width and 14 x 9 = 126 of height. The height alone
        // would allow (442 - 2 x 2) / 2 / 9 = 24.3 steps, so the width decides.
        QCOMPARE(w.drawgrid1->columnWidth(), 224);
        QCOMPARE(w.drawgrid1->rowHeight(), 126);
        // Each cell takes 2 more pixels for its line: 3 x 226 = 678 by 2 x 128 = 256. The grid
        // keeps the area's top-left corner at 82, 82.
        QCOMPARE(w.drawgrid1->geometry(), QRect(82, 82, 3 * 226, 2 * 128));

        QCOMPARE(w.flowlabel1->text(), QStringLiteral("测试单位"));
        QCOMPARE(w.flowlabel1->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(w.flowlabel1->font().pixelSize(), 19);
        // The caption is centred over the part of the wall panel left of the 218-pixel side panel,
        // allowing one pixel for rounding, and sits wholly above the grid's top at 82.
        const int expectedLeft = qRound((w.wallPanel->width() - 218 - w.flowlabel1->width()) / 2.0);
        QVERIFY(qAbs(w.flowlabel1->x() - expectedLeft) <= 1);
        QVERIFY(w.flowlabel1->geometry().bottom() < 82);

        // The side panel is 218 pixels wide and flush with the wall panel's right edge, with the
        // 58-pixel logo at its bottom.
        QWidget *side = f.find<QWidget>(QStringLiteral("RzPanel2"));
        QCOMPARE(side->width(), 218);
        QCOMPARE(side->geometry().right(), w.wallPanel->width() - 1);
        QCOMPARE(w.logoImage->height(), 58);
        QCOMPARE(w.logoImage->geometry().bottom(), side->height() - 1);

        // Anchored to all four sides: grows with the window.
        w.resize(1272, 796);
        // Growing the window by 200 x 100 grows the grid area by the same amount. QTRY waits for
        // the relayout after the resize.
        QTRY_COMPARE(w.wallPanel->gridArea(), QRect(82, 82, 887, 542));
        QCOMPARE(w.drawgrid1->geometry(), QRect(82, 82, 3 * 290, 2 * 164)); // 18.4 steps: 288
        QCOMPARE(side->geometry().right(), w.wallPanel->width() - 1);
    }

    // Five groups, with only the AV group open at the start. The first unit button starts
    // disabled, and the margin boxes range from 0 to 100.
    void groupBar()
    {
        Fixture f;
        TF1_main &w = *f.window;
        QStringList names;
        QList<bool> expanded;
        for (CollapsibleGroup *g : w.groupBar->groups()) {
            names << g->caption();
            expanded << g->isExpanded();
        }
        QCOMPARE(names, (QStringList{"单元控制", "AV 信  号", "VGA 信号", "分配器拼接", "场        景"}));
        QCOMPARE(expanded, (QList<bool>{false, true, false, false, false}));

        QVERIFY(!f.find<QPushButton>(QStringLiteral("RzButton1"))->isEnabled());
        const QStringList buttons{"RzButton1", "RzButton2", "RzButton3", "RzButton4", "RzButton5"};
        const QStringList buttonCaptions{"开机", "关机", "刷新", "VGA自动调整", "初始场景"};
        for (int i = 0; i < buttons.size(); ++i)
            QCOMPARE(f.find<QPushButton>(buttons[i])->text(), buttonCaptions[i]);
        QCOMPARE(f.find<QRadioButton>(QStringLiteral("RzRadioButton1"))->text(), QStringLiteral("开"));
        QCOMPARE(f.find<QRadioButton>(QStringLiteral("RzRadioButton2"))->text(), QStringLiteral("关"));
        for (const char *name : {"topedt", "bottomedt", "leftedt", "rightedt"}) {
            QSpinBox *edit = f.find<QSpinBox>(QLatin1String(name));
            QCOMPARE(edit->minimum(), 0);
            QCOMPARE(edit->maximum(), 100);
        }
        for (int k = 1; k <= 8; ++k)
            QCOMPARE(f.find<QRadioButton>(QStringLiteral("rbav%1").arg(k, 2, 10, QLatin1Char('0')))->text(),
                     QStringLiteral("AV%1").arg(k));
        QCOMPARE(f.find<QRadioButton>(QStringLiteral("rbvga09"))->text(), QStringLiteral("VGA1"));
        QCOMPARE(f.find<QRadioButton>(QStringLiteral("rbvga10"))->text(), QStringLiteral("VGA2"));
        const QStringList distributor{"btn01", "btn02", "btn09", "btn19", "btn12", "btn14", "btn16", "btn11"};
        const QStringList distributorCaptions{"AV1", "AV2", "VGA1", "USB", "YPBPR1", "DVI1", "HDMI1", "SVIDEO"};
        auto *grid = qobject_cast<QGridLayout *>(
            f.find<QPushButton>(distributor[0])->parentWidget()->layout());
        QVERIFY(grid);
        for (int i = 0; i < distributor.size(); ++i) {
            QPushButton *b = f.find<QPushButton>(distributor[i]);
            QCOMPARE(b->text(), distributorCaptions[i]);
            // Two columns of four, left column first.
            int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(grid->indexOf(b), &row, &column, &rowSpan, &columnSpan);
            // For example btn12, at index 4, is in column 1, row 0.
            QCOMPARE(QPoint(column, row), QPoint(i / 4, i % 4));
        }

        // All three lists show one column with no header and no branch decoration, and each has a
        // tooltip.
        for (SourceList *list : {w.AVlist, w.VGAlist, w.falist}) {
            QVERIFY(list->isHeaderHidden());
            QVERIFY(!list->rootIsDecorated());
            QCOMPARE(list->columnCount(), 1);
            QVERIFY(!list->toolTip().isEmpty());
        }
        QCOMPARE(w.AVlist->toolTip(), QStringLiteral("选定本矩阵通道，拖入屏幕区域"));
        QCOMPARE(w.falist->toolTip(), QStringLiteral("选定本场景，拖入屏幕区域调用本场景"));

        // Every control can be named by assistive technology.
        for (QAbstractButton *b : w.findChildren<QAbstractButton *>())
            // Qt's own parts and the grid's hidden corner button aside.
            if (!b->objectName().startsWith(QLatin1String("qt_")) && !w.drawgrid1->isAncestorOf(b))
                QVERIFY2(!b->accessibleName().isEmpty(), b->metaObject()->className());
        for (QSpinBox *s : w.findChildren<QSpinBox *>())
            QVERIFY2(!s->accessibleName().isEmpty(), qPrintable(s->objectName()));
    }

    // Named inputs replace the default name. The empty P003 keeps the default. AV shows 16
    // channels, and vgaJzin 3 gives three VGA channels. Each entry is a three-digit number, an
    // underscore and a name. Both scenes are listed, including the disabled one.
    void sourceAndSceneLists()
    {
        ConfigRecipe cfg;
        cfg.avIn = QStringLiteral("<P012>摄像机</P012><P003/>");
        cfg.vgaIn = QStringLiteral("<P002>工作站</P002>");
        cfg.vgaJzin = QStringLiteral("3");
        cfg.screenCom = QStringLiteral("1");
        cfg.avCom = QStringLiteral("2");
        cfg.vgaCom = QStringLiteral("3");
        cfg.scenes = QStringLiteral(
            R"(<方案001 monitor="0" name="日间" content="" begdate="1" begtime="08:00:00" enable="True"/>)"
            R"(<方案004 monitor="0" name="夜间" content="" begdate="1" begtime="20:00:00" enable="0"/>)");
        Fixture f(cfg);
        const QStringList av = texts(f.window->AVlist);
        QCOMPARE(av.size(), 16);
        QCOMPARE(av[0], QStringLiteral("001_AV矩阵的输入通道"));
        QCOMPARE(av[2], QStringLiteral("003_AV矩阵的输入通道"));
        QCOMPARE(av[11], QStringLiteral("012_摄像机"));
        QCOMPARE(texts(f.window->VGAlist),
                 (QStringList{"001_VGA矩阵的输入通道", "002_工作站", "003_VGA矩阵的输入通道"}));
        QCOMPARE(texts(f.window->falist), (QStringList{"001_日间", "004_夜间"}));
        QCOMPARE(f.window->sceneTable().size(), 2);

        // The file's protocol, port, parity and baud settings for each matrix land in the model,
        // and panel 2 reports every COM port as open.
        const Tmonitor &wall = f.window->model().monitor;
        QCOMPARE(wall.av_prot, QStringLiteral("AVmatrix"));
        QCOMPARE(wall.av_port, 2);
        QCOMPARE(wall.av_parity, QStringLiteral("奇"));
        QCOMPARE(wall.vga_prot, QStringLiteral("VGAmatrix"));
        QCOMPARE(wall.vga_port, 3);
        QCOMPARE(wall.vga_baud, QStringLiteral("19200"));
        QCOMPARE(f.window->statusText(2),
                 QStringLiteral("屏幕:COM1打开 AV矩阵:COM2打开 VGA矩阵:COM3打开"));
        // A text longer than the designed 300 pixels widens its panel.
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        auto *panel = f.find<QLabel>(QStringLiteral("StatusPanel2"));
        // After showing, the panel is the wider of 300 pixels and the width its text needs.
        QCOMPARE(panel->width(), qMax(300, panel->sizeHint().width()));
        f.window->setStatusText(2, QString(40, u'W'));
        QTRY_COMPARE(panel->width(), panel->sizeHint().width());
        QVERIFY(panel->width() > 300);
        QVERIFY(f.prompter.entries.isEmpty());

        // avJzin "0" leaves the AV list empty.
        ConfigRecipe none;
        none.avJzin = QStringLiteral("0");
        Fixture g(none);
        QCOMPARE(g.window->AVlist->topLevelItemCount(), 0);
    }

    // Shows that presses, double-clicks and drags starting in the strip of the grid beside its
    // cells leave the selected range and its status text as they were.
    void clickBesideTheCellsKeepsTheRange()
    {
        // The re-layout fits the grid to its cells; cells made smaller
        // afterwards leave a strip of the grid right of and below them.
        ConfigRecipe cfg;
        cfg.rows = QStringLiteral("3");
        cfg.cols = QStringLiteral("5");
        Fixture f(cfg);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        tpictureGrid &grid = *f.window->drawgrid1;
        // Shrinking the cells by one step of 16 by 9 keeps their 16:9 shape and leaves a strip of
        // the surface outside them.
        grid.setCellSize(grid.columnWidth() - 16, grid.rowHeight() - 9);
        QWidget *surface = grid.panelParent();
        const QSize cells = grid.gridExtent();
        QVERIFY(surface->width() > cells.width() && surface->height() > cells.height());

        selectCells(grid, 1, 0, 3, 1);
        const GridRange range{1, 0, 3, 1};
        const QString status = f.window->statusText(3);
        // The status text is 1-based: the range covers columns 1 to 3 and rows 0 to 1, shown as
        // row 1, column 2 through row 2, column 4.
        QCOMPARE(status, QStringLiteral("范围：第 1 行第 2 列 -- 第 2 行第 4 列"));
        const QPoint onCell = grid.cellRect(0, 2).center();
        const QPoint beside[] = {QPoint(cells.width(), onCell.y()),
                                 QPoint(onCell.x(), cells.height()),
                                 QPoint(surface->width() - 1, surface->height() - 1)};
        for (const QPoint &p : beside) {
            for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
                // Each point beside the cells gets single and double clicks with both buttons.
                QTest::mouseClick(surface, button, {}, p);
                QTest::mouseDClick(surface, button, {}, p);
            }
            // A press beside the cells dragged onto them selects nothing either.
            QTest::mousePress(surface, Qt::LeftButton, {}, p);
            QTest::mouseMove(surface, onCell);
            QTest::mouseRelease(surface, Qt::LeftButton, {}, onCell);
            QCOMPARE(grid.selectedRange(), range);
            QCOMPARE(grid.currentSelection(), range);
            QCOMPARE(f.window->statusText(3), status);
        }
        // The splice acts on the whole range.
        f.window->findChild<QAction *>(QStringLiteral("N8"))->trigger();
        // With 5 columns, a unit's index is row x 5 + column. Columns 1 to 3 of rows 0 and 1
        // therefore give units 1, 2, 3 and 6, 7, 8, while unit 0, outside the range, is left
        // alone.
        for (int unit : {1, 2, 3, 6, 7, 8})
            QVERIFY2(f.window->model().units.at(unit).spliced, qPrintable(QString::number(unit)));
        QVERIFY(!f.window->model().units.at(0).spliced);

        // A click on a cell still selects it.
        QTest::mouseClick(surface, Qt::LeftButton, {}, onCell);
        QCOMPARE(grid.selectedRange(), (GridRange{0, 2, 0, 2}));
    }

    // A begtime that is not a time gives one message naming the attribute. The valid scene is
    // still listed, and the start-up still reaches writing the date.
    void badSceneIsShownAndStartUpGoesOn()
    {
        ConfigRecipe cfg;
        cfg.scenes = QStringLiteral(
            R"(<方案001 monitor="0" name="日间" content="" begdate="1" begtime="08:00:00" enable="1"/>)"
            R"(<方案002 monitor="0" name="坏" content="" begdate="1" begtime="25点" enable="1"/>)");
        Fixture f(cfg);
        QCOMPARE(f.prompter.entries.size(), 1);
        QVERIFY2(f.prompter.entries[0].text.contains(QStringLiteral("begtime")),
                 qPrintable(f.prompter.entries[0].text));
        QCOMPARE(texts(f.window->falist).first(), QStringLiteral("001_日间"));
        QVERIFY(!f.window->statusText(1).isEmpty()); // the date still written
    }

    // With AV04 and AV06 both True, 4 becomes the current source and its button is checked. VGA10
    // gives matrix 10.
    void matrixButtonsFromTheFile()
    {
        ConfigRecipe cfg;
        cfg.matrix = QStringLiteral(R"(AV04="True" AV06="True" VGA09="False" VGA10="True")");
        Fixture f(cfg);
        QCOMPARE(f.window->model().currentSourceCode, 4);
        QCOMPARE(f.window->model().selectedVgaMatrix, 10);
        QCOMPARE(f.window->avButtons->checkedId(), 4);
        QCOMPARE(f.window->vgaButtons->checkedId(), 10);

        // With no True flag, both values are 0 and no AV button is checked.
        cfg.matrix = QStringLiteral(R"(AV01="False")");
        Fixture g(cfg);
        QCOMPARE(g.window->model().currentSourceCode, 0);
        QCOMPARE(g.window->model().selectedVgaMatrix, 0);
        QCOMPARE(g.window->avButtons->checkedId(), -1);
    }

    // Clicking an AV button rewrites all eight AV flags with only the clicked one True, and leaves
    // the VGA flags as the file had them. A VGA click then swaps the two VGA flags and leaves the
    // AV flags alone. The groups holding the buttons are opened first so that the buttons are
    // shown when clicked.
    void matrixButtonClickWritesOneRow()
    {
        Fixture f;
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        f.window->groupBar->groups()[1]->setExpanded(true);
        QTest::mouseClick(f.find<QRadioButton>(QStringLiteral("rbav03")), Qt::LeftButton);
        QCOMPARE(f.window->model().currentSourceCode, 3);
        auto doc = f.reread();
        ConfigNode m = doc->select(QStringLiteral("/info/matrix"));
        for (int k = 1; k <= 8; ++k)
            QCOMPARE(m.attribute(QStringLiteral("AV0%1").arg(k)),
                     k == 3 ? QStringLiteral("True") : QStringLiteral("False"));
        QCOMPARE(m.attribute(QStringLiteral("VGA09")), QStringLiteral("False"));
        QCOMPARE(m.attribute(QStringLiteral("VGA10")), QStringLiteral("True"));

        f.window->groupBar->groups()[2]->setExpanded(true);
        QTest::mouseClick(f.find<QRadioButton>(QStringLiteral("rbvga09")), Qt::LeftButton);
        QCOMPARE(f.window->model().selectedVgaMatrix, 9);
        doc = f.reread();
        m = doc->select(QStringLiteral("/info/matrix"));
        QCOMPARE(m.attribute(QStringLiteral("VGA09")), QStringLiteral("True"));
        QCOMPARE(m.attribute(QStringLiteral("VGA10")), QStringLiteral("False"));
        QCOMPARE(m.attribute(QStringLiteral("AV03")), QStringLiteral("True"));
        QVERIFY(f.prompter.entries.isEmpty());
    }

    // Rights follow the session's user name and are set again at each show. "User" loses password
    // and matrix settings but keeps N21. The lower-case "user" is not the exact name, so both come
    // back.
    void rightsAreAppliedAtEveryShow()
    {
        Fixture f;
        TF1_main &w = *f.window;
        w.setSession({QStringLiteral("User"), QStringLiteral("user")});
        w.show();
        QVERIFY(!f.find<QAction>(QStringLiteral("N12"))->isEnabled());
        QVERIFY(!f.find<QAction>(QStringLiteral("menuMatrixSettings"))->isEnabled());
        QVERIFY(f.find<QAction>(QStringLiteral("N21"))->isEnabled());
        w.hide();
        w.setSession({QStringLiteral("user"), QString()}); // not the exact name
        w.show();
        QVERIFY(f.find<QAction>(QStringLiteral("N12"))->isEnabled());
        QVERIFY(f.find<QAction>(QStringLiteral("menuMatrixSettings"))->isEnabled());
    }

    // Each list gets four gestures, and only a left press moved past the drag distance starts a
    // drag.
    void dragStartFromSourceList_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<bool>("drags");
        for (const char *list : {"AVlist", "VGAlist", "falist"}) {
            QTest::addRow("%s press and move", list) << list << "move" << true;
            QTest::addRow("%s short move", list) << list << "short" << false;
            QTest::addRow("%s double-click", list) << list << "double" << false;
            QTest::addRow("%s right button", list) << list << "right" << false;
        }
    }
    // The scene recipe gives falist an item, and opening every group shows all three lists. The
    // events go to the list's viewport at the centre of its first item.
    void dragStartFromSourceList()
    {
        QFETCH(QString, list);
        QFETCH(QString, gesture);
        QFETCH(bool, drags);
        ConfigRecipe cfg;
        cfg.scenes = QStringLiteral(
            R"(<方案001 monitor="0" name="日间" content="" begdate="1" begtime="08:00:00" enable="1"/>)");
        Fixture f(cfg);
        for (CollapsibleGroup *g : f.window->groupBar->groups())
            g->setExpanded(true);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        SourceList *source = f.find<SourceList>(list);
        QWidget *viewport = source->viewport();
        const QPoint start = source->visualItemRect(source->topLevelItem(0)).center();
        const int threshold = QApplication::startDragDistance();

        QObject *dragSource = nullptr;
        QString dragText;
        int dragCount = 0;
        // Records the drag at the moment the list starts it, with the test object as context for
        // the connection.
        connect(source, &SourceList::dragStarting, this, [&](QDrag *drag) {
            ++dragCount;
            dragSource = drag->source();
            dragText = drag->mimeData()->text();
        });

        const Qt::MouseButton button = gesture == QLatin1String("right") ? Qt::RightButton : Qt::LeftButton;
        if (gesture == QLatin1String("double")) {
            sendMouse(viewport, QEvent::MouseButtonPress, button, button, start);
            sendMouse(viewport, QEvent::MouseButtonRelease, button, Qt::NoButton, start);
            // A full double-click sequence: press, release, then the double-click event, which is
            // followed by the move.
            sendMouse(viewport, QEvent::MouseButtonDblClick, button, button, start);
        } else {
            sendMouse(viewport, QEvent::MouseButtonPress, button, button, start);
        }
        // One pixel short of the system drag distance, or four pixels past it.
        const int distance = gesture == QLatin1String("short") ? threshold - 1 : threshold + 4;
        sendMouse(viewport, QEvent::MouseMove, Qt::NoButton, button, start + QPoint(distance, 0));
        sendMouse(viewport, QEvent::MouseButtonRelease, button, Qt::NoButton,
                  start + QPoint(distance, 0));

        QCOMPARE(dragCount, drags ? 1 : 0);
        if (drags) {
            // A drag carries the list as its source and the item's text as its data, and it makes
            // the item current.
            QCOMPARE(dragSource, static_cast<QObject *>(source));
            QCOMPARE(dragText, source->topLevelItem(0)->text(0));
            QCOMPARE(source->currentItem(), source->topLevelItem(0));
        }
    }
};

QUELLIX_TEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
