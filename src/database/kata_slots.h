// The competitor slots of a kata event and how their fields are named: a base name followed by the slot's suffix
// in one of three forms.
//   bare  names and dojo                          NOMBRECOMPETIDOR3, NOMBRECOMPETIDOR1_9, NOMBRECOMPETIDOR2F
//   c     kata, country, colour, scores, results  KATAC3, JUEZ2TC1_9, RESULTADOC2F
//   tie   the six tie fields                      TIEHIC3, TIEHIC1_9, TIEHI2F (no "C" in the later rounds)
// The dictionary, the kata rules, the event forms and the judges' cards all take their names from here.
#pragma once

#include <string>

namespace qv::db {

struct KataSlotSuffix {
    std::string bare;
    std::string c;
    std::string tie;
};

// Slot k of a round. Round 0 is the first round: competitors 1 to 8 take 1..8, competitors 9 to 16 take 1_9..8_16.
// A later round is named by its letter ('F' semi-final, 'W' final, 'D' tie-break): 1F, 2W, 3D …
inline KataSlotSuffix kataSlotSuffix(char round, int k)
{
    if (round == 0) {
        const std::string bare = k <= 8 ? std::to_string(k) : std::to_string(k - 8) + "_" + std::to_string(k);
        return {bare, "C" + bare, "C" + bare};
    }
    const std::string bare = std::to_string(k) + round;
    return {bare, "C" + bare, bare};
}

} // namespace qv::db
