#include "database/schema.h"

namespace qv::db::tables {

// Dojos with their instructor, organisation and address. Competitors pick their dojo by name; the event
// tables look a dojo up by its number. Those relations are declared with the event and competitor tables.
void declareDojo(Schema& s)
{
    auto& t = s.table("Dojo", "DOJ");
    t.describe("dojos with their instructor, organisation and address");

    t.field("IDDOJO", Long()).desc("dojo number, auto-numbered");
    t.field("NOMBREESCUELA", String(20)).desc("dojo name");
    t.field("NOMBREMAESTRO", String(20)).desc("instructor");
    t.field("ORGANIZACION", String(50)).desc("organisation the dojo belongs to");
    t.field("DIRECCION", String(30)).desc("address");
    t.field("CIUDAD", String(20)).desc("city");
    t.field("PAIS", String(20)).desc("country");

    t.key("IDDOJOKEY", {"IDDOJO"}).prim().autoNum();
    t.key("DOJONAMEKEY", {"NOMBREESCUELA"}).dup().nocase();
}

} // namespace qv::db::tables
