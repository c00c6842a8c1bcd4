// The active tournament: the one TournamentList row whose TOL:ACTIVETOURNAMENT is 1, and the process-wide
// ActiveTournamentCode that holds that row's event code.
#pragma once

#include <QString>
#include <cstdint>

#include "database/context.h"
#include "database/database.h"

namespace qv::reference {

struct Activation {
    db::Status status;
    QString code; // the stored event code of the row made active
};

// Makes the row whose TOL:TLID is `tlid` the only active tournament and sets ActiveTournamentCode to its stored
// event code. The flags change in one statement of the table's file (one transaction): the chosen row gets 1 and
// every other row 0, so two stations switching at once never leave two rows flagged; the later one wins. The
// switch reads and writes through buffers of its own and changes the flag alone.
Activation activateTournament(db::Database& db, std::int64_t tlid);

// The event code of the active tournament as the file says (the first flagged row in TL ID order); empty when
// no row is flagged.
QString storedActiveTournamentCode(db::Database& db, db::Status& status);

// The active tournament as the file says now, for a form that needs it (another station may have made another one
// active since this program started): ActiveTournamentCode takes the flagged row's code. Where no row is flagged,
// or the read fails (told through `ctx`), ActiveTournamentCode stays as it is. Returns ActiveTournamentCode.
QString readActiveTournament(db::ThreadContext& ctx);

} // namespace qv::reference
