// The window of a team event form, declared from its shape.
#pragma once

#include "arenadesk/team_events/shape.h"
#include "framework/window_decl.h"

namespace qv::arenadesk::team_events {

fw::WindowDecl teamEventWindow(const Shape& shape);
// The variable the first tab's "?KAT:DIVICIONINFO" entry shows: the division information of the event's category,
// looked up on each refresh and never stored.
inline const QString kDivisionInfo = QStringLiteral("LOC:DIVISIONINFO");
// The panel of round `round`'s on-deck marks (0: the first round) where they stand outside the round's tab: shown
// while that tab is.
inline QString onDeckPanelName(int round)
{
    return QStringLiteral("?ONDECKPANEL%1").arg(round + 1);
}

} // namespace qv::arenadesk::team_events
