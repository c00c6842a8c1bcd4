// What each team event form stores the moment one of its controls is accepted. The four-team and three-team kumite
// forms store the event for the controls their lists name, and only those: an entry or box left out (a Score entry of
// the four-team form, a "Draw:" box) reaches the file with the next write of any control named, a withdrawal, a round
// button or "Register and Save Results". The kata match stores it for every data control of its window but four
// (kataMatchStored()). Win boxes and withdrawal boxes store the event in every form. A look-up entry stores it once
// its look-up has run, with what the register brought (or cleared) in the same write.
#pragma once

#include <set>

namespace qv::arenadesk::team_events {

struct Shape;

// The KumiteEquipo5 fields (their indices) whose controls store the event when accepted.
std::set<int> fourTeamStored();
std::set<int> threeTeamStored();
std::set<int> kataMatchStored(const Shape& shape);

} // namespace qv::arenadesk::team_events
