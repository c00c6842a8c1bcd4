#include "database/schema.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace qv::db::tables {

namespace {

// The two sides of a bout: ao is the blue side, aka the red one.
constexpr const char* kAo = "AO";
constexpr const char* kAka = "AKA";

// Penalty marks of category 1 (C1 … H1) and category 2 (C2 … H2), in record order; each side has all eight.
constexpr const char* kPenalties[] = {"C1", "K1", "H1C", "H1", "C2", "K2", "HC2", "H2"};

// Fields of a side family whose type differs from the family's rule.
struct TypeOverride {
    const char* field;
    FieldType type;
};
constexpr TypeOverride kTypeOverrides[] = {
    {"DOJONAMEAKA", String(30)}, // the red dojo is wider than the blue one
    {"IPPONAO", Decimal(7, 2)},
    {"SENSHUAO", Decimal(7, 2)},
};

// " (ao)" or " (aka)", for the descriptions.
std::string whoOf(const char* side)
{
    return std::string(side) == kAo ? " (ao)" : " (aka)";
}

FieldType typeOf(const std::string& field, FieldType rule)
{
    for (const auto& o : kTypeOverrides)
        if (field == o.field)
            return o.type;
    return rule;
}

// Replaces the "#" in a name pattern with a side ("OVERRIDEWIN#" → "OVERRIDEWINAKA", "#WIN" → "AOWIN").
std::string sided(const std::string& pattern, const char* side)
{
    std::string name = pattern;
    name.replace(name.find('#'), 1, side);
    return name;
}

// One field per side for each pattern, pattern by pattern, sides in the given order.
void sidePairs(TableDef& t, std::initializer_list<const char*> patterns, const char* first, const char* second,
               FieldType rule, const char* what, const char* initial = nullptr)
{
    for (const char* p : patterns)
        for (const char* side : {first, second}) {
            const std::string name = sided(p, side);
            auto& f = t.field(name, typeOf(name, rule)).desc(what + whoOf(side));
            if (initial)
                f.def(initial);
        }
}

// The score counters and the penalty marks of one side.
void sideScores(TableDef& t, const char* side, std::initializer_list<const char*> counters)
{
    const std::string who = whoOf(side);
    for (const char* c : counters) {
        const std::string name = std::string(c) + side;
        auto& f = t.field(name, typeOf(name, Decimal(7, 0))).desc(std::string(c) + " counter" + who);
        if (std::string(c) == "RESTAPUNTOS")
            f.def("-1");
    }
    for (const char* p : kPenalties)
        t.field(std::string(p) + side, Decimal(7, 0)).desc(std::string("penalty mark ") + p + ", 1 when given" + who);
}

// A bout selector: the chosen bout of one kind of round, stored as a one-digit code; "9" chooses no bout.
struct Selector {
    const char* field;
    std::vector<std::pair<std::string, std::string>> choices; // (stored code, text the operator sees)
};

std::vector<std::pair<std::string, std::string>> numbered(const std::string& text, int count)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (int i = 1; i <= count; ++i)
        out.emplace_back(std::to_string(i), text + std::to_string(i));
    out.emplace_back("9", "Select Competidor");
    return out;
}

std::vector<Selector> selectors()
{
    const auto combate = numbered("Combate", 8);
    const auto ronda = numbered("Ronda", 4);
    return {
        {"COMBATENO", combate},
        {"COMBATE2NO", combate},
        {"COMBATEWNO", combate},
        {"COMBATELNO", combate},
        {"RONDA2NO", ronda},
        {"RONDA3NO", numbered("Final", 2)},
        {"FINALNO", numbered("Final", 1)},
        {"TERCERORONDA1", ronda},
        {"TERCEROREPECA2", {{"1", "Repeca A:2"}, {"2", "Repeca B: 2"}, {"9", "Select Competidor"}}},
        {"TERCEROREPECAFINAL3", numbered("Final", 1)},
    };
}

} // namespace

