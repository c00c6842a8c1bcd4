// The team events of Arenadesk: the lists and forms of the four- and three-team kumite events and the three-team
// kata match.
#pragma once

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk::team_events {

void registerTeamEvents(fw::Runtime& rt);

} // namespace qv::arenadesk::team_events
