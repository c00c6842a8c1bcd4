#include "database/schema.h"

namespace qv::db::tables {

// The tatami mats of the venue with their number and information.
void declareTatamiMats(Schema& s)
{
    auto& t = s.table("TatamiMats", "TAT");
    t.describe("tatami mats with number and information");
    t.field("IDTATAMI", Decimal(7, 0)).desc("tatami ID, auto-numbered");
    t.field("TATAMIMATSNO", String(45)).desc("tatami mat name or number");
    t.field("TATAMIMATSINFO", String(150)).desc("tatami mat information");

    t.key("KEYIDTATAMI", {"IDTATAMI"}).prim().autoNum();
    t.key("KEYTATAMIMATSNO", {"TATAMIMATSNO"}).dup().nocase();
    t.key("KEYTATAMIMATSINFO", {"TATAMIMATSINFO"}).dup().nocase();
    // the mat every new event starts on
    t.firstRows("TATAMIMATSNO", {"TATAMI MAT 1"});
}

} // namespace qv::db::tables
