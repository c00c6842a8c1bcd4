#include "database/schema.h"

namespace qv::db::tables {

// The modality list (kata, kumite, kobudo …).
void declareModalidades(Schema& s)
{
    auto& t = s.table("Modalidades", "MOD");
    t.describe("modality list");
    t.field("IDMNOMBER", Long()).desc("modality ID, auto-numbered");
    t.field("MODALIDAD", String(45)).desc("modality name");

    t.key("KEYMODALIDAD", {"IDMNOMBER"}).prim().autoNum();
    t.key("KEYMOBALIDADES", {"MODALIDAD"}).dup().nocase();
}

} // namespace qv::db::tables
