#include "database/schema.h"

namespace qv::db::tables {

// Kata names with their kata type (a name of the KataType list).
void declareKatas(Schema& s)
{
    auto& t = s.table("Katas", "KN");
    t.describe("kata names with their kata type");
    t.field("IDNOMBREKATAS", Long()).desc("kata ID, auto-numbered");
    t.field("NOMBREDEKATAS", String(45)).desc("kata name");
    t.field("TIPODEKATAS", String(20)).desc("kata type");

    t.key("KEYIDKATAS", {"IDNOMBREKATAS"}).prim().autoNum();
    t.key("KEYNOMBREDEKATAS", {"NOMBREDEKATAS"}).dup().nocase();
    t.key("KEYTIPODEKATAS", {"TIPODEKATAS"}).dup().nocase();
}

} // namespace qv::db::tables
