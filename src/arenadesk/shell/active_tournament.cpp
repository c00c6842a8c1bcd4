/*
 * Reads the active tournament's code from the register and, when choosing, stores it in the
 * thread's globals for lists to filter on. A failed read is reported, yet the returned code still
 * replaces the previous one.
 */
#include "arenadesk/shell/active_tournament.h"

#include "reference/active_tournament.h"

#include "database/context.h"
#include "database/database.h"
#include "database/fields/Globals.h"

namespace qv::arenadesk {

QString findActiveTournament(db::ThreadContext& ctx)
{
    db::Status status;
    const QString code = reference::storedActiveTournamentCode(ctx.database(), status);
    if (!status.ok())
        ctx.reportError(status);
    return code;
}

QString chooseActiveTournament(db::ThreadContext& ctx)
{
    const QString code = findActiveTournament(ctx);
    ctx.globals().set(db::g::ActiveTournamentCode, code);
    return code;
}

} // namespace qv::arenadesk
