#pragma once

#include "config/child_index.h"
#include "config/part_cache.h"

namespace configdom {

// What the document keeps beside its tree. Node handles report every change
// of the tree to both.
struct DocumentCaches
{
    PartCache parts;
    ChildIndex children;
};

} // namespace configdom
