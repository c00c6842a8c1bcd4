// The team events' record layout: every panel and summary field resolves in the dictionary's KumiteEquipo5, no two
// roles of the eight panels share a field (a misspelt pattern would alias another member's), the irregular names
// land where the record keeps them, and a table without one of them is refused by name.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "database/schema.h"
#include "team_rules/layout.h"

using namespace qv;
using team::Panel;
using team::TeamLayout;

namespace {

// Uses the field's table and index as positions in the dictionary's own lists. Both are cast to
// size_t without a range check, so a field with index -1, which the layout gives where a role does
// not exist, must not be passed here; such a field is tested by its index instead.
std::string nameOf(db::Field f)
{
    return db::dictionary().tables()[static_cast<size_t>(f.table)].fields()[static_cast<size_t>(f.index)].name;
}

TEST(TeamLayout, EveryPanelFieldIsItsOwn)
{
    const TeamLayout& layout = TeamLayout::get();
    std::set<std::pair<int, int>> seen;
    // The set is keyed on table and index together, and insert reports false when that pair is
    // already there, so the second role to claim a field is the one that fails. EXPECT does not
    // stop the test, so one run names each clash.
    auto own = [&](db::Field f) {
        EXPECT_TRUE(seen.insert({f.table, f.index}).second) << nameOf(f) << " serves two roles";
    };
    for (int p = 0; p < team::kPanels; ++p) {
        const team::PanelFields& panel = layout.panel(static_cast<Panel>(p));
        for (db::Field f : {panel.municipality, panel.dojo, panel.coach, panel.team, panel.colour, panel.hantei})
            own(f);
        for (const team::Member& m : panel.members)
            for (db::Field f : {m.name, m.dojo, m.score.result, m.score.points, m.winBox, m.kiken})
                own(f);
        // The draw bout is a Member held outside the members array, so the loop above does not
        // reach it.
        const team::Member& d = panel.tiebreak;
        for (db::Field f : {d.name, d.dojo, d.score.result, d.score.points, d.winBox, d.kiken})
            own(f);
    }
}

TEST(TeamLayout, IrregularNamesAndTheSummaryLandWhereTheRecordKeepsThem)
{
    const TeamLayout& layout = TeamLayout::get();
    // Member positions count from 0 while the field names count from 1: members[2] is expected at
    // NOMBRECOMPETIDOR3E1R1A. The names are spelt out in full because no single pattern yields
    // them; the result entries alone run C5EW1R3R, C4W1R3R and C4RW2R3R.
    const struct {
        db::Field field;
        const char* name;
    } cases[] = {
        {layout.panel(Panel::E1R1A).members[2].name, "NOMBRECOMPETIDOR3E1R1A"},
        {layout.panel(Panel::E1R1A).tiebreak.name, "COMPETIDORDESEMPATER1A"},
        {layout.panel(Panel::E2R1R).municipality, "MUNICIPIOEQUIPO2R1R"},
        {layout.panel(Panel::W1R3R).members[4].score.result, "RESULTADOC5EW1R3R"},
        {layout.panel(Panel::W1R3R).members[3].score.result, "RESULTADOC4W1R3R"},
        {layout.panel(Panel::W2R3R).members[3].score.result, "RESULTADOC4RW2R3R"},
        {layout.panel(Panel::W2R3R).members[4].score.points, "PUNTOSC5EW2R3R"},
        {layout.panel(Panel::L1R4A).side.result, "RESULTADOSFINALESL1R4A"},
        {layout.panel(Panel::L2R4A).side.result, "RESULTADOFINALL2R4A"},
        {layout.panel(Panel::W2R3R).members[0].winBox, "RESULTADOC1EW2R3R"},
        {layout.panel(Panel::W2R3R).members[1].kiken, "KIKENC2BW2R3R"},
        {layout.panel(Panel::L1R4A).members[4].winBox, "RESULTADOC5BL1R4A"},
        {layout.panel(Panel::L2R4A).members[0].kiken, "KIKENC1BEL2R4A"},
        {layout.panel(Panel::E4R1R).tiebreak.winBox, "RESULTADODE4R1R"},
        {layout.panel(Panel::E4R1R).tiebreak.kiken, "KIKENDE4R1R"},
        {layout.panel(Panel::E1R1A).tiebreak.dojo, "NOMBRECOMPETIDORDOJODR1A"},
        {layout.panel(Panel::W1R3R).tiebreak.winBox, "RESULTADODBEW1R3R"},
        {layout.panel(Panel::L1R4A).tiebreak.kiken, "KIKENDBL1R4A"},
        {layout.panel(Panel::E4R1R).members[0].dojo, "NOMBREDOJOCOMPETIDOR1E4R1R"},
        {layout.panel(Panel::E1R1A).colour, "COLORE1R1A"},
        {layout.team(3).total[static_cast<size_t>(team::Teams::Four)].result, "EQUIPO3TOTALRE"},
        {layout.team(3).total[static_cast<size_t>(team::Teams::Three)].result, "EQUIPO3R1TRE"},
        {layout.team(2).place[static_cast<size_t>(team::Teams::Three)], "EQUIPO2R2TRE"},
        {layout.team(4).place[static_cast<size_t>(team::Teams::Four)], "FINALE4"},
    };
    // Comparing names rather than indexes keeps the cases valid when fields are added to or moved
    // within the table.
    for (const auto& c : cases)
        EXPECT_EQ(nameOf(c.field), c.name);
    // a three-team event has no fourth team
    EXPECT_EQ(layout.team(4).place[static_cast<size_t>(team::Teams::Three)].index, -1);
}

TEST(TeamLayout, ATableWithoutOneOfItsFieldsIsRefusedByName)
{
    const db::TableDef& real = *db::dictionary().find("KumiteEquipo5");
    for (const char* missing : {"RESULTADOC4RW2R3R", "PUNTOSC3E4R1R", "FINALE2"}) {
        // The copy keeps the table's name, prefix and field order and drops one field per pass, so
        // a refusal can be traced to that field.
        db::TableDef partial(real.name(), real.prefix());
        for (const db::FieldDef& f : real.fields())
            if (f.name != missing)
                partial.field(f.name, f.type);
        try {
            // The layout is built directly from the partial table, since get() takes no table.
            // Construction has to throw; reaching the next line is the failure.
            TeamLayout layout(partial);
            ADD_FAILURE() << "built without " << missing;
        } catch (const std::logic_error& e) {
            // Standard errors such as std::out_of_range are logic errors too and would land here,
            // so the message must contain the dropped field's name to prove the right refusal.
            EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
        }
    }
}

} // namespace
