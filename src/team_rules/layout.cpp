/*
 * Turns the irregular field names of the team event table into field references, so that other
 * code can address panels, members and summaries by position. Two name tables, one in the order of
 * Panel and one in the order of the teams, hold names that follow no common rule; the others are
 * spelt out or built from suffixes in the TeamLayout constructor. A Resolver looks each name up
 * and throws at the first one the table lacks, so a mismatch with the dictionary shows when the
 * layout is built, not when a field is used. TeamLayout::get keeps the shared layout.
 */
#include "team_rules/layout.h"

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "database/schema.h"

namespace qv::team {

namespace {

// Binds a table and its dictionary index, so that one call gives a complete db::Field. It keeps a
// reference to the table, which must outlive it.
class Resolver {
public:
    Resolver(const db::TableDef& t, int table) : table_(t), id_(table) {}
    db::Field operator()(const std::string& name) const
    {
        const int i = table_.fieldIndex(name);
        if (i < 0)
            throw std::logic_error("team layout: " + table_.name() + " has no field " + name);
        return {id_, i};
    }
    // A member's field: `pattern` with its "%" replaced by the member's number.
    db::Field operator()(const char* pattern, int member) const
    {
        // For member 3, "PUNTOSC%E1R1A" becomes PUNTOSC3E1R1A. The pattern must hold a "%", and
        // just the first one is replaced.
        const std::string p = pattern;
        const std::size_t at = p.find('%');
        return (*this)(p.substr(0, at) + std::to_string(member) + p.substr(at + 1));
    }

