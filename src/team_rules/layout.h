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
    db::Field dojo;   // the member's dojo
    db::Field winBox; // the box that gives the member the bout
    db::Field kiken;  // the withdrawal (kiken) box
};

struct PanelFields {
    db::Field municipality, dojo, coach, team;
    db::Field colour;                     // the panel's colour (team 1 keeps it in the head)
    std::array<Member, kMembers> members; // members 1..5
    Member tiebreak;                      // the competitor who settles a tie
    db::Field hantei;                     // the judges' decision box
    Score side;                           // the panel's result and points
};

// One team's summary: its results of rounds 1 and 2, its total and its place as each event size keeps them (a
// field of the other size, or of team 4 in a three-team event, is left unset).
struct TeamFields {
    Score round1, round2;
    Score bothMatches;              // EQUIPOnR1T.. (team 3 and 4 of a four-team event keep a copy in total)
    std::array<Score, 2> total;     // [Teams]
    std::array<db::Field, 2> place; // [Teams]
};

// A place of the event: the team's name and its count in the match that gave the place.
struct PlaceFields {
    db::Field name, result, points;
};

// The event's fields beside the panels and the summary.
struct EventFields {
    std::array<db::Field, kTeams> teamId; // IDNUMERODEEQUIPO1..4
    std::array<db::Field, 4> slotTag;     // the team carried into W1R3R, W2R3R, L1R4A, L2R4A
    std::array<db::Field, 6> matchWon;    // GANOE1..4 (rounds 1, 2), GANAE5, GANAE6 (round 3 of three teams)
    std::array<PlaceFields, 4> places;    // gold, silver, bronze, fourth
    std::array<db::Field, 16> draw;       // DESEMPATE1..16: 2r-1 and 2r show round r's draw bouts
    db::Field shape;                      // KEYDE34: 0, or the event kind its counting marked
    std::array<db::Field, 24> onDeck;     // ONDECK1..24: box 6(r-1)+b calls bout b (6: the draw bout) of round r
    db::Field readyAka, readyDojoAka, readyAo, readyDojoAo; // the pair the "Next Competitor Up" screens show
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
    const EventFields& event() const { return event_; }

private:
    std::array<PanelFields, kPanels> panels_{};
    std::array<TeamFields, kTeams> teams_{};
    EventFields event_{};
};

} // namespace qv::team
