#include "database/schema.h"

namespace qv::db::tables {

// The kata type list; a type name fills the kata type of a Katas row.
void declareKataType(Schema& s)
{
    auto& t = s.table("KataType", "KT");
    t.describe("kata type list");
    t.field("IDTIPODEKATAS", Long()).desc("kata type ID, auto-numbered");
    t.field("TIPODEKATAS", String(20)).desc("kata type name");

    t.key("KEYIDTIPODEKATAS", {"IDTIPODEKATAS"}).prim().autoNum();
    t.key("KEYTIPODEKATAS", {"TIPODEKATAS"}).dup().nocase();
}

} // namespace qv::db::tables
