/* Stand-ins for nodeprep.so that the host must refuse. One source, three
 * builds: FAKE_NO_VERSION (no version export), FAKE_NO_INIT (no
 * commnode_init), FAKE_WRONG_VERSION (a version the host does not know). */
#include "commnode.h"

#include <stddef.h>

#ifndef FAKE_NO_VERSION
COMMNODE_EXPORT uint32_t commnode_interface_version(void)
{
#ifdef FAKE_WRONG_VERSION
    return COMMNODE_INTERFACE_VERSION + 1u;
#else
    return COMMNODE_INTERFACE_VERSION;
#endif
}
#endif

#ifndef FAKE_NO_INIT
/* Must never be reached: the host checks the version first. */
COMMNODE_EXPORT Tcommlinknode *commnode_init(int32_t build_kind, commnode_owner *owner,
                                             const char *command)
{
    (void)build_kind;
    (void)command;
    if (owner && owner->free_all)
        owner->free_all(owner);
    return NULL;
}
#endif
