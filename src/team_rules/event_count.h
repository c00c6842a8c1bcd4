// The counting of a team event over its KumiteEquipo5 record: read() takes the bouts as the record holds them,
// apply() writes exactly the fields the counting owns (totals, win flags, carried team blocks and IDs, places,
// standings and the event's kind) and leaves every bout entry as it stands, so that a form may re-read the stored
// event, count it and write it without overwriting the bouts a scoreboard stored meanwhile.
#pragma once

#include <vector>

#include <QString>

#include "database/value.h"
#include "team_rules/counting.h"

namespace qv::db {
class Record;
}

namespace qv::team {

// The kind of event a record holds (its KEYDE34): 0 until a form's counting marks it.
enum class EventKind { Unmarked = 0, ThreeTeams = 3, FourTeams = 4, ThreeTeamKata = 13 };

EventKind kindOf(const db::Record& event);
// Whether a form of `kind` may open `event`: an unmarked event, or one of its own kind.
bool opensAs(const db::Record& event, EventKind kind);
// The KEYDE34 values of the events opensAs lets a window of `kind` take, for the lists and pickers that show only
// those.
std::vector<db::Value> kindsOpenedAs(EventKind kind);
// How messages name an event of `kind`: "4 Team Kumite Competition".
QString kindCaption(EventKind kind);
// What a window of `kind` says as it refuses an event another kind of form marked.
QString wrongKindMessage(EventKind kind);

// The bouts of one panel; `draw` is the draw switch that shows its draw bout (its values count only while shown).
SideBouts readSide(const db::Record& event, Panel panel);

// A bout's win box and the Win entry it gives: the team bout windows tick the box of the side that won the bout,
// and the counting reads the Win entry.
struct WinBox {
    db::Field box, win;
};
// The win boxes of the first `rounds` rounds (each round's two sides, their five members and their draw bouts).
const std::vector<WinBox>& winBoxes(int rounds);
// A Win entry as its box gives it: 1 while the box is ticked (any non-zero value), else 0, at the entry's precision.
db::Value winOf(const db::Record& event, const WinBox& w);
// Every Win entry of the first `rounds` rounds set from its box.
void takeWinBoxes(db::Record& event, int rounds);

KnockoutInput readKnockout(const db::Record& event);
void applyKnockout(db::Record& event, const KnockoutResult& result);

RoundRobinInput readRoundRobin(const db::Record& event);
void applyRoundRobin(db::Record& event, const RoundRobinResult& result, EventKind kind);

// The "Next Competitor Up" pair: of the on-deck boxes of the event's `rounds` that hold 1, the last gives its bout's
// two members with their dojos (the first side as ao, the second as aka); when every box holds 0 the pair is cleared.
void readyUp(db::Record& event, int rounds);

// Read, count and apply in one step; the result is handed back for the window's win pictures.
KnockoutResult countFourTeamEvent(db::Record& event);
RoundRobinResult countThreeTeamEvent(db::Record& event, EventKind kind = EventKind::ThreeTeams);

} // namespace qv::team
