#pragma once

#include <QObject>

class QSocketNotifier;

namespace wallsim {

// Turns SIGTERM and SIGINT into a Qt signal on the main thread (the handler
// only writes a byte into a socket pair). One instance per process.
class SignalWatcher : public QObject
{
    Q_OBJECT
public:
    explicit SignalWatcher(QObject *parent = nullptr);
    ~SignalWatcher() override;

signals:
    void terminationRequested(int signalNumber);

private:
    void readSignal();
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace wallsim
