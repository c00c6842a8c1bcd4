// KumiteIndividual: one individual kumite event with its whole elimination bracket.
//
// The same record carries charts of four, eight and sixteen competitors. A sixteen chart is two keys
// (pools) of eight: key A uses the plain field names, key B the same names followed by "_B". An eight
// chart is key A alone, a four chart half of it. Every bracket position ("slot") is four consecutive
// fields: competitor name, dojo, result flag (1 = won the slot's bout) and points.
#include "database/schema.h"

#include <string>
#include <vector>

namespace qv::db::tables {

namespace {

constexpr FieldType kName = String(30);
constexpr FieldType kDojo = String(20);
constexpr FieldType kFlag = Decimal(7, 0);
constexpr FieldType kPoints = Decimal(7, 0);
constexpr FieldType kPlace = String(20); // medal names hold the first 20 characters of a slot's name

// The four field names of one slot, in the order the record declares them.
struct Slot {
    std::string name, dojo, result, points;
    std::string role; // what the slot holds, for the field descriptions
    bool pointsBeforeResult = false;
};

void addSlot(TableDef& t, const Slot& s)
{
    t.field(s.name, kName).desc(s.role + ": competitor name");
    t.field(s.dojo, kDojo).desc(s.role + ": dojo");
    if (s.pointsBeforeResult) {
        t.field(s.points, kPoints).desc(s.role + ": points");
        t.field(s.result, kFlag).desc(s.role + ": result flag, 1 = won");
    } else {
        t.field(s.result, kFlag).desc(s.role + ": result flag, 1 = won");
        t.field(s.points, kPoints).desc(s.role + ": points");
    }
}

Slot secondSet(Slot s)
{
    for (std::string* f : {&s.name, &s.dojo, &s.result, &s.points})
        *f += "_B";
    s.role += " (key B)";
    return s;
}

// Registration entry n (1-8) of a key: odd entries are the red side (ROJO), even ones the blue (AZUL).
Slot registrationSlot(int n)
{
    const std::string k = std::to_string(n);
    Slot s{"REGIS" + k + (n % 2 ? "ROJO" : "AZUL"), "REGIS" + k + "DOJO", "REGISRC" + k + "B", "REGISPC" + k,
           "registration " + k};
    // Names that break the rule.
    if (n == 2)
        s.dojo = "REGISR2DOJO";
    if (n == 5)
        s.name = "REGISR5ROJO";
    return s;
}

// Round-one chart position n (1-8) of a key.
Slot roundOneSlot(int n)
{
    const std::string k = std::to_string(n);
    Slot s{"COMPETIDOR" + k + (n % 2 ? "ROJO" : "AZUL"), "COMPETIDOR" + k + "DOJO", "RESULTADOC" + k + "B",
           "PUNTOSC" + k, "round one, position " + k};
    if (n == 1)
        s.name = "COMPETIDOR1ROJOAZUL";
    return s;
}

// Later slots: the letters C, D, R and P in front of one stem name the four fields.
Slot stemSlot(const std::string& stem, const std::string& role)
{
    return {"C" + stem, "D" + stem, "R" + stem, "P" + stem, role};
}

// The later slots of one key, in record order, with the slots that break the stem rule patched.
std::vector<Slot> laterSlots()
{
    struct Stem {
        const char* stem;
        const char* role;
    };
    static const Stem stems[] = {
        {"RONDAA2R", "round two, upper bout, red"},
        {"RONDAA2A", "round two, upper bout, blue"},
        {"RONDAB2R", "round two, lower bout, red"},
        {"RONDAB2A", "round two, lower bout, blue"},
        {"FINALA3R", "key final, red"},
        {"FINALB3A", "key final, blue"},
        {"GANADOR", "key winner"},
        {"REPECA1A", "repechage slot 1A"},
        {"REPECA1B", "repechage slot 1B"},
        {"REPECA1AA", "repechage slot AA"},
        {"REPECA1BB", "repechage slot BB"},
        {"REPECA1W", "repechage winner"},
    };
    std::vector<Slot> slots;
    for (const auto& s : stems)
        slots.push_back(stemSlot(s.stem, s.role));
    for (auto& s : slots)
        if (s.name == "CREPECA1A")
            s.points = "PCREPECA1A";
    return slots;
}

// Repechage slot T: its four fields number the parts 1 to 4 instead of sharing one stem.
Slot slotT()
{
    return {"CREPECAT1", "DREPECAT2", "RREPECAT3", "PREPECAT4", "repechage slot T"};
}

void declareEventFields(TableDef& t)
{
    t.field("IDNUMERODEEVENTOKINDIVIDUAL", Long()).desc("event record ID, auto-numbered");
    t.field("FECHAEVENTO", Date()).desc("event date");
    t.field("CODIGODEEVENTO", String(20)).desc("tournament (event) code");
    t.field("NOMBREDELEVENTO", String(50)).desc("tournament name");
    t.field("DIRECIONDELEVENTO", String(50)).desc("tournament address");
    t.field("TATAMIMATSNO", String(30)).desc("tatami mat");
    t.field("QUEUE", String(20)).def("2").desc("queue state: 1 start, 2 stop, 3 done, 4 assigned");
    t.field("CATEGORIA", String(45)).desc("category");
    t.field("CATEGORIA_CM", String(45)).desc("category (spare)");
    t.field("DIVICION", String(45)).desc("division");
    t.field("MODALIDAD", String(45)).desc("modality");
    t.field("KEYDE4816", Decimal(7, 0)).desc("bracket size 4, 8 or 16; 0 until first saved");
    t.field("RANDOM", Decimal(5, 0)).def("1").desc("bye layout of the draw, 1 to 3");
    t.field("MANUALENTRY", Decimal(7, 0)).def("0").desc("1 = round-one slots typed by hand");
    t.field("CERRAR", Decimal(7, 0)).def("0").desc("close flag: 1 closes the display windows");
}

} // namespace

void declareKumiteIndividual(Schema& s)
{
    auto& t = s.table("KumiteIndividual", "KE24");
    t.describe("individual kumite event with its bracket, repechage, medals and on-deck bouts");

    declareEventFields(t);

    // Registration lists of both keys (entries 1-8 and 9-16). REGISRC1B doubles as the
    // "YES/NO Registrar" switch of the bracket forms.
    t.beginGroup("REGISTERS");
    for (int n = 1; n <= 8; ++n)
        addSlot(t, registrationSlot(n));
    for (int n = 1; n <= 8; ++n)
        addSlot(t, secondSet(registrationSlot(n)));
    t.endGroup();

    const std::vector<Slot> later = laterSlots();
    t.beginGroup("LLAVEA");
    for (int n = 1; n <= 8; ++n)
        addSlot(t, roundOneSlot(n));
    for (const auto& slot : later)
        addSlot(t, slot);
    t.endGroup();

    t.beginGroup("LLAVEB");
    for (int n = 1; n <= 8; ++n)
        addSlot(t, secondSet(roundOneSlot(n)));
    for (const auto& slot : later) {
        Slot b = secondSet(slot);
        if (slot.name == "CREPECA1A")
            b.pointsBeforeResult = true; // key B declares its points first
        addSlot(t, b);
    }
    t.endGroup();

    t.beginGroup("RESULTS");
    addSlot(t, slotT());
    addSlot(t, secondSet(slotT()));
    addSlot(t, stemSlot("REPECAF", "bronze bout winner")); // first set only
    struct Place {
        const char* name;
        const char* points;
        const char* role;
    };
    static const Place places[] = {
        {"PRIMERLUGARORO", "PRIMERLUGARPUNTOS", "gold"},
        {"SEGUNDOLUGARPLATA", "SEGUNDOLUGARPUNTOS", "silver"},
        {"SUPERTERCERLUGARBRONCE", "SUPERTERCEROPUNTOS", "bronze, bronze-bout winner"},
        {"CUARTOLUGARBRONCE", "CUARTOLUGARPUNTOS", "bronze, bronze-bout loser"},
    };
    for (const std::string suffix : {"", "_B"}) {
        for (const auto& p : places) {
            const std::string role = std::string(p.role) + (suffix.empty() ? "" : " (key B)");
            t.field(p.name + suffix, kPlace).desc("medal " + role + ": name");
            t.field(p.points + suffix, kPoints).desc("medal " + role + ": points");
        }
    }
    t.endGroup();

    // ScoreBoard IDs of the bouts that decided the slots.
    t.beginGroup("COMBAT");
    static const int boutsPerRound[] = {4, 2, 1};
    for (const char* key : {"A", "B"})
        for (int round = 1; round <= 3; ++round)
            for (int bout = 1; bout <= boutsPerRound[round - 1]; ++bout)
                t.field("RONDA" + std::to_string(round) + key + "CM" + std::to_string(bout), Decimal(7, 0))
                    .desc(std::string("bout ID, key ") + key + " round " + std::to_string(round) + " bout " +
                          std::to_string(bout));
    t.field("RONDAFINALCM1", Decimal(7, 0)).desc("bout ID, final (spare)");
    t.field("GANAA", Decimal(7, 0)).desc("bout ID, the final");
    t.field("GANAB", Decimal(7, 0)).desc("bout ID, a second final");
    t.endGroup();

    t.beginGroup("REPECA");
    for (const std::string suffix : {"", "_B"})
        for (int n = 1; n <= 4; ++n)
            t.field("REPECA" + std::to_string(n) + suffix, Decimal(7, 0))
                .desc("bout ID, repechage bout " + std::to_string(n) + (suffix.empty() ? "" : " (key B)"));
    t.endGroup();

    // On-deck flags: the one bout whose competitors the ready-up screens call, and that pair.
    t.beginGroup("ONDECK");
    for (int n = 1; n <= 21; ++n)
        t.field("ONDECK" + std::to_string(n), Decimal(7, 0)).def("0").desc("on-deck flag " + std::to_string(n));
    t.field("READYCOMPETITORAKA", String(45)).desc("next bout, red: name");
    t.field("READYCOMPETITORDOJOAKA", String(45)).desc("next bout, red: dojo");
    t.field("READYCOMPETITORAO", String(45)).desc("next bout, blue: name");
    t.field("READYCOMPETITORDOJOAO", String(45)).desc("next bout, blue: dojo");
    t.endGroup();

    t.key("KEYIDNUMERODEEVENTOKINDIVIDUAL", {"-IDNUMERODEEVENTOKINDIVIDUAL"}).prim().autoNum();
    t.key("KEYCODIGODEEVENTO", {"CODIGODEEVENTO"}).dup().nocase();
    t.key("KEYFECHAEVENTO", {"FECHAEVENTO"}).dup().nocase();
    t.key("KEYCATEGORIA", {"CATEGORIA"}).dup().nocase();
    t.key("KEYDIVICION", {"DIVICION"}).dup().nocase();
    t.key("KEYMODALIDAD", {"MODALIDAD"}).dup().nocase();
    t.key("KEYNOMBREDELEVENTO", {"NOMBREDELEVENTO"}).dup().nocase();
    t.key("KEYTATAMIMATSNO", {"TATAMIMATSNO"}).dup().nocase();
    t.key("KEYQUEUE", {"QUEUE"}).dup().nocase();
    t.key("KEYCGANADOR", {"CGANADOR"}).dup().nocase();
    t.key("KEYCATEGORIAMODALIDADDIVICIONES", {"MODALIDAD", "CATEGORIA", "DIVICION"}).dup().nocase();

    t.validateRange("RANDOM", "1", "3", "KE24:Random");
    t.validateInList("QUEUE", {"1", "2", "3", "4"}, "Queue", "'QueueStart','QueueStop','QueueDone','QueueAssigned'");

    // Lookups: the event reads each of these rows by a key value taken from its own fields. Some link
    // the event ID to another table's own ID and some a text field to a number; the forms rely on
    // them only to open the tables together and to re-read the rows (a miss is no error).
    struct Lookup {
        const char* table;
        const char* key;
        const char* field;
        const char* childKey;
        const char* childField;
    };
    static const Lookup lookups[] = {
        {"Competidor", "KEYNUMERORECORDID", "IDCOMPETIDOR", "KEYIDNUMERODEEVENTOKINDIVIDUAL",
         "IDNUMERODEEVENTOKINDIVIDUAL"},
        {"TournamentInfo", "KEYTID", "TID", "KEYIDNUMERODEEVENTOKINDIVIDUAL", "IDNUMERODEEVENTOKINDIVIDUAL"},
        {"Categoria", "CATEGORIASKEY", "CATEGORIAS", "KEYCATEGORIA", "CATEGORIA"},
        {"Modalidades", "KEYMODALIDAD", "IDMNOMBER", "KEYMODALIDAD", "MODALIDAD"},
        {"Divisiones", "DIVICIONESKEY", "DIVISIONES", "KEYDIVICION", "DIVICION"},
        {"Dojo", "IDDOJOKEY", "IDDOJO", "KEYIDNUMERODEEVENTOKINDIVIDUAL", "IDNUMERODEEVENTOKINDIVIDUAL"},
        {"Colores", "KEYIDCOLOR", "IDCOLORES", "KEYIDNUMERODEEVENTOKINDIVIDUAL", "IDNUMERODEEVENTOKINDIVIDUAL"},
        {"TatamiMats", "KEYIDTATAMI", "IDTATAMI", "KEYTATAMIMATSNO", "TATAMIMATSNO"},
        {"RandomPic", "RANIDKEY", "RANID", "KEYIDNUMERODEEVENTOKINDIVIDUAL", "IDNUMERODEEVENTOKINDIVIDUAL"},
    };
    for (const auto& l : lookups) {
        auto& r = s.relation(l.table, l.key, "KumiteIndividual", l.childKey, {{l.field, l.childField}});
        r.onUpdate = RelAction::None;
        r.onDelete = RelAction::None;
    }
}

} // namespace qv::db::tables
