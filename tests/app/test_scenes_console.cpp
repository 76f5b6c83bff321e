// Roaming windows and scenes end to end: the real main window offscreen, the
// bytes on the screens' and matrix lines (pseudo-terminals) and the saved
// cfg_ch.xml.
#include "app/group_bar.h"
#include "comm/senders.h"
#include "config/app_error.h"
#include "config/config_document.h"
#include "config/xml_encoding.h"
#include "console_fixture.h"
#include "scenes/U4_fa_save.h"
#include "scenes/scene_recall.h"
#include "schedule/u0_fa_thread.h"
#include "scenes/roaming_windows.h"
#include "wall/picture_grid.h"
#include "wall/screen_frame.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDrag>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

#include <functional>

namespace {

// The saved file as UTF-8 text, whatever its encoding, without the
// whitespace between elements.
QString savedXml(const Console &c, const QString &encoding = QStringLiteral("UTF-8"))
{
    const QByteArray bytes = c.dir.readFile(QStringLiteral("cfg_ch.xml"));
    const auto decoded = xmlencoding::decodeToUtf8(bytes.constData(), size_t(bytes.size()), encoding);
    return QString::fromStdString(decoded.text)
        .replace(QRegularExpression(QStringLiteral(">\\s+<")), QStringLiteral("><"))
        .replace(QStringLiteral(" />"), QStringLiteral("/>"));
}

// The element `name` of the saved file with everything it holds.
QString savedElement(const QString &xml, const QString &name)
{
    const QRegularExpression element(QStringLiteral("<%1[ />].*?(</%1>|/>)").arg(name));
    const QRegularExpression container(QStringLiteral("<%1>.*?</%1>").arg(name));
    QRegularExpressionMatch m = container.match(xml);
    if (!m.hasMatch())
        m = element.match(xml);
    return m.captured(0);
}

// A window of the live store in the saved file.
QString liveWindow(const QString &xml, const QString &name)
{
    return savedElement(savedElement(xml, QStringLiteral("漫游")), name);
}

void sendMouse(QWidget *target, QEvent::Type type, Qt::MouseButton button,
               Qt::MouseButtons buttons, const QPoint &pos,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent e(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), button, buttons,
                  modifiers);
    QApplication::sendEvent(target, &e);
}

// The operator drags entry `row` of the scene list onto the grid: a left
// press on the entry and a move past the drag distance start the drag, and
// the grid takes its drop. The offscreen platform carries no drag from one
// widget to another, so the grid's drop is given the drag's source as the
// drag starts.
void dragScene(Console &c, int row)
{
    for (CollapsibleGroup *g : c.window->groupBar->groups())
        g->setExpanded(true);
    SourceList *list = c.window->falist;
    QWidget *viewport = list->viewport();
    const QPoint start = list->visualItemRect(list->topLevelItem(row)).center();
    const QPoint end = start + QPoint(QApplication::startDragDistance() + 4, 0);
    QStringList dragged;
    const QMetaObject::Connection connection =
        QObject::connect(list, &SourceList::dragStarting, [&](QDrag *drag) {
            dragged << drag->mimeData()->text();
            emit c.window->drawgrid1->sourceDropped(qobject_cast<QWidget *>(drag->source()));
        });
    sendMouse(viewport, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, start);
    sendMouse(viewport, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, end);
    sendMouse(viewport, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, end);
    QObject::disconnect(connection);
    QCOMPARE(dragged, QStringList{list->topLevelItem(row)->text(0)});
}

// Every sender has finished and nothing more arrives on any line.
void expectQuietLines(Console &c)
{
    const CommandSenders &senders = c.window->senders();
    QTRY_VERIFY(!senders.isDirectActive() && !senders.isActive(CommandSenders::QueueTimer::Timer1)
                && !senders.isActive(CommandSenders::QueueTimer::Timer3));
    QCOMPARE(senders.queuedCopies(), 0);
    QCOMPARE(hex(c.screens.readFor(30)), QString());
    QCOMPARE(c.av.readFor(5), QByteArray());
    QCOMPARE(c.vga.readFor(5), QByteArray());
}

QList<TTransPnl *> panels(Console &c)
{
    return c.window->roamingWindows().panels();
}

TTransPnl *panel(Console &c, const QString &name)
{
    for (TTransPnl *p : panels(c))
        if (p->objectName() == name)
            return p;
    return nullptr;
}

// Answers the save dialog when it shows: the description, then "保存".
void answerSaveDialog(const QString &description)
{
    QTimer::singleShot(0, [description] {
        auto *dialog = qobject_cast<TF4_fa_save *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->namedt->setText(description);
        dialog->RzButton1->click();
    });
}

// A left-button drag of `p` from `from` by `delta`, as the operator does it.
void drag(TTransPnl *p, const QPoint &from, const QPoint &delta)
{
    QTest::mousePress(p, Qt::LeftButton, {}, from);
    QTest::mouseMove(p, from);
    QTest::mouseMove(p, from + delta);
    QTest::mouseRelease(p, Qt::LeftButton, {}, from + delta);
}

