// What the shared frames decide for every window, one table each, by procedure name: whether a window keeps its
// place (position, size, maximised state) in its program's settings file, and how a form's caption follows its
// request. A table's row decides over the window's declaration (framework/runtime.h keepsPlace, captionRule).
#pragma once

#include <vector>

#include "framework/window_decl.h"

namespace qv::fw {
class Runtime;
}

namespace qv::shell {

// The programs that register one set of windows: the tournament manager; the result display programs
// (Formboard, Soloview, Squadview); the bout console and the scoreboard display (Boutdesk, Boutwall).
enum WindowPrograms : unsigned {
    ArenadeskWindows = 1u << 0,
    DisplayWindows = 1u << 1,
    ConsoleWindows = 1u << 2,
};

struct KeptPlace {
    const char* procedure;
    unsigned programs; // WindowPrograms
    bool keeps;
};
const std::vector<KeptPlace>& keptPlaces();

struct FormCaption {
    const char* procedure;
    unsigned programs; // WindowPrograms
    fw::CaptionRule rule;
};
const std::vector<FormCaption>& formCaptions();

// The rows of `program` made the runtime's lists of kept places and caption rules.
void applyWindowTables(fw::Runtime& rt, WindowPrograms program);

} // namespace qv::shell