    // The first of `names` the table holds (a few boxes are spelt otherwise than their family).
    db::Field first(std::initializer_list<std::string> names) const
    {
        for (const std::string& n : names)
            if (table_.fieldIndex(n) >= 0)
                return (*this)(n);
        // None matched: resolving the first name again raises the usual error with that name. The
        // list must not be empty.
        return (*this)(*names.begin());
    }

private:
    const db::TableDef& table_;
    int id_;
};

// One panel's names. Member fields are patterns on the member number; a few members of the finalists' panels are
// spelt otherwise in the record.
struct PanelNames {
    const char* municipality;
    const char* dojo;
    const char* coach;
    const char* team;
    const char* memberName;
    const char* memberResult;
    const char* memberPoints;
    const char* tiebreakName;
    const char* tiebreakResult;
    const char* tiebreakPoints;
    const char* hantei;
    const char* sideResult;
    const char* sidePoints;
    const char* memberDojo;
    // Null means that the pattern holds for this member too. The two finalist panels set result5
    // and points5, and W2R3R alone sets result4.
    const char* result4 = nullptr; // spelt otherwise for member 4 / 5
    const char* result5 = nullptr;
    const char* points5 = nullptr;
};

// In the order of Panel.
const PanelNames kPanelNames[kPanels] = {
    {"MUNICIPIOEQUIPOE1R1A", "NOMBREDOJOE1R1A", "ENTRENADOE1R1A", "NOMBREDEEQUIPOE1R1A", "NOMBRECOMPETIDOR%E1R1A",
     "RESULTADOC%E1R1A", "PUNTOSC%E1R1A", "COMPETIDORDESEMPATER1A", "RSULTADODE1R1A", "PUNTOSDE1R1A", "HANTEYE1R1A",
     "EQUIPO1R1RE", "EQUIPO1R1PU", "NOMBRECOMPETIDOR%DOJOE1R1A"},
    {"MUNICIPIOEQUIPO2R1R", "NOMBREDOJOE2R1R", "ENTRENADOE2R1R", "NOMBREDEEQUIPO2R1R", "NOMBRECOMPETIDOR%E2R1R",
     "RESULTADOC%E2R1R", "PUNTOSC%E2R1R", "COMPETIDORDESEMPATEE2R1R", "RSULTADODE2R1R", "PUNTOSDE2R1R", "HANTEYE2R1R",
     "EQUIPOE2R1RE", "EQUIPOE2R1PU", "NOMBRECOMPETIDOR%DOJOE2R1R"},
    {"MUNICIPIOEQUIPOE3R1A", "NOMBREDOJOE3R1A", "ENTRENADOE3R1A", "NOMBREDEEQUIPOE3R1A", "NOMBRECOMPETIDOR%E3R1A",
     "RESULTADOC%E3R1A", "PUNTOSC%E3R1A", "COMPETIDORDESEMPATEE3R1A", "RSULTADODE3R1A", "PUNTOSDE3R1A", "HANTEYE3R1A",
     "EQUIPOE3R1RE", "EQUIPOE3R1PU", "NOMBRECOMPETIDOR%DOJOE3R1A"},
    {"MUNICIPIOEQUIPOE4R1R", "NOMBREDOJOE4R1R", "ENTRENADOE4R1R", "NOMBREDEEQUIPOE4R1R", "NOMBRECOMPETIDOR%E4R1R",
     "RESULTADOC%E4R1R", "PUNTOSC%E4R1R", "COMPETIDORDESEMPATEE4R1R", "RSULTADODE4R1R", "PUNTOSDE4R1R", "HANTEYE4R1R",
     "EQUIPO4R1RE", "EQUIPO4R1PU", "NOMBREDOJOCOMPETIDOR%E4R1R"},
    {"MUNICIPIOEQUIPOW1R3R", "NOMBREDOJOEW1R3R", "ENTRENADOEW1R3R", "NOMBREDEEQUIPOW1R3R", "NOMBRECOMPETIDOR%EW1R3R",
     "RESULTADOC%W1R3R", "PUNTOSC%W1R3R", "COMPETIDORDESEMPATEEW1R3R", "RSULTADODEW1R3R", "PUNTOSDEW1R3R",
     "HANTEYEW1R3R", "RESULTADOFINALEW1R3R", "PUNTOSFINALESEW1R3R", "NOMBREDOJOCOMPETIDOR%EW1R3R", nullptr,
     "RESULTADOC5EW1R3R", "PUNTOSC5EW1R3R"},
    {"MUNICIPIOEQUIPOW2R3R", "NOMBREDOJOEW2R3R", "ENTRENADOEW2R3R", "NOMBREDEEQUIPOW2R3R", "NOMBRECOMPETIDOR%EW2R3R",
     "RESULTADOC%W2R3R", "PUNTOSC%W2R3R", "COMPETIDORDESEMPATEEW2R3R", "RSULTADODEW2R3R", "PUNTOSDEW2R3R",
     "HANTEYEW2R3R", "RESULTADOFINALEW2R3R", "PUNTOSFINALESEW2R3R", "NOMBREDOJOCOMPETIDOR%EW2R3R", "RESULTADOC4RW2R3R",
     "RESULTADOC5EW2R3R", "PUNTOSC5EW2R3R"},
    {"MUNICIPIOEQUIPOL1R4A", "NOMBREDOJOEL1R4A", "ENTRENADOEL1R4A", "NOMBREDEEQUIPOL1R4A", "NOMBRECOMPETIDOR%EL1R4A",
     "RESULTADOC%L1R4A", "PUNTOSC%L1R4A", "COMPETIDORDESEMPATEL1R4A", "RSULTADODL1R4A", "PUNTOSDL1R4A", "HANTEYL1R4A",
     "RESULTADOSFINALESL1R4A", "PUNTOSFINALESL1R4A", "NOMBREDOJOCOMPETIDOR%EL1R4A"},
    {"MUNICIPIOEQUIPOL2R4A", "NOMBREDOJOEL2R4A", "ENTRENADOEL2R4A", "NOMBREDEEQUIPOL2R4A", "NOMBRECOMPETIDOR%EL2R4A",
     "RESULTADOC%L2R4A", "PUNTOSC%L2R4A", "COMPETIDORDESEMPATEL2R4A", "RSULTADODL2R4A", "PUNTOSDL2R4A", "HANTEYL2R4A",
     "RESULTADOFINALL2R4A", "PUNTOSFINALESL2R4A", "NOMBREDOJOCOMPETIDOR%EL2R4A"},
};

// One team's summary names; nullptr: the event size keeps no such field for the team.
struct TeamNames {
    // Names may repeat within a row. Where two roles share a field, as the both-matches and
    // four-team totals of teams 1 and 2 do, a write through one shows in the other.
    const char *r1re, *r1pu, *r2re, *r2pu, *bothRe, *bothPu;
    const char *fourTotalRe, *fourTotalPu, *fourPlace;
    const char *threeTotalRe, *threeTotalPu, *threePlace;
};

// Row t - 1 is team t. The three-team names of team 4 are null and become unset fields, so code
// for that size has to stop at team 3.
const TeamNames kTeamNames[kTeams] = {
    {"EQUIPO1R1RE", "EQUIPO1R1PU", "EQUIPO1R2RE", "EQUIPO1R2PU", "EQUIPO1R1TRE", "EQUIPO1R1TPU", "EQUIPO1R1TRE",
     "EQUIPO1R1TPU", "FINALE1", "EQUIPO1R1TRE", "EQUIPO1R1TPU", "EQUIPO1R2TRE"},
    {"EQUIPOE2R1RE", "EQUIPOE2R1PU", "EQUIPO2R2RE", "EQUIPO2R2PU", "EQUIPOE2R1TRE", "EQUIPOE2R1TPU", "EQUIPOE2R1TRE",
     "EQUIPOE2R1TPU", "FINALE2", "EQUIPOE2R1TRE", "EQUIPOE2R1TPU", "EQUIPO2R2TRE"},
    {"EQUIPOE3R1RE", "EQUIPOE3R1PU", "EQUIPO3R2RE", "EQUIPO3R2PU", "EQUIPO3R1TRE", "EQUIPO3R1TPU", "EQUIPO3TOTALRE",
     "EQUIPO3TOTALPU", "FINALE3", "EQUIPO3R1TRE", "EQUIPO3R1TPU", "EQUIPO3R2TRE"},
    {"EQUIPO4R1RE", "EQUIPO4R1PU", "EQUIPO4R2RE", "EQUIPO4R2PU", "EQUIPO4R1TRE", "EQUIPO4R1TPU", "EQUIPO4TOTALRE",
     "EQUIPO4TOTALPU", "FINALE4", nullptr, nullptr, nullptr},
};

} // namespace

TeamLayout::TeamLayout(const db::TableDef& table)
{
    // The table index comes from the global dictionary by name and the field positions from the
    // table passed in, so both have to describe the same table.
    const Resolver field(table, db::dictionary().tableIndex(table.name()));
    // A null name gives a default db::Field; without this test it would reach std::string as a
    // null pointer.
    auto optional = [&](const char* name) { return name ? field(name) : db::Field{}; };
    for (int p = 0; p < kPanels; ++p) {
        const PanelNames& n = kPanelNames[p];
        PanelFields& out = panels_[static_cast<size_t>(p)];
        out.municipality = field(n.municipality);
        out.dojo = field(n.dojo);
        out.coach = field(n.coach);
        out.team = field(n.team);
        for (int m = 1; m <= kMembers; ++m) {
            Member& member = out.members[static_cast<size_t>(m - 1)];
            member.name = field(n.memberName, m);
            // The exceptions are tested before the pattern is resolved, since a pattern name the
            // table lacks would throw. In W2R3R member 4 takes RESULTADOC4RW2R3R instead of
            // RESULTADOC4W2R3R.
            member.score.result = m == 4 && n.result4   ? field(n.result4)
                                  : m == 5 && n.result5 ? field(n.result5)
                                                        : field(n.memberResult, m);
            member.score.points = m == 5 && n.points5 ? field(n.points5) : field(n.memberPoints, m);
            member.dojo = field(n.memberDojo, m);
        }
        // The suffixes of the panel: plain (entries), with the "E" (members, boxes) and of the draw bout.
        static const char* const kSuffix[kPanels] = {"E1R1A", "E2R1R", "E3R1A", "E4R1R",
                                                     "W1R3R", "W2R3R", "L1R4A", "L2R4A"};
        const std::string plain = kSuffix[p];
        // The first four suffixes already begin with E and stay as they are; W1R3R becomes EW1R3R.
        // The draw bout follows the E form in the two final panels but the plain one in L1R4A and
        // L2R4A, so it needs a variable of its own.
        const std::string withE = p < 4 ? plain : "E" + plain;
        const std::string draw = p >= 4 && p < 6 ? withE : plain;
        for (int m = 1; m <= kMembers; ++m) {
            Member& member = out.members[static_cast<size_t>(m - 1)];
            const std::string c = std::to_string(m);
            // The order of the spellings matters. Without its B, RESULTADOC1E1R1A is the Win entry
            // itself, so the B forms are tried first and the bare form is left for a box that has
            // neither.
            member.winBox =
                field.first({"RESULTADOC" + c + "B" + withE, "RESULTADOC" + c + "B" + plain, "RESULTADOC" + c + withE});
            member.kiken = field.first({"KIKENC" + c + "B" + withE, "KIKENC" + c + "B" + plain, "KIKENC" + c + withE});
        }
        // Filled by position: name, result and points, dojo, win box, kiken box. Swapping two
        // db::Field members in Member would misplace the references with no error from the
        // compiler.
        out.tiebreak = {field(n.tiebreakName),
                        {field(n.tiebreakResult), field(n.tiebreakPoints)},
                        field.first({"NOMBRECOMPETIDORDOJOD" + draw, "NOMBRECOMPETIDORDOJODR1A"}),
                        field.first({"RESULTADODB" + draw, "RESULTADOD" + draw}),
                        field.first({"KIKENDB" + draw, "KIKEND" + draw})};
        out.colour = p == 0 ? field("COLORE1R1A") : field("COLOR" + withE);
        out.hantei = field(n.hantei);
        out.side = {field(n.sideResult), field(n.sidePoints)};
    }
    for (int t = 0; t < kTeams; ++t) {
        const TeamNames& n = kTeamNames[t];
        TeamFields& out = teams_[static_cast<size_t>(t)];
        out.round1 = {field(n.r1re), field(n.r1pu)};
        out.round2 = {field(n.r2re), field(n.r2pu)};
        out.bothMatches = {field(n.bothRe), field(n.bothPu)};
        out.total[static_cast<size_t>(Teams::Four)] = {field(n.fourTotalRe), field(n.fourTotalPu)};
        out.place[static_cast<size_t>(Teams::Four)] = field(n.fourPlace);
        out.total[static_cast<size_t>(Teams::Three)] = {optional(n.threeTotalRe), optional(n.threeTotalPu)};
        out.place[static_cast<size_t>(Teams::Three)] = optional(n.threePlace);
    }
    for (int t = 1; t <= kTeams; ++t)
        event_.teamId[static_cast<size_t>(t - 1)] = field("IDNUMERODEEQUIPO" + std::to_string(t));
    // The order is that of the slots applyKnockout fills: both finalists, then both losers.
    const char* tags[] = {"TAGGW1", "TAGGW2", "TAGGL1", "TAGGL2"};
    for (size_t i = 0; i < 4; ++i)
        event_.slotTag[i] = field(tags[i]);
    // Indexes 0 to 3 follow the first four panels and 4 and 5 those of round 3, so the round robin
    // can write flag s for panel s.
    const char* won[] = {"GANOE1", "GANOE2", "GANOE3", "GANOE4", "GANAE5", "GANAE6"};
    for (size_t i = 0; i < 6; ++i)
        event_.matchWon[i] = field(won[i]);
    const char* places[4][3] = {{"PRIMERLUGARORO", "PRIMERLUGARRESULTADO", "PRIMERLUGARPUNTOS"},
                                {"SEGUNDOLUGARPLATA", "SEGUNDOLUGARRESULTADO", "SEGUNDOLUGARPUNTOS"},
                                {"SUPERTERCERLUGARBRONCE", "SUPERTERCERORESULTADO", "SUPERTERCEROPUNTOS"},
                                {"CUARTOLUGARBRONCE", "CUARTOLUGARRESULTADOS", "CUARTOLUGARPUNTOS"}};
    for (size_t i = 0; i < 4; ++i)
        event_.places[i] = {field(places[i][0]), field(places[i][1]), field(places[i][2])};
    for (int d = 1; d <= 16; ++d)
        event_.draw[static_cast<size_t>(d - 1)] = field("DESEMPATE" + std::to_string(d));
    event_.shape = field("KEYDE34");
    // Four rounds of six bouts: ONDECK13 lands at index 12, the first bout of round 3.
    for (int b = 1; b <= 24; ++b)
        event_.onDeck[static_cast<size_t>(b - 1)] = field("ONDECK" + std::to_string(b));
    event_.readyAka = field("READYCOMPETITORAKA");
    event_.readyDojoAka = field("READYCOMPETITORDOJOAKA");
    event_.readyAo = field("READYCOMPETITORAO");
    event_.readyDojoAo = field("READYCOMPETITORDOJOAO");
}

const TeamLayout& TeamLayout::get()
{
    // The dictionary has to hold the table, as the result of find is dereferenced at once. If the
    // constructor throws, the static stays unset and the next call tries again.
    static const TeamLayout layout(*db::dictionary().find("KumiteEquipo5"));
    return layout;
}

} // namespace qv::team