QString scene(const QString &name, const QString &description, const QString &windows)
{
    return QStringLiteral(R"(<%1 monitor="0" name="%2" content="" begdate="1" begtime="00:00:00" enable="0">%3</%1>)")
        .arg(name, description, windows);
}

// Frames of a fixed window recorded by a splice (multi 1) over units first..last.
QString spliceFrames(int first, int last)
{
    return frameItems({screenFrame(ScreenCommand::Splice, first, last, 4, 0),
                       screenFrame(ScreenCommand::Trailer, first, last, 4)});
}

const QString W001Frames =
    "A57E1402030401AAAAAA65_A57E0202030400AAAAAA78_A57E11020304AAAAAAAABF_";
const QString W002Frames = "A57E0205080400AAAAAA70_A57E11050804AAAAAAAAB7_";
const QString W003Frames = "A57E140101040FAAAAAA5A_A57E11010104AAAAAAAAC2_";

} // namespace

class TestScenesConsole : public QObject
{
    Q_OBJECT
private slots:
    void designSaveAndRecallAScene();
    void movingAndResizingAMovableWindow();
    void deletingWindows();
    void panelInvertsTheGridUnderIt();
    void livePanelInvertsTheGridOnScreen();
    void brokenSceneIsNotSentAtAll();
    void scenesStayTextUntilRecalled();
    void brokenLiveRecordLeavesNothingQueued();
    void numbersRunOutAt999();
    void saveRefusesBlanksAndCancelKeepsDesigning();
    void descriptionOutsideTheEncodingIsKept();
    void sceneDraggedOverAWindowStaysOffTheGrid();
    void windowFreedWhileItsMessageIsOpen();
    void relayoutFitsTheCellsToTheGrid_data();
    void relayoutFitsTheCellsToTheGrid();
};

void TestScenesConsole::designSaveAndRecallAScene()
{
    Console c(ConfigRecipe{}, QStringLiteral("GB2312"));
    QCOMPARE(c.unit(8).cell_left, 3 * 178); // laid out on 176 x 99 cells
    QCOMPARE(c.unit(8).cell_top, 101);

    c.trigger("N35");
    QVERIFY(c.window->model().sceneDesignMode);
    QVERIFY(!c.window->drawgrid1->picture().isNull());
    c.window->Timer2Timer();
    QVERIFY(!c.window->findChild<QAction *>("N1")->isEnabled());
    QVERIFY(c.window->findChild<QAction *>("N7")->isEnabled());
    QVERIFY(c.window->findChild<QAction *>("N3")->isEnabled());

    // A drop, a splice and a source-menu choice, each placed at once.
    c.select(1, 0, 2, 0);
    c.window->avButtons->button(2)->click();
    c.drop(c.window->AVlist, 2);
    QCOMPARE(hex(c.screens.read(33)), hex(wire(W001Frames)));
    QCOMPARE(c.av.read(10), QByteArray("3V10.3V11."));
    c.select(0, 1, 3, 1);
    c.trigger("N8");
    QCOMPARE(hex(c.screens.read(22)), hex(wire(W002Frames)));
    c.select(0, 0, 0, 0);
    c.trigger("sign15");
    QCOMPARE(hex(c.screens.read(22)), hex(wire(W003Frames)));
    expectQuietLines(c);
    for (const Tmonitor_jz &unit : c.window->model().units)
        QVERIFY(unit.caption.isEmpty() && !unit.spliced);
    QCOMPARE(panels(c).size(), 3);
    QCOMPARE(panel(c, "W001")->geometry(), QRect(178, 0, 354, 99));
    QCOMPARE(panel(c, "W001")->caption(), QStringLiteral("1"));
    QCOMPARE(savedElement(savedXml(c, "GB2312"), "漫游"),
             QStringLiteral("<漫游><M01>"
                            R"(<W001 x1="178" y1="0" x2="532" y2="99" multi="1" source="2" matrix_in="3" ismy="0"/>)"
                            R"(<W002 x1="0" y1="101" x2="710" y2="200" multi="1" source="0" matrix_in="0" ismy="0"/>)"
                            R"(<W003 x1="0" y1="0" x2="176" y2="99" multi="2" source="16" matrix_in="0" ismy="0"/>)"
                            "</M01></漫游>"));

    answerSaveDialog(QStringLiteral("大厅 "));
    c.trigger("N33");
    QVERIFY(!c.window->model().sceneDesignMode);
    QVERIFY(panels(c).isEmpty()); // the re-layout shows movable windows only
    QCOMPARE(c.window->falist->topLevelItem(0)->text(0), QStringLiteral("001_大厅 "));
    const QByteArray file = c.dir.readFile(QStringLiteral("cfg_ch.xml"));
    QVERIFY(file.startsWith("<?xml version=\"1.0\" encoding=\"GB2312\"?>"));
    const auto gbName = xmlencoding::encodeFromUtf8("方案001", strlen("方案001"), "GB2312");
    QVERIFY(file.contains(QByteArray::fromStdString(gbName.text)));
    QVERIFY(!file.contains(QByteArray("方案001")));
    QCOMPARE(savedElement(savedXml(c, "GB2312"), "预设方案"),
             "<预设方案>"
                 + scene("方案001", "大厅 ",
                         R"(<W001 x1="178" y1="0" x2="532" y2="99" source="2" matrix_in="3" ismy="0" multi="1"/>)"
                         R"(<W002 x1="0" y1="101" x2="710" y2="200" source="0" matrix_in="0" ismy="0" multi="1"/>)"
                         R"(<W003 x1="0" y1="0" x2="176" y2="99" source="16" matrix_in="0" ismy="0" multi="2"/>)")
                 + "</预设方案>");

    expectQuietLines(c);

    // Cancelling and entering again empty the store and send nothing.
    c.trigger("N36");
    QVERIFY(!c.window->model().sceneDesignMode);
    c.trigger("N35");
    QVERIFY(savedXml(c, "GB2312").contains(QStringLiteral("<漫游><M01/></漫游>")));
    expectQuietLines(c);

    // The scene dragged from the scene list: the three placements in the
    // recorded order, each its matrix part first.
    dragScene(c, 0);
    QCOMPARE(c.av.read(10), QByteArray("3V10.3V11."));
    QCOMPARE(hex(c.screens.read(77)), hex(wire(W001Frames + W002Frames + W003Frames)));
    expectQuietLines(c);
    QVERIFY(panels(c).isEmpty()); // fixed windows are placed, not shown
    QCOMPARE(savedElement(savedXml(c, "GB2312"), "漫游"),
             QStringLiteral("<漫游><M01>"
                            R"(<W001 x1="178" y1="0" x2="532" y2="99" source="2" multi="1" ismy="0" matrix_in="3"/>)"
                            R"(<W002 x1="0" y1="101" x2="710" y2="200" source="0" multi="1" ismy="0" matrix_in="0"/>)"
                            R"(<W003 x1="0" y1="0" x2="176" y2="99" source="16" multi="2" ismy="0" matrix_in="0"/>)"
                            "</M01></漫游>"));
    QVERIFY(c.window->model().sceneDesignMode); // a recall leaves the mode alone
    QVERIFY(c.prompter.entries.isEmpty());
}

