/*
 * Switches the active tournament in the TournamentList table and finds the stored one again. The
 * switch takes a lock file, clears and sets flags, reads the table back, and only then publishes
 * the event code in the process-wide global. The lookup takes no lock and leaves that global
 * alone.
 */
#include "arenadesk/register/reference_active_tournament.h"

#include <QDir>
#include <QLockFile>
#include <vector>

#include "database/context.h"
#include "database/fields/TournamentList.h"
#include "database/fields/Globals.h"

namespace qv::arenadesk {

using namespace qv::db;

namespace {

// Rounds of clear, set and verify before the switch gives up as busy.
constexpr int kRounds = 3;
constexpr int kLockWaitMs = 5000;
// A lock file older than this counts as abandoned, so a crashed station can't block the others for
// good. It is longer than the wait, and a switch should finish well within it.
constexpr int kStaleLockMs = 30000;

// Exactly 1 is active. The scan below collects any nonzero flag, so a row holding 2 is cleared
// although it doesn't count as active.
bool isActive(const Record& r)
{
    return r.dec(f::TOL::ACTIVETOURNAMENT) == DecimalValue::fromInt(1);
}

// Every flagged row (any flag but 0), in file order.
Status flaggedRows(Table& t, std::vector<Record>& rows)
{
    rows.clear();
    t.clearConditions();
    t.set(-1);
    for (;;) {
        const Status s = t.next();
        // End of file is the normal way out of the scan; other failures go back to the caller with
        // the rows read so far.
        if (s.code == kEndOfFile)
            return Status::success();
        if (!s.ok())
            return s;
        if (!t.rec().dec(f::TOL::ACTIVETOURNAMENT).isZero())
            rows.push_back(t.rec());
    }
}

Status writeFlag(Table& t, std::int64_t flag)
{
    t.rec().set(f::TOL::ACTIVETOURNAMENT, flag);
    // No write when the flag already has the wanted value, as when the chosen row is active
    // already.
    return t.rec().isChanged() ? t.put() : Status::success();
}

Status busy(const QString& detail)
{
    return {ErrorCode::Busy,
            QStringLiteral("The active tournament is being changed by another station. Please try again."), detail};
}

} // namespace

Activation activateTournament(Database& db, std::int64_t tlid)
{
    // The lock is released by its destructor, so every return below frees it.
    QLockFile lock(QDir(db.options().dataFolder.isEmpty() ? QDir::currentPath() : db.options().dataFolder)
                       .filePath(QStringLiteral("TournamentList.lck")));
    lock.setStaleLockTime(kStaleLockMs);
    if (!lock.tryLock(kLockWaitMs))
        return {busy(QStringLiteral("lock file held")), {}};

    ThreadContext ctx(db);
    Table& t = ctx.table(t::TournamentList);
    if (Status s = t.open(); !s.ok())
        return {s, {}};

    // a row that is not there is refused before any flag changes
    auto fetchChosen = [&t, tlid] {
        // The buffer is shared with the scans and the clearing writes, so the key is set afresh
        // before each fetch.
        t.rec().clear();
        t.rec().set(f::TOL::TLID, tlid);
        return t.fetch(k::TOL::KEYTLID);
    };
    if (Status s = fetchChosen(); !s.ok())
        return {s, {}};

    std::vector<Record> flagged;
    for (int round = 0; round < kRounds; ++round) {
        // 1. every other flagged row loses its flag
        if (Status s = flaggedRows(t, flagged); !s.ok())
            return {s, {}};
        // With rows 3 and 7 flagged and 7 chosen, row 3 is cleared, row 7 needs no write, and the
        // second scan finds 7 alone.
        for (const Record& r : flagged) {
            if (r.lng(f::TOL::TLID) == tlid)
                continue;
            t.rec() = r;
            if (Status s = writeFlag(t, 0); !s.ok())
                return {s, {}};
        }
        // 2. the chosen row gets it
        if (Status s = fetchChosen(); !s.ok())
            return {s, {}};
        if (Status s = writeFlag(t, 1); !s.ok())
            return {s, {}};
        const QString code = t.rec().str(f::TOL::CODIGODEEVENTO);
        // 3. the file must now hold that row alone
        if (Status s = flaggedRows(t, flagged); !s.ok())
            return {s, {}};
        if (flagged.size() == 1 && flagged.front().lng(f::TOL::TLID) == tlid && isActive(flagged.front())) {
            // Set only after the file has confirmed the switch, so no failing path changes the
            // global.
            db.globals().set(g::ActiveTournamentCode, code);
            return {Status::success(), code};
        }
    }
    return {busy(QStringLiteral("other rows kept being flagged")), {}};
}

// An empty result with a good status means no active row; with a failed status it means the table
// could not be read.
QString storedActiveTournamentCode(Database& db, Status& status)
{
    ThreadContext ctx(db);
    Table& t = ctx.table(t::TournamentList);
    status = t.open();
    if (!status.ok())
        return {};
    t.set(k::TOL::KEYTLID);
    for (;;) {
        status = t.next();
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

} // namespace qv::arenadesk
