// Where the team kumite events find their values in a KumiteEquipo5 record: the eight team panels of the four
// rounds (each with its head, its five members, its tiebreaker and its side result) and each team's summary of
// rounds, totals and place. The record spells its fields irregularly; every one is resolved once, by name, to a
// field of the dictionary, so that no window, report or rule of a team event builds a field name.
#pragma once

#include <array>
#include <cstddef>

#include "database/field_ref.h"

namespace qv::db {
class TableDef;
}

namespace qv::team {

inline constexpr int kMembers = 5;
inline constexpr int kTeams = 4;

// The team panels of the record, two per bout: round 1 (teams 1 and 2), round 2 (teams 3 and 4), round 3 (the
// winners of rounds 1 and 2) and round 4 (the losers).
enum class Panel { E1R1A, E2R1R, E3R1A, E4R1R, W1R3R, W2R3R, L1R4A, L2R4A };
inline constexpr int kPanels = 8;

// The event sizes the summary serves: four teams (two rounds, then the finals) or three.
enum class Teams { Four = 0, Three = 1 };

struct Score {
    db::Field result, points;
};

struct Member {
    db::Field name;
    Score score;
};

struct PanelFields {
    db::Field municipality, dojo, coach, team;
    std::array<Member, kMembers> members; // members 1..5
    Member tiebreak;                      // the competitor who settles a tie
    db::Field hantei;                     // the judges' decision box
    Score side;                           // the panel's result and points
};

// One team's summary: its results of rounds 1 and 2, its total and its place as each event size keeps them (a
// field of the other size, or of team 4 in a three-team event, is left unset).
struct TeamFields {
    Score round1, round2;
    std::array<Score, 2> total;     // [Teams]
    std::array<db::Field, 2> place; // [Teams]
};

class TeamLayout {
public:
    // The layout of the dictionary's KumiteEquipo5 table, built on first use.
    static const TeamLayout& get();
    // Builds the layout of `table`; throws std::logic_error naming a field the table lacks.
    explicit TeamLayout(const db::TableDef& table);

    const PanelFields& panel(Panel p) const { return panels_[static_cast<std::size_t>(p)]; }
    // Team t, counted from 1.
    const TeamFields& team(int t) const { return teams_[static_cast<std::size_t>(t - 1)]; }

private:
    std::array<PanelFields, kPanels> panels_{};
    std::array<TeamFields, kTeams> teams_{};
};

} // namespace qv::team
