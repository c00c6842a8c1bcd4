// KumiteEquipo5: one team event (four-team or three-team kumite, three-team kata match).
//
// One record holds the whole event: a head, the on-deck and event-info groups, the draw switches, the bout IDs,
// one group per team slot (four first-round teams, two finalists, two losers) and the results group. The team
// slots share one family of fields; their names follow a few spelling rules (see Side) plus a short list of
// historical misspellings that the stored files carry and that every window and report uses as they are.
#include "database/schema.h"

#include <map>
#include <string>

namespace qv::db::tables {

namespace {

// One team slot of the record.
//   s  plain suffix          (Win and Score entries, team name and state)
//   e  suffix with the "E"   (members, member boxes, coach, dojo, colour)
//   d  suffix of the draw bout (draw member, draw boxes and entries, decision box)
struct Side {
    const char* group;
    const char* s;
    const char* e;
    const char* d;
    bool finals;              // rounds 3 and 4: every number is a whole number
    bool dojoAfterCompetidor; // NOMBRECOMPETIDORnDOJO… (first-round teams 1-3) or NOMBREDOJOCOMPETIDORn…
    bool colourInGroup;       // team 1 keeps its colour in the head
    bool secondKiken;         // teams 1 and 2 carry a second, unused withdrawal box per bout
    int dojoFirst;            // member whose dojo precedes the name in the record, 0 for none
    const char* matchWon;     // first-round match-won flag, "" for none
};

constexpr Side kSides[] = {
    {"EQUIPO1", "E1R1A", "E1R1A", "E1R1A", false, true, false, true, 0, "GANOE1"},
    {"EQUIPO2", "E2R1R", "E2R1R", "E2R1R", false, true, true, true, 0, "GANOE2"},
    {"EQUIPO3", "E3R1A", "E3R1A", "E3R1A", false, true, true, false, 0, "GANOE3"},
    {"EQUIPO4", "E4R1R", "E4R1R", "E4R1R", false, false, true, false, 1, "GANOE4"},
    {"EQUIPOWIN1", "W1R3R", "EW1R3R", "EW1R3R", true, false, true, false, 0, ""},
    {"EQUIPOWIN2", "W2R3R", "EW2R3R", "EW2R3R", true, false, true, false, 0, ""},
    {"EQUIPOLOST1", "L1R4A", "EL1R4A", "L1R4A", true, false, true, false, 0, ""},
    {"EQUIPOLOST2", "L2R4A", "EL2R4A", "L2R4A", true, false, true, false, 0, ""},
};

// Names as the family rule builds them -> names as the record spells them.
const std::map<std::string, std::string>& renames()
{
    static const std::map<std::string, std::string> m = {
        {"COMPETIDORDESEMPATEE1R1A", "COMPETIDORDESEMPATER1A"},
        {"NOMBRECOMPETIDORDOJODE1R1A", "NOMBRECOMPETIDORDOJODR1A"},
        {"NOMBREDEEQUIPOE2R1R", "NOMBREDEEQUIPO2R1R"},
        {"MUNICIPIOEQUIPOE2R1R", "MUNICIPIOEQUIPO2R1R"},
        {"RESULTADODBE4R1R", "RESULTADODE4R1R"},
        {"KIKENDBE4R1R", "KIKENDE4R1R"},
        {"RESULTADOC5W1R3R", "RESULTADOC5EW1R3R"},
        {"PUNTOSC5W1R3R", "PUNTOSC5EW1R3R"},
        {"RESULTADOC5W2R3R", "RESULTADOC5EW2R3R"},
        {"PUNTOSC5W2R3R", "PUNTOSC5EW2R3R"},
        {"RESULTADOC1BEW2R3R", "RESULTADOC1EW2R3R"},
        {"KIKENC1BEW2R3R", "KIKENC1EW2R3R"},
        {"RESULTADOC2BEW2R3R", "RESULTADOC2BW2R3R"},
        {"KIKENC2BEW2R3R", "KIKENC2BW2R3R"},
        {"RESULTADOC4W2R3R", "RESULTADOC4RW2R3R"},
        {"RESULTADOC1BEL1R4A", "RESULTADOC1BL1R4A"},
        {"KIKENC1BEL1R4A", "KIKENC1BL1R4A"},
        {"RESULTADOC5BEL1R4A", "RESULTADOC5BL1R4A"},
        {"KIKENC5BEL1R4A", "KIKENC5BL1R4A"},
        {"RESULTADOC5BEL2R4A", "RESULTADOC5BL2R4A"},
        {"KIKENC5BEL2R4A", "KIKENC5BL2R4A"},
    };
    return m;
}

// Win boxes stored with two places where the rule gives whole numbers.
const std::map<std::string, FieldType>& typeOverrides()
{
    static const std::map<std::string, FieldType> m = {
        {"RESULTADOC1BE2R1R", Decimal(7, 2)}, {"RESULTADOC1BE4R1R", Decimal(7, 2)},
        {"RESULTADOC2BE4R1R", Decimal(7, 2)}, {"RESULTADOC3BE4R1R", Decimal(7, 2)},
        {"RESULTADOC4BE4R1R", Decimal(7, 2)}, {"RESULTADOC5BE4R1R", Decimal(7, 2)},
        {"RESULTADODE4R1R", Decimal(7, 2)},   {"RESULTADOC1BEW1R3R", Decimal(7, 2)},
        {"RSULTADODEW1R3R", Decimal(7, 2)},
    };
    return m;
}

enum class Kind { Text20, Colour, Name30, Box, Entry };

FieldType ruleType(Kind kind, const Side& side)
{
    switch (kind) {
    case Kind::Text20:
        return String(20);
    case Kind::Colour:
        return String(6);
    case Kind::Name30:
        return String(30);
    case Kind::Box:
        return Decimal(7, 0);
    case Kind::Entry:
        return side.finals ? Decimal(7, 0) : Decimal(7, 2);
    }
    return Decimal(7, 0);
}

// Declares one field of a team slot: spelling fix-ups first, then the type by rule or by override.
void slotField(TableDef& t, const Side& side, const std::string& ruleName, Kind kind, const char* desc = nullptr)
{
    const auto& rn = renames();
    const auto r = rn.find(ruleName);
    const std::string name = r == rn.end() ? ruleName : r->second;
    const auto& ov = typeOverrides();
    const auto o = ov.find(name);
    auto& f = t.field(name, o == ov.end() ? ruleType(kind, side) : o->second);
    if (desc)
        f.desc(desc);
}

// The team, its five members and its draw bout.
void declareSide(TableDef& t, const Side& side)
{
    const std::string s = side.s, e = side.e, d = side.d;

    slotField(t, side, "NOMBREDEEQUIPO" + s, Kind::Text20, "team name");
    slotField(t, side, "MUNICIPIOEQUIPO" + s, Kind::Text20, "team state");
    slotField(t, side, "ENTRENADO" + e, Kind::Text20, "coach");
    slotField(t, side, "NOMBREDOJO" + e, Kind::Text20, "team dojo");
    if (side.colourInGroup)
        slotField(t, side, "COLOR" + e, Kind::Colour, "team colour");
    if (*side.matchWon)
        t.field(side.matchWon, Decimal(7, 0)).desc("1 when the team won its first match");

    for (int n = 1; n <= 5; ++n) {
        const std::string c = std::to_string(n);
        const std::string name = "NOMBRECOMPETIDOR" + c + e;
        const std::string dojo =
            side.dojoAfterCompetidor ? "NOMBRECOMPETIDOR" + c + "DOJO" + e : "NOMBREDOJOCOMPETIDOR" + c + e;
        if (n == side.dojoFirst) {
            slotField(t, side, dojo, Kind::Text20, "member dojo");
            slotField(t, side, name, Kind::Name30, "member name");
        } else {
            slotField(t, side, name, Kind::Name30, "member name");
            slotField(t, side, dojo, Kind::Text20, "member dojo");
        }
        slotField(t, side, "RESULTADOC" + c + "B" + e, Kind::Box, "win box, 1 when ticked");
        slotField(t, side, "KIKENC" + c + "B" + e, Kind::Box, "withdrawal (kiken) box");
        if (side.secondKiken)
            slotField(t, side, "KIKENC" + c + "BB" + e, Kind::Box, "second withdrawal box, unused");
        slotField(t, side, "RESULTADOC" + c + s, Kind::Entry, "bout won: 1, else 0");
        slotField(t, side, "PUNTOSC" + c + s, Kind::Entry, "bout points");
    }

    slotField(t, side, "COMPETIDORDESEMPATE" + d, Kind::Name30, "draw bout member name");
    slotField(t, side, "NOMBRECOMPETIDORDOJOD" + d, Kind::Text20, "draw bout member dojo");
    slotField(t, side, "RESULTADODB" + d, Kind::Box, "draw bout win box");
    slotField(t, side, "KIKENDB" + d, Kind::Box, "draw bout withdrawal box");
    if (side.secondKiken)
        slotField(t, side, "KIKENDBB" + d, Kind::Box, "second draw withdrawal box, unused");
    slotField(t, side, "RSULTADOD" + d, Kind::Entry, "draw bout won: 1, else 0");
    slotField(t, side, "PUNTOSD" + d, Kind::Entry, "draw bout points");
    slotField(t, side, "HANTEY" + d, Kind::Entry, "decision (hantei) box");
}

// First-round teams: match counts of the first and second match and over both (bouts won "RE", points "PU").
// The stems differ per team as the record spells them.
struct TeamTotals {
    const char* firstMatch;  // EQUIPO1R1RE / EQUIPOE2R1RE …
    const char* bothMatches; // EQUIPO1R1TRE / EQUIPO3R1TRE …
};
constexpr TeamTotals kTeamTotals[] = {
    {"EQUIPO1", "EQUIPO1"}, {"EQUIPOE2", "EQUIPOE2"}, {"EQUIPOE3", "EQUIPO3"}, {"EQUIPO4", "EQUIPO4"}};

void declareTeamTotals(TableDef& t, int team)
{
    const auto& tt = kTeamTotals[team - 1];
    const std::string second = "EQUIPO" + std::to_string(team) + "R2";
    struct Count {
        std::string stem;
        const char* won;
        const char* points;
    };
    const Count counts[] = {
        {std::string(tt.firstMatch) + "R1", "bouts won, first match", "points, first match"},
        {second, "bouts won, second match", "points, second match"},
        {std::string(tt.bothMatches) + "R1T", "bouts won, both matches", "points, both matches"},
        {second + "T", "matches won (three-team event)", "unused"},
    };
    for (const auto& c : counts) {
        t.field(c.stem + "RE", Decimal(7, 2)).desc(c.won);
        t.field(c.stem + "PU", Decimal(7, 2)).desc(c.points);
    }
}

} // namespace

void declareKumiteEquipo5(Schema& s)
{
    auto& t = s.table("KumiteEquipo5", "KE212");
    t.describe("one team event (kumite or kata) with its teams, members, bouts, results, queue state and close flag");

    // Head -----------------------------------------------------------------------------------------------
    t.field("IDNUMERODEEVENTOEQUIPO", Long()).desc("team event number, auto-numbered");
    for (int n = 1; n <= 4; ++n)
        t.field("IDNUMERODEEQUIPO" + std::to_string(n), Long()).desc("Equipos record ID of team " + std::to_string(n));
    t.field("CERRAR", Decimal(7, 0)).def("0").desc("1 closes every display window showing the event");
    t.field("QUEUE", String(20)).def("2").desc("queue state 1..4");
    t.field("COLORE1R1A", String(6)).desc("colour of team 1");
    t.field("TATAMIMATSNO", String(30)).desc("tatami mat");
    t.field("CODIGODEEVENTO", String(20)).desc("tournament event code");
    t.field("FECHAEVENTO", Date()).desc("tournament date");
    t.field("CATEGORIA", String(45)).desc("category");
    t.field("DIVICION", String(45)).desc("division");
    t.field("MODALIDAD", String(45)).desc("modality");

    // Next pair called and the on-deck boxes (six per round) ------------------------------------------------
    t.beginGroup("ONDECK");
    for (const char* side : {"AKA", "AO"}) {
        t.field(std::string("READYCOMPETITORDOJO") + side, String(45)).desc("dojo of the next competitor up");
        t.field(std::string("READYCOMPETITOR") + side, String(45)).desc("next competitor up");
    }
    for (int n = 1; n <= 25; ++n)
        t.field("ONDECK" + std::to_string(n), Decimal(7, 0)).def("0").desc("on-deck box");
    t.endGroup();

    t.beginGroup("COMBATINFO");
    t.field("NOMBREDELEVENTO", String(50)).desc("tournament name");
    t.field("KEYDE34", Decimal(7, 0)).desc("event shape: 3 or 4 teams, 0 not yet marked");
    t.field("DIRECIONDELEVENTO", String(50)).desc("tournament address");
    t.field("NOMBREDELORGANIZADOR", String(50)).desc("tournament director");
    t.field("RONDA", Decimal(7, 2)).desc("unused");
    t.endGroup();

    // Draw switches: 2r-1 and 2r open the draw bout of round r's two sides ---------------------------------
    t.beginGroup("DESEMPATE");
    for (int n = 1; n <= 16; ++n)
        t.field("DESEMPATE" + std::to_string(n), Decimal(7, 0)).desc("draw box");
    t.endGroup();

    // Bout IDs: round 1..4, bout 1..5 and the draw bout 6 --------------------------------------------------
    t.beginGroup("COMBATIDINFO");
    for (int r = 1; r <= 4; ++r)
        for (int b = 1; b <= 6; ++b)
            t.field("COMBATID" + std::to_string(r) + std::to_string(b), Decimal(7, 0)).desc("ScoreBoard bout ID");
    t.endGroup();

    // Team slots ------------------------------------------------------------------------------------------
    int team = 0;
    for (const auto& side : kSides) {
        ++team;
        t.beginGroup(side.group);
        declareSide(t, side);
        if (team <= 4) {
            declareTeamTotals(t, team);
            const std::string n = std::to_string(team);
            t.field("TAG" + n, Decimal(7, 0)).def(n).desc("slot number, unused");
            t.field("TAGG" + n, Decimal(7, 2)).desc("unused");
        } else {
            // Match totals of the final and the losers' match; the second loser's pair sits in RESULTADOS.
            struct Closing {
                const char* result;
                const char* points;
                const char* tag;
            };
            static constexpr Closing kClosing[] = {
                {"RESULTADOFINALEW1R3R", "PUNTOSFINALESEW1R3R", "TAGGW1"},
                {"RESULTADOFINALEW2R3R", "PUNTOSFINALESEW2R3R", "TAGGW2"},
                {"RESULTADOSFINALESL1R4A", "PUNTOSFINALESL1R4A", "TAGGL1"},
                {nullptr, nullptr, "TAGGL2"},
            };
            const auto& c = kClosing[team - 5];
            if (c.result) {
                t.field(c.result, Decimal(7, 0)).desc("bouts won in the match");
                t.field(c.points, Decimal(7, 0)).desc("points in the match");
            }
            t.field(c.tag, Decimal(7, 2)).desc("Equipos ID of the team carried into the slot");
        }
        t.endGroup();
    }

    // Results ---------------------------------------------------------------------------------------------
    t.beginGroup("RESULTADOS");
    t.field("RESULTADOFINALL2R4A", Decimal(7, 0)).desc("bouts won in the match, second loser");
    t.field("PUNTOSFINALESL2R4A", Decimal(7, 0)).desc("points in the match, second loser");
    struct Place {
        const char* name;
        const char* result;
        const char* points;
        const char* what;
    };
    static constexpr Place kPlaces[] = {
        {"PRIMERLUGARORO", "PRIMERLUGARRESULTADO", "PRIMERLUGARPUNTOS", "first place (gold)"},
        {"SEGUNDOLUGARPLATA", "SEGUNDOLUGARRESULTADO", "SEGUNDOLUGARPUNTOS", "second place (silver)"},
        {"SUPERTERCERLUGARBRONCE", "SUPERTERCERORESULTADO", "SUPERTERCEROPUNTOS", "third place (bronze)"},
        {"CUARTOLUGARBRONCE", "CUARTOLUGARRESULTADOS", "CUARTOLUGARPUNTOS", "other third place (bronze)"},
    };
    for (const auto& p : kPlaces) {
        t.field(p.name, String(20)).desc(std::string(p.what) + ", team name");
        t.field(p.result, Decimal(7, 0)).desc(std::string(p.what) + ", bouts won");
        t.field(p.points, Decimal(7, 0)).desc(std::string(p.what) + ", points");
    }
    for (int n = 1; n <= 4; ++n)
        t.field("FINALE" + std::to_string(n), Decimal(7, 2))
            .desc("1 when team " + std::to_string(n) + " reached the final");
    for (int n = 3; n <= 4; ++n) {
        const std::string stem = "EQUIPO" + std::to_string(n) + "TOTAL";
        t.field(stem + "RE", Decimal(7, 2)).desc("bouts won over both matches, team " + std::to_string(n));
        t.field(stem + "PU", Decimal(7, 2)).desc("points over both matches, team " + std::to_string(n));
    }
    for (int n = 5; n <= 8; ++n)
        t.field("GANAE" + std::to_string(n), Decimal(7, 2))
            .desc(n <= 6 ? "match-won flag of a three-team final side" : "unused");
    t.endGroup();

    // Keys ------------------------------------------------------------------------------------------------
    t.key("KEYIDNUMERODEEVENTOEQUIPO", {"-IDNUMERODEEVENTOEQUIPO"}).prim().autoNum();
    t.key("KEYCOLORE1R1A", {"COLORE1R1A"}).dup().nocase();
    t.key("KEYCATEGORIAMODALIDADDIVICIONES", {"MODALIDAD", "CATEGORIA", "DIVICION"}).dup().nocase();
    t.key("KEYCODIGODEEVENTO", {"CODIGODEEVENTO"}).dup().nocase();
    t.key("KEYFECHAEVENTO", {"FECHAEVENTO"}).dup().nocase();
    t.key("KEYIDNUMERODEEQUIPO1", {"IDNUMERODEEQUIPO1"}).dup();
    t.key("KEYIDNUMERODEEQUIPO2", {"IDNUMERODEEQUIPO2"}).dup();
    t.key("KEYIDNUMERODEEQUIPO3", {"IDNUMERODEEQUIPO3"}).dup();
    t.key("KEYIDNUMERODEEQUIPO4", {"IDNUMERODEEQUIPO4"}).dup();
    t.key("KEYCATEGORIA", {"CATEGORIA"}).dup().nocase();
    t.key("KEYMODALIDAD", {"MODALIDAD"}).dup().nocase();
    t.key("KEYDIVICION", {"DIVICION"}).dup().nocase();
    t.key("KEYQUEUE", {"QUEUE"}).dup().nocase();
    t.key("KEYTATAMIMATSNO", {"TATAMIMATSNO"}).dup().nocase();

    // Field validation ------------------------------------------------------------------------------------
    t.validateInList("QUEUE", {"1", "2", "3", "4"}, "Queue", "'QueueStart','QueueStop','QueueDone','QueueAssigned'");

    // Lookups the event's relation manager opens with it (the event is the child side). ------------------
    struct Lookup {
        const char* parent;
        const char* parentKey;
        const char* parentField;
        const char* childKey;
        const char* childField;
    };
    static constexpr Lookup kLookups[] = {
        {"Equipos", "KEYIDNUMERODEEQUIPO", "IDNUMERODEEQUIPO", "KEYIDNUMERODEEVENTOEQUIPO", "IDNUMERODEEVENTOEQUIPO"},
        {"Competidor", "KEYNUMERORECORDID", "IDCOMPETIDOR", "KEYIDNUMERODEEVENTOEQUIPO", "IDNUMERODEEVENTOEQUIPO"},
        {"TournamentInfo", "KEYTID", "TID", "KEYIDNUMERODEEVENTOEQUIPO", "IDNUMERODEEVENTOEQUIPO"},
        {"Dojo", "IDDOJOKEY", "IDDOJO", "KEYIDNUMERODEEVENTOEQUIPO", "IDNUMERODEEVENTOEQUIPO"},
        {"Categoria", "CATEGORIASKEY", "CATEGORIAS", "KEYCATEGORIA", "CATEGORIA"},
        {"Divisiones", "DIVICIONESKEY", "DIVISIONES", "KEYDIVICION", "DIVICION"},
        {"Modalidades", "KEYMODALIDAD", "IDMNOMBER", "KEYMODALIDAD", "MODALIDAD"},
        {"Colores", "KEYIDCOLOR", "IDCOLORES", "KEYCOLORE1R1A", "COLORE1R1A"},
        {"TatamiMats", "KEYIDTATAMI", "IDTATAMI", "KEYTATAMIMATSNO", "TATAMIMATSNO"},
    };
    for (const auto& l : kLookups)
        s.relation(l.parent, l.parentKey, "KumiteEquipo5", l.childKey, {{l.parentField, l.childField}});
}

} // namespace qv::db::tables
