#pragma once

#include <QWidget>

class QAction;
class QPlainTextEdit;

// The serial monitor window: one line per command build while it is open.
// Top-level, always on top, fixed size, centred on its parent; closing it
// destroys it, so owners keep it in a QPointer.
class Tf4_monitor : public QWidget
{
    Q_OBJECT

public:
    explicit Tf4_monitor(QWidget *parent = nullptr);

    // Creates, centres and shows a new window over `parent`.
    static Tf4_monitor *openNew(QWidget *parent);
    // Ctrl+F8, whatever other modifier keys are held.
    static bool isOpenShortcut(int key, Qt::KeyboardModifiers modifiers);

    void appendLine(const QString &line);

    QPlainTextEdit *textArea() const { return m_text; }
    QAction *clearAction() const { return m_clear; } // "清除"
    QAction *copyAction() const { return m_copy; }   // "复制"

private:
    void centreOnParent();

    QPlainTextEdit *m_text;
    QAction *m_clear;
    QAction *m_copy;
};
