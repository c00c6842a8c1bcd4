/*
 * Switches the flagged row of TournamentList, finds it again, and carries its event code into the
 * process-wide ActiveTournamentCode. Both the switch and the scan open a ThreadContext of their
 * own, so a caller's position and record in that table are not theirs to disturb.
 */
#include "reference/active_tournament.h"

#include "database/context.h"
#include "database/fields/TournamentList.h"
#include "database/fields/Globals.h"

namespace qv::reference {

using namespace qv::db;

namespace {

bool isActive(const Record& r)
{
    return r.dec(f::TOL::ACTIVETOURNAMENT) == DecimalValue::fromInt(1);
}

} // namespace

Activation activateTournament(Database& db, std::int64_t tlid)
{
    ThreadContext ctx(db);
    Table& t = ctx.table(t::TournamentList);
    if (Status s = t.open(); !s.ok())
        return {s, {}};

    // a row that is not there is refused before any flag changes
    t.rec().clear();
    t.rec().set(f::TOL::TLID, tlid);
    if (Status s = t.fetch(k::TOL::KEYTLID); !s.ok())
        return {s, {}};
    // one statement flags the row and clears every other: no moment, and no second station, leaves two flagged
    if (Status s = t.setExclusive(f::TOL::ACTIVETOURNAMENT, t.rec().rowId(), DecimalValue::fromInt(1),
                                  DecimalValue::fromInt(0));
        !s.ok())
        return {s, {}};
    if (Status s = t.reread(); !s.ok())
        return {s, {}};
    // The global is set only after every step before it has succeeded, so a failed switch leaves
    // the old code in place.
    const QString code = t.rec().str(f::TOL::CODIGODEEVENTO);
    db.globals().set(g::ActiveTournamentCode, code);
    return {Status::success(), code};
}

QString storedActiveTournamentCode(Database& db, Status& status)
{
    ThreadContext ctx(db);
    Table& t = ctx.table(t::TournamentList);
    status = t.open();
    if (!status.ok())
        return {};
    // Starts at the beginning of the TLID key, which makes the lowest flagged TLID the answer.
    t.set(k::TOL::KEYTLID);
    for (;;) {
        status = t.next();
        // Running off the end is the normal result when no row is flagged, so it becomes success
        // with an empty code; other failures stay in `status`.
        if (status.code == kEndOfFile) {
            status = Status::success();
            return {};
        }
        if (!status.ok())
            return {};
        if (isActive(t.rec()))
            return t.rec().str(f::TOL::CODIGODEEVENTO);
    }
}

QString readActiveTournament(ThreadContext& ctx)
{
    Status status;
    const QString code = storedActiveTournamentCode(ctx.database(), status);
    if (!status.ok())
        ctx.reportError(status);
    else if (!code.isEmpty())
        ctx.globals().set(g::ActiveTournamentCode, code);
    return ctx.globals().str(g::ActiveTournamentCode);
}

} // namespace qv::reference