void TestScenesConsole::movingAndResizingAMovableWindow()
{
    ConfigRecipe cfg;
    cfg.scenes = scene("方案001", "移动",
                       R"(<W001 x1="0" y1="0" x2="176" y2="99" source="2" matrix_in="3" ismy="1" multi="1"/>)");
    cfg.units = QStringLiteral(R"(<U04 myno="2"/>)"); // held by another window
    Console c(cfg);
    c.drop(c.window->falist, 0);
    QCOMPARE(c.av.read(4), QByteArray("3V9.")); // a movable window: matrix part only
    TTransPnl *w = panel(c, "W001");
    QVERIFY(w);
    QCOMPARE(w->geometry(), QRect(0, 0, 176, 99));

    // Moved one column right: unit 1 freed, unit 2 taken.
    drag(w, QPoint(88, 50), QPoint(178, 0));
    QCOMPARE(c.av.read(5), QByteArray("3V10."));
    QCOMPARE(w->geometry(), QRect(178, 0, 176, 99));
    QCOMPARE(c.unit(1).myno, 0);
    QCOMPARE(c.unit(2).myno, 1);
    QString xml = savedXml(c);
    QCOMPARE(liveWindow(xml, "W001"),
             QStringLiteral(R"(<W001 x1="178" y1="0" x2="354" y2="99" source="2" multi="1" ismy="1" matrix_in="3"/>)"));
    QCOMPARE(savedElement(xml, "U02"),
             QStringLiteral(R"(<U02 AV01="02" AV02="10" AV03="18" AV04="26" AV05="34" AV06="42" AV07="50" AV08="58" VGA01="02" VGA02="10" myno="1"/>)"));

    // Its right edge pulled over unit 3.
    drag(w, QPoint(172, 50), QPoint(178, 0));
    QCOMPARE(c.av.read(10), QByteArray("3V10.3V11."));
    QCOMPARE(w->geometry(), QRect(178, 0, 354, 99));
    QCOMPARE(c.unit(3).myno, 1);

    // Onto unit 4, which window 2 holds: refused, put back, nothing written.
    const QByteArray before = c.dir.readFile(QStringLiteral("cfg_ch.xml"));
    drag(w, QPoint(100, 50), QPoint(178, 0));
    QCOMPARE(w->geometry(), QRect(178, 0, 354, 99));
    QCOMPARE(c.prompter.entries.size(), 1);
    QCOMPARE(c.prompter.entries[0].text, QStringLiteral("同一块屏,只能存在一个漫游窗体,本次操作无效"));
    QCOMPARE(c.prompter.entries[0].caption, QStringLiteral("幕墙控制系统"));
    QCOMPARE(c.prompter.entries[0].icon, Prompter::Icon::Error);
    QCOMPARE(c.dir.readFile(QStringLiteral("cfg_ch.xml")), before);
    QCOMPARE(c.unit(4).myno, 2);
    expectQuietLines(c);

    // With Ctrl held the left button moves nothing; the release places the
    // window again where it is.
    sendMouse(w, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {100, 50},
              Qt::ControlModifier);
    sendMouse(w, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {200, 50}, Qt::ControlModifier);
    sendMouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {200, 50},
              Qt::ControlModifier);
    QCOMPARE(w->geometry(), QRect(178, 0, 354, 99));
    QCOMPARE(c.av.read(10), QByteArray("3V10.3V11."));
    QCOMPARE(c.dir.readFile(QStringLiteral("cfg_ch.xml")), before);

    // Partly beyond the left edge: stored from 0; the next bytes on the AV
    // line are this move's, so the refused one sent nothing.
    drag(w, QPoint(100, 50), QPoint(-250, 0));
    QCOMPARE(c.av.read(9), QByteArray("3V9.3V10."));
    QCOMPARE(liveWindow(savedXml(c), "W001"),
             QStringLiteral(R"(<W001 x1="0" y1="0" x2="282" y2="99" source="2" multi="1" ismy="1" matrix_in="3"/>)"));
    QCOMPARE((QList<int>{c.unit(1).myno, c.unit(2).myno, c.unit(3).myno, c.unit(4).myno}),
             (QList<int>{1, 1, 0, 2}));

    // A re-layout shows movable windows again at their stored rectangles.
    c.window->FormResize();
    QCOMPARE(panels(c).size(), 1);
    QCOMPARE(panels(c).at(0)->geometry(), QRect(0, 0, 282, 99));
}

