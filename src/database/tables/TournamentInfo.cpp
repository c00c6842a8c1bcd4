#include "database/schema.h"

namespace qv::db::tables {

// The tournament record. The events, competitors and officials look it up by its number or by its event
// code; it is the parent side of those relations, which are declared with the tables that hold the links.
void declareTournamentInfo(Schema& s)
{
    auto& t = s.table("TournamentInfo", "TOU");
    t.describe("the tournament: event code, date, name, directors, organisation, company, contact and address");

    t.field("TID", Long()).desc("tournament number, auto-numbered");
    t.field("CODIGODEEVENTO", String(20)).desc("event code of the tournament");

    t.key("KEYTID", {"-TID"}).prim().autoNum();
    t.key("KEYCODIGODEEVENTO", {"CODIGODEEVENTO"}).uniq();
}

} // namespace qv::db::tables
