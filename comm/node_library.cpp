#include "comm/node_library.h"

#include "comm/command_list.h"
#include "comm/shared_library.h"

#include <QDir>
#include <utility>

NodeLibrary::NodeLibrary(QString appDir)
    : m_appDir(std::move(appDir))
{
}

QString NodeLibrary::filePath() const
{
    return QDir(m_appDir).filePath(QString::fromLatin1(FileName));
}

Tcommlinknode *NodeLibrary::build(int32_t kind, CommandNodeOwner &owner,
                                  const QString &command) const
{
    // Loaded for this one call and closed again: builds come at the pace of
    // an operator's clicks, so the load costs nothing noticeable, and a
    // replaced library file takes effect without a restart. The nodes are
    // host memory, so they outlive the library.
    const SharedLibrary library = SharedLibrary::openCommandNodeLibrary(filePath());
    const auto init = library.function<commnode_init_fn>(COMMNODE_INIT_SYMBOL);
    const QByteArray text = command.toUtf8();
    return init(kind, owner.owner(), text.constData());
}
