// KataEvent: one kata event (or one bout of a team kata match) of up to sixteen competitors.
//
// The record holds the event data, the sixteen registrations, 26 competitor slots (sixteen
// first-round slots, four semi-final/final slots, four draw slots and two winner slots, each with
// the technical and athletic scores of seven judges), the four place groups, the tie counts, the
// place override boxes, the traditional-kata tiebreak values and the on-deck boxes.
#include "database/kata_slots.h"
#include "database/schema.h"

#include <string>
#include <vector>

namespace qv::db::tables {

namespace {

// One competitor slot. A field name is a base name followed by one of three forms of the suffix:
//   bare - names and dojo                       NOMBRECOMPETIDOR3, NOMBRECOMPETIDOR1_9, NOMBRECOMPETIDOR2F
//   c    - kata, country, colour, scores, results KATAC3, JUEZ2TC1_9, RESULTADOC2F
//   tie  - the six tie fields                   TIEHIC3, TIEHIC1_9, TIEHI2F (no "C" in the later rounds)
struct Slot {
    std::string group;
    std::string bare;
    std::string c;
    std::string tie;
};

std::vector<Slot> slots()
{
    std::vector<Slot> out;
    for (int n = 1; n <= 16; ++n) {
        const KataSlotSuffix x = kataSlotSuffix(0, n);
        out.push_back({"COMPETIDOR" + std::to_string(n), x.bare, x.c, x.tie});
    }
    // Later rounds, in record order: semi-final/final (F), draw (D), winners (W).
    const struct {
        char round;
        int count;
    } rounds[] = {{'F', 4}, {'D', 4}, {'W', 2}};
    for (const auto& r : rounds) {
        for (int k = 1; k <= r.count; ++k) {
            const KataSlotSuffix x = kataSlotSuffix(r.round, k);
            out.push_back({"COMPETIDOR" + x.bare, x.bare, x.c, x.tie});
        }
    }
    return out;
}

enum class Form { Bare, C, Tie };

// The fields of a slot in record order; the judges' scores stand between PAIS and RESULTADO.
struct SlotField {
    const char* base;
    Form form;
    FieldType type;
    const char* desc;
};

const SlotField kSlotHead[] = {
    {"NOMBRECOMPETIDOR", Form::Bare, String(20), "first name of the competitor in the slot"},
    {"APPELIDOCOMPETIDOR", Form::Bare, String(20), "last name of the competitor in the slot"},
    {"TIEBREAKER", Form::Tie, Decimal(7, 0), "tie-break value"},
    {"TIELOW", Form::Tie, Decimal(7, 0), "tie mark \"Low Scored\", 0 or 1"},
    {"TIEHI", Form::Tie, Decimal(7, 0), "tie mark \"Hi Scored\", 0 or 1"},
    {"TIETOTAL", Form::Tie, Decimal(7, 2), "tie total"},
    {"TIETOTALLOW", Form::Tie, Decimal(7, 2), "low-score tie total"},
    {"TIETOTALHI", Form::Tie, Decimal(7, 2), "high-score tie total"},
    {"COLOR", Form::C, String(6), "competitor's colour"},
    {"KATA", Form::C, String(20), "kata performed"},
    {"PAIS", Form::C, String(20), "country"},
};

const SlotField kSlotTail[] = {
    {"RESULTADO", Form::C, Decimal(5, 2), "slot result (total)"},
    {"RESULTADOA", Form::C, Decimal(5, 2), "athletic result"},
    {"RESULTADOT", Form::C, Decimal(5, 2), "technical result"},
    {"DOJONOMBRE", Form::Bare, String(20), "dojo (school) name"},
};

constexpr int kJudges = 7;

// Judges' scores whose type differs from the family's DECIMAL(5,2).
struct ScoreException {
    int judge;
    char kind;        // 'T' technical, 'A' athletic
    const char* slot; // bare suffix
    FieldType type;
};

// Judge 1's technical score of 1D and 1W is DECIMAL(3,2) in the data model, which cannot hold the 10.00 that
// every score entry accepts; both are widened to the family's type so that a 10.00 score stays whole.
const ScoreException kScoreExceptions[] = {
    {1, 'T', "1D", Decimal(5, 2)},
    {1, 'T', "1W", Decimal(5, 2)},
};

FieldType judgeScoreType(int judge, char kind, const std::string& slot)
{
    for (const auto& e : kScoreExceptions)
        if (e.judge == judge && e.kind == kind && slot == e.slot)
            return e.type;
    return Decimal(5, 2);
}

std::string suffix(const Slot& s, Form f)
{
    switch (f) {
    case Form::Bare:
        return s.bare;
    case Form::C:
        return s.c;
    case Form::Tie:
        return s.tie;
    }
    return s.bare;
}

void declareSlot(TableDef& t, const Slot& s)
{
    t.beginGroup(s.group);
    for (const auto& f : kSlotHead)
        t.field(f.base + suffix(s, f.form), f.type).desc(f.desc);
    for (const char kind : {'T', 'A'}) {
        for (int j = 1; j <= kJudges; ++j) {
            t.field("JUEZ" + std::to_string(j) + kind + s.c, judgeScoreType(j, kind, s.bare))
                .desc("judge " + std::to_string(j) + (kind == 'T' ? "'s technical score" : "'s athletic score"));
        }
    }
    for (const auto& f : kSlotTail)
        t.field(f.base + suffix(s, f.form), f.type).desc(f.desc);
    t.endGroup();
}

// A secondary key over several ascending fields, duplicates allowed, case ignored.
KeyDef& secondaryKey(TableDef& t, const std::string& name, const std::vector<std::string>& parts)
{
    KeyDef& k = t.key(name, {parts.front().c_str()});
    for (std::size_t i = 1; i < parts.size(); ++i)
        k.parts.push_back(KeyPart{parts[i], false});
    return k.dup().nocase();
}

} // namespace

void declareKataEvent(Schema& s)
{
    auto& t = s.table("KataEvent", "KE");
    t.describe("kata event of up to sixteen competitors scored by three, five or seven judges");

    // Event data ----------------------------------------------------------------------------------
    t.field("NUMERODECOMPETICION", Long()).desc("event number, auto-numbered");
    t.field("CODIGOEVENTO", String(20)).desc("event code of the tournament the event belongs to");
    t.field("NOMBREDEEVENTO", String(50)).desc("tournament name");
    t.field("FECHADEEVENTO", Date()).desc("event date");
    t.field("TATAMIMATSNO", String(30)).desc("tatami mat");
    t.field("QUEUE", String(20)).def("2").desc("queue state: 1 start, 2 stop, 3 done, 4 assigned");
    t.field("REGION", String(20)).desc("city");
    t.field("MUNICIPIO", String(50)).desc("address");
    t.field("MODALIDAD", String(45)).desc("modality (event type text)");
    t.field("DIVICION", String(45)).desc("division");
    t.field("CATEGORIACODE", String(45)).desc("category");
    t.field("NOMBREDEORGANIZADOR", String(50)).desc("organiser's name");
    t.field("CERRAR", Decimal(7, 0)).def("0").desc("close flag: 1 closes the event's display windows");
    for (const int judges : {3, 5, 7}) {
        t.field("CARDMANUAL" + std::to_string(judges), Decimal(7, 0))
            .desc("1 when the " + std::to_string(judges) + "-judge scores come from the judges' score cards");
    }
    t.field("RANDOM", Decimal(5, 0)).def("1").desc("random draw mode");
    t.field("COLORROJO", String(20)).desc("name of the red side");
    t.field("COLORAZUL", String(20)).desc("name of the blue side");

    t.beginGroup("IDKATAJUEZCARD");
    for (int j = 1; j <= kJudges; ++j)
        t.field("KATAJUEZCARD" + std::to_string(j), Decimal(7, 0))
            .desc("record ID of judge " + std::to_string(j) + "'s score card");
    t.endGroup();

    // Registrations -------------------------------------------------------------------------------
    t.beginGroup("REGISTRACION");
    t.field("KEYDE357", Decimal(7, 0)).desc("event kind: 3, 5 or 7 judges, 316/516 for sixteen competitors; 0 unset");
    for (int n = 1; n <= 16; ++n) {
        t.field("REGISTRACIONCOMPETIDOR" + std::to_string(n), String(20))
            .desc("registered first name of competitor " + std::to_string(n));
        t.field("REGISTRACIONCAPELLIDO" + std::to_string(n), String(20))
            .desc("registered last name of competitor " + std::to_string(n));
    }
    t.endGroup();

    // Competitor slots ----------------------------------------------------------------------------
    for (const auto& slot : slots())
        declareSlot(t, slot);

    // Places: event, final, draw, winners ---------------------------------------------------------
    const struct {
        const char* group;
        const char* suffix;
        const char* what;
    } placeGroups[] = {
        {"RESULTADOS", "", "event place"},
        {"RESULTADOSFINALES", "FINAL", "final place"},
        {"RESULTADOSDRAW", "DRAW", "draw place"},
        {"RESULTADOSWIN", "WIN", "winners' place"},
    };
    const char* places[] = {"PRIMER", "SEGUNDO", "TERCER", "CUARTO"};
    for (const auto& g : placeGroups) {
        t.beginGroup(g.group);
        for (int p = 0; p < 4; ++p) {
            const std::string stem = std::string(places[p]) + "LUGAR";
            const std::string which = std::string(g.what) + " " + std::to_string(p + 1);
            t.field(stem + "NOMBRE" + g.suffix, String(40)).desc(which + ": name");
            t.field(stem + "PUNTOS" + g.suffix, Decimal(5, 2)).desc(which + ": points");
            if (p == 1 && *g.suffix == '\0')
                t.field("SEGUNDOLUGARPUNTOS1", Decimal(5, 2)).desc("second points of the second event place");
        }
        t.endGroup();
    }

    t.beginGroup("EMPATES");
    for (int p = 1; p <= 4; ++p)
        t.field("DESPLEGAEMPATES" + std::to_string(p), Decimal(7, 2))
            .desc("tie count of event place " + std::to_string(p) + ", 0 when untied");
    t.endGroup();

    // Override boxes: COMpPLASEk puts semi-finalist k on final place p.
    t.beginGroup("OVERRIDEWINNER");
    for (int p = 1; p <= 4; ++p) {
        for (int k = 1; k <= 4; ++k) {
            t.field("COM" + std::to_string(p) + "PLASE" + std::to_string(k), Decimal(7, 0))
                .def("0")
                .desc("override: semi-finalist " + std::to_string(k) + " takes place " + std::to_string(p));
        }
    }
    t.endGroup();

    // Traditional kata tiebreak of slots 1 to 8: highest and lowest score and whether to add them back.
    t.beginGroup("TRADICIONAL");
    for (int n = 1; n <= 8; ++n) {
        const std::string c = "C" + std::to_string(n);
        t.field("KTDESEA" + c, Decimal(7, 2)).desc("highest score (tiebreak \"Alto\")");
        t.field("KTDESEB" + c, Decimal(7, 2)).desc("lowest score (tiebreak \"Bajo\")");
        t.field("KTDBOXA" + c, Decimal(7, 0)).desc("1 adds the highest score back into the tiebreak total");
        t.field("KTDBOXB" + c, Decimal(7, 0)).desc("1 adds the lowest score back into the tiebreak total");
    }
    t.endGroup();

    t.beginGroup("ONDECK");
    for (int n = 1; n <= 18; ++n)
        t.field("ONDECK" + std::to_string(n), Decimal(7, 0)).def("0").desc("on-deck box");
    t.endGroup();

    // Chart area of the record; no field of it is read or written.
    t.beginGroup("GRAHP");
    t.endGroup();

    // Keys ----------------------------------------------------------------------------------------
    t.key("KEYNUMERODECOMPETENCIA", {"-NUMERODECOMPETICION"}).prim().autoNum();
    t.key("KEYFECHADEEVENTO", {"FECHADEEVENTO"}).dup().nocase();
    t.key("KEYCODIGODEEVENTO", {"CODIGOEVENTO"}).dup().nocase();
    t.key("KEYQUEUE", {"QUEUE"}).dup().nocase();
    t.key("KEYTATAMIMATSNO", {"TATAMIMATSNO"}).dup().nocase();
    t.key("KEYMODALIDAD", {"MODALIDAD"}).dup().nocase();
    t.key("KEYCATEGORIACODE", {"CATEGORIACODE"}).dup().nocase();
    t.key("KEYDIVICIONCODE", {"CATEGORIACODE"}).dup().nocase(); // the division lookup goes by category
    t.key("KEYCATEGORIAMODALIDADDIVICIONES", {"MODALIDAD", "CATEGORIACODE", "DIVICION"}).dup().nocase();

    // Orders offered by the kata reports' sort choice, over the first eight slots.
    t.key("KEYCOLORC1", {"COLORC1"}).dup().nocase();
    t.key("KEYNOMBREDEORGANIZADOR", {"NOMBREDEORGANIZADOR"}).dup().nocase();
    std::vector<std::string> results, firstNames;
    for (int n = 1; n <= 8; ++n) {
        results.push_back("RESULTADOC" + std::to_string(n));
        firstNames.push_back("NOMBRECOMPETIDOR" + std::to_string(n));
    }
    secondaryKey(t, "KEYRESULTADOS", results);
    secondaryKey(t, "KEYNOMBRESCOMPETIDORES", firstNames);
    for (int n = 1; n <= 8; ++n)
        secondaryKey(t, "KEYPUNTUACIONC" + std::to_string(n), {results[n - 1]});
    for (int n = 1; n <= 8; ++n)
        secondaryKey(t, "KEYCOMPETIDOR" + std::to_string(n),
                     {firstNames[n - 1], "APPELIDOCOMPETIDOR" + std::to_string(n)});
    t.key("KEYDOJONAME", {"DOJONOMBRE1"}).dup().nocase();
    t.key("KEYNOMBREDECOMPETIDOR", {"NOMBRECOMPETIDOR1", "APPELIDOCOMPETIDOR1"}).dup().nocase();
    t.key("KEYPOCICIONDEGANADORES", {"RESULTADOC1"}).dup().nocase();

    // Validation ----------------------------------------------------------------------------------
    t.validateInList("QUEUE", {"1", "2", "3", "4"}, "Queue", "'QueueStart','QueueStop','QueueDone','QueueAssigned'");

    // Lookups of the event: many events to one row of each reference table ----------------------
    s.relation("Categoria", "CATEGORIASKEY", "KataEvent", "KEYCATEGORIACODE", {{"CATEGORIAS", "CATEGORIACODE"}});
    s.relation("Divisiones", "DIVICIONESKEY", "KataEvent", "KEYDIVICIONCODE", {{"DIVISIONES", "CATEGORIACODE"}}).note =
        "the division row is found by the event's category code";
    s.relation("Modalidades", "KEYMOBALIDADES", "KataEvent", "KEYMODALIDAD", {{"MODALIDAD", "MODALIDAD"}});
    s.relation("TatamiMats", "KEYIDTATAMI", "KataEvent", "KEYTATAMIMATSNO", {{"IDTATAMI", "TATAMIMATSNO"}}).note =
        "the mat text is taken as a number";
    // These go by the event number.
    const struct {
        const char* table;
        const char* key;
        const char* field;
    } byEventNumber[] = {
        {"Competidor", "KEYNUMERORECORDID", "IDCOMPETIDOR"},
        {"Dojo", "IDDOJOKEY", "IDDOJO"},
        {"TournamentInfo", "KEYTID", "TID"},
        {"Katas", "KEYIDKATAS", "IDNOMBREKATAS"},
        {"Colores", "KEYIDCOLOR", "IDCOLORES"},
    };
    for (const auto& r : byEventNumber)
        s.relation(r.table, r.key, "KataEvent", "KEYNUMERODECOMPETENCIA", {{r.field, "NUMERODECOMPETICION"}});
}

} // namespace qv::db::tables
