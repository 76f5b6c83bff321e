#pragma once

#include "commnode.h"

#include <QString>

// An open run-time library (nodeprep.so, a protocol driver): dlopen with
// RTLD_NOW | RTLD_LOCAL, closed by the destructor. Move-only.
//
// Every failure throws AppError with a message that names the file:
// a missing file, the loader's own error text, a missing export, and an
// interface version that differs from COMMNODE_INTERFACE_VERSION.
class SharedLibrary
{
public:
    // Opens `filePath` (made absolute first, so the loader never searches
    // its system paths for a bare name). Does not check the version.
    explicit SharedLibrary(const QString &filePath);
    ~SharedLibrary();
    SharedLibrary(SharedLibrary &&other) noexcept;
    SharedLibrary &operator=(SharedLibrary &&other) noexcept;
    SharedLibrary(const SharedLibrary &) = delete;
    SharedLibrary &operator=(const SharedLibrary &) = delete;

    // Opens the file and refuses it unless it exports
    // commnode_interface_version returning COMMNODE_INTERFACE_VERSION.
    static SharedLibrary openCommandNodeLibrary(const QString &filePath);

    // Throws AppError when the export is missing or reports another version.
    void requireInterfaceVersion() const;

    // Address of an exported symbol; throws AppError when it is missing.
    void *symbol(const char *name) const;

    // An exported function as the given pointer type, e.g.
    // lib.function<commnode_init_fn>(COMMNODE_INIT_SYMBOL).
    template<typename Fn>
    Fn function(const char *name) const
    {
        return reinterpret_cast<Fn>(symbol(name));
    }

    const QString &filePath() const { return m_filePath; }

private:
    void close() noexcept;

    QString m_filePath; // absolute
    void *m_handle = nullptr;
};
