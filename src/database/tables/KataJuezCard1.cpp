#include "database/kata_slots.h"
#include "database/schema.h"

#include <string>
#include <vector>

namespace qv::db::tables {

namespace {

constexpr int kJudges = 7;

// The 26 competitor slots of a kata event, in record order: the first round (1 to 8, then 1_9 to 8_16 for
// competitors 9 to 16), the semi-finals (1F to 4F), the final (1W, 2W) and the tie-break (1D to 4D). The
// card names its slot fields exactly as the event does.
std::vector<std::string> slotSuffixes()
{
    std::vector<std::string> s;
    for (int k = 1; k <= 16; ++k)
        s.push_back(kataSlotSuffix(0, k).bare);
    struct Round {
        char letter;
        int count;
    };
    for (const Round r : {Round{'F', 4}, Round{'W', 2}, Round{'D', 4}})
        for (int k = 1; k <= r.count; ++k)
            s.push_back(kataSlotSuffix(r.letter, k).bare);
    return s;
}

// Identity of the competitor in a slot, copied from the event: stem + slot suffix.
struct IdentityStem {
    const char* stem;
    FieldType type;
    const char* description;
};
constexpr IdentityStem kIdentity[] = {
    {"NOMBRECOMPETIDOR", String(20), "first name"},
    {"APPELIDOCOMPETIDOR", String(20), "last name"},
    {"COLORC", String(6), "colour"},
    {"KATAC", String(20), "kata"},
    {"PAISC", String(20), "country"},
    {"DOJONOMBRE", String(20), "school"},
};

// A judge's score of a slot is JUEZ<judge><kind><slot>, kind TC (technical) or AC (athletic). Every score
// holds DECIMAL(5,2) but the few below, which are narrower in the card as in the event.
struct ScoreOverride {
    int judge;
    const char* kind;
    const char* slot;
    FieldType type;
};
// The data model gives these two DECIMAL(3,2), which cannot hold the 10.00 a score entry accepts; they are
// widened as in the event record so that a card carries a 10.00 score whole.
constexpr ScoreOverride kScoreOverrides[] = {
    {1, "TC", "1W", Decimal(5, 2)},
    {1, "TC", "1D", Decimal(5, 2)},
};

FieldType scoreType(int judge, const std::string& kind, const std::string& slot)
{
    for (const auto& o : kScoreOverrides)
        if (o.judge == judge && kind == o.kind && slot == o.slot)
            return o.type;
    return Decimal(5, 2);
}

void scorePair(TableDef& t, int judge, const std::string& slot)
{
    for (const std::string kind : {"TC", "AC"}) {
        const std::string name = "JUEZ" + std::to_string(judge) + kind + slot;
        t.field(name, scoreType(judge, kind, slot))
            .desc("judge " + std::to_string(judge) + (kind == "TC" ? " technical" : " athletic") + " score, slot " +
                  slot);
    }
}

} // namespace

// One judge's score card of a kata event: the event's details and competitors copied from the event, and the
// judges' technical and athletic scores per slot. Every judge's card is a record of this table.
void declareKataJuezCard1(Schema& s)
{
    auto& t = s.table("KataJuezCard1", "KJ1");
    t.describe("judges' score cards");

    t.field("IDCARDJ1", Long()).desc("card number, auto-numbered");
    t.field("NUMERODECOMPETICION", Long()).desc("number of the card's kata event");
    for (int j = 1; j <= kJudges; ++j)
        t.field("IDJUEZ" + std::to_string(j), String(20)).desc("judge label (\"Juez " + std::to_string(j) + "\")");

    t.beginGroup("EVENTINFO");
    t.field("NOMBREDEEVENTO", String(50)).desc("tournament name");
    t.field("CODIGOEVENTO", String(20)).desc("tournament event code");
    t.field("CATEGORIACODE", String(45)).desc("category");
    t.field("FECHADEEVENTO", Date()).desc("event date");
    t.field("TATAMIMATSNO", String(30)).desc("tatami");
    t.field("QUEUE", String(20)).def("2").desc("the card's own queue state: 1 start, 2 stop, 3 done, 4 assigned");
    t.field("REGION", String(20)).desc("city");
    t.field("MUNICIPIO", String(50)).desc("address");
    t.field("MODALIDAD", String(45)).desc("modality");
    t.field("DIVISION", String(45)).desc("division (the event's DIVICION)");
    t.endGroup();

    const std::vector<std::string> slots = slotSuffixes();

    // Judge 1's group holds the slots themselves: the competitor's identity and judge 1's scores.
    t.beginGroup("JUEZ1");
    for (const auto& slot : slots) {
        t.beginGroup("COMPETIDOR" + slot);
        for (const auto& f : kIdentity)
            t.field(f.stem + slot, f.type).desc(f.description);
        scorePair(t, 1, slot);
        t.endGroup();
    }
    t.endGroup();

    // The other judges' groups hold only their score pairs.
    for (int j = 2; j <= kJudges; ++j) {
        t.beginGroup("JUEZ" + std::to_string(j));
        for (const auto& slot : slots)
            scorePair(t, j, slot);
        t.endGroup();
    }

    t.key("KEYIDCARDJ1", {"-IDCARDJ1"}).prim().autoNum();
    t.key("KEYNUMERODECOMPETICIONJ1", {"NUMERODECOMPETICION"}).dup().nocase();
    t.key("KEYFECHADEEVENTO", {"FECHADEEVENTO"}).dup().nocase();
    t.key("KEYCODIGODEEVENTO", {"CODIGOEVENTO"}).dup().nocase();
    t.key("KEYCATEGORIACODE", {"CATEGORIACODE"}).dup().nocase();
    t.key("KEYQUEUE", {"QUEUE"}).dup().nocase();
    t.key("KEYTATAMIMATSNO", {"TATAMIMATSNO"}).dup().nocase();
    t.key("KEYMODALIDAD", {"MODALIDAD"}).dup().nocase();
    // Despite its name this key orders by category, not by division.
    t.key("KEYDIVISIONCODE", {"CATEGORIACODE"}).dup().nocase();

    t.validateInList("QUEUE", {"1", "2", "3", "4"}, "Queue", "'QueueStart','QueueStop','QueueDone','QueueAssigned'");

    // Many cards to one kata event; nothing cascades.
    s.relation("KataEvent", "KEYNUMERODECOMPETENCIA", "KataJuezCard1", "KEYNUMERODECOMPETICIONJ1",
               {{"NUMERODECOMPETICION", "NUMERODECOMPETICION"}});
}

} // namespace qv::db::tables
