// The window of a team event form, declared from its shape.
#pragma once

#include "arenadesk/team_events/shape.h"
#include "framework/window_decl.h"

namespace qv::arenadesk::team_events {

fw::WindowDecl teamEventWindow(const Shape& shape);
// The variable the first tab's "?KAT:DIVICIONINFO" entry shows: the division information of the event's category,
// looked up on each refresh and never stored.
inline const QString kDivisionInfo = QStringLiteral("LOC:DIVISIONINFO");

} // namespace qv::arenadesk::team_events
