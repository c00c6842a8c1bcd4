// The eight-competitor bracket over its KumiteIndividual record: the seats, the advancement of the decided bouts
// through the semi-finals, the final, the repechage A and B, the bronze bout and the medals, the ready pair from
// the on-deck boxes, and the two resets. Plain rules on the record; no widgets.
#pragma once

#include <array>
#include <vector>

#include "kumite_rules/slots.h"

namespace qv::kumite::eight {

struct Slots {
    std::array<Slot, 8> position;                // round one, 1 to 8
    Slot semiAR, semiAA, semiBR, semiBA;         // key A and key B semi-finals, red and blue
    Slot finalA, finalB, champion;               // the final and its winner
    Slot repA1, repA2, repB1, repB2;             // repechage A and B, seats 1 and 2
    Slot repWinA, repWinB, bronze;               // the repechage winners and the bronze bout winner
    Slot hidden;                                 // a copy of the repechage B winner, not shown
    Slot repF;                                   // the spare repechage slot, emptied by the chart reset
    int gold, silver, bronzeWinner, bronzeLoser; // the medal names
    int bronzeLoserPoints;
};
const Slots& seats();

// A bout of the chart: its two sides.
struct Bout {
    Slot first, second;
};

// Moves every decided bout's winner (and the losers that go to the repechage) into the next seats, empties the
// seats of bouts not decided, and fills the medal names. Upstream bouts go first, so one pass settles the chart:
// a second pass changes nothing.
void advance(db::Record& r);
// The elite eight's advancement: the same moves; only the medal names differ while their bouts are undecided:
// "Second place silver" shows the finalist of the lower half until the final is decided, and the fourth place the
// repechage B winner with its points until the bronze bout is decided.
void advanceElite(db::Record& r);

// The ready pair from the on-deck boxes: the last checked box's bout; all blank when no box is checked.
void readyPair(db::Record& r);

// "RESET KEY CHART": every name, dojo, flag and points of the chart and the repechage of both sets, the spare
// slot and the four medal names; registrations, medal points, bout numbers and on-deck boxes stay.
void resetChart(db::Record& r);

// The 22 result flags the form shows.
std::vector<int> resultFlags();
bool anyResultFlag(const db::Record& r);

} // namespace qv::kumite::eight
