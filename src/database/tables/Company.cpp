#include "database/schema.h"

namespace qv::db::tables {

// Kept in the dictionary and not used; it has no record number and no field that anything reads.
void declareCompany(Schema& s)
{
    auto& t = s.table("Company", "COM");
    t.declaredOnly().describe("company, kept and not used");
}

} // namespace qv::db::tables
