#include "database/schema.h"

namespace qv::db::tables {

// States and countries; the name chooses a competitor's flag picture.
void declareStates(Schema& s)
{
    auto& t = s.table("States", "STA");
    t.describe("states and countries with code and name");
    t.field("ID", Decimal(7, 0)).desc("state ID, auto-numbered");
    t.field("STATECODE", String(2)).desc("code for state");
    t.field("NAME", String(25)).desc("name of state or country");

    t.key("IDKEY", {"ID"}).prim().autoNum();
    t.key("STATECODEKEY", {"STATECODE"}).dup().nocase();
    t.key("NAMECUNTRY", {"NAME"}).dup().nocase();
}

} // namespace qv::db::tables
