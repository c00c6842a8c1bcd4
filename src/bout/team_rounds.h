// The team bout operator windows as rows of one table: the seven windows that score the bouts of a team kumite
// event, each with its bout selector, its bout list, its result sheet and print key, the texts that differ, and the
// bouts 1 to 6 of its match: where each side's member is loaded from in the KumiteEquipo5 record and the slots a
// decided bout writes back (its ID, both sides' points, win flags and kiken flags). Bouts 7 and 8 have no slot.
//
// Every field is resolved once, by name, against the dictionary: a name the dictionary lacks stops the program at
// start-up instead of writing into the wrong place.
#pragma once

#include <QString>
#include <array>
#include <span>
#include <vector>

#include "database/field_ref.h"

namespace qv::db {
class Record;
}

namespace qv::bout {

struct Bout;

inline constexpr int kTeamBouts = 6; // five members and the tie-break bout

// One side of a team bout in the team event: the member it loads and the slots its result goes to.
struct TeamSide {
    db::Field name, dojo;         // loaded into SB:FULLNAME… / SB:DOJONAME…
    db::Field points, win, kiken; // written from SB:PUNTO…, SB:…WIN, SB:KIKEN…
};

struct TeamBout {
    int code = 0; // 1 … 6
    TeamSide ao, aka;
    db::Field boutId; // KE212:COMBATID…
};

struct TeamRound {
    QString procedure;            // "UpDateScoreBoard21111"
    QString browse;               // the bout list that opens it
    QString title;                // what the match is
    db::Field selector;           // the ScoreBoard field of the bout selector
    QString report;               // the result sheet "Print Result" starts
    QString printKey;             // the process-wide print key that sheet reads
    bool countryAlways = false;   // the country step ignores the manual flag and copies blank countries too
    bool akaC1Label = true;       // the "C1" label over Aka's first penalty box
    bool akaCountryFirst = false; // the Aka country entry comes before Ao's in the tab order
    bool threeTeams = false;      // a round of a three-team event (else of a four-team one)
    // The texts of the top block that differ between windows.
    QString datePrompt = QStringLiteral("Event Date:");
    QString codePrompt = QStringLiteral("Event Code:");
    QString categoryPrompt = QStringLiteral("Category:");
    QString divisionPrompt = QStringLiteral("Division:");
    QString modalityPrompt = QStringLiteral("Modality:");
    std::array<TeamBout, kTeamBouts> bouts{};

    // The bout of a selector value; nullptr for 7, 8, 9 and anything else.
    const TeamBout* bout(int code) const;
    QString clockPrefix(int clock) const { return procedure + QStringLiteral(":xDC:%1").arg(clock); }
};

// A decided bout's result in its slots of the team event, as the team bout windows write it on "&OK" and
// "Resultado": the bout's ID, each side's points and win flag (the win box) and its kiken (1 for any non-zero
// value). No other field of the event changes.
void writeTeamResult(db::Record& teamEvent, const TeamBout& bout, std::int64_t boutId, const Bout& decided);

// The seven windows, in the order of their bout lists.
const std::vector<TeamRound>& teamRounds();
// Their procedures, in the same order, without building the rounds.
std::span<const char* const> teamRoundProcedures();
const TeamRound* findTeamRound(const QString& procedure); // case-insensitive

} // namespace qv::bout
