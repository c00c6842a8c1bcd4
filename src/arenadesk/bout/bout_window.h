// The individual bout operator window: one window for the nine rounds of a bracket (UpDateScoreBoard2 …
// UpDateScoreBoard234), each a row of the round table (bout/rounds.h). It keeps one ScoreBoard record on the bout
// core and two digital clocks, writes the record whenever an action or a tick of its timer changed it (opened to
// view, it writes nothing), and writes the bout's result into its bracket slots field by field.
#pragma once

#include "framework/window_decl.h"

namespace qv::fw {
class Runtime;
}

namespace qv::bout {
struct Round;
}

namespace qv::arenadesk {

void registerBoutWindows(fw::Runtime& rt);
// The window of a round.
fw::WindowDecl boutWindowDecl(const bout::Round& round);

} // namespace qv::arenadesk
