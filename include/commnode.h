/*
 * commnode.h - the command-node interface shared by the console, the
 * command-node library nodeprep.so and every protocol driver.
 *
 * A command list is a chain of Tcommlinknode records; each node carries one
 * payload to be written to one serial line. Nodes, their payloads and reply
 * texts are allocated and freed only by the host (the program that loaded
 * the library), through the functions it hands over in the owner list.
 * A library therefore never calls malloc/free on anything it returns, and
 * the host can read and free a list after the library has been unloaded.
 *
 * Plain C, fixed-width types, so that a driver can be written in C.
 */
#ifndef QUELLIX_COMMNODE_H
#define QUELLIX_COMMNODE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Bumped whenever a struct layout or a signature below changes. The host
 * refuses a library whose commnode_interface_version() differs. */
#define COMMNODE_INTERFACE_VERSION 1u

#if defined(_WIN32)
#  define COMMNODE_EXPORT __declspec(dllexport)
#else
#  define COMMNODE_EXPORT __attribute__((visibility("default")))
#endif

/* Target line of a node. */
enum {
    COMMNODE_KIND_SCREENS = 0, /* the screens' control line */
    COMMNODE_KIND_AV = 1,      /* the AV matrix line */
    COMMNODE_KIND_VGA = 2      /* the VGA matrix line */
};

/* What the payload holds. */
enum {
    COMMNODE_PAYLOAD_BYTES = 0, /* raw bytes, written as they are */
    COMMNODE_PAYLOAD_TEXT = 1   /* characters of a text command */
};

typedef struct Tcommlinknode {
    /* Payload: `length` bytes at `data`. For a text payload the host also
     * stores a terminating zero after the last character (not counted in
     * `length`). `data` is never NULL, even for an empty payload. Owned by
     * the host together with the node. */
    uint8_t *data;
    uint32_t length;
    int32_t payload_type; /* COMMNODE_PAYLOAD_BYTES or COMMNODE_PAYLOAD_TEXT */
    int32_t kind;         /* COMMNODE_KIND_*; any other value is sent nowhere */
    struct Tcommlinknode *next; /* next node of the chain, NULL for the last */
} Tcommlinknode;

typedef struct commnode_owner commnode_owner;

/*
 * The owner list: the caller's container for every node a library creates.
 * The host fills in the function pointers; a library only calls them.
 */
struct commnode_owner {
    /* Host's private state; a library never touches it. */
    void *host;

    /* Allocates a node with a copy of `length` bytes from `data` (data may be
     * NULL when length is 0), sets payload_type and kind, next = NULL, and
     * adds the node to the owner list. Linking it into a chain is the
     * caller's job. Returns NULL only when memory is exhausted. The node
     * belongs to the owner list: the library must not free it. */
    Tcommlinknode *(*create_node)(commnode_owner *owner, int32_t payload_type,
                                  const uint8_t *data, uint32_t length,
                                  int32_t kind);

    /* Frees every node of the owner list (last to first) with its payload,
     * and the last reply text. Pointers to them are invalid afterwards. */
    void (*free_all)(commnode_owner *owner);

    /* Copies a zero-terminated text into memory owned by the owner list and
     * returns the copy; it stays readable after the library is unloaded and
     * until the next free_all. Returns NULL only when memory is exhausted. */
    char *(*copy_text)(commnode_owner *owner, const char *text);

    /* Hands an information message (UTF-8) to the host, which shows it to
     * the operator. The host copies the text; the caller keeps its own. */
    void (*report)(commnode_owner *owner, const char *message);
};

/* Exported by nodeprep.so and by every protocol driver: the interface
 * version the library was built against (COMMNODE_INTERFACE_VERSION). */
typedef uint32_t (*commnode_interface_version_fn)(void);
#define COMMNODE_VERSION_SYMBOL "commnode_interface_version"

/*
 * Exported by nodeprep.so. Empties the owner list (free_all), then turns
 * `command` - items each ended by "_" - into a chain of nodes created
 * through the owner. build_kind decides where items that do not begin with
 * "A5" go: 11 bytes/AV line, 12 text/AV line, 21 bytes/VGA line,
 * 22 text/VGA line, anything else: dropped. Items beginning with "A5" are
 * always bytes for the screens' line.
 * Items are the texts before each "_"; text after the last "_" is no item.
 * A byte item is read as hex pairs (either letter case), an odd last
 * character ignored; a text item is copied as it is.
 * Returns the head of the chain, NULL when no node was made. A bad hex pair
 * ("'$ZZ' is not a valid integer value") or a create_node that returns NULL
 * stops the scan: the message goes to owner->report and the nodes made so
 * far are returned (they stay in the owner list).
 * With owner == NULL nothing is made or freed and NULL is returned; a NULL
 * command counts as an empty string (the owner list is still emptied).
 */
typedef Tcommlinknode *(*commnode_init_fn)(int32_t build_kind,
                                           commnode_owner *owner,
                                           const char *command);
#define COMMNODE_INIT_SYMBOL "commnode_init"

/*
 * Exported by every protocol driver. Turns `command` (screen frames as hex
 * text and switching pairs such as "3*10%3*11%", each item ended by "_")
 * into a chain of nodes created through `owner`, and stores in *reply a
 * text for the serial monitor made with owner->copy_text (or NULL).
 * The driver may call owner->free_all first; the host empties the owner
 * list before the call in any case. Returns the head of the chain or NULL.
 * The host owns everything returned and frees it with the next free_all.
 */
typedef Tcommlinknode *(*commnode_interpret_fn)(commnode_owner *owner,
                                                const char *command,
                                                char **reply);
#define COMMNODE_INTERPRET_SYMBOL "interpret"

#ifdef __cplusplus
}
#endif

#endif /* QUELLIX_COMMNODE_H */
