/*
 * Builds the serial monitor as a top-level window that deletes itself on close, filled edge to
 * edge by a read-only black-and-red text area whose right-click menu offers clear and copy.
 * openNew constructs, centres and then shows it, so it first appears already placed. Callers feed
 * it lines through appendLine, and isOpenShortcut is a pure key test.
 */
#include "comm/u4_monitor.h"

#include <QAction>
#include <QMenu>
#include <QPalette>
#include <QPlainTextEdit>
#include <QVBoxLayout>

Tf4_monitor::Tf4_monitor(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint
                          | Qt::WindowTitleHint)
    , m_text(new QPlainTextEdit(this))
    , m_clear(new QAction(tr("清除"), this))
    , m_copy(new QAction(tr("复制"), this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("串口监控窗"));
    setFixedSize(560, 486);

    m_text->setReadOnly(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette colours = m_text->palette();
    // All three colour groups are set, so the colours stay the same when the window loses focus or
    // is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Base, Qt::black);
        colours.setColor(group, QPalette::Text, Qt::red);
    }
    m_text->setPalette(colours);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);

    connect(m_clear, &QAction::triggered, m_text, &QPlainTextEdit::clear);
    connect(m_copy, &QAction::triggered, m_text, &QPlainTextEdit::copy);
    m_text->setContextMenuPolicy(Qt::CustomContextMenu);
    // The actions belong to the window and are reused, so each right-click builds a fresh stack
    // menu around the same two actions.
    connect(m_text, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu menu(this);
        menu.addAction(m_clear);
        menu.addAction(m_copy);
        menu.exec(m_text->viewport()->mapToGlobal(pos));
    });
}

Tf4_monitor *Tf4_monitor::openNew(QWidget *parent)
{
    auto *monitor = new Tf4_monitor(parent);
    monitor->centreOnParent();
    monitor->show();
    return monitor;
}

bool Tf4_monitor::isOpenShortcut(int key, Qt::KeyboardModifiers modifiers)
{
    return key == Qt::Key_F8 && modifiers.testFlag(Qt::ControlModifier);
}

void Tf4_monitor::appendLine(const QString &line)
{
    m_text->appendPlainText(line);
}

void Tf4_monitor::centreOnParent()
{
    // Centres on the parent's top-level window rather than on the parent widget itself; with no
    // parent, the window system picks the position.
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner)
        return;
    // Client area on client area: setGeometry, unlike move, leaves the
    // window frame out of the sums.
    QRect client(QPoint(0, 0), size());
    client.moveCenter(owner->geometry().center());
    setGeometry(client);
}
