#include "comm/protocol_driver.h"

#include "comm/command_list.h"
#include "comm/node_library.h"
#include "comm/shared_library.h"
#include "config/app_error.h"

#include <QCoreApplication>
#include <QDir>
#include <utility>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(ProtocolDriver)
};
} // namespace

ProtocolDriver::ProtocolDriver(QString appDir)
    : m_appDir(std::move(appDir))
{
}

QStringList ProtocolDriver::discover(Matrix matrix) const
{
    const QDir dir(m_appDir);
    const QStringList files = dir.entryList({QStringLiteral("*.so")},
                                            QDir::Files | QDir::CaseSensitive, QDir::Name);
    QStringList names;
    for (const QString &file : files) {
        if (file == QLatin1String(NodeLibrary::FileName)
            || file == QLatin1String(RemoteServerFileName))
            continue;
        const bool vga = file.contains(QLatin1String("VGA"));
        const bool keep = matrix == Matrix::Vga
            ? vga
            : !vga && !file.contains(QLatin1String("comm"));
        const QString name = file.chopped(3);
        if (keep && !name.isEmpty())
            names << name;
    }
    return names;
}

QString ProtocolDriver::filePath(const QString &name) const
{
    if (name.isEmpty())
        throw AppError(Tr::tr("矩阵没有设置协议驱动（prot 为空）"));
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QChar(0)))
        throw AppError(Tr::tr("协议驱动名称“%1”无效：不能含有路径").arg(name));
    return QDir(m_appDir).filePath(name + QStringLiteral(".so"));
}

DriverResult ProtocolDriver::interpret(const QString &name, CommandNodeOwner &owner,
                                       const QString &command) const
{
    const SharedLibrary library = SharedLibrary::openCommandNodeLibrary(filePath(name));
    const auto entry = library.function<commnode_interpret_fn>(COMMNODE_INTERPRET_SYMBOL);

    // Emptied here so that a driver which forgets to start from an empty
    // list cannot leave the previous build's nodes behind its own.
    owner.freeAll();
    const QByteArray text = command.toUtf8();
    char *reply = nullptr;
    DriverResult result;
    result.head = entry(owner.owner(), text.constData(), &reply);
    // Read while the driver is still loaded, in case it handed back its
    // own static text rather than a copy made by the owner.
    result.reply = reply ? QString::fromUtf8(reply) : QString();
    return result;
}
