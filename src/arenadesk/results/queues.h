// The event queues: the pickers of a kata, team or individual event, and the three queue lists that show the events
// by queue state with their tatami mat, coloured by state and read again every two seconds.
#pragma once

#include <QString>

#include "framework/list_decl.h"
#include "framework/runtime.h"

namespace qv::arenadesk::results {

enum class QueueKind { Kata, Individual, Team };

// The colours of the "Queue" column for a stored state ("1" QueueStart … "4" QueueAssigned); the list's own colours
// for any other state.
fw::CellColors queueColors(const QString& state, QueueKind kind);

// The drop list of a queue state, by name: "QueueStart|#1|QueueStop|#2|QueueDone|#3|QueueAssigned|#4".
extern const char* const kQueueStates;

void registerEventPickers(fw::Runtime& rt);
void registerQueueLists(fw::Runtime& rt);

} // namespace qv::arenadesk::results
