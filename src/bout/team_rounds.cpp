/*
 * Builds the table of team rounds and copies decided bouts into the team event record. Each match
 * lists its record field names as text; row() turns them into db::Field references through the
 * dictionary, and build() adds what differs per window. The table is made once, on the first call
 * of teamRounds(), and shared from then on, so the dictionary must be usable by that time. A
 * window finds its round by procedure name, its bout by selector code, and hands that bout to
 * writeTeamResult with the decided state.
 */
#include "bout/team_rounds.h"

#include <stdexcept>
#include <string>

#include "bout/bout.h"
#include "database/fields/Globals.h"
#include "database/fields/ScoreBoard.h"
#include "database/record.h"
#include "database/schema.h"

namespace qv::bout {

namespace {

namespace sb = db::f::SB;

using Names = std::array<std::string, kTeamBouts>;

// Bouts 1 … 5 from a pattern on the member number ("%"), bout 6 (the tie-break bout) named apart.
Names members(const std::string& pattern, const std::string& tiebreak)
{
    // The pattern needs one "%": "PUNTOSC%E1R1A" gives "PUNTOSC3E1R1A" for member 3, stored at
    // index 2. Without it, find returns npos, npos + 1 wraps to 0, and the whole text would stand
    // on both sides of the number.
    Names out;
    const std::size_t at = pattern.find('%');
    for (int m = 1; m <= 5; ++m)
        out[size_t(m - 1)] = pattern.substr(0, at) + std::to_string(m) + pattern.substr(at + 1);
    out[5] = tiebreak;
    return out;
}

// Five parallel lists: index b in each of them belongs to bout b + 1.
struct SideNames {
    Names name, dojo, points, win, kiken;
};

// The two sides of a match and its bout-ID row, as the record spells them.
struct SlotSet {
    // The match functions fill these by position, and every entry is a string. Two lists in the
    // wrong order would still compile and resolve, and results would then land in another field,
    // so keep to name, dojo, points, win, kiken, with Ao before Aka.
    SideNames ao, aka;
    Names boutId;
};

// Round 1: team 1 (Ao) against team 2 (Aka).
SlotSet firstRound()
{
    // The spelling is irregular and has to stay so: the tie-break name has no team part for team 1
    // ("...DESEMPATER1A") but has one for team 2 ("...DESEMPATEE2R1R").
    return {
        {members("NOMBRECOMPETIDOR%E1R1A", "COMPETIDORDESEMPATER1A"),
         members("NOMBRECOMPETIDOR%DOJOE1R1A", "NOMBRECOMPETIDORDOJODR1A"), members("PUNTOSC%E1R1A", "PUNTOSDE1R1A"),
         members("RESULTADOC%BE1R1A", "RESULTADODBE1R1A"), members("KIKENC%BE1R1A", "KIKENDBE1R1A")},
        {members("NOMBRECOMPETIDOR%E2R1R", "COMPETIDORDESEMPATEE2R1R"),
         members("NOMBRECOMPETIDOR%DOJOE2R1R", "NOMBRECOMPETIDORDOJODE2R1R"), members("PUNTOSC%E2R1R", "PUNTOSDE2R1R"),
         members("RESULTADOC%BE2R1R", "RESULTADODBE2R1R"), members("KIKENC%BE2R1R", "KIKENDBE2R1R")},
        members("COMBATID1%", "COMBATID16")};
}

// Round 2: team 3 (Ao) against team 4 (Aka).
SlotSet secondRound()
{
    // Team 4 departs from team 3 in two places: DOJO stands before the member number, and the
    // tie-break's win and kiken names have no B after the D.
    return {
        {members("NOMBRECOMPETIDOR%E3R1A", "COMPETIDORDESEMPATEE3R1A"),
         members("NOMBRECOMPETIDOR%DOJOE3R1A", "NOMBRECOMPETIDORDOJODE3R1A"), members("PUNTOSC%E3R1A", "PUNTOSDE3R1A"),
         members("RESULTADOC%BE3R1A", "RESULTADODBE3R1A"), members("KIKENC%BE3R1A", "KIKENDBE3R1A")},
        {members("NOMBRECOMPETIDOR%E4R1R", "COMPETIDORDESEMPATEE4R1R"),
         members("NOMBREDOJOCOMPETIDOR%E4R1R", "NOMBRECOMPETIDORDOJODE4R1R"), members("PUNTOSC%E4R1R", "PUNTOSDE4R1R"),
         members("RESULTADOC%BE4R1R", "RESULTADODE4R1R"), members("KIKENC%BE4R1R", "KIKENDE4R1R")},
        members("COMBATID2%", "COMBATID26")};
}

// The winners' match (the final of a three-team event): winner 1 (Ao) against winner 2 (Aka).
SlotSet winnersMatch()
{
    // Lists are written out where one pattern cannot give bouts 1 to 5: the points names gain an E
    // only at bout 5 ("PUNTOSC4W1R3R", "PUNTOSC5EW1R3R"). Such a list needs all six names in bout
    // order, since a missing one would leave an empty string at the end.
    return {{members("NOMBRECOMPETIDOR%EW1R3R", "COMPETIDORDESEMPATEEW1R3R"),
             members("NOMBREDOJOCOMPETIDOR%EW1R3R", "NOMBRECOMPETIDORDOJODEW1R3R"),
             {"PUNTOSC1W1R3R", "PUNTOSC2W1R3R", "PUNTOSC3W1R3R", "PUNTOSC4W1R3R", "PUNTOSC5EW1R3R", "PUNTOSDEW1R3R"},
             members("RESULTADOC%BEW1R3R", "RESULTADODBEW1R3R"),
             members("KIKENC%BEW1R3R", "KIKENDBEW1R3R")},
            {members("NOMBRECOMPETIDOR%EW2R3R", "COMPETIDORDESEMPATEEW2R3R"),
             members("NOMBREDOJOCOMPETIDOR%EW2R3R", "NOMBRECOMPETIDORDOJODEW2R3R"),
             {"PUNTOSC1W2R3R", "PUNTOSC2W2R3R", "PUNTOSC3W2R3R", "PUNTOSC4W2R3R", "PUNTOSC5EW2R3R", "PUNTOSDEW2R3R"},
             {"RESULTADOC1EW2R3R", "RESULTADOC2BW2R3R", "RESULTADOC3BEW2R3R", "RESULTADOC4BEW2R3R",
              "RESULTADOC5BEW2R3R", "RESULTADODBEW2R3R"},
             {"KIKENC1EW2R3R", "KIKENC2BW2R3R", "KIKENC3BEW2R3R", "KIKENC4BEW2R3R", "KIKENC5BEW2R3R", "KIKENDBEW2R3R"}},
            members("COMBATID3%", "COMBATID36")};
}

// The losers' match: loser 1 (Ao) against loser 2 (Aka).
SlotSet losersMatch()
{
    // For loser 1 the win and kiken names of bouts 1 and 5 have no E before the L, while bouts 2
    // to 4 have it; for loser 2 only bout 5 goes without.
    return {{members("NOMBRECOMPETIDOR%EL1R4A", "COMPETIDORDESEMPATEL1R4A"),
             members("NOMBREDOJOCOMPETIDOR%EL1R4A", "NOMBRECOMPETIDORDOJODL1R4A"),
             members("PUNTOSC%L1R4A", "PUNTOSDL1R4A"),
             {"RESULTADOC1BL1R4A", "RESULTADOC2BEL1R4A", "RESULTADOC3BEL1R4A", "RESULTADOC4BEL1R4A",
              "RESULTADOC5BL1R4A", "RESULTADODBL1R4A"},
             {"KIKENC1BL1R4A", "KIKENC2BEL1R4A", "KIKENC3BEL1R4A", "KIKENC4BEL1R4A", "KIKENC5BL1R4A", "KIKENDBL1R4A"}},
            {members("NOMBRECOMPETIDOR%EL2R4A", "COMPETIDORDESEMPATEL2R4A"),
             members("NOMBREDOJOCOMPETIDOR%EL2R4A", "NOMBRECOMPETIDORDOJODL2R4A"),
             members("PUNTOSC%L2R4A", "PUNTOSDL2R4A"),
             {"RESULTADOC1BEL2R4A", "RESULTADOC2BEL2R4A", "RESULTADOC3BEL2R4A", "RESULTADOC4BEL2R4A",
              "RESULTADOC5BL2R4A", "RESULTADODBL2R4A"},
             {"KIKENC1BEL2R4A", "KIKENC2BEL2R4A", "KIKENC3BEL2R4A", "KIKENC4BEL2R4A", "KIKENC5BL2R4A", "KIKENDBL2R4A"}},
            members("COMBATID4%", "COMBATID46")};
}

// A negative index means the name is unknown. The exception carries that name and leaves through
// build(), so no partly resolved table is ever handed out.
db::Field teamField(const std::string& name)
{
    const int table = db::dictionary().tableIndex("KumiteEquipo5");
    const int i = db::dictionary().tables()[size_t(table)].fieldIndex(name);
    if (i < 0)
        throw std::logic_error("team bouts: KumiteEquipo5 has no field " + name);
    return {table, i};
}

// Puts bout i + 1 at index i, the rule TeamRound::bout relies on when it subtracts 1 from the
// code.
void resolve(TeamRound& r, const SlotSet& s)
{
    for (int i = 0; i < kTeamBouts; ++i) {
        const size_t b = size_t(i);
        auto side = [b](const SideNames& n) {
            return TeamSide{teamField(n.name[b]), teamField(n.dojo[b]), teamField(n.points[b]), teamField(n.win[b]),
                            teamField(n.kiken[b])};
        };
        r.bouts[b] = {i + 1, side(s.ao), side(s.aka), teamField(s.boutId[b])};
    }
}

// Sets what every window must supply; the flags and prompts keep the defaults of TeamRound until
// build() changes them.
TeamRound row(const char* procedure, const char* browse, const char* title, db::Field selector, const char* report,
              const char* printKey, const SlotSet& slotSet)
{
    TeamRound r;
    r.procedure = QString::fromLatin1(procedure);
    r.browse = QString::fromLatin1(browse);
    r.title = QString::fromLatin1(title);
    r.selector = selector;
    r.report = QString::fromLatin1(report);
    r.printKey = QString::fromLatin1(printKey);
    resolve(r, slotSet);
    return r;
}

// The windows' procedures, in the order of their bout lists.
constexpr const char* kProcedures[] = {"UpDateScoreBoard21111",   "UpDateScoreBoard211111", "UpDateScoreBoard211112",
                                       "UpDateScoreBoard2111131", "UpDateScoreBoard211114", "UpDateScoreBoard211115",
                                       "UpDateScoreBoard2111151"};

std::vector<TeamRound> build()
{
    std::vector<TeamRound> r;
    TeamRound first = row(kProcedures[0], "BrowseEquipo4ScoreBoard", "Four teams: round 1 (teams 1 and 2)",
                          sb::COMBATENO, "ReportScoreBoardResolt1111", db::g::GLO_PrintSBResult21111, firstRound());
    // Flags and prompts are set before push_back, which stores a copy: a change made to the local
    // afterwards would not reach the table.
    first.countryAlways = true;
    first.akaCountryFirst = true;
    r.push_back(first);

    TeamRound second = row(kProcedures[1], "BrowseEquipo4ScoreBoard1", "Four teams: round 2 (teams 3 and 4)",
                           sb::COMBATE2NO, "ReportScoreBoardResolt1121", db::g::GLO_PrintSBResult211111, secondRound());
    second.categoryPrompt = QStringLiteral("&Category:");
    second.akaC1Label = false;
    r.push_back(second);

    TeamRound third = row(kProcedures[2], "BrowseEquipo4ScoreBoard2", "Four teams: round 3 (the winners)",
                          sb::COMBATEWNO, "ReportScoreBoardResolt121", db::g::GLO_PrintSBResult211112, winnersMatch());
    third.akaCountryFirst = true;
    r.push_back(third);

    TeamRound fourth =
        row(kProcedures[3], "BrowseEquipo4ScoreBoard3", "Four teams: round 4 (the losers)", sb::COMBATELNO,
            "ReportScoreBoardResolt1131", db::g::GLO_PrintSBResult2111131, losersMatch());
    fourth.datePrompt = QStringLiteral("&Fecha Evento:");
    fourth.codePrompt = QStringLiteral("Codigo De Evento:");
    fourth.categoryPrompt = QStringLiteral("&Categorias:");
    fourth.divisionPrompt = QStringLiteral("&Divisiones:");
    fourth.modalityPrompt = QStringLiteral("Modalidad:");
    r.push_back(fourth);

    // The three-team rounds take the same slot sets and selectors as four-team rounds 1, 2 and 3,
    // so both kinds of event use the same fields of the record. A change to firstRound,
    // secondRound or winnersMatch therefore affects two windows.
    TeamRound first3 = row(kProcedures[4], "BrowseEquipo4ScoreBoard4", "Three teams: round 1 (teams 1 and 2)",
                           sb::COMBATENO, "ReportScoreBoardResolt141", db::g::GLO_PrintSBResult211114, firstRound());
    first3.akaCountryFirst = true;
    first3.datePrompt = QStringLiteral("&Event Date:");
    first3.categoryPrompt = QStringLiteral("&Category:");
    first3.divisionPrompt = QStringLiteral("&Division:");
    first3.threeTeams = true;
    r.push_back(first3);
    TeamRound second3 = row(kProcedures[5], "BrowseEquipo4ScoreBoard5", "Three teams: round 2 (teams 3 and 4)",
                            sb::COMBATE2NO, "ReportScoreBoardResolt131", db::g::GLO_PrintSBResult211115, secondRound());
    // Taken from first3, which still holds its texts after the push, so the two windows keep the
    // same wording.
    second3.datePrompt = first3.datePrompt;
    second3.categoryPrompt = first3.categoryPrompt;
    second3.divisionPrompt = first3.divisionPrompt;
    second3.threeTeams = true;
    r.push_back(second3);

    TeamRound final3 = row(kProcedures[6], "BrowseEquipo4ScoreBoard51", "Three teams: the final", sb::COMBATEWNO,
                           "ReportScoreBoardResolt151", db::g::GLO_PrintSBResult2111151, winnersMatch());
    final3.datePrompt = QStringLiteral("&Event Date:");
    final3.categoryPrompt = QStringLiteral("&Category:");
    final3.divisionPrompt = QStringLiteral("&Division:");
    final3.akaCountryFirst = true;
    final3.threeTeams = true;
    r.push_back(final3);
    return r;
}

} // namespace

// The range is tested before the cast, so 0 or a negative code cannot become a huge index; code 6
// gives bouts[5]. The pointer leads into this round and is good only as long as the round itself
// lives.
const TeamBout* TeamRound::bout(int code) const
{
    if (code < 1 || code > kTeamBouts)
        return nullptr;
    return &bouts[size_t(code - 1)];
}

// Copies points and win flags as they stand, so the bout must already be decided. Both sides are
// written even when their values are 0, which lets a bout decided again replace its earlier result
// completely.
void writeTeamResult(db::Record& teamEvent, const TeamBout& bout, std::int64_t boutId, const Bout& decided)
{
    teamEvent.set(bout.boutId, boutId);
    for (Side s : {Side::Ao, Side::Aka}) {
        const TeamSide& slot = s == Side::Ao ? bout.ao : bout.aka;
        const SideState& side = decided.side(s);
        teamEvent.set(slot.points, side.points);
        teamEvent.set(slot.win, side.win);
        // A kiken of 2 is stored as 1; the decided bout keeps its own value.
        teamEvent.set(slot.kiken, std::int64_t(side.kiken != 0 ? 1 : 0));
    }
}

// Reads only the constant list, so it works without the dictionary and cannot fail on a field
// name.
std::span<const char* const> teamRoundProcedures()
{
    return kProcedures;
}

const std::vector<TeamRound>& teamRounds()
{
    // Initialised by the first caller, with the language making other threads wait. If build()
    // throws, nothing is kept and the next call tries again. References and pointers into the
    // table stay good until the program ends.
    static const std::vector<TeamRound> all = build();
    return all;
}

// Returns a pointer into the shared table, which the caller must not delete, or nullptr when no
// window has that procedure.
const TeamRound* findTeamRound(const QString& procedure)
{
    for (const TeamRound& r : teamRounds())
        if (r.procedure.compare(procedure, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

} // namespace qv::bout
