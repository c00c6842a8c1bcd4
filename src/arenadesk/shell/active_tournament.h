// The active tournament: the TournamentList row whose active flag is 1 gives ActiveTournamentCode, which the event
// lists and reports of the tournament manager filter on.
#pragma once

#include <QString>

namespace qv::db {
class ThreadContext;
}

namespace qv::arenadesk {

// The event code of the active tournament; empty when no row is flagged (or the register cannot be read, which
// the thread's error handler has then reported). When several rows carry the flag the newest row wins.
QString findActiveTournament(db::ThreadContext& ctx);

// Sets ActiveTournamentCode from the register, as the login does; returns the code.
QString chooseActiveTournament(db::ThreadContext& ctx);

} // namespace qv::arenadesk
