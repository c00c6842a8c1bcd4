// The tournament reset: the registered competitors go into their archive (`Historical`) and the registered officials
// into theirs (`EquipoTecnicoHISTORICAL`); then every competitor and official loses the registration, event and
// payment data of the tournament that ended, keeping everything personal. Archive rows the reset leaves nobody
// needs (a total of 0, a counter of 0, no event code) are removed.
//
// All or nothing: every write is noted with what it replaced, and when one fails the writes already made are
// undone in reverse, so that the four tables are as they were. The caller backs the data up first (backupqvn).
#pragma once

#include <QString>
#include <functional>

#include "database/context.h"

namespace qv::arenadesk::registration {

struct ResetCounts {
    int competitorsArchived = 0;
    int competitorsCleared = 0;
    int officialsArchived = 0;
    int officialsCleared = 0;
    int archiveRowsRemoved = 0; // old archive rows of either archive that were removed
};

struct ResetOutcome {
    bool ok = false;
    ResetCounts counts;
    QString error;       // what failed (empty when ok)
    bool undone = false; // the writes before the failure were undone: the tables are as they were
};

// Called before every write of the reset; a status that is not ok stops the reset there as a failed write would.
// The tests use it to fail the reset midway.
using WriteGate = std::function<db::Status()>;

// A competitor is registered when CM:EXTRA8 is 1 or more; an official when ET:REGISTRAACTIVA1 is 2 or more.
ResetOutcome resetTournament(db::ThreadContext& ctx, const WriteGate& gate = {});

// What the user is told after the reset.
QString resetSummary(const ResetCounts& counts);

} // namespace qv::arenadesk::registration
