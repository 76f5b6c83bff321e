// nodeprep.so: turns a command string (items each ended by "_") into a
// command list made through the caller's owner list. Sees only commnode.h;
// no exception ever leaves the exported functions.

#include "commnode.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

extern "C" {
COMMNODE_EXPORT uint32_t commnode_interface_version(void);
COMMNODE_EXPORT Tcommlinknode *commnode_init(int32_t build_kind, commnode_owner *owner,
                                             const char *command);
}

static_assert(std::is_same_v<decltype(&commnode_init), commnode_init_fn>);
static_assert(std::is_same_v<decltype(&commnode_interface_version),
                             commnode_interface_version_fn>);

namespace {

const char kOutOfMemory[] = "内存不足，命令表没有生成完整";

int hexDigit(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Where items that do not begin with "A5" go; payloadType < 0: nowhere.
struct Route
{
    int32_t payloadType;
    int32_t kind;
};

Route otherItemsRoute(int32_t buildKind)
{
    switch (buildKind) {
    case 11: return {COMMNODE_PAYLOAD_BYTES, COMMNODE_KIND_AV};
    case 12: return {COMMNODE_PAYLOAD_TEXT, COMMNODE_KIND_AV};
    case 21: return {COMMNODE_PAYLOAD_BYTES, COMMNODE_KIND_VGA};
    case 22: return {COMMNODE_PAYLOAD_TEXT, COMMNODE_KIND_VGA};
    default: return {-1, -1};
    }
}

class Builder
{
public:
    explicit Builder(commnode_owner *owner) : m_owner(owner) {}

    Tcommlinknode *head() const { return m_head; }

    // Adds one item; false when the scan has to stop (already reported).
    bool addItem(const char *item, size_t length, int32_t buildKind)
    {
        const bool screenFrame = length >= 2 && item[0] == 'A' && item[1] == '5';
        const Route route = screenFrame
            ? Route{COMMNODE_PAYLOAD_BYTES, COMMNODE_KIND_SCREENS}
            : otherItemsRoute(buildKind);
        if (route.payloadType < 0)
            return true;
        if (route.payloadType == COMMNODE_PAYLOAD_TEXT)
            return append(route, reinterpret_cast<const uint8_t *>(item), length);

        // Two hex digits a byte; an odd last character is ignored.
        const size_t count = length / 2;
        m_bytes.resize(count);
        for (size_t i = 0; i < count; ++i) {
            const unsigned char high = item[2 * i], low = item[2 * i + 1];
            const int h = hexDigit(high), l = hexDigit(low);
            if (h < 0 || l < 0) {
                char message[64];
                std::snprintf(message, sizeof message, "'$%c%c' is not a valid integer value",
                              high, low);
                report(message);
                return false;
            }
            m_bytes[i] = uint8_t(h << 4 | l);
        }
        return append(route, m_bytes.data(), count);
    }

    void report(const char *message)
    {
        if (m_owner->report)
            m_owner->report(m_owner, message);
    }

private:
    bool append(Route route, const uint8_t *data, size_t length)
    {
        Tcommlinknode *node = nullptr;
        if (length <= UINT32_MAX)
            node = m_owner->create_node(m_owner, route.payloadType, length ? data : nullptr,
                                        uint32_t(length), route.kind);
        if (!node) {
            report(kOutOfMemory);
            return false;
        }
        node->next = nullptr;
        if (m_tail)
            m_tail->next = node;
        else
            m_head = node;
        m_tail = node;
        return true;
    }

    commnode_owner *m_owner;
    Tcommlinknode *m_head = nullptr;
    Tcommlinknode *m_tail = nullptr;
    std::vector<uint8_t> m_bytes; // reused for every item
};

} // namespace

uint32_t commnode_interface_version(void)
{
    return COMMNODE_INTERFACE_VERSION;
}

// Without an owner list nothing can be made or freed: returns NULL.
// A NULL command counts as an empty string.
Tcommlinknode *commnode_init(int32_t build_kind, commnode_owner *owner, const char *command)
{
    if (!owner)
        return nullptr;
    // The previous call's nodes go first, also when this call makes none.
    if (owner->free_all)
        owner->free_all(owner);
    if (!owner->create_node || !command)
        return nullptr;

    Builder builder(owner);
    try {
        const char *start = command;
        for (const char *end = std::strchr(start, '_'); end; end = std::strchr(start, '_')) {
            if (!builder.addItem(start, size_t(end - start), build_kind))
                break;
            start = end + 1;
        }
    } catch (...) { // std::bad_alloc from the byte buffer
        builder.report(kOutOfMemory);
    }
    return builder.head();
}
