// The active tournament: the one TournamentList row whose TOL:ACTIVETOURNAMENT is 1, and the process-wide
// ActiveTournamentCode that holds that row's event code.
#pragma once

#include <QString>
#include <cstdint>

#include "database/database.h"

namespace qv::arenadesk {

struct Activation {
    db::Status status;
    QString code; // the stored event code of the row made active
};

// Makes the row whose TOL:TLID is `tlid` the only active tournament and sets ActiveTournamentCode to its stored
// event code.
//
// Every station runs the switch as one sequence under a lock file beside the tables ("TournamentList.lck"), so
// two stations switching at once take turns and the later one wins: clear the flag of every other row, set the
// chosen row's flag, then read the flagged rows again. A flag that a writer outside the lock set meanwhile is
// cleared in a further round (at most three). The switch reads and writes through buffers of its own, so a form
// that calls it keeps what its user typed; each write changes the flag alone.
Activation activateTournament(db::Database& db, std::int64_t tlid);

// The event code of the active tournament as the file says (the first flagged row in TL ID order); empty when
// no row is flagged.
QString storedActiveTournamentCode(db::Database& db, db::Status& status);

} // namespace qv::arenadesk
