// Ranking families: how the stages of a kind of kata event are placed. The first round always ranks its slots
// into the four event places (ranking.h); the families differ in how many first-round slots take part and in
// what the later stages give. The event forms are parameterised by a family; the eight-competitor and team forms
// add theirs here beside the sixteen-competitor ones.
#pragma once

namespace qv::kata {

// What the four semi-final slots 1F to 4F give the final places (KE:...FINAL).
enum class SemiFinalRule {
    None,   // the family has no semi-final
    Ranked, // the four are ranked by result into gold, silver and two bronzes
    Bouts,  // two bouts, 1F v 2F and 3F v 4F: places 1 and 2 the winner and loser of the first, 3 and 4 of the second
};

struct RankingFamily {
    const char* name;
    int firstRoundSlots; // first-round slots scored and ranked into the event places (the others are left alone)
    SemiFinalRule semiFinal;
    bool drawPlaces; // the tie-break slots 1D to 4D ranked into the draw places
    bool medals;     // the final bout 1W v 2W gives gold and silver, the two semi-final losers the bronzes
    // The fourth place's tie count is never computed: it is the one typed for it, and above 1 it marks the fourth
    // place for a manual result.
    bool fourthCountTyped = false;
};

// Every family ranks alike (rank()): competitors level fill consecutive places with the same points, each of those
// places marked for a manual result.

// The sixteen-competitor five-judge event: the semi-finalists ranked into the final places.
inline constexpr RankingFamily kSixteenRanked{"sixteen competitors", 16, SemiFinalRule::Ranked, true, false};
// The elite sixteen-competitor event: semi-final bouts, a final bout, the losers of the semi-finals take bronze.
inline constexpr RankingFamily kSixteenElite{"sixteen competitors, elite", 16, SemiFinalRule::Bouts, true, true};
// The first eight slots alone, no later stage ("Resultado" of the elite, the three-judge sixteen and the draw forms),
// the fourth tie count as typed, as in the eight-competitor events.
inline constexpr RankingFamily kFirstEight{"first eight slots", 8, SemiFinalRule::None, false, false, true};
// The eight-competitor events (three, five or seven judges, traditional, team traditional) and the team kata bouts:
// eight slots, no later stage, the fourth tie count as typed; the draw settles the level competitors.
inline constexpr RankingFamily kEightRanked{"eight competitors", 8, SemiFinalRule::None, false, false, true};

} // namespace qv::kata
