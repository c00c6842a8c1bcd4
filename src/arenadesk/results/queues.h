// The event queues: the pickers of a kata, team or individual event, and the three queue lists that show the events
// by queue state with their tatami mat, coloured by state and read again every two seconds (displays/queue_lists.h,
// shared with the result displays).
#pragma once

#include "displays/queue_lists.h"

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk::results {

using displays::kQueueStates;
using displays::queueColors;
using displays::QueueKind;

void registerEventPickers(fw::Runtime& rt);
inline void registerQueueLists(fw::Runtime& rt)
{
    displays::registerQueueLists(rt, displays::QueueLists::Arenadesk);
}

} // namespace qv::arenadesk::results
