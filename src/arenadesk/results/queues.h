// The event queues: the pickers of a kata, team or individual event, and the three queue lists that show the events
// by queue state with their tatami mat, coloured by state and read again every two seconds (displays/queue_lists.h,
// shared with the result displays).
#pragma once

#include <QString>

#include "displays/queue_lists.h"
#include "team_rules/event_count.h"

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk::results {

using displays::kQueueStates;
using displays::queueColors;
using displays::QueueKind;

void registerEventPickers(fw::Runtime& rt);
// The team event picker of the bouts of `served` events: it shows only the events those bouts go into
// (team::kindsOpenedAs). SelectKumiteEquipo5 itself shows every team event.
inline QString teamEventPicker(team::EventKind served)
{
    return QStringLiteral("SelectKumiteEquipo5Teams%1").arg(static_cast<int>(served));
}
inline void registerQueueLists(fw::Runtime& rt)
{
    displays::registerQueueLists(rt, displays::QueueLists::Arenadesk);
}

} // namespace qv::arenadesk::results