void TestScenesConsole::deletingWindows()
{
    ConfigRecipe cfg;
    cfg.units = QStringLiteral(R"(<U02 myno="7"/><U06 myno="3"/>)");
    Console c(cfg);
    c.trigger("N35");
    c.window->avButtons->button(2)->click();
    c.select(0, 0, 1, 0);
    c.trigger("N8");
    QCOMPARE(hex(c.screens.read(22)), hex(wire(spliceFrames(1, 2))));
    c.select(0, 1, 3, 1);
    c.trigger("N9");
    c.screens.read(22);

    // A left click on a fixed window selects the screen under it.
    TTransPnl *w1 = panel(c, "W001");
    QTest::mouseClick(w1, Qt::LeftButton, {}, QPoint(250, 50));
    QCOMPARE(c.window->drawgrid1->selectedRange(), (GridRange{1, 0, 1, 0}));
    QCOMPARE(c.window->statusText(3), QStringLiteral("范围：第 1 行第 2 列 -- 第 1 行第 2 列"));
    // With Ctrl held it stays with the window, which is placed again.
    QTest::mouseClick(w1, Qt::LeftButton, Qt::ControlModifier, QPoint(20, 20));
    QCOMPARE(hex(c.screens.read(22)), hex(wire(spliceFrames(1, 2))));

    // An AV entry dropped on the window switches it to that channel of the
    // checked AV matrix, though the splices since left the current source
    // code at 0 (which would name no matrix).
    QCOMPARE(c.window->model().currentSourceCode, 0);
    c.window->AVlist->setCurrentItem(c.window->AVlist->topLevelItem(4)); // 005_…
    c.window->roamingWindows().DragDrop(*w1, c.window->AVlist);
    QCOMPARE(c.av.read(9), QByteArray("5V9.5V10."));
    QCOMPARE(hex(c.screens.read(33)),
             hex(wire(frameItems({screenFrame(ScreenCommand::InputSelect, 1, 2, 4, 1)})
                      + spliceFrames(1, 2))));
    QVERIFY(savedXml(c).contains(QStringLiteral(
        R"(<W001 x1="0" y1="0" x2="354" y2="99" multi="1" source="2" matrix_in="5" ismy="0"/>)")));

    // "删除该设计操作" on window 2: every unit of its block freed, the unit
    // frame B2 00 02 30 05 08 00 K queued (it goes out on the AV line).
    TTransPnl *w2 = panel(c, "W002");
    QTest::mouseClick(w2, Qt::RightButton, {}, QPoint(30, 30));
    if (QWidget *menu = QApplication::activePopupWidget())
        menu->close();
    QCOMPARE(c.window->roamingWindows().target(), w2);
    c.trigger("N2");
    const quint8 k = 0x00 ^ 0x02 ^ 0x30 ^ 0x05 ^ 0x08 ^ 0x00;
    QCOMPARE(hex(c.av.read(8)), hex(QByteArray("\xB2\x00\x02\x30\x05\x08\x00", 7) + char(k)));
    QVERIFY(!panel(c, "W002"));
    QCOMPARE(c.unit(6).myno, 0);
    QString xml = savedXml(c);
    QVERIFY(xml.contains(QStringLiteral(R"(<U06 myno="0"/>)")));
    QVERIFY(!xml.contains(QStringLiteral("<W002")));
    QVERIFY(xml.contains(QStringLiteral("<W001")));

    // "删除所有操作": the store emptied, nothing sent, occupancy kept.
    c.trigger("N24");
    QVERIFY(panels(c).isEmpty());
    xml = savedXml(c);
    QVERIFY(xml.contains(QStringLiteral("<漫游><M01/></漫游>")));
    QVERIFY(xml.contains(QStringLiteral(R"(<U02 myno="7"/>)")));
    expectQuietLines(c);
    QVERIFY(c.prompter.entries.isEmpty());
}

