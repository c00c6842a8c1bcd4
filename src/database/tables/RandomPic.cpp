// RandomPic: the scratch table of the bracket draws, shared by every form and station. A draw empties
// it, adds one row per prepared place numbered from 1 in COMPETIDORNUM and reads the rows back by
// their position in COMPETIDORNUMKEY order. The draw adds its rows without numbering them, so RANID
// stays 0 and those rows stay out of the optional RANIDKEY.
#include "database/schema.h"

namespace qv::db::tables {

void declareRandomPic(Schema& s)
{
    auto& t = s.table("RandomPic", "RAN");
    t.describe("scratch table of the bracket draws, one row per prepared place");

    t.field("RANID", Decimal(7, 0)).desc("row ID; 0 for the rows of a draw");
    t.field("COMPETIDORNUM", Decimal(7, 0)).desc("number of the prepared place, from 1");
    t.field("COMPETIDOR", String(30)).desc("competitor name, or BYE");
    t.field("DOJONAME", String(20)).desc("dojo, or BYE");

    t.key("RANIDKEY", {"RANID"}).uniq().autoNum().opt();
    t.key("COMPETIDORNUMKEY", {"COMPETIDORNUM"}).dup();
    t.key("COMPETIDORKEY", {"COMPETIDOR"}).dup();
    t.key("DOJONAMEKEY", {"DOJONAME"}).dup();
}

} // namespace qv::db::tables
