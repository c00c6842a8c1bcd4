// Which windows keep their place (position, size, maximised state) in their program's settings file, one row a
// window, by procedure name: the table decides over the window's declaration (framework/runtime.h keepsPlace).
#pragma once

#include <vector>

namespace qv::fw {
class Runtime;
}

namespace qv::shell {

// The programs that register one set of windows: the tournament manager; the result display programs
// (Formboard, Soloview, Squadview); the bout console and the scoreboard display (Boutdesk, Boutwall).
enum PlacePrograms : unsigned {
    ArenadeskPlaces = 1u << 0,
    DisplayPlaces = 1u << 1,
    ConsolePlaces = 1u << 2,
    EveryProgram = ArenadeskPlaces | DisplayPlaces | ConsolePlaces,
};

struct KeptPlace {
    const char* procedure;
    unsigned programs; // PlacePrograms
    bool keeps;
};

const std::vector<KeptPlace>& keptPlaces();
// The rows of `program` made the runtime's list of kept places.
void keepPlaces(fw::Runtime& rt, PlacePrograms program);

} // namespace qv::shell