namespace {

// `shot()` of the grid with panel `w` and without it: inside the panel "not
// colour and not the grid", but for the caption's yellow pixels (bounded by
// *yellowBox); beside it the grid as it is.
void expectInvertedUnder(TTransPnl *w, const std::function<QImage()> &shot, QRect *yellowBox)
{
    const QImage with = shot();
    w->hide();
    const QImage grid = shot();
    w->show();

    const QRgb colour = QColor(0x38, 0x33, 0x57).rgb(); // 0x573338 as blue, green, red
    const QRgb yellow = qRgb(0xFF, 0xFF, 0x00);
    int yellowPixels = 0;
    const QRect r = w->geometry();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb seen = with.pixel(x, y) & 0xFFFFFF;
            if (seen == (yellow & 0xFFFFFF)) {
                ++yellowPixels;
                *yellowBox |= QRect(x, y, 1, 1);
                continue;
            }
            const QRgb expected = ~(grid.pixel(x, y) | colour) & 0xFFFFFF;
            if (seen != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2: %3, expected %4")
                                     .arg(x).arg(y).arg(seen, 6, 16).arg(expected, 6, 16)));
        }
    }
    QVERIFY(yellowPixels > 20);
    // Outside the panel the grid is untouched.
    QCOMPARE(with.pixel(r.right() + 3, r.top()), grid.pixel(r.right() + 3, r.top()));
}

} // namespace

void TestScenesConsole::panelInvertsTheGridUnderIt()
{
    Console c;
    c.trigger("N35");
    c.select(1, 0, 2, 1);
    c.trigger("N8");
    TTransPnl *w = panel(c, "W001");
    QWidget *surface = c.window->drawgrid1->panelParent();
    QRect yellowBox;
    expectInvertedUnder(
        w, [&] { return surface->grab().toImage().convertToFormat(QImage::Format_RGB32); },
        &yellowBox);
    if (QTest::currentTestFailed())
        return;
    // The caption "1", in yellow, around the middle of the panel.
    const QRect r = w->geometry();
    QVERIFY2(yellowBox.height() <= 25 && yellowBox.width() < 30, qPrintable(QString::number(yellowBox.width())));
    QVERIFY(qAbs(yellowBox.center().x() - r.center().x()) < 10);
    QVERIFY(qAbs(yellowBox.center().y() - r.center().y()) < 15);
}

