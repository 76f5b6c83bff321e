#pragma once

#include <QString>
#include <cstddef>

#include <sys/uio.h>

// Replaces the file at `path` with `size` bytes so that, whatever happens and
// whenever the process dies, the path holds either the old or the new
// content in full: a temporary file in the same directory, written, flushed
// and synced, renamed over the target, then the directory synced. The file
// keeps its permission bits (and its owner when we may set it). A symbolic
// link is followed, so the link stays and its target is replaced. Temporary
// files that an earlier, killed save left beside the target are removed.
//
// Returns an empty text on success, otherwise why it failed (in Chinese, with
// the system's own error text); nothing but a failed directory sync after the
// rename leaves the target changed, and no temporary file is left behind.
QString replaceFileAtomically(const QString &path, const char *data, std::size_t size);
// The same with the content in `count` ranges, written one after the other.
QString replaceFileAtomically(const QString &path, const iovec *ranges, std::size_t count);

// Operator-readable text for an errno value: Chinese, with the system's text.
QString errnoText(int error);
