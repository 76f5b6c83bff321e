#pragma once

#include <QMainWindow>

class QLabel;
class QPlainTextEdit;

namespace wallsim {

class WallSession;
class WallView;
struct LogEntry;

// The simulator's window: the wall on the left, the time-stamped log of
// decoded commands and model changes on the right (errors in red), the
// lines and their links along the top.
class SimWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit SimWindow(WallSession &session, QWidget *parent = nullptr);

    WallView *wallView() const { return m_view; }
    QPlainTextEdit *logView() const { return m_log; }
    // Re-reads the link paths of the session's lines into the header.
    void refreshLines();

private:
    void append(const LogEntry &entry);
    void refreshMatrices();

    WallSession &m_session;
    WallView *m_view = nullptr;
    QPlainTextEdit *m_log = nullptr;
    QLabel *m_lines = nullptr;
    QLabel *m_matrices = nullptr;
};

} // namespace wallsim
