#include "database/schema.h"

namespace qv::db::tables {

// Kept in the dictionary and not used.
void declareCustomers(Schema& s)
{
    auto& t = s.table("Customers", "CUS");
    t.declaredOnly().describe("customers, kept and not used");

    t.field("IDCUSTOMERS", Long()).desc("record number, auto-numbered");
    t.key("KEYIDCUSTOMERS", {"IDCUSTOMERS"}).prim().autoNum();
}

} // namespace qv::db::tables
