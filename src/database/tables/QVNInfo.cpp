#include "database/schema.h"

namespace qv::db::tables {

// The owner and contact block. Only its record number is fixed; the about windows show texts of their own.
void declareQVNInfo(Schema& s)
{
    auto& t = s.table("QVNInfo", "QVN");
    t.describe("the owner and contact block");

    t.field("IDQVNINFO", Long()).desc("record number, auto-numbered");
    t.key("KEYIDQVNINFO", {"IDQVNINFO"}).prim().autoNum();
}

} // namespace qv::db::tables
