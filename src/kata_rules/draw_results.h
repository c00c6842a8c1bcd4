// The two draw forms' computations, as rules over the KataEvent record (event_results.h does the work).
//
// A draw form computes the events of the families whose forms open it, each with that family's own judges, weights
// and ranking: the five-judge form the five-judge sixteen-competitor events (ordinary and elite), the five-judge and
// the seven-judge eight-competitor events; the three-judge form the three-judge eight- and sixteen-competitor events
// (ordinary and elite). It refuses any other event, and one that no event form has marked yet.
//
// "Resultado" scores event slots 1 to 8 alone, as the event's family scores them (without tie marks on the
// sixteen-competitor events), and ranks the event's first-round slots into the event places (slots 9 to 16 with
// the totals they hold), the second place's points kept in SEGUNDOLUGARPUNTOS1 (and, on a sixteen-competitor event,
// in SEGUNDOLUGARPUNTOS, which its forms and boards show); it marks no kind.
//
// "Save Results" of a sixteen-competitor event is its own form's "Update Results": every slot scored and placed as
// its family does (the ordinary families rank their finalists, the elite ones fight them in bouts), the draw slots
// ranked into the draw places. An eight-competitor event's forms leave the draw slots alone: there the draw slots
// are scored with the event's judges and weights and ranked into the draw places, and the event's own results and
// places are left as they are. The draw slots' "Hi Scored" and "Low Scored" marks are what breaks their tie under the
// event's rule: the weighted dropped scores added back, or on a five-judge eight-competitor event the keep switches
// (its own slots keep theirs in judges 4 and 5's athletic scores).
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "kata_rules/event_results.h"

namespace qv::kata {

enum class DrawJudges { Five, Three };

// The rules of a draw form for an event of kind `kind`; for a kind the form does not compute, rules that refuse it
// (refusal() names what the form computes: "five-judge" or "three-judge" events).
EventRules drawResultado(DrawJudges judges, std::int64_t kind);
EventRules drawSaveResults(DrawJudges judges, std::int64_t kind);

// The names of an eight-competitor event's four places once its draw has settled its ties: each run of places that
// ask for a manual result (level competitors, their points equal) takes, in order, the draw places that rank exactly
// those competitors, each above the next. A run the draw has not settled (a draw place blank, marked, level with the
// next, or naming someone else) keeps the marker, and so does every run after it. The second place's points are
// read from SEGUNDOLUGARPUNTOS1, where the eight-competitor forms keep them.
std::array<QString, kPlaces> placeNamesAfterDraw(const db::Record& event);

} // namespace qv::kata
