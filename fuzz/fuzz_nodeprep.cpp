// commnode_init of nodeprep against the contract commnode.h states, with a
// host owner that checks every call the library makes of it.
//
// Input: byte 0 picks the build kind, byte 1 the create_node call that runs
// out of memory (0: none), byte 2 bit 0 a NULL owner, bit 1 a NULL command;
// the rest, up to a zero byte, is the command string.
#include "commnode.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// C linkage matches the commnode_init_fn type of commnode.h, so the call goes to the library's
// exported, unmangled symbol.
extern "C" Tcommlinknode *commnode_init(int32_t build_kind, commnode_owner *owner,
                                        const char *command);

namespace {

// Aborts so that the fuzzer keeps the input as a crash, with the broken rule on stderr.
[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "contract broken: %s\n", what);
    std::abort();
}

void require(bool ok, const char *what)
{
    if (!ok)
        fail(what);
}

// Stands behind the owner list: owner.host points back here, and the callbacks count and check
// each call against these fields.
struct Host
{
    commnode_owner owner{};
    std::vector<Tcommlinknode *> nodes; // in creation order
    std::vector<std::string> reports;
    char *lastText = nullptr;
    int freeAllCalls = 0;
    int createCalls = 0;
    // Taken from data[1] % 16; with 3, the third create_node returns NULL while the first two
    // succeed.
    int failingCreate = 0; // 1-based; 0: never
    // True only while commnode_init runs, so a callback made after it has returned fails.
    bool inCall = false;

    void freeAll()
    {
        // Frees last to first, as commnode.h describes free_all, together with the last copied
        // text.
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            std::free((*it)->data);
            std::free(*it);
        }
        nodes.clear();
        std::free(lastText);
        lastText = nullptr;
    }
};

Host &hostOf(commnode_owner *owner)
{
    require(owner && owner->host, "owner handed back as it was");
    return *static_cast<Host *>(owner->host);
}

Tcommlinknode *createNode(commnode_owner *owner, int32_t payloadType, const uint8_t *data,
                          uint32_t length, int32_t kind)
{
    Host &h = hostOf(owner);
    require(h.inCall, "create_node only during the call");
    // Together with the check in freeAll, this fixes the order: free_all once, then the nodes.
    require(h.freeAllCalls == 1, "free_all before the first node");
    require(payloadType == COMMNODE_PAYLOAD_BYTES || payloadType == COMMNODE_PAYLOAD_TEXT,
            "payload type");
    require(kind >= COMMNODE_KIND_SCREENS && kind <= COMMNODE_KIND_VGA, "kind");
    require(length == 0 || data, "data for a non-empty payload");
    // The call that fails is still counted, and nothing is allocated for it.
    if (++h.createCalls == h.failingCreate)
        return nullptr;
    auto *node = static_cast<Tcommlinknode *>(std::malloc(sizeof(Tcommlinknode)));
    // One byte more than the payload, so data is never NULL and a zero follows the last byte, as
    // the header promises.
    node->data = static_cast<uint8_t *>(std::malloc(length + 1));
    if (length)
        std::memcpy(node->data, data, length);
    node->data[length] = 0;
    node->length = length;
    node->payload_type = payloadType;
    node->kind = kind;
    node->next = nullptr;
    h.nodes.push_back(node);
    return node;
}

void freeAll(commnode_owner *owner)
{
    Host &h = hostOf(owner);
    require(h.inCall, "free_all only during the call");
    require(h.createCalls == 0, "free_all before any node is made");
    ++h.freeAllCalls;
    h.freeAll();
}

char *copyText(commnode_owner *owner, const char *text)
{
    Host &h = hostOf(owner);
    // Only the latest copy is kept; the earlier one is freed here.
    std::free(h.lastText);
    h.lastText = strdup(text);
    return h.lastText;
}

void report(commnode_owner *owner, const char *message)
{
    Host &h = hostOf(owner);
    require(h.inCall, "report only during the call");
    require(message != nullptr, "report text");
    h.reports.emplace_back(message);
}

struct Expected
{
    int32_t payloadType;
    int32_t kind;
    std::string payload;
};

int hexDigit(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // OR with 0x20 folds an upper-case letter to lower case: 'B' (0x42) becomes 'b' (0x62) and
    // gives 11.
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f')
        return (c | 0x20) - 'a' + 10;
    return -1;
}

