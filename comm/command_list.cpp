#include "comm/command_list.h"

#include "config/app_error.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(CommandList)
};
} // namespace

// Nodes and texts come from malloc and go back to free, only in this file,
// so a library never needs an allocator of its own and the host can read
// and free everything after the library has been unloaded.

namespace {

CommandNodeOwner *self(commnode_owner *owner)
{
    return owner ? static_cast<CommandNodeOwner *>(owner->host) : nullptr;
}

void freeNode(Tcommlinknode *node)
{
    if (!node)
        return;
    std::free(node->data);
    std::free(node);
}

} // namespace

CommandNodeOwner::CommandNodeOwner()
{
    m_owner.host = this;
    m_owner.create_node = &CommandNodeOwner::cCreateNode;
    m_owner.free_all = &CommandNodeOwner::cFreeAll;
    m_owner.copy_text = &CommandNodeOwner::cCopyText;
    m_owner.report = &CommandNodeOwner::cReport;
}

CommandNodeOwner::~CommandNodeOwner()
{
    freeAll();
}

Tcommlinknode *CommandNodeOwner::createNode(int32_t payloadType, const QByteArray &data,
                                            int32_t kind)
{
    Tcommlinknode *node = cCreateNode(&m_owner, payloadType,
                                      reinterpret_cast<const uint8_t *>(data.constData()),
                                      uint32_t(data.size()), kind);
    if (!node)
        throw AppError(Tr::tr("内存不足，无法创建命令节点"));
    return node;
}

void CommandNodeOwner::freeAll()
{
    // Last to first, as the libraries expect; the vector is cleared even
    // though free never fails, so a half-done state cannot arise.
    for (auto it = m_nodes.rbegin(); it != m_nodes.rend(); ++it)
        freeNode(*it);
    m_nodes.clear();
    for (auto it = m_texts.rbegin(); it != m_texts.rend(); ++it)
        std::free(*it);
    m_texts.clear();
}

Tcommlinknode *CommandNodeOwner::cCreateNode(commnode_owner *owner, int32_t payloadType,
                                             const uint8_t *data, uint32_t length, int32_t kind)
{
    CommandNodeOwner *host = self(owner);
    if (!host || (!data && length > 0))
        return nullptr;
    // A terminating zero after every payload: text payloads can be read as
    // C strings, and data is never NULL even when length is 0.
    const size_t size = size_t(length) + 1;
    auto *bytes = static_cast<uint8_t *>(std::malloc(size));
    auto *node = static_cast<Tcommlinknode *>(std::malloc(sizeof(Tcommlinknode)));
    if (!bytes || !node) {
        std::free(bytes);
        std::free(node);
        return nullptr;
    }
    if (length > 0)
        std::memcpy(bytes, data, length);
    bytes[length] = 0;
    node->data = bytes;
    node->length = length;
    node->payload_type = payloadType;
    node->kind = kind;
    node->next = nullptr;
    try {
        host->m_nodes.push_back(node);
    } catch (...) { // never let an exception cross the C boundary
        freeNode(node);
        return nullptr;
    }
    return node;
}

void CommandNodeOwner::cFreeAll(commnode_owner *owner)
{
    if (CommandNodeOwner *host = self(owner))
        host->freeAll();
}

char *CommandNodeOwner::cCopyText(commnode_owner *owner, const char *text)
{
    CommandNodeOwner *host = self(owner);
    if (!host)
        return nullptr;
    if (!text)
        text = "";
    const size_t size = std::strlen(text) + 1;
    auto *copy = static_cast<char *>(std::malloc(size));
    if (!copy)
        return nullptr;
    std::memcpy(copy, text, size);
    try {
        host->m_texts.push_back(copy);
    } catch (...) {
        std::free(copy);
        return nullptr;
    }
    return copy;
}

void CommandNodeOwner::cReport(commnode_owner *owner, const char *message)
{
    CommandNodeOwner *host = self(owner);
    if (!host)
        return;
    try {
        const QString text = QString::fromUtf8(message ? message : "");
        if (host->m_reporter)
            host->m_reporter(text);
        else
            qWarning("%s", qUtf8Printable(text));
    } catch (...) {
        // A failing prompter must not unwind through the library's frames.
        qWarning("command node message lost: %s", message ? message : "");
    }
}

QByteArray nodePayload(const Tcommlinknode *node)
{
    if (!node || !node->data)
        return {};
    return QByteArray(reinterpret_cast<const char *>(node->data), qsizetype(node->length));
}
