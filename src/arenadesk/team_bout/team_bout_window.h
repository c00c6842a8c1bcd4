// The team bout operator windows: one window for the seven windows that score the bouts of a team kumite event
// (UpDateScoreBoard21111 … UpDateScoreBoard2111151), each a row of the team round table (bout/team_rounds.h). It
// keeps one ScoreBoard record on the bout core with its two clocks, as the individual rounds' window does, and
// writes a decided bout into its slots of the team event, field by field.
#pragma once

#include "framework/window_decl.h"

namespace qv::fw {
class Runtime;
}

namespace qv::bout {
struct TeamRound;
}

namespace qv::arenadesk {

void registerTeamBoutWindows(fw::Runtime& rt);
fw::WindowDecl teamBoutWindowDecl(const bout::TeamRound& round);

} // namespace qv::arenadesk
