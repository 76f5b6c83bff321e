#pragma once

// Assistive technology walks the application's accessibility tree from its
// root. Qt lists only ordinary windows there, yet an open context menu names
// the application as its parent, so a screen reader walking down never finds
// it. Once installed, the root also lists every open pop-up menu that names
// it as parent (submenus stay under their menu item). Call after the
// application exists; calling again does nothing.
namespace look {

void installAccessibility();

} // namespace look
