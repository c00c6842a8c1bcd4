#include "database/schema.h"

namespace qv::db::tables {

// The competitor colour list (the belt or side colour of a kata slot or a team).
void declareColores(Schema& s)
{
    auto& t = s.table("Colores", "COL");
    t.describe("competitor colour list");
    t.field("IDCOLORES", Long()).desc("colour ID, auto-numbered");
    t.field("COLORES", String(6)).desc("colour name");

    t.key("KEYIDCOLOR", {"IDCOLORES"}).prim().autoNum();
    t.key("KEYCOLOR", {"COLORES"}).dup().nocase();
}

} // namespace qv::db::tables
