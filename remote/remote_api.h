#pragma once

#include "config/runtime_model.h"
#include "wall/switching.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <optional>

struct ActivityEntry;

// What an API call answers: an HTTP status and a JSON body. Errors carry a
// stable "error" code and a "message" for people.
struct RemoteReply
{
    int status = 200;
    QJsonObject body;

    static RemoteReply error(int status, const char *code, const QString &message);
    bool ok() const { return status < 300; }
};

// A range of the request body: {"first": 2, "last": 7} (unit numbers from 1,
// row by row, the top-left and the bottom-right unit) or
// {"rows": [1, 2], "columns": [2, 3]} (from 1, both ends included). The
// range must lie on a wall of `rows` x `columns`. On failure *error says why.
std::optional<GridRange> parseRange(const QJsonObject &body, int rows, int columns,
                                    RemoteReply *error);

// What the console does for the API. Every call runs on the GUI thread and
// goes through the same operations as the operator's gestures; the caller
// has checked the token and the request's form.
class RemoteConsole
{
public:
    virtual ~RemoteConsole() = default;

    // False while the console waits at its login dialog.
    virtual bool loggedIn() const = 0;
    // Why operations are refused right now (a dialog open, scene design), or empty.
    virtual QString busyReason() const = 0;
    virtual int rows() const = 0;
    virtual int columns() const = 0;

    virtual QJsonObject status() const = 0;
    virtual QJsonArray scenes() const = 0;

    // Each returns 200 with {"outcome": ...} or an error reply; `who` is
    // the actor the activity log names.
    virtual RemoteReply recall(const QString &number, const QString &who) = 0;
    virtual RemoteReply route(const GridRange &range, MatrixKind kind, int matrix, int input,
                              const QString &who) = 0;
    virtual RemoteReply splice(const GridRange &range, bool splice, const QString &who) = 0;
    virtual RemoteReply input(const GridRange &range, const QString &inputName,
                              const QString &who) = 0;
    virtual RemoteReply powerOff(const GridRange &range, const QString &who) = 0;
    virtual RemoteReply initial(const QString &who) = 0;

    // A refused call, for the activity log.
    virtual void recordRefusal(const ActivityEntry &entry) = 0;
    virtual QString appDir() const = 0;
};
