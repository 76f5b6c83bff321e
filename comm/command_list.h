#pragma once

#include "commnode.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

// Host side of the owner list: allocates, owns and frees the nodes that
// nodeprep.so and the protocol drivers create through it. Non-copyable;
// pass owner() across the C interface.
class CommandNodeOwner
{
public:
    using Reporter = std::function<void(const QString &message)>;

    CommandNodeOwner();
    ~CommandNodeOwner(); // frees every node and reply text
    CommandNodeOwner(const CommandNodeOwner &) = delete;
    CommandNodeOwner &operator=(const CommandNodeOwner &) = delete;

    commnode_owner *owner() { return &m_owner; }

    // Where the libraries' information messages go (the prompter).
    void setReporter(Reporter reporter) { m_reporter = std::move(reporter); }

    // Node creation for host code (copies of built nodes for the send queue).
    // The node is not linked; throws AppError when memory is exhausted.
    Tcommlinknode *createNode(int32_t payloadType, const QByteArray &data, int32_t kind);
    // Frees every node (last to first) and reply text; pointers into them die.
    void freeAll();
    int nodeCount() const { return int(m_nodes.size()); }

private:
    static Tcommlinknode *cCreateNode(commnode_owner *, int32_t, const uint8_t *, uint32_t, int32_t);
    static void cFreeAll(commnode_owner *);
    static char *cCopyText(commnode_owner *, const char *);
    static void cReport(commnode_owner *, const char *);

    commnode_owner m_owner;
    std::vector<Tcommlinknode *> m_nodes;
    std::vector<char *> m_texts;
    Reporter m_reporter;
};

// The payload of a node as bytes.
QByteArray nodePayload(const Tcommlinknode *node);
