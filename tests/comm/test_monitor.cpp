// The serial monitor window Tf4_monitor.

#include "comm/u4_monitor.h"
#include "test_support.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>

// Qt Test slots for the serial monitor window; each private slot runs as one test, and shortcut
// runs once for each row that shortcut_data adds.
class TestMonitor : public QObject
{
    Q_OBJECT

private slots:
    void lookAndPlace();
    void linesMenuAndClipboard();
    void closingClearsTheReference();
    void shortcut_data();
    void shortcut();
};

void TestMonitor::lookAndPlace()
{
    QWidget owner;
    // The owner's geometry fixes a known centre, (100+1171)/2 = 635 and (80+775)/2 = 427, so the
    // 560×486 monitor must land with its top-left corner at (356, 185).
    owner.setGeometry(100, 80, 1072, 696);
    owner.show();
    QPointer<Tf4_monitor> monitor = Tf4_monitor::openNew(&owner);
    QVERIFY(QTest::qWaitForWindowExposed(monitor));

    QCOMPARE(monitor->windowTitle(), QStringLiteral("串口监控窗"));
    QVERIFY(monitor->isWindow());
    QVERIFY(monitor->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(monitor->size(), QSize(560, 486));
    // Equal minimum and maximum sizes pin the window at one size, so it cannot be resized.
    QCOMPARE(monitor->minimumSize(), QSize(560, 486));
    QCOMPARE(monitor->maximumSize(), QSize(560, 486));
    QCOMPARE(monitor->geometry().center(), owner.geometry().center());

    QPlainTextEdit *text = monitor->textArea();
    QVERIFY(text->isReadOnly());
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(text->palette().color(QPalette::Base), QColor(Qt::black));
    QCOMPARE(text->palette().color(QPalette::Text), QColor(Qt::red));
    QCOMPARE(text->geometry(), monitor->rect()); // fills the window
    monitor->close();
}

void TestMonitor::linesMenuAndClipboard()
{
    Tf4_monitor monitor;
    monitor.appendLine(QStringLiteral("A57E1402030401AAAAAA65_"));
    monitor.appendLine(QStringLiteral("AVmatrix: 3*10%_ -> 3V10."));
    // appendLine separates lines with a single newline and leaves none after the last line.
    QCOMPARE(monitor.textArea()->toPlainText(),
             QStringLiteral("A57E1402030401AAAAAA65_\nAVmatrix: 3*10%_ -> 3V10."));

    QCOMPARE(monitor.clearAction()->text(), QStringLiteral("清除"));
    QCOMPARE(monitor.copyAction()->text(), QStringLiteral("复制"));
    // With a custom context menu the edit shows no default menu, so Clear and Copy are reached
    // here through the actions the monitor exposes.
    QCOMPARE(monitor.textArea()->contextMenuPolicy(), Qt::CustomContextMenu);

    // The clipboard is seeded first, so a copy that did nothing would leave "before" behind and
    // fail the check.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTextCursor cursor = monitor.textArea()->textCursor();
    cursor.movePosition(QTextCursor::Start);
    // Selects only the first line; the copy must take the selection and not the whole text.
    cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    monitor.textArea()->setTextCursor(cursor);
    monitor.copyAction()->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("A57E1402030401AAAAAA65_"));

    monitor.clearAction()->trigger();
    QCOMPARE(monitor.textArea()->toPlainText(), QString());
    // After clearing, a new line does not start with a leftover newline.
    monitor.appendLine(QStringLiteral("next"));
    QCOMPARE(monitor.textArea()->toPlainText(), QStringLiteral("next"));
}

void TestMonitor::closingClearsTheReference()
{
    QWidget owner;
    QPointer<Tf4_monitor> first = Tf4_monitor::openNew(&owner);
    // Every Ctrl+F8 makes a new window, which then receives the lines.
    QPointer<Tf4_monitor> second = Tf4_monitor::openNew(&owner);
    QVERIFY(first != second);
    second->close();
    // Closing destroys the window; QTRY_VERIFY lets the event loop run until the QPointer goes
    // null, and the other window stays alive.
    QTRY_VERIFY(second.isNull());
    QVERIFY(!first.isNull());
    first->close();
    QTRY_VERIFY(first.isNull());
}

void TestMonitor::shortcut_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("opens");

    // Ctrl must be held, and extra Shift or Alt still count; F8 without Ctrl, or Ctrl on another
    // key, does not open the monitor.
    QTest::newRow("Ctrl+F8") << int(Qt::Key_F8) << int(Qt::ControlModifier) << true;
    QTest::newRow("Ctrl+Shift+F8") << int(Qt::Key_F8) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                   << true;
    QTest::newRow("Ctrl+Alt+F8") << int(Qt::Key_F8) << int(Qt::ControlModifier | Qt::AltModifier)
                                 << true;
    QTest::newRow("F8") << int(Qt::Key_F8) << int(Qt::NoModifier) << false;
    QTest::newRow("Shift+F8") << int(Qt::Key_F8) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+F7") << int(Qt::Key_F7) << int(Qt::ControlModifier) << false;
}

void TestMonitor::shortcut()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, opens);
    // The data table carries the modifiers as an int, and they are turned back into flags here.
    QCOMPARE(Tf4_monitor::isOpenShortcut(key, Qt::KeyboardModifiers(modifiers)), opens);
}

QUELLIX_TEST_MAIN(TestMonitor)
#include "test_monitor.moc"
