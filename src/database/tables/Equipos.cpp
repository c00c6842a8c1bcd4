/*
 * Adds the team table to the schema, with short text fields and an auto-numbered ID.
 */
#include "database/schema.h"

namespace qv::db::tables {

void declareEquipos(Schema& s)
{
    auto& t = s.table("Equipos", "EQU");
    t.describe("the register of teams that team events draw their teams from");

    t.field("IDNUMERODEEQUIPO", Long()).desc("team ID, auto-numbered");
    t.field("NOMBREDEEQUIPO", String(20)).desc("team name");
    t.field("MUNICIPIOEQUIPO", String(20)).desc("team's state");
    t.field("NOMBREDOJO", String(20)).desc("dojo");
    t.field("ENTRENADO", String(20)).desc("coach");
    t.field("COLOR", String(6)).desc("colour");
    t.field("CODIGODEEVENTO", String(20)).desc("event code of the tournament the team is registered for");

    // The ID is the only key, so team names may repeat, and a search by name or event code has no
    // key to use.
    t.key("KEYIDNUMERODEEQUIPO", {"IDNUMERODEEQUIPO"}).prim().autoNum();
}

} // namespace qv::db::tables
