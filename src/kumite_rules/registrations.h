// The registration entries of a bracket and their copy into the round-one positions, for any bracket size:
// entries 1 to 8 are the first set's, 9 to 16 the second set's.
#pragma once

#include <vector>

#include "kumite_rules/draw.h"
#include "kumite_rules/slots.h"

namespace qv::kumite {

// Registration entry n (1-16) and round-one position n (1-16).
Slot registrationEntry(int n);
Slot roundOnePosition(int n);

std::vector<Entry> registrations(const db::Record& r, int seats);
void setRegistrations(db::Record& r, const std::vector<Entry>& entries);
// Empties the registration entries 1 to `seats`.
void clearRegistrations(db::Record& r, int seats);
// "Registrar Competidores": every position whose name is blank takes its entry's name and dojo; a position still
// without a name gets a blank dojo. Flags and points stay.
void registerCompetitors(db::Record& r, int seats);

} // namespace qv::kumite