// The list the header describes, and the report that stops it ("" none).
std::vector<Expected> expectedList(int32_t buildKind, const std::string &command, int failingCreate,
                                   std::string &stop)
{
    std::vector<Expected> list;
    size_t start = 0;
    int creates = 0;
    for (size_t end = command.find('_'); end != std::string::npos;
         start = end + 1, end = command.find('_', start)) {
        const std::string item = command.substr(start, end - start);
        Expected e{};
        if (item.size() >= 2 && item[0] == 'A' && item[1] == '5') {
            e = {COMMNODE_PAYLOAD_BYTES, COMMNODE_KIND_SCREENS, {}};
        } else if (buildKind == 11 || buildKind == 21) {
            e = {COMMNODE_PAYLOAD_BYTES, buildKind == 11 ? COMMNODE_KIND_AV : COMMNODE_KIND_VGA, {}};
        } else if (buildKind == 12 || buildKind == 22) {
            e = {COMMNODE_PAYLOAD_TEXT, buildKind == 12 ? COMMNODE_KIND_AV : COMMNODE_KIND_VGA, item};
        } else {
            // Another build kind drops the item without a create_node call; continue still runs
            // the loop step to the next item.
            continue;
        }
        if (e.payloadType == COMMNODE_PAYLOAD_BYTES) {
            // i + 1 < size skips an odd last character: "A51" gives the single byte 0xA5.
            for (size_t i = 0; i + 1 < item.size(); i += 2) {
                const int hi = hexDigit(static_cast<unsigned char>(item[i])), lo = hexDigit(static_cast<unsigned char>(item[i + 1]));
                if (hi < 0 || lo < 0) {
                    stop = std::string("'$") + item[i] + item[i + 1] + "' is not a valid integer value";
                    return list;
                }
                e.payload += char(hi << 4 | lo);
            }
        }
        // Counted only for an item that reaches create_node; a bad hex pair stops first, so that
        // item uses no call.
        if (++creates == failingCreate) {
            stop = "内存不足，命令表没有生成完整";
            return list;
        }
        list.push_back(e);
    }
    return list;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    static const int32_t kinds[] = {11, 12, 21, 22};
    // Below 240 this picks one of the four valid kinds; 240 to 255 give 0 to 15, none of them
    // valid, so the model expects nodes only for A5 items.
    const int32_t buildKind = data[0] < 240 ? kinds[data[0] % 4] : int32_t(data[0]) - 240;
    const int failingCreate = data[1] % 16;
    const bool nullOwner = data[2] & 1;
    const bool nullCommand = data[2] & 2;
    // strnlen stops at the first zero byte or at the end of the input, so the command has no zero
    // inside.
    const std::string command(reinterpret_cast<const char *>(data + 3),
                              strnlen(reinterpret_cast<const char *>(data + 3), size - 3));

    Host host;
    host.owner.host = &host;
    host.owner.create_node = createNode;
    host.owner.free_all = freeAll;
    host.owner.copy_text = copyText;
    host.owner.report = report;
    host.failingCreate = failingCreate;

    host.inCall = true;
    Tcommlinknode *head = commnode_init(buildKind, nullOwner ? nullptr : &host.owner,
                                        nullCommand ? nullptr : command.c_str());
    host.inCall = false;

    if (nullOwner) {
        require(!head && host.freeAllCalls == 0 && host.createCalls == 0, "NULL owner: nothing");
        return 0;
    }
    // free_all runs once even for an empty or NULL command.
    require(host.freeAllCalls == 1, "free_all exactly once");
    std::string stop;
    const std::vector<Expected> expected =
        expectedList(buildKind, nullCommand ? std::string() : command, failingCreate, stop);

    // The chain is exactly the nodes made, in order, and what the header says.
    require((head == nullptr) == host.nodes.empty(), "head NULL only without nodes");
    require(host.nodes.size() == expected.size(), "number of nodes");
    const Tcommlinknode *n = head;
    // Walks the chain from head, comparing each node with the one created at the same position.
    for (size_t i = 0; i < expected.size(); ++i, n = n->next) {
        require(n == host.nodes[i], "chain in creation order");
        require(n->payload_type == expected[i].payloadType, "payload type of item");
        require(n->kind == expected[i].kind, "kind of item");
        require(std::string(reinterpret_cast<const char *>(n->data), n->length)
                    == expected[i].payload,
                "payload of item");
    }
    require(n == nullptr, "chain ends after the last node");
    // At most one report, since the first problem ends the scan.
    require(host.reports.size() == (stop.empty() ? 0u : 1u), "one report when stopped");
    if (!stop.empty())
        require(host.reports[0] == stop, "report text");
    // The struct's own freeAll, not the callback, so the inCall check does not apply; each run
    // leaves nothing allocated.
    host.freeAll();
    return 0;
}
