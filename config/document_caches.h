#pragma once

#include "config/child_index.h"
#include "config/lazy_content.h"
#include "config/part_cache.h"

namespace configdom {

// What the document keeps beside its tree. Node handles report every change
// of the tree here, once, and each cache takes what concerns it; they expand
// an element that kept its content as text before they look below it.
struct DocumentCaches
{
    PartCache parts;
    ChildIndex children;
    LazyContent lazy;

    // Names or values in `node` changed (attributes, texts).
    void changed(const pugi::xml_node &node) { parts.changed(node); }
    // `child` was appended to `parent`.
    void appended(const pugi::xml_node &parent, const pugi::xml_node &child)
    {
        parts.changed(parent);
        children.appended(parent, child);
    }
    // `child` of `parent` is about to be deleted with everything below it.
    void removing(const pugi::xml_node &parent, const pugi::xml_node &child)
    {
        parts.removing(child);
        children.removing(parent, child);
        lazy.removing(child);
    }
    // `node`'s children and texts are about to be read or changed.
    void expand(const pugi::xml_node &node) { lazy.expand(node); }
    // The first element child of `parent` named `name`.
    pugi::xml_node find(const pugi::xml_node &parent, std::string_view name)
    {
        lazy.expand(parent);
        return children.find(parent, name);
    }
};

} // namespace configdom
