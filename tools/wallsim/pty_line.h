#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace wallsim {

// An owned file descriptor, closed on destruction.
class UniqueFd
{
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd &&o) noexcept : m_fd(o.release()) {}
    UniqueFd &operator=(UniqueFd &&o) noexcept
    {
        if (this != &o)
            reset(o.release());
        return *this;
    }
    int get() const { return m_fd; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset(int fd = -1);
    bool isValid() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// One serial line of the wall, played by a pseudo-terminal: the console
// opens the link (<folder>/COM<n>, pointing at the slave) as its serial
// port, and the simulator reads the master. The simulator keeps a slave
// descriptor open, so the console may close and reopen its port without the
// master ever seeing end of file.
class PtyLine : public QObject
{
    Q_OBJECT
public:
    // Throws AppError (in the operator's words) when the pseudo-terminal or
    // the link cannot be made. An existing symbolic link is replaced; any
    // other file in the way is left alone and reported.
    PtyLine(int com, const QString &linkPath, QObject *parent = nullptr);
    // Removes the link if it still points at this line's slave.
    ~PtyLine() override;

    int com() const { return m_com; }
    QString linkPath() const { return m_linkPath; }
    QString slavePath() const { return m_slavePath; }

signals:
    void received(int com, const QByteArray &bytes);
    void failed(int com, const QString &text);

private:
    void readMaster();

    int m_com;
    QString m_linkPath;
    QString m_slavePath;
    UniqueFd m_master;
    UniqueFd m_slave;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace wallsim
