#pragma once

#include "commnode.h"

#include <QString>

class CommandNodeOwner;

// The host side of nodeprep.so: turns a command string into a command list
// whose nodes stay in the given owner until its next build.
class NodeLibrary
{
public:
    static constexpr const char *FileName = "nodeprep.so";

    // appDir: the application directory (with or without trailing separator).
    explicit NodeLibrary(QString appDir);

    // Loads <appDir>/nodeprep.so, checks its interface version and calls
    // commnode_init(kind, owner, command). Returns the head of the new list
    // (nullptr when no node was made); the owner keeps the nodes. The owner
    // is emptied by the library before any node is made. Throws AppError
    // when the library is missing, lacks the export or has another
    // interface version; then the owner is left as it was.
    // The command travels as UTF-8; a NUL character would end it early.
    Tcommlinknode *build(int32_t kind, CommandNodeOwner &owner, const QString &command) const;

    QString filePath() const;

private:
    QString m_appDir;
};
