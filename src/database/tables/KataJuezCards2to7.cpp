#include "database/schema.h"

#include <string>

namespace qv::db::tables {

namespace {

// Score card tables 2 to 7: kept in the dictionary beside KataJuezCard1, with the same role, and used by
// nothing (every judge's card is a KataJuezCard1 record). Each holds its card number IDCARDJ<n> under the
// auto-numbered, descending first key KEYIDCARDJ<n>, and is related to its kata event through the key
// listed here. Tables 2 to 5 and 7 name that key after the event number; table 6 relates through its
// card-number key itself.
struct CardTable {
    int n;
    const char* eventKey; // key on NUMERODECOMPETICION, or nullptr when the table has none
};
constexpr CardTable kCardTables[] = {
    {2, "KEYNUMERODECOMPETICIONJ2"},
    {3, "KEYNUMERODECOMPETICIONJ3"},
    {4, "KEYNUMERODECOMPETICIONJ4"},
    {5, "KEYNUMERODECOMPETICIONJ5"},
    {6, nullptr},
    {7, "KEYNUMERODECOMPETICION7"},
};

} // namespace

void declareKataJuezCards2to7(Schema& s)
{
    for (const CardTable& c : kCardTables) {
        const std::string n = std::to_string(c.n);
        const std::string table = "KataJuezCard" + n;
        auto& t = s.table(table, "KJ" + n);
        t.declaredOnly().describe("judges' score cards, kept and not used");

        const std::string id = "IDCARDJ" + n;
        const std::string idKey = "KEYIDCARDJ" + n;
        t.field(id, Long()).desc("card number, auto-numbered");
        if (c.eventKey)
            t.field("NUMERODECOMPETICION", Long()).desc("number of the card's kata event");

        const std::string descendingId = "-" + id;
        t.key(idKey, {descendingId.c_str()}).prim().autoNum();
        if (c.eventKey)
            t.key(c.eventKey, {"NUMERODECOMPETICION"}).dup();

        // Many cards to one kata event, as for KataJuezCard1.
        RelationDef& r = s.relation("KataEvent", "KEYNUMERODECOMPETENCIA", table, c.eventKey ? c.eventKey : idKey,
                                    {{"NUMERODECOMPETICION", c.eventKey ? "NUMERODECOMPETICION" : id}});
        if (!c.eventKey)
            r.note = "linked through the card number key: the event number is matched against IDCARDJ6";
    }
}

} // namespace qv::db::tables
