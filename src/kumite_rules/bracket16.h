// The sixteen-competitor bracket over its KumiteIndividual record: two keys of eight (key A, and key B in the "_B"
// fields), each with three rounds and a repechage (AA and BB meet, their winner T1 meets the key final's loser 1B,
// the winner of that bout is the key's 1W), the final of the two key winners, the bronze final of the two 1W, the
// medal places and the ready pair. Plain rules on the record; no widgets.
#pragma once

#include <array>
#include <vector>

#include "kumite_rules/slots.h"

namespace qv::kumite::sixteen {

// The positions of one key.
struct Key {
    std::array<Slot, 8> position; // round one, 1 to 8
    Slot a2r, a2a, b2r, b2a;      // round two: the winners of bouts 1, 2, 3 and 4
    Slot a3r, b3a;                // the key final
    Slot winner;                  // the key's winner, finalist of the final
    Slot aa, bb, t1, oneB, oneW;  // the repechage
    Slot oneA;                    // shown by no control; emptied with the upper pair of round two
};

struct Slots {
    Key a, b;
    Slot bronzeFinal;                          // the winner of the bronze final
    int gold, silver, thirdFirst, thirdSecond; // the medal places
};
const Slots& seats();

// Carries every decided bout's winner (and the losers that go to the repechage) into the next positions, empties the
// positions of bouts not decided, and fills the places. Each key goes round by round, then its repechage, then the
// places, so one pass settles the bracket: a second pass changes nothing.
void advance(db::Record& r);

// The ready pair from the twenty on-deck boxes: the last checked one (in bracket order) wins; all blank when none is.
void readyPair(db::Record& r);

// "RESET KEY CHART": names, dojos, flags and points of both keys and their repechage, the bronze final and the four
// places; registrations, place points, bout numbers, on-deck boxes and the ready pair stay.
void resetChart(db::Record& r);

// The result flags of the form's forty boxes and of the hidden 1A positions.
std::vector<int> resultFlags();
// The flags of which one at 1 lets "Get Results" enable "Advance Key Results": the forty of the sixteen-competitor
// form (the result flags but those of R-1's winners), the elite form's thirty-eight (nor those of the 1A positions).
std::vector<int> advanceFlags(bool elite);
bool anyResultFlag(const db::Record& r);
bool anyEliteResultFlag(const db::Record& r);

} // namespace qv::kumite::sixteen