// On the live wall, with no design picture over the cells, the grid applies
// a panel's fill while it copies its cells into the window's backing store:
// what the screen shows is the same inversion.
void TestScenesConsole::livePanelInvertsTheGridOnScreen()
{
    ConfigRecipe cfg;
    cfg.scenes = scene("方案001", "移动",
                       R"(<W001 x1="0" y1="0" x2="176" y2="99" source="2" matrix_in="3" ismy="1" multi="1"/>)");
    Console c(cfg);
    QVERIFY(QTest::qWaitForWindowExposed(c.window.get()));
    c.drop(c.window->falist, 0);
    TTransPnl *w = panel(c, "W001");
    QVERIFY(w);
    QWidget *surface = c.window->drawgrid1->panelParent();
    QRect yellowBox;
    expectInvertedUnder(
        w,
        [&] {
            surface->repaint();
            const QPoint at = surface->mapTo(c.window.get(), QPoint(0, 0));
            return c.window->screen()
                ->grabWindow(c.window->winId(), at.x(), at.y(), surface->width(),
                             surface->height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        },
        &yellowBox);
}

void TestScenesConsole::brokenSceneIsNotSentAtAll()
{
    ConfigRecipe cfg;
    cfg.scenes =
        scene("方案001", "坏",
              R"(<W001 x1="0" y1="0" x2="176" y2="99" source="0" matrix_in="0" ismy="0" multi="1"/>)"
              R"(<W002 x1="0" y1="101" y2="200" source="0" matrix_in="0" ismy="0" multi="1"/>)")
        + scene("方案002", "好",
                R"(<W001 x1="0" y1="101" x2="710" y2="200" source="0" matrix_in="0" ismy="0" multi="1"/>)");
    Console c(cfg);
    const QByteArray before = c.dir.readFile(QStringLiteral("cfg_ch.xml"));
    c.drop(c.window->falist, 0);
    QCOMPARE(c.prompter.texts(),
             QStringList{QStringLiteral("元素 /info/预设方案/方案001/W002 缺少属性 x2")});
    QCOMPARE(c.dir.readFile(QStringLiteral("cfg_ch.xml")), before);
    QCOMPARE(c.window->senders().queuedCopies(), 0);

    // The next bytes on the screens' line are the next recall's.
    c.drop(c.window->falist, 1);
    QCOMPARE(hex(c.screens.read(22)), hex(wire(W002Frames)));
}

// The start-up reads the scenes' attributes only: their windows stay text
// until a scene is recalled, and a save writes them all the same.
void TestScenesConsole::scenesStayTextUntilRecalled()
{
    ConfigRecipe cfg;
    cfg.scenes =
        scene("方案001", "一",
              R"(<W001 x1="0" y1="0" x2="176" y2="99" source="0" matrix_in="0" ismy="0" multi="1"/>)")
        + scene("方案002", "二",
                R"(<W001 x1="0" y1="101" x2="710" y2="200" source="0" matrix_in="0" ismy="0" multi="1"/>)")
        + scene("方案003", "三",
                R"(<W001 x1="0" y1="0" x2="176" y2="99" source="0" matrix_in="0" ismy="0" multi="1"/>)");
    Console c(cfg, QStringLiteral("GB2312"));
    ConfigDocument &doc = c.window->document();
    QCOMPARE(doc.elementsKeptAsText(), 3);
    QCOMPARE(c.window->falist->topLevelItemCount(), 3);

    doc.select(QStringLiteral("/info/PSW")).setAttribute(QStringLiteral("Last"), QStringLiteral("1"));
    doc.save();
    QCOMPARE(doc.elementsKeptAsText(), 3);
    QVERIFY(savedElement(savedXml(c, QStringLiteral("GB2312")), QStringLiteral("预设方案"))
                .contains(QStringLiteral(R"(<方案002 monitor="0" name="二" content="" begdate="1" )"
                                         R"(begtime="00:00:00" enable="0"><W001 x1="0" y1="101")")));

    c.drop(c.window->falist, 1);
    QCOMPARE(hex(c.screens.read(22)), hex(wire(W002Frames)));
    QCOMPARE(doc.elementsKeptAsText(), 2);
    QVERIFY(doc.select(QStringLiteral("/info/预设方案/方案001")).attribute(QStringLiteral("name"))
            == QStringLiteral("一"));
    QCOMPARE(doc.elementsKeptAsText(), 2);
}

void TestScenesConsole::numbersRunOutAt999()
{
    ConfigRecipe cfg;
    cfg.scenes = scene("方案999", "最后",
                       R"(<W999 x1="0" y1="0" x2="176" y2="99" source="0" matrix_in="0" ismy="0" multi="1"/>)");
    Console c(cfg);
    c.trigger("N35");
    c.drop(c.window->falist, 0); // a recall while designing fills the store
    QCOMPARE(hex(c.screens.read(22)), hex(wire(spliceFrames(1, 1))));
    c.select(1, 0, 1, 0);
    c.trigger("N8");
    QCOMPARE(c.prompter.texts(),
             QStringList{QStringLiteral("漫游窗口的编号已用到 W999，不能再增加设计操作。请先删除所有操作。")});
    QVERIFY(!savedXml(c).contains(QStringLiteral("<W1000")));

    c.prompter.clear();
    bool dialogShown = false;
    QTimer::singleShot(0, [&] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            dialogShown = true;
            dialog->close();
        }
    });
    c.trigger("N33");
    QCoreApplication::processEvents();
    QVERIFY(!dialogShown);
    QCOMPARE(c.prompter.texts(),
             QStringList{QStringLiteral("场景的编号已用到 方案999，不能再保存新场景。请先删除最后一个场景。")});
    QVERIFY(!savedXml(c).contains(QStringLiteral("方案1000")));
}

void TestScenesConsole::brokenLiveRecordLeavesNothingQueued()
{
    // The scheduler's path: its unit frame is queued, the store filled, and
    // the replay meets a record it cannot place.
    ConfigRecipe cfg;
    cfg.scenes = scene("方案001", "坏", QString());
    Console c(cfg);
    ConfigNode live = c.window->document().select(QStringLiteral("/info/漫游/M01"));
    ConfigNode good = live.appendChild(QStringLiteral("W001"));
    ConfigNode bad = live.appendChild(QStringLiteral("W002"));
    for (ConfigNode *w : {&good, &bad}) {
        for (const char *a : {"x1", "y1", "x2", "y2", "source", "matrix_in", "ismy"})
            w->addAttribute(QLatin1String(a), QStringLiteral("0"));
    }
    good.addAttribute(QStringLiteral("x2"), QStringLiteral("176"));
    good.addAttribute(QStringLiteral("y2"), QStringLiteral("99"));
    good.addAttribute(QStringLiteral("multi"), QStringLiteral("1"));
    bad.addAttribute(QStringLiteral("multi"), QStringLiteral("3"));

    CommandSenders &senders = c.window->senders();
    const QByteArray prelude = scheduledRecallUnitFrame(2, 4);
    QVERIFY(senders.buildCommandList(11, frameItems({prelude})));
    senders.enqueueBuiltList();
    QString error;
    try {
        c.window->sceneRecall().runautofa(QStringLiteral("预设方案"), QStringLiteral("方案001"));
    } catch (const AppError &e) {
        error = e.text();
    }
    QCOMPARE(error, QStringLiteral("/info/漫游/M01/W002 的属性 multi 为“3”，只能是 0、1 或 2"));
    // What was queued before goes out; nothing of the scene does, and
    // nothing is left for the next send to carry along.
    QCOMPARE(hex(c.av.read(prelude.size())), hex(prelude));
    QVERIFY(panels(c).isEmpty());
    expectQuietLines(c);
}

