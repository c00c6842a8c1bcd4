// The shapes of a team event on its KumiteEquipo5 record: the four-team kumite knock-out, the three-team kumite round
// robin and the three-team kata match. A shape is a table (its rounds with their two sides, the teams entered, the
// bout list each round button opens, its reports, its list's texts); the bout table turns a shape into one row per
// (round, side, bout) with the controls of that bout, so that the form's rules are one rule each over those rows.
#pragma once

#include <QString>
#include <map>
#include <set>
#include <vector>

#include "team_rules/event_count.h"
#include "team_rules/layout.h"

namespace qv::arenadesk::team_events {

struct RoundShape {
    QString tab;          // "&1) Kumite Team 1 Vs Team 2"
    team::Panel side[2];  // the first-named side, then the second
    QString heading[2];   // "TEAM 1", "TEAM WIN ROUND 1"
    int team[2];          // the entered team (1..4) the side's team block and "TEAM" button stand for; 0: carried
    QString button;       // the round button ("?BUTTON4", "?BUTTON4:2" …)
    QString buttonText;   // "1Round"
    QString boutList;     // the team bout list it opens
    QString results[2];   // the caption of each side's match-count group ("TEAM 1 Results")
    QString counts[2][2]; // the prompts of each side's bouts won and points ("TEAM1 Re:", "TEAM1 Pu:")
};

// A button that opens a bout list that reads nothing of the event (the kata match's judges' lists).
struct ListButton {
    QString button, text, list;
};

struct PrintShape {
    QString button, text, printKey, report;
};

struct Shape {
    QString form;        // "UpdateEquipo5"
    QString list;        // "BrowseEquipo5"
    QString caption;     // the form's window
    QString listCaption; // the list's window
    QString modality;    // the default modality
    team::EventKind kind;
    bool knockout = false; // four teams (else the three-team round robin)
    bool kata = false;
    bool withdrawals = true; // the bouts carry withdrawal (kiken) boxes; a kata match has none
    bool activeCode = false; // a blank event code takes the active tournament's when the form opens
    // Entries take typing only where the operator types: the scores, the Win values, the looked-up values (event,
    // team IDs, the entered teams' members, the draw bouts' fighters), the carried teams' colours and the totals the
    // counting leaves; the rest show what the lookups, the boxes and the counting fill in. The kata match's entries
    // are all open but its Win values and counts.
    bool typedOnly = false;
    QString countHeads[2]; // the column heads of the match-count groups ("WINS", "Score:")
    std::vector<RoundShape> rounds;
    std::vector<PrintShape> prints;
    std::vector<ListButton> boutLists; // beside the print buttons
    int listColor = 0;                 // the background of the list's rows of this shape
    // The look-up buttons: the looked-up field (without its prefix) and the n of its button "?CALLLOOKUP:n" (1 is
    // the plain "?CALLLOOKUP"). The team ID's button is the team's "TEAM" button.
    std::map<QString, int> lookupButtons;
    // The KumiteEquipo5 fields (indices) whose controls store the event when accepted (stored_on_accept.h).
    std::set<int> stored;
    // The fields (without their prefix) whose control on this form carries the field's second name
    // ("?KE212:DESEMPATE1:2"); where the field has another control, that one takes the plain name.
    std::set<QString> secondNames;
    // The fields (without their prefix) whose box carries no tip, unlike the rest of its family.
    std::set<QString> untipped;
};

const Shape& fourTeams();
const Shape& threeTeams();
const Shape& threeTeamKata();
const std::vector<const Shape*>& shapes();

// One side of one bout of a shape: where it is and its controls ("?KE212:…").
struct BoutRow {
    int round = 0, side = 0, bout = 0; // bout 0..4 the members, 5 the draw bout
    QString winBox, kiken, win, score, name;
};
std::vector<BoutRow> boutTable(const Shape& shape);
// The other side of the same bout.
const BoutRow& opponent(const std::vector<BoutRow>& table, const BoutRow& row);

// The queue drop list's items: the texts of the stored states "1" to "4".
inline const QString kQueueItems = QStringLiteral("QueueStart|#1|QueueStop|#2|QueueDone|#3|QueueAssigned|#4");

// A control's name for a field: "?KE212:NAME"; on a shape's form "?KE212:NAME:2" where the shape names it so.
QString controlOf(db::Field f);
QString controlOf(const Shape& shape, db::Field f);
QString controlOf(const Shape& shape, const QString& use); // by the bound field's name, "KE212:NAME"
// The name of a field's other control on the form (a second copy of its value): the plain or the second name,
// whichever its own control does not carry.
QString otherControlOf(const Shape& shape, db::Field f);
// The draw switch (DESEMPATE 2r-1, 2r) of round r's side, the decision box and the draw group of that side.
QString drawBox(const Shape& shape, int round, int side);
QString hanteiBox(const Shape& shape, int round, int side);
QString drawGroup(const Shape& shape, int round, int side);
QString winPicture(int round, int side); // "?IMAGE2", "?IMAGE2:2" …
// Whether the side's panel shows its team's colour ("Colores:"): a team carried into a final's slot.
bool showsColour(const Shape& shape, int round, int side);
// The look-up button of a looked-up field of the shape's form ("?CALLLOOKUP", "?CALLLOOKUP:5"), empty when the field
// has none; the "TEAM" button of an entered team (1..4).
QString lookupButton(const Shape& shape, db::Field f);
QString lookupButton(int n);
QString teamButton(const Shape& shape, int team);

} // namespace qv::arenadesk::team_events
