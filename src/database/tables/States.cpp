#include <algorithm>
#include <string_view>

#include "database/schema.h"
#include "database/tables/countries.h"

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
    // the countries whose flags the displays show: a country picked on a new store shows its flag at once
    std::vector<std::string> countries;
    for (const char* c : kFlagCountries)
        if (std::ranges::none_of(kUnpicturedCountries, [c](std::string_view u) { return u == c; }))
            countries.emplace_back(c);
    t.firstRows("NAME", std::move(countries));
}

} // namespace qv::db::tables
