// The counting of a team event, as plain rules over the values its bouts hold: the match rule (bouts won, then
// points; a level match decides nothing), the four-team knock-out with its carries into the final and the losers'
// match, and the three-team round robin with its match wins and one total order of places. Teams are told apart
// by their slot (1 to 4), never by their name or register ID. No widgets and no record here: event_count.h reads
// and writes a KumiteEquipo5 record with these rules.
#pragma once

#include <QString>
#include <array>
#include <string>

#include "database/decimal.h"
#include "team_rules/layout.h"

namespace qv::team {

using Dec = db::DecimalValue;

// One side of one match as its bouts stand: the five member bouts, the draw bout and the decision (hantei).
struct SideBouts {
    std::array<Dec, kMembers> won{}, points{};
    Dec drawWon, drawPoints;
    bool drawShown = true; // a draw bout (with its decision) hidden on both sides counts for nothing
    Dec hantei;
};

// A side's count in one match: its bouts won (member bouts, the draw bout and the decision) and its points
// (member bouts and the draw bout; the decision carries no points).
struct Tally {
    Dec won, points;
    bool operator==(const Tally&) const = default;
};
Tally tally(const SideBouts& side);

enum class Outcome { SideA, SideB, Level };

// The match rule: more bouts won wins; equal bouts won, more points wins; equal in both, the match is level and
// decides nothing until a draw bout or a decision does.
Outcome decide(const Tally& a, const Tally& b);

// One match: the draw bout is one bout of both sides, so shown on either side it counts (with the decisions) for
// both, and hidden on both for neither.

// A match level on its member bouts whose draw bout holds a result (a win, points or a decision on either side)
// that counts for nothing because neither side's draw bout is shown: counted, the result would decide the match.
bool drawResultLeftOut(const SideBouts& a, const SideBouts& b);

struct Match {
    Tally a, b;
    Outcome outcome = Outcome::Level;
};
Match playMatch(SideBouts a, SideBouts b);

// Team slots: 1 to 4; kNoTeam for a place or slot no match has decided yet.
inline constexpr int kNoTeam = 0;

// The four-team knock-out: round 1 Team 1 against Team 2, round 2 Team 3 against Team 4, round 3 (the final) the
// winners of rounds 1 and 2, round 4 their losers.
struct KnockoutInput {
    std::array<SideBouts, kPanels> panels; // by Panel
};

struct KnockoutResult {
    std::array<Match, 4> rounds;                          // rounds 1 to 4
    std::array<int, 2> finalists{};                       // the teams carried into the final's two slots (W1R3R, W2R3R)
    std::array<int, 2> losers{};                          // the teams carried into round 4's two slots (L1R4A, L2R4A)
    std::array<int, 4> places{};                          // gold, silver, bronze, fourth
    std::array<Tally, 4> placeTally{};                    // each place's count in the match that gave it
    std::array<Dec, kTeams> finalCount{};                 // per team: 1 for the final, 1 more for gold or bronze
    std::array<bool, kTeams> wonFirst{};                  // per team: won its first match
    std::array<Tally, kTeams> first{}, second{}, total{}; // per team: its first and second match, both
};
KnockoutResult countKnockout(const KnockoutInput& in);

// The three-team round robin: round 1 Team 1 (E1R1A) against Team 2 (E2R1R), round 2 Team 3 (E3R1A) against
// Team 2 (E4R1R), round 3 Team 3 (W1R3R) against Team 1 (W2R3R).
struct RoundRobinInput {
    std::array<SideBouts, 6> sides; // round 1 A, B; round 2 A, B; round 3 A, B
};

// The figure the gold text shows: what set the gold team above the next.
enum class GoldFigure { None, MatchWins, BoutsWon, Points };

struct RoundRobinResult {
    std::array<Match, 3> rounds;
    std::array<bool, 6> won{}; // per side, as in RoundRobinInput: won its match
    std::array<Dec, 3> matchWins{};
    std::array<Tally, 3> first{}, second{}, total{};
    // Gold, silver, bronze by one total order of match wins, then bouts won, then points over both matches; a
    // place shared by teams level on all three is undecided (kNoTeam), as are the places they would share.
    std::array<int, 3> places{};
    GoldFigure goldFigure = GoldFigure::None;
    Dec goldValue;
};
RoundRobinResult countRoundRobin(const RoundRobinInput& in);

// The gold text: the name without trailing blanks, two blanks and the figure in its shortest form ("2", "2.5"),
// cut to `width` characters; the bare name when there is no figure.
QString goldText(const QString& name, GoldFigure figure, const Dec& value, int width = 20);
// A decimal in its shortest form: no trailing zeros, no bare decimal point.
std::string shortestText(const Dec& value);

} // namespace qv::team
