// How the controls of a declared window follow it when a resizable window is made larger than designed.
//
// Each level of controls (the window, a tab page, a group or panel that itself grows) has a main growing control:
// the one declared GrowWidth/GrowHeight, or else the largest list, sheet, chart region or picture that covers at
// least a quarter of the level. It grows with the window, as do the lists, regions and pictures lying inside it
// (a list drawn over its sheet). A control entirely below a growing control moves with the bottom edge, one
// entirely right of it with the right edge; the rest keeps its design place. A control's own anchor overrides all
// of this. A level whose container does not grow keeps its controls where they are in the container.
#pragma once

#include <unordered_map>

#include "framework/window_decl.h"

namespace qv::fw {

// The Anchor flags (MoveRight, MoveDown, GrowWidth, GrowHeight) of every control that follows the window; the
// controls left out keep their design place. Empty for a window that cannot be resized.
std::unordered_map<const ControlDecl*, unsigned> planAnchors(const WindowDecl& window);

} // namespace qv::fw
