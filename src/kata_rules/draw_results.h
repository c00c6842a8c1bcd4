// The two draw forms' computations, as rules over the KataEvent record (event_results.h does the work).
//
// "Resultado" of both draw forms scores event slots 1 to 8 alone and ranks them into the event places, the
// second place's points kept in SEGUNDOLUGARPUNTOS1; the five-judge form scores them with its five judges, the
// three-judge form with the rule of the three-judge forms: the plain sum of its three judges.
//
// "Save Results" of the five-judge form scores every slot (tie marks included), ranks the sixteen event slots
// into the event places, fights the semi-finals 1F v 2F and 3F v 4F into the final places, ranks the four draw
// slots into the draw places, and gives the winners' places from the final bout 1W v 2W and the losers of the
// two semi-finals. The three-judge form scores only the draw slots (the plain sum of their three judges) and the
// final bout (three judges, none dropped, weighted), ranks the event and semi-final slots as the record holds
// them, and places the rest as the five-judge form does. Both mark an event without a kind as 5.
#pragma once

#include "kata_rules/event_results.h"

namespace qv::kata {

// The ranking of the draw forms: sixteen slots, semi-final bouts, draw places and the winners' places.
inline constexpr RankingFamily kDrawResolution{"draw resolution", 16, SemiFinalRule::Bouts, true, true};

enum class DrawJudges { Five, Three };

EventRules drawResultado(DrawJudges judges);
EventRules drawSaveResults(DrawJudges judges);

// The three-judge rule of the three-judge forms: each slot's total is the sum of its three judges' scores.
ScoringRules threeJudgesPlainSum();

} // namespace qv::kata