void declareScoreBoard(Schema& s)
{
    auto& t = s.table("ScoreBoard", "SB").file("scoreboard");
    t.describe("one kumite bout, individual or team: the sides, their points, penalties and decisions, the bout "
               "clock, the winner, the queue state and the close flag that every display of the bout follows");

    // Bout and event header.
    t.field("IDCOMBATE", Decimal(7, 0)).desc("bout ID, auto-numbered");
    t.field("IDNUMERODEEVENTOKINDIVIDUAL", Long()).desc("individual kumite event of the bout, 0 for none");
    t.field("IDNUMERODEEVENTOEQUIPO", Long()).def("0").desc("team kumite event of the bout, 0 for none");
    t.field("CERRAR", Decimal(7, 0)).def("0").desc("close flag: 1 closes every display of the bout");
    t.field("FECHAEVENTO", Date()).desc("event date");
    t.field("SBSTOP", Decimal(7, 0)).desc("1 when the bout time is up (copy of the operator clock's time-up flag)");
    t.field("CODIGODEEVENTO", String(20)).desc("event code of the tournament");
    t.field("TIMER1STARTTIME", Long()).def("90").desc("countdown length in seconds a clock takes when it opens");
    t.field("TIMER1FLAG", Byte()).desc("time-up flag of the countdown clock");
    t.field("NOMBREDELEVENTO", String(50)).desc("tournament name");
    t.field("TATAMIMATSNO", String(30)).desc("tatami");
    sidePairs(t, {"SHIKAKU#CK"}, kAka, kAo, Decimal(7, 2), "shikkaku mark, 1 when given", "0");
    t.field("CATEGORIA", String(45)).desc("category");
    t.field("QUEUE", String(20)).def("2").desc("queue state");
    t.field("MANUALFLAG", Decimal(7, 0)).desc("1 keeps the countries when a bout is chosen");
    sidePairs(t, {"COUNTRY#"}, kAo, kAka, String(20), "country that chooses the flag picture");
    t.field("DIVICION", String(45)).desc("division");
    t.field("STOPSTART", Decimal(7, 0)).def("1").desc("operator's clock state: 0 running, 1 stopped");
    t.field("WINNERBYOR", Decimal(7, 0))
        .def("1")
        .desc("1: a side wins on reaching the threshold in points, 0: on reaching it in lead");
    sidePairs(t, {"WINNERBYOR#"}, kAka, kAo, Decimal(7, 0), "lead");

    // The ten bout selectors.
    for (const auto& sel : selectors())
        t.field(sel.field, String(20)).def("9").desc("bout selector: chosen bout of the round, 9 for none");

    sidePairs(t, {"OVERRIDEWIN#"}, kAka, kAo, Decimal(7, 0), "winner set by hand, 1 when set");
    sidePairs(t, {"#WIN"}, kAka, kAo, Decimal(7, 0), "winner mark, 1 when the side won");
    sidePairs(t, {"HANTEY#"}, kAka, kAo, Decimal(7, 0), "hantei mark, 1 when set");
    sidePairs(t, {"KIKEN#"}, kAka, kAo, Decimal(7, 0), "kiken mark, 1 when set");
    t.field("MANUALTIMER", Decimal(7, 0)).def("1").desc("1: the bout length comes from TIMERMATCH");
    t.field("MODALIDAD", String(45)).desc("modality");
    // The ao ippon counter lies here in the record, apart from the other counters of its side.
    t.field("IPPONAO", typeOf("IPPONAO", Decimal(7, 0))).desc("IPPON counter (ao)");

    // The sides.
    for (const char* side : {kAo, kAka}) {
        const std::string who = whoOf(side);
        t.field(std::string("FULLNAME") + side, String(30)).desc("competitor name" + who);
        const std::string dojo = std::string("DOJONAME") + side;
        t.field(dojo, typeOf(dojo, String(20))).desc("competitor's dojo" + who);
        t.field(std::string("PAIS") + side, String(20)).desc("result text shown for the side, or blank" + who);
    }
    sideScores(t, kAo, {"WAZAARI", "YUKO", "SENSHU", "RESTAPUNTOS"});
    sideScores(t, kAka, {"IPPON", "WAZAARI", "YUKO", "SENSHU", "RESTAPUNTOS"});

    // Bout clock, threshold and points.
    t.field("TIMER", String(20)).def("60").desc("chosen bout length in seconds, \"60\" to \"240\"");
    t.field("KOTIMER", Time()).desc("time value kept with the bout; no window writes it");
    t.field("TIMERMATCH", Decimal(7, 0)).def("90").desc("bout length in seconds when MANUALTIMER is 1");
    t.field("WINNERKUMITEBY", Decimal(7, 0)).def("8").desc("winning threshold in points or lead");
    sidePairs(t, {"PUNTO#"}, kAo, kAka, Decimal(7, 0), "points");
    t.field("STOPWATCH", Long()).desc("whole part of STOPWATCHMI");
    t.field("STOPWATCHMI", Decimal(7, 2)).desc("countdown value in hundredths at the last stop");

    // The shikkaku notes.
    sidePairs(t, {"SHIKAKU#MO"}, kAka, kAo, Memo(4000), "shikkaku note");

    // The panel that runs the bout: who it is, and when it last told so (its heartbeat, which a killed panel stops).
    t.field("HOLDER", String(60)).desc("the panel running the bout: program, station, process and panel; blank: none");
    t.field("HOLDERBEAT", Long()).desc("when the holder last told it runs, in seconds since 1970 (UTC)");
    t.field("WRITES", String(120))
        .desc("the last points write of each panel that wrote the bout, as mark=number pairs, newest first: a panel "
              "whose write got no answer reads here whether it landed");

    t.key("KEYIDCOMBATE", {"-IDCOMBATE"}).prim().autoNum();
    t.key("KEYIDNUMERODEEVENTOKINDIVIDUAL", {"IDNUMERODEEVENTOKINDIVIDUAL"}).dup().nocase();
    t.key("KEYIDNUMERODEEVENTOEQUIPO", {"IDNUMERODEEVENTOEQUIPO"}).dup().nocase();
    t.key("KEYQUEUE", {"QUEUE"}).dup().nocase();
    t.key("KEYFECHAEVENTO", {"FECHAEVENTO"}).dup().nocase();
    t.key("KEYCODIGODEEVENTO", {"CODIGODEEVENTO"}).dup().nocase();
    t.key("KEYNOMBREDELEVENTO", {"NOMBREDELEVENTO"}).dup().nocase();
    t.key("KEYTATAMIMATSNO", {"TATAMIMATSNO"}).dup().nocase();
    t.key("KEYCATEGORIA", {"CATEGORIA"}).dup().nocase();
    t.key("KEYDIVISIONES", {"DIVICION"}).dup().nocase();
    t.key("KEYMODALIDAD", {"MODALIDAD"}).dup().nocase();

    t.validateInList("QUEUE", {"1", "2", "3", "4"}, "Queue", "'QueueStart','QueueStop','QueueDone','QueueAssigned'");
    for (const auto& sel : selectors()) {
        std::vector<std::string> codes;
        std::string message;
        for (const auto& [code, text] : sel.choices) {
            codes.push_back(code);
            message += (message.empty() ? "'" : ",'") + text + "'";
        }
        t.validateInList(sel.field, std::move(codes), std::string("SB:") + sel.field, message);
    }

    s.relation("KumiteIndividual", "KEYIDNUMERODEEVENTOKINDIVIDUAL", "ScoreBoard", "KEYIDNUMERODEEVENTOKINDIVIDUAL",
               {{"IDNUMERODEEVENTOKINDIVIDUAL", "IDNUMERODEEVENTOKINDIVIDUAL"}});
    s.relation("KumiteEquipo5", "KEYIDNUMERODEEVENTOEQUIPO", "ScoreBoard", "KEYIDNUMERODEEVENTOEQUIPO",
               {{"IDNUMERODEEVENTOEQUIPO", "IDNUMERODEEVENTOEQUIPO"}});
}

} // namespace qv::db::tables
