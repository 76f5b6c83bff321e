/*
 * Sample protocol driver for a matrix switcher that takes text commands
 * "<in>V<out>." (connect input <in> to output <out>).
 *
 * Compiled twice: with MATRIX_DRIVER_KIND = COMMNODE_KIND_AV as AVmatrix.so
 * and with COMMNODE_KIND_VGA as VGAmatrix.so; MATRIX_DRIVER_NAME heads the
 * reply text.
 *
 * Items of the command string end with "_":
 *   "A5..."          a screen frame in hex: bytes for the screens' line;
 *   "3*10%3*11%"     switching pairs (ended by "%" or "&"): one text command
 *                    a pair for this driver's line;
 *   ""               nothing;
 *   anything else    a frame in hex for this driver's line (such as a unit
 *                    frame B2...).
 * A malformed item is reported through the owner and ends the scan; the
 * nodes made so far are returned.
 */
#include "commnode.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifndef MATRIX_DRIVER_KIND
#error "MATRIX_DRIVER_KIND must be defined"
#endif
#ifndef MATRIX_DRIVER_NAME
#error "MATRIX_DRIVER_NAME must be defined"
#endif

COMMNODE_EXPORT uint32_t commnode_interface_version(void);
COMMNODE_EXPORT Tcommlinknode *interpret(commnode_owner *owner, const char *command,
                                         char **reply);

/* A growing text for the reply; the driver's own memory, freed before
 * interpret returns (the host gets a copy made by owner->copy_text). */
typedef struct {
    char *text;
    size_t length;
    size_t capacity;
    int failed;
} TextBuffer;

static void text_append(TextBuffer *b, const char *piece, size_t n)
{
    if (b->failed)
        return;
    if (b->length + n + 1 > b->capacity) {
        size_t capacity = b->capacity ? b->capacity : 128;
        while (b->length + n + 1 > capacity)
            capacity *= 2;
        char *grown = realloc(b->text, capacity);
        if (!grown) {
            b->failed = 1;
            return;
        }
        b->text = grown;
        b->capacity = capacity;
    }
    memcpy(b->text + b->length, piece, n);
    b->length += n;
    b->text[b->length] = '\0';
}

static void text_appendz(TextBuffer *b, const char *piece)
{
    text_append(b, piece, strlen(piece));
}

typedef struct {
    commnode_owner *owner;
    Tcommlinknode *head;
    Tcommlinknode *tail;
    TextBuffer made; /* the commands made, for the reply */
} Builder;

static void report(Builder *b, const char *format, ...)
{
    char message[256];
    va_list args;
    va_start(args, format);
    vsnprintf(message, sizeof message, format, args);
    va_end(args);
    if (b->owner->report)
        b->owner->report(b->owner, message);
}

static int append_node(Builder *b, int32_t payload_type, const uint8_t *data, size_t length,
                       int32_t kind)
{
    Tcommlinknode *node = NULL;
    if (length <= UINT32_MAX)
        node = b->owner->create_node(b->owner, payload_type, length ? data : NULL,
                                     (uint32_t)length, kind);
    if (!node) {
        report(b, "%s: 内存不足，命令表没有生成完整", MATRIX_DRIVER_NAME);
        return 0;
    }
    node->next = NULL;
    if (b->tail)
        b->tail->next = node;
    else
        b->head = node;
    b->tail = node;
    return 1;
}

static int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

/* Two hex digits a byte, an odd last character ignored. */
static int add_frame(Builder *b, const char *item, size_t length, int32_t kind)
{
    size_t count = length / 2;
    uint8_t *bytes = malloc(count ? count : 1);
    if (!bytes) {
        report(b, "%s: 内存不足，命令表没有生成完整", MATRIX_DRIVER_NAME);
        return 0;
    }
    for (size_t i = 0; i < count; ++i) {
        int high = hex_digit(item[2 * i]), low = hex_digit(item[2 * i + 1]);
        if (high < 0 || low < 0) {
            report(b, "'$%c%c' is not a valid integer value", item[2 * i], item[2 * i + 1]);
            free(bytes);
            return 0;
        }
        bytes[i] = (uint8_t)(high << 4 | low);
    }
    int ok = append_node(b, COMMNODE_PAYLOAD_BYTES, bytes, count, kind);
    free(bytes);
    if (ok) {
        text_appendz(&b->made, " ");
        text_append(&b->made, item, count * 2);
    }
    return ok;
}

/* Up to nine decimal digits at *p; advances *p. */
static int read_number(const char **p, const char *end, unsigned long *value)
{
    const char *start = *p;
    unsigned long v = 0;
    while (*p < end && **p >= '0' && **p <= '9' && *p - start < 9)
        v = v * 10 + (unsigned long)(*(*p)++ - '0');
    if (*p == start || (*p < end && **p >= '0' && **p <= '9'))
        return 0;
    *value = v;
    return 1;
}

/* "in*out%" or "in*out&", repeated to the end of the item. */
static int add_pairs(Builder *b, const char *item, size_t length)
{
    const char *p = item, *end = item + length;
    while (p < end) {
        const char *pair = p;
        unsigned long in, out;
        if (!read_number(&p, end, &in) || p >= end || *p++ != '*'
            || !read_number(&p, end, &out) || p >= end || (*p != '%' && *p != '&')) {
            report(b, "%s: 切换命令“%.*s”无效，应为 输入*输出%% 或 输入*输出&", MATRIX_DRIVER_NAME,
                   (int)(end - pair > 64 ? 64 : end - pair), pair);
            return 0;
        }
        ++p;
        char text[32];
        int n = snprintf(text, sizeof text, "%luV%lu.", in, out);
        if (!append_node(b, COMMNODE_PAYLOAD_TEXT, (const uint8_t *)text, (size_t)n,
                         MATRIX_DRIVER_KIND))
            return 0;
        text_appendz(&b->made, " ");
        text_append(&b->made, text, (size_t)n);
    }
    return 1;
}

static int add_item(Builder *b, const char *item, size_t length)
{
    if (length == 0)
        return 1;
    if (length >= 2 && item[0] == 'A' && item[1] == '5')
        return add_frame(b, item, length, COMMNODE_KIND_SCREENS);
    if (memchr(item, '*', length))
        return add_pairs(b, item, length);
    return add_frame(b, item, length, MATRIX_DRIVER_KIND);
}

uint32_t commnode_interface_version(void)
{
    return COMMNODE_INTERFACE_VERSION;
}

Tcommlinknode *interpret(commnode_owner *owner, const char *command, char **reply)
{
    if (reply)
        *reply = NULL;
    if (!owner || !owner->create_node)
        return NULL;
    if (!command)
        command = "";

    Builder b = {owner, NULL, NULL, {NULL, 0, 0, 0}};
    const char *start = command;
    for (const char *end = strchr(start, '_'); end; end = strchr(start, '_')) {
        if (!add_item(&b, start, (size_t)(end - start)))
            break;
        start = end + 1;
    }

    if (reply && owner->copy_text) {
        /* "AVmatrix: <command> -> 3V10. 3V11." */
        TextBuffer text = {NULL, 0, 0, 0};
        text_appendz(&text, MATRIX_DRIVER_NAME ": ");
        text_appendz(&text, command);
        text_appendz(&text, " ->");
        if (b.made.length)
            text_append(&text, b.made.text, b.made.length);
        else
            text_appendz(&text, " 无命令");
        if (!text.failed)
            *reply = owner->copy_text(owner, text.text);
        free(text.text);
    }
    free(b.made.text);
    return b.head;
}
