#include "database/schema.h"

namespace qv::db::tables {

// Positions that officials carry as text; every key ascending and ignoring case.
void declarePositions(Schema& s)
{
    auto& t = s.table("Positions", "PSI");
    t.describe("positions of officials");

    t.field("IDPOSITIONS", Long()).desc("position number, auto-numbered");
    t.field("POSITIONS", String(100)).desc("position name, the text officials carry");
    t.field("POSITIONSINFO", String(150)).desc("free description");

    t.key("KEYIDPositions", {"IDPOSITIONS"}).prim().autoNum().nocase();
    t.key("KEYPositions", {"POSITIONS"}).dup().nocase();
    t.key("KEYPositionsINFO", {"POSITIONSINFO"}).dup().nocase();
}

} // namespace qv::db::tables
