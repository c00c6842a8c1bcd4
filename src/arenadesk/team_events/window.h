// The window of a team event form, declared from its shape.
#pragma once

#include "arenadesk/team_events/shape.h"
#include "framework/window_decl.h"

namespace qv::arenadesk::team_events {

fw::WindowDecl teamEventWindow(const Shape& shape);
// The "TEAM" button of an entered team (1..4) and the "..." button of a looked-up head field.
QString teamButton(int team);
QString lookupButton(db::Field f);

} // namespace qv::arenadesk::team_events
