#pragma once

#include "remote/remote_api.h"

#include <memory>

class TF1_main;

// The main window as the HTTP API sees it: each call checks what the
// request names against the wall, then performs the operator's own
// gesture on the named range (the operator's selection is put back
// afterwards), by the remote actor.
class RemoteBridge : public RemoteConsole
{
public:
    explicit RemoteBridge(TF1_main &window) : m_window(window) {}

    bool loggedIn() const override;
    QString busyReason() const override;
    int rows() const override;
    int columns() const override;
    QJsonObject status() const override;
    QJsonArray scenes() const override;
    RemoteReply recall(const QString &number, const QString &who) override;
    RemoteReply route(const GridRange &range, MatrixKind kind, int matrix, int input,
                      const QString &who) override;
    RemoteReply splice(const GridRange &range, bool splice, const QString &who) override;
    RemoteReply input(const GridRange &range, const QString &inputName,
                      const QString &who) override;
    RemoteReply powerOff(const GridRange &range, const QString &who) override;
    RemoteReply initial(const QString &who) override;
    void recordRefusal(const ActivityEntry &entry) override;
    QString appDir() const override;

private:
    // The kinds of line (0 screens, 1 AV, 2 VGA) an operation needs: a 409
    // naming those not open, logged as "line not open"; nullopt when all are.
    std::optional<RemoteReply> linesClosed(std::initializer_list<int> kinds, ActivityEntry entry);
    // Runs a wall operation on `range` by `who`; the reply tells its outcome.
    RemoteReply onRange(const GridRange &range, const QString &who,
                        const std::function<void()> &operation);

    TF1_main &m_window;
};
