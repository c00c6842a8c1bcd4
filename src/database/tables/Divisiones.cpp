#include "database/schema.h"

namespace qv::db::tables {

// The division list; every division name occurs once.
void declareDivisiones(Schema& s)
{
    auto& t = s.table("Divisiones", "DIV");
    t.describe("division list, each name unique");
    t.field("IDCATEGORYA", Real()).desc("division ID, auto-numbered");
    t.field("DIVISIONES", String(45)).desc("division name");

    t.key("IDDIVICION", {"IDCATEGORYA"}).prim().autoNum();
    t.key("DIVICIONESKEY", {"DIVISIONES"}).uniq().nocase();
    // the division every new event starts with
    t.firstRows("DIVISIONES", {"MIXTA"});
}

} // namespace qv::db::tables
