/*
 * Copies one bout between a ScoreBoard record and a Bout in memory. A table of field references
 * for each side lets the same loop serve Aka and Ao, and the fields common to the whole bout
 * follow after the loop. A Bout filled by readBout can be changed and handed to storeBout, whose
 * helpers compare each value with the record before setting it. Reading and storing cover the same
 * fields, so a field added to one belongs in the other too.
 */
#include "bout/bout_record.h"

#include "database/fields/ScoreBoard.h"

namespace qv::bout {

namespace f = db::f::SB;

namespace {

// The tables in fieldsOf fill these members by position. Reordering members here without
// reordering both tables would attach the wrong record field to a member, and the compiler would
// accept it since the types are the same.
struct SideFields {
    db::Field points, lead, win, override_, banner, senshu, hantei, kiken, shikkaku;
    // Index p means the same penalty here as in SideState's array: 0 is the C1 field, 3 the H1
    // field and 7 the H2 field.
    std::array<db::Field, kPenalties> penalty;
};

const SideFields& fieldsOf(Side s)
{
    // Both tables are built on the first call and last until the program ends, so callers may keep
    // the returned reference.
    static const SideFields aka{
        f::PUNTOAKA,     f::WINNERBYORAKA,
        f::AKAWIN,       f::OVERRIDEWINAKA,
        f::PAISAKA,      f::SENSHUAKA,
        f::HANTEYAKA,    f::KIKENAKA,
        f::SHIKAKUAKACK, {f::C1AKA, f::K1AKA, f::H1CAKA, f::H1AKA, f::C2AKA, f::K2AKA, f::HC2AKA, f::H2AKA}};
    static const SideFields ao{
        f::PUNTOAO,     f::WINNERBYORAO,
        f::AOWIN,       f::OVERRIDEWINAO,
        f::PAISAO,      f::SENSHUAO,
        f::HANTEYAO,    f::KIKENAO,
        f::SHIKAKUAOCK, {f::C1AO, f::K1AO, f::H1CAO, f::H1AO, f::C2AO, f::K2AO, f::HC2AO, f::H2AO}};
    return s == Side::Aka ? aka : ao;
}

// A flag counts as set only when it holds 1: a value like 0.5 is read as 2, neither set nor clear, so that
// storing the bout unchanged leaves it alone.
std::int64_t flagOf(const db::Record& r, db::Field fld)
{
    // Read as a decimal, since an integer could not tell 0.5 from a whole number.
    const db::DecimalValue d = r.dec(fld);
    if (d == db::DecimalValue::fromInt(1))
        return 1;
    if (d == db::DecimalValue::fromInt(0))
        return 0;
    return 2;
}

void put(db::Record& r, db::Field fld, std::int64_t v)
{
    if (r.dec(fld) != db::DecimalValue::fromInt(v))
        r.set(fld, v);
}

void putFlag(db::Record& r, db::Field fld, std::int64_t v)
{
    // With 0.5 in the record, a v of 2 writes nothing, while a v of 1 differs from the 2 that
    // flagOf returns and so stores 1.
    if (v != 2 && flagOf(r, fld) != v)
        r.set(fld, v);
}

void putText(db::Record& r, db::Field fld, const QString& v)
{
    if (r.str(fld) != v)
        r.set(fld, v);
}

} // namespace

Bout readBout(const db::Record& r)
{
    Bout b;
    for (Side s : {Side::Aka, Side::Ao}) {
        const SideFields& k = fieldsOf(s);
        SideState& x = b.side(s);
        x.points = r.lng(k.points);
        x.lead = r.lng(k.lead);
        x.win = flagOf(r, k.win);
        x.override_ = flagOf(r, k.override_);
        x.banner = r.str(k.banner);
        x.senshu = flagOf(r, k.senshu);
        x.hantei = flagOf(r, k.hantei);
        x.kiken = flagOf(r, k.kiken);
        x.shikkaku = flagOf(r, k.shikkaku);
        for (int p = 0; p < kPenalties; ++p)
            x.penalty[size_t(p)] = flagOf(r, k.penalty[size_t(p)]);
    }
    b.threshold = r.lng(f::WINNERKUMITEBY);
    b.pointsRule = r.lng(f::WINNERBYOR);
    b.stopStart = r.lng(f::STOPSTART);
    b.timeUpFlag = r.lng(f::TIMER1FLAG);
    b.timeUp = r.lng(f::SBSTOP);
    b.startTime = r.lng(f::TIMER1STARTTIME);
    b.timer = r.str(f::TIMER);
    b.manualTimer = flagOf(r, f::MANUALTIMER);
    b.timerMatch = r.lng(f::TIMERMATCH);
    b.stopwatch = r.lng(f::STOPWATCH);
    b.stopwatchMi = r.lng(f::STOPWATCHMI);
    b.close = flagOf(r, f::CERRAR);
    return b;
}

// The comparison is with the record passed in, not with the one the Bout came from. On another
// record, every differing field is overwritten except flags holding 2, which keep what that record
// has.
void storeBout(const Bout& b, db::Record& r)
{
    for (Side s : {Side::Aka, Side::Ao}) {
        const SideFields& k = fieldsOf(s);
        const SideState& x = b.side(s);
        put(r, k.points, x.points);
        put(r, k.lead, x.lead);
        putFlag(r, k.win, x.win);
        putFlag(r, k.override_, x.override_);
        putText(r, k.banner, x.banner);
        putFlag(r, k.senshu, x.senshu);
        putFlag(r, k.hantei, x.hantei);
        putFlag(r, k.kiken, x.kiken);
        putFlag(r, k.shikkaku, x.shikkaku);
        for (int p = 0; p < kPenalties; ++p)
            putFlag(r, k.penalty[size_t(p)], x.penalty[size_t(p)]);
    }
    put(r, f::WINNERKUMITEBY, b.threshold);
    put(r, f::WINNERBYOR, b.pointsRule);
    put(r, f::STOPSTART, b.stopStart);
    put(r, f::TIMER1FLAG, b.timeUpFlag);
    put(r, f::SBSTOP, b.timeUp);
    put(r, f::TIMER1STARTTIME, b.startTime);
    putText(r, f::TIMER, b.timer);
    putFlag(r, f::MANUALTIMER, b.manualTimer);
    put(r, f::TIMERMATCH, b.timerMatch);
    put(r, f::STOPWATCH, b.stopwatch);
    put(r, f::STOPWATCHMI, b.stopwatchMi);
    putFlag(r, f::CERRAR, b.close);
}

} // namespace qv::bout
