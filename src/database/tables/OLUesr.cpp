#include "database/schema.h"

namespace qv::db::tables {

// User accounts (login name and e-mail), kept in the dictionary and not used: logins go through the
// security layer's own store.
void declareOLUesr(Schema& s)
{
    auto& t = s.table("OLUesr", "OLU");
    t.declaredOnly().describe("user accounts with login name and e-mail, kept and not used");

    t.field("IDOLUESR", Long()).desc("record number, auto-numbered");
    t.key("KEYIDOLUESR", {"IDOLUESR"}).prim().autoNum();
}

} // namespace qv::db::tables
