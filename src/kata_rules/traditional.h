// The traditional kata events and the team kata bouts: technical scores only, no weights.
//
// A slot's (or a side's) total is the sum of its three middle scores of five: the highest and the lowest are
// dropped (a judge who has not scored counts as 0). Two "Tiebreaker" boxes per slot add the dropped highest
// ("Alto:") or lowest ("Bajo:") score back. In a traditional event the boxes raise only a separate tiebreak
// total and the places are ranked on the plain totals (rankEvent(), the level marked for a manual result; the team
// event places equal totals by their tiebreak totals); in a bout they raise the side's total, which decides the bout:
// Aka (slot 1) against Ao (slot 2).
#pragma once

#include <optional>
#include <span>

#include "database/decimal.h"
#include "kata_rules/event_results.h"

namespace qv::kata {

inline constexpr int kTraditionalJudges = 5;

// A tiebreaker box is ticked when it holds exactly 1; any other value counts as unticked.
bool boxTicked(const db::DecimalValue& box);

struct TraditionalScore {
    db::DecimalValue high;     // "Alto:", the highest of the five
    db::DecimalValue low;      // "Bajo:", the lowest of the five
    db::DecimalValue total;    // the three middle scores: what the places are ranked on
    db::DecimalValue tiebreak; // the total with the ticked boxes' scores added back
};

// `scores` holds judge 1 first; only the first five are read, and a missing one counts as 0.
TraditionalScore scoreTraditional(std::span<const db::DecimalValue> scores, const db::DecimalValue& boxHigh,
                                  const db::DecimalValue& boxLow);

// A bout side: the ticked boxes count in the side's total itself.
struct BoutSide {
    db::DecimalValue high;
    db::DecimalValue low;
    db::DecimalValue total;
};

BoutSide scoreBoutSide(std::span<const db::DecimalValue> scores, const db::DecimalValue& boxHigh,
                       const db::DecimalValue& boxLow);

enum class BoutWinner { Draw, Aka, Ao };

// Equal totals are a draw, which the operator settles with the tiebreaker boxes.
BoutWinner boutWinner(const db::DecimalValue& aka, const db::DecimalValue& ao);
// The team traditional event's sides, by the rule its places follow (outranks): the higher total, or at equal
// totals the higher tiebreak total; equal on both, a draw.
BoutWinner sidesWinner(const Contender& aka, const Contender& ao);

// "Save Results" of the traditional event: the eight first-round slots, five judges, the technical scores summed
// unweighted, the level filling consecutive places, the second place's points in SEGUNDOLUGARPUNTOS1. It scores the
// traditional events (kind 1508) and those no form has marked yet, which it marks.
EventRules traditionalRules();

// The traditional computation over `event`: every slot's total (RESULTADOC and RESULTADOTC), its "Alto:" and
// "Bajo:" (KTDESEA, KTDESEB) and its tiebreak total (RESULTADOAC), the places and their tie counts. Only these
// result fields are written; when any value does not fit its field nothing is written and that value is returned.
std::optional<Overflow> applyTraditional(db::Record& event);

// "Save Results" of the team traditional event: Aka (slot 1) and Ao (slot 2) scored as above, the other six slots
// ranked with the totals the record holds (not recomputed); the same places and tie counts, except that equal
// totals are placed by their tiebreak totals, as its "WIN" label is; kind 1502.
EventRules traditionalTeamRules();
std::optional<Overflow> applyTraditionalTeam(db::Record& event);

// The team kata bout's judge panel: five judges with the tiebreaker boxes, three judges summed, or seven judges
// weighted. Each panel's bouts are a kind of their own (kinds.h: 502, 302, 702).
enum class BoutPanel { Five = 5, Three = 3, Seven = 7 };

// "Save Results" of a team kata bout over `event`: Aka (slot 1) against Ao (slot 2).
// - Five judges: each side's highest and lowest in its own tiebreak fields (KTDESEA, KTDESEB, which the judges'
//   cards never write), its total, the ticked boxes (KTDBOXA, KTDBOXB) adding them back, in RESULTADOC; slots 3 to
//   8 weighted 0.7 and 0.3 of their middle three.
// - Three judges: each side's total is the plain sum of its three technical scores; slots 3 to 8 weight the sums
//   of their three technical and three athletic scores 0.7 and 0.3.
// - Seven judges: every slot, the sides too, drops the two highest and the two lowest of its technical and of its
//   athletic scores and weights the middle three 0.7 and 0.3.
// Then the places of the sides and slots that hold a competitor, and an event without a kind of its own marked as
// a bout of the panel. Only these fields are written; when a value does not fit its field nothing is written and that
// value is returned. `winner` is the bout's result on the totals just computed.
std::optional<Overflow> applyBout(db::Record& event, BoutWinner& winner, BoutPanel panel = BoutPanel::Five);

// What a bout form with `panel` scores: bouts of its own panel, or events of none yet.
EventRules boutRules(BoutPanel panel);

} // namespace qv::kata
