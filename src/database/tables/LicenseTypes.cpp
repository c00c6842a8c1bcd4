#include "database/schema.h"

namespace qv::db::tables {

// Licence types that officials carry as text; every key ascending and ignoring case.
void declareLicenseTypes(Schema& s)
{
    auto& t = s.table("LicenseTypes", "LY").file("LicenseType");
    t.describe("licence types of officials");

    t.field("IDLICENSETYPE", Long()).desc("licence type number, auto-numbered");
    t.field("LICENSETYPE", String(60)).desc("licence type name, the text officials carry");
    t.field("LICENSETYPEINFO", String(150)).desc("free description");

    t.key("keyIDLicenseType", {"IDLICENSETYPE"}).prim().autoNum().nocase();
    t.key("KEYLicenseType", {"LICENSETYPE"}).dup().nocase();
    t.key("KEYLicenseTypeINFO", {"LICENSETYPEINFO"}).dup().nocase();
}

} // namespace qv::db::tables