void TestScenesConsole::saveRefusesBlanksAndCancelKeepsDesigning()
{
    Console c;
    c.trigger("N35");
    c.select(0, 1, 3, 1);
    c.trigger("N9");
    c.screens.read(22);
    QCOMPARE(panels(c).size(), 1);
    // A scene written meanwhile (as the schedule editor would), due today
    // (a Thursday) after the clock's 09:30: the refreshes take it up.
    ConfigNode scenes = c.window->document().select(QStringLiteral("/info/预设方案"));
    ConfigNode due = scenes.appendChild(QStringLiteral("方案005"));
    for (const auto &[name, value] : {std::pair{"monitor", "0"}, {"name", "晚班"}, {"content", ""},
                                      {"begdate", "4"}, {"begtime", "10:00:00"}, {"enable", "1"}})
        due.addAttribute(QLatin1String(name), QString::fromUtf8(value));
    const QByteArray before = c.dir.readFile(QStringLiteral("cfg_ch.xml"));

    // Blanks only: refused, the dialog stays; then cancelled.
    QString proposed;
    bool stayedOpen = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TF4_fa_save *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        proposed = dialog->faedt->text();
        dialog->namedt->setText(QStringLiteral(" \t "));
        dialog->RzButton1->click();
        stayedOpen = dialog->isVisible();
        dialog->RzButton2->click();
    });
    c.trigger("N33");
    QCOMPARE(proposed, QStringLiteral("方案006"));
    QVERIFY(stayedOpen);
    QCOMPARE(c.prompter.entries.size(), 1);
    QCOMPARE(c.prompter.entries[0].text, QStringLiteral("方案说明不能为空！"));
    QCOMPARE(c.prompter.entries[0].caption, QStringLiteral("提示"));
    QCOMPARE(c.prompter.entries[0].icon, Prompter::Icon::Error);

    // Cancelled: still designing, nothing written, the fixed window hidden
    // but recorded, the scene list and the schedule read again.
    QVERIFY(c.window->model().sceneDesignMode);
    QCOMPARE(c.dir.readFile(QStringLiteral("cfg_ch.xml")), before);
    QVERIFY(panels(c).isEmpty());
    QVERIFY(savedXml(c).contains(QStringLiteral("<W001 ")));
    QCOMPARE(c.window->falist->topLevelItemCount(), 1);
    QCOMPARE(c.window->falist->topLevelItem(0)->text(0), QStringLiteral("005_晚班"));
    QVERIFY(c.window->scheduler());
    QCOMPARE(c.window->scheduler()->next_fa_name(), QStringLiteral("方案005"));
    QCOMPARE(c.window->scheduler()->next_fa_time(), QTime(10, 0));
    expectQuietLines(c);
}

void TestScenesConsole::descriptionOutsideTheEncodingIsKept()
{
    // GB2312 has no emoji: the file stays GB2312, the character goes in as a
    // reference and reads back as typed.
    Console c(ConfigRecipe{}, QStringLiteral("GB2312"));
    c.trigger("N35");
    c.select(0, 0, 0, 0);
    c.trigger("N8");
    c.screens.read(22);
    const QString description = QStringLiteral("大厅😀");
    answerSaveDialog(description);
    c.trigger("N33");
    QVERIFY(c.prompter.entries.isEmpty());
    QVERIFY(!c.window->model().sceneDesignMode);
    QCOMPARE(c.window->falist->topLevelItem(0)->text(0), "001_" + description);
    const QByteArray file = c.dir.readFile(QStringLiteral("cfg_ch.xml"));
    QVERIFY(file.startsWith("<?xml version=\"1.0\" encoding=\"GB2312\"?>"));
    QVERIFY(file.contains("&#128512;") || file.contains("&#x1F600;"));
    const auto reread = ConfigDocument::load(c.dir.filePath(QStringLiteral("cfg_ch.xml")));
    QCOMPARE(reread->select(QStringLiteral("/info/预设方案/方案001")).attribute(QStringLiteral("name")),
             description);
    QCOMPARE(savedElement(savedXml(c, "GB2312"), "W001"),
             QStringLiteral(R"(<W001 x1="0" y1="0" x2="176" y2="99" source="0" matrix_in="0" ismy="0" multi="1"/>)"));
}

