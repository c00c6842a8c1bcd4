// Ranking slots into the four places of a place group, with their tie counts.
//
// The places take the best totals counted with repetition: competitors level (equal totals, and equal tiebreaks
// where they count) fill consecutive
// places with the same points (in slot order). The first place of a run of equal points carries the
// number of competitors that share those points (also those beyond the fourth place); the other places of
// the run carry 0, as does an unshared place. A place worth 0 points is the exception: every such place
// carries the number of competitors at 0 (sixteen not yet scored give 16 at each of the four places, one
// scored gives 0, 15, 15, 15), since all of them are still undecided; a slot already placed with points above
// 0 is never counted there. Every place whose holder is level with another competitor is marked for a manual
// result; a place one competitor holds alone keeps its holder, above or below a shared one. A place that no
// competitor is left for stays empty: no holder, points 0, never shared.
#pragma once

#include <array>
#include <span>

#include "kata_rules/layout.h"
#include "database/decimal.h"

namespace qv::kata {

// A slot that holds a competitor, with its total. Slots without a competitor are not contenders.
struct Contender {
    int slot; // 1-based slot of its family
    db::DecimalValue total;
    // Compared only between equal totals: the team traditional event's tiebreak total, which the
    // ticked tiebreaker boxes raise. Level totals with equal tiebreaks are a tie.
    db::DecimalValue tiebreak{};
};

// Whether `a` places above `b`: the higher total, or at equal totals the higher tiebreak.
bool outranks(const Contender& a, const Contender& b);
// Equal totals and equal tiebreaks: neither places above the other.
bool level(const Contender& a, const Contender& b);

struct Place {
    int slot = 0; // the slot holding the place; 0 when the place is empty or held by hand
    db::DecimalValue points;
    // The holder's own total: the points, also where a manual result takes them away (the second place keeps it in
    // its second points field).
    db::DecimalValue score;
    int tieCount = 0;
    bool marked = false; // the holder is undecided: the place asks for a manual result
    bool held = false;   // given by hand (an override box): the ranking leaves it as it is
};

using Places = std::array<Place, kPlaces>;

// Ranks the contenders into the places that are not held. A contender that a held place already names must
// be left out by the caller.
Places rank(std::span<const Contender> contenders, std::array<bool, kPlaces> held = {});

// The event places of a ranking family (rank()): where the family's fourth tie count is the one typed
// (`fourthCountTyped`), a count typed above 1 (`fourthTyped`) marks the fourth place for a manual result.
Places rankEvent(std::span<const Contender> contenders, bool fourthCountTyped, bool fourthTyped);

} // namespace qv::kata
