// The four-competitor bracket over its KumiteIndividual record: two semi-finals (positions 1-2 and 3-4), the final
// of their winners, the bronze bout of their losers and the medal places; the ready pair from the on-deck boxes and
// the chart reset. Plain rules on the record; no widgets.
#pragma once

#include <vector>

#include "kumite_rules/slots.h"

namespace qv::kumite::four {

struct Slots {
    Slot position[4];           // the semi-finals: 1 against 2, 3 against 4
    Slot finalRed, finalBlue;   // the final: winner of semi-final 1 (red), of semi-final 2 (blue)
    Slot champion;              // the winner of the final ("F-1")
    Slot bronzeRed, bronzeBlue; // the bronze bout: loser of semi-final 1, of semi-final 2
    Slot bronze;                // the winner of the bronze bout
    int gold, silver, silverPoints, bronzeWinner, bronzeLoser;
};
const Slots& seats();

// Carries every decided bout forward in one pass (semi-finals, then the bronze bout and the final): winners to the
// final, losers to the bronze bout, the final's and the bronze bout's results to the places. A bout with both flags
// 0 empties what it feeds. A final won against a bye gives silver to the bronze winner and third place to "BYE".
void advance(db::Record& r);

// The ready pair from on-deck boxes 1, 2, 3 and 5 (the later box wins); all blank when boxes 1 to 5 are clear; box 4
// (beside the winner) sets no pair.
void readyPair(db::Record& r);

// "RESET KEY CHART": names and dojos of the chart, the final, the bronze bout and their winners, the four places and
// the silver points blank; the points and result flags of both sets of the record 0. Registrations, bout numbers,
// on-deck boxes, ready fields and the size tag stay.
void resetChart(db::Record& r);

// The ten result flags of the form.
std::vector<int> resultFlags();
bool anyResultFlag(const db::Record& r);

} // namespace qv::kumite::four
