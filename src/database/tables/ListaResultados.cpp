#include "database/schema.h"

namespace qv::db::tables {

// A competitor result list, kept in the register.
void declareListaResultados(Schema& s)
{
    auto& t = s.table("ListaResultados", "LIS");
    t.describe("competitor result list");
    t.field("IDLISTARESULTADOS", Long()).desc("result list ID, auto-numbered");
    t.field("LISTARESULTADOS", String(45)).desc("result list entry");

    t.key("KEYIDLISTARESULTADOS", {"IDLISTARESULTADOS"}).prim().autoNum();
    t.key("KEYLISTARESULTADOS", {"LISTARESULTADOS"}).dup().nocase();
}

} // namespace qv::db::tables
