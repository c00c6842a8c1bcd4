#include "database/schema.h"

namespace qv::db::tables {

// Kept in the dictionary and not used; it has no record number and no field that anything reads.
void declareWAGES(Schema& s)
{
    auto& t = s.table("WAGES", "WAG");
    t.declaredOnly().describe("wages, kept and not used");
}

} // namespace qv::db::tables
