/*
 * Hands one runtime to the forms' registration, a procedure per shape, then to the lists'.
 */
#include "arenadesk/team_events/team_events.h"

#include "arenadesk/team_events/team_form.h"
#include "arenadesk/team_events/team_list.h"

namespace qv::arenadesk::team_events {

void registerTeamEvents(fw::Runtime& rt)
{
    registerTeamForms(rt);
    registerTeamLists(rt);
}

} // namespace qv::arenadesk::team_events