void TestScenesConsole::sceneDraggedOverAWindowStaysOffTheGrid()
{
    // A drag a window refuses (the scene list's, or one from elsewhere)
    // must not fall through to the grid beneath, which would take it.
    Console c;
    c.trigger("N35");
    c.select(1, 0, 2, 0);
    c.trigger("N8");
    c.screens.read(22);
    TTransPnl *w = panel(c, "W001");
    QVERIFY(w);
    struct DragCounter : QObject
    {
        int drags = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove
                || e->type() == QEvent::Drop)
                ++drags;
            return false;
        }
    } grid;
    c.window->drawgrid1->panelParent()->installEventFilter(&grid);
    c.window->drawgrid1->installEventFilter(&grid);

    QMimeData mime;
    mime.setText(QStringLiteral("001_大厅"));
    QDragEnterEvent enter(QPoint(30, 30), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(w, &enter);
    QCOMPARE(grid.drags, 0);
    QCOMPARE(enter.dropAction(), Qt::IgnoreAction);
    QDragMoveEvent move(QPoint(40, 30), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(w, &move);
    QVERIFY(!move.isAccepted());
    QCOMPARE(grid.drags, 0);
    expectQuietLines(c);
}

void TestScenesConsole::windowFreedWhileItsMessageIsOpen()
{
    // A message box raised from a window's own mouse handler runs the event
    // loop; a scheduled recall in that time frees every panel, the one whose
    // handler waits for the box among them.
    ConfigRecipe cfg;
    cfg.scenes = scene("方案001", "移动",
                       R"(<W001 x1="0" y1="0" x2="176" y2="99" source="2" matrix_in="3" ismy="1" multi="1"/>)");
    cfg.units = QStringLiteral(R"(<U02 myno="2"/>)");
    Console c(cfg);
    c.drop(c.window->falist, 0);
    QCOMPARE(c.av.read(4), QByteArray("3V9."));
    TTransPnl *w = panel(c, "W001");
    QVERIFY(w);
    bool recalled = false;
    c.prompter.whileShown = [&] {
        c.drop(c.window->falist, 0);
        recalled = true;
    };
    drag(w, QPoint(88, 50), QPoint(178, 0)); // onto unit 2: refused
    QVERIFY(recalled);
    QCOMPARE(c.prompter.texts(), QStringList{QStringLiteral("同一块屏,只能存在一个漫游窗体,本次操作无效")});
    QCOMPARE(c.av.read(4), QByteArray("3V9.")); // the recall's placement
    QCoreApplication::processEvents();
    QCOMPARE(panels(c).size(), 1);
    TTransPnl *again = panel(c, "W001");
    QVERIFY(again);
    QCOMPARE(again->geometry(), QRect(0, 0, 176, 99));

    expectQuietLines(c);
}

void TestScenesConsole::relayoutFitsTheCellsToTheGrid_data()
{
    QTest::addColumn<QSize>("wall");      // columns x rows
    QTest::addColumn<QSize>("area");      // room for the grid
    QTest::addColumn<QSize>("cell");      // column width x row height
    QTest::addColumn<QSize>("grid");      // the grid's size
    QTest::addColumn<QPoint>("lastCell"); // cell_left, cell_top of the last unit

    // (687 - 8) / 4 / 16 = 10.6 -> 176; 176 / 16 * 9 = 99.
    QTest::newRow("4 x 2, 687 wide") << QSize(4, 2) << QSize(687, 442) << QSize(176, 99)
                                     << QSize(712, 202) << QPoint(534, 101);
    // More rows than columns: (442 - 8) / 4 / 9 = 12.06 -> 108; 108 / 9 * 16 = 192.
    QTest::newRow("2 x 4, tall") << QSize(2, 4) << QSize(687, 442) << QSize(192, 108)
                                 << QSize(388, 440) << QPoint(194, 330);
}

void TestScenesConsole::relayoutFitsTheCellsToTheGrid()
{
    QFETCH(QSize, wall);
    QFETCH(QSize, area);
    QFETCH(QSize, cell);
    QFETCH(QSize, grid);
    QFETCH(QPoint, lastCell);
    Console c(ConfigRecipe{}, QStringLiteral("UTF-8"), wall);
    RoamingWindows &roaming = c.window->roamingWindows();
    roaming.setGridArea(area);
    roaming.FormResize();
    tpictureGrid *g = c.window->drawgrid1;
    QCOMPARE(g->size(), grid);
    const QVector<Tmonitor_jz> &units = c.window->model().units;
    QCOMPARE(units.size(), wall.width() * wall.height());
    for (int i = 0; i < units.size(); ++i) {
        // The units' cells are where the grid draws them.
        const QRect drawn = g->cellRect(i % wall.width(), i / wall.width());
        QCOMPARE(QRect(units[i].cell_left, units[i].cell_top, cell.width(), cell.height()), drawn);
    }
    QCOMPARE(QPoint(units.last().cell_left, units.last().cell_top), lastCell);

    // A window over the last cell is placed on the last unit.
    const QRect last = g->cellRect(wall.width() - 1, wall.height() - 1);
    const UnitBlock b = blockOfRect(c.window->model(), last);
    QCOMPARE(b.first, units.size());
    QCOMPARE(b.last, units.size());
}

QUELLIX_TEST_MAIN(TestScenesConsole)
#include "test_scenes_console.moc"
