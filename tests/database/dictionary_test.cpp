/*
 * Holds the table dictionary to fixed expectations: table count, file names, keys, field types and
 * defaults, generated constants, program subsets and process-wide values. The tests read the same
 * dictionary() and look entries up by name or walk the whole list, so a deliberate change to the
 * schema has to be matched here.
 */
#include <gtest/gtest.h>

#include <set>

#include "database/fields.h"
#include "database/programs.h"
#include "database/schema.h"

using namespace qv::db;

namespace {
// Looks a field up by table and field name; a name that is not found is reported with the text
// that was asked for.
const FieldDef& field(const char* table, const char* name)
{
    const TableDef* t = dictionary().find(table);
    EXPECT_NE(t, nullptr) << table;
    const int i = t->fieldIndex(name);
    EXPECT_GE(i, 0) << table << " " << name;
    return t->fields()[static_cast<size_t>(i)];
}
} // namespace

TEST(Dictionary, DeclaresFortyTwoSoundTables)
{
    const Schema& s = dictionary();
    EXPECT_EQ(s.tables().size(), 42u);
    // check() returns its complaints as strings; comparing with an empty list makes a failure
    // print them.
    EXPECT_EQ(s.check(), std::vector<std::string>{});
    // The generated count must agree with the schema, so adding a table changes both numbers here.
    EXPECT_EQ(t::kTableCount, 42);
}

TEST(Dictionary, FilesAreNamedAndPlacedAsTheDataModelSays)
{
    const Schema& s = dictionary();
    EXPECT_EQ(s.find("ScoreBoard")->fileName(), "scoreboard");
    EXPECT_EQ(s.find("LicenseTypes")->fileName(), "LicenseType");
    EXPECT_EQ(s.find("KataEvent")->fileName(), "KataEvent");
    // Tests both directions: Images must have the flag and every other table must not.
    for (const auto& t : s.tables())
        EXPECT_EQ(t.inProgramFolderFlag(), t.name() == "Images") << t.name();
}

TEST(Dictionary, FirstKeyIsTheAutoNumberedRecordId)
{
    const std::set<std::string> descending = {"TournamentInfo", "TournamentList", "KataEvent",  "KumiteIndividual",
                                              "KumiteEquipo5",  "KataJuezCard1",  "ScoreBoard", "ResultadosManual"};
    // WAGES and Company are exempt from the rule. In the others the first key must be
    // auto-numbered, but its direction is checked just for the names in the set; a table left out
    // of it may sort either way.
    for (const auto& t : dictionary().tables()) {
        if (t.name() == "WAGES" || t.name() == "Company")
            continue;
        // Must stop the test on failure, since front() on an empty list is undefined.
        ASSERT_FALSE(t.keys().empty()) << t.name();
        const KeyDef& first = t.keys().front();
        EXPECT_TRUE(first.autoNumber) << t.name();
        if (descending.count(t.name())) {
            EXPECT_TRUE(first.parts[0].descending) << t.name();
        }
    }
}

TEST(Dictionary, FieldsKeepTheirDeclaredTypesAndDefaults)
{
    struct Case {
        const char* table;
        const char* field;
        Type type;
        int size; // length or digits
        int places;
        // Null means the field must have no default at all.
        const char* def;
    };
    const Case cases[] = {
        {"KataEvent", "JUEZ1TC1W", Type::Decimal, 5, 2, nullptr}, // widened to hold 10.00
        {"KataEvent", "JUEZ7AC8_16", Type::Decimal, 5, 2, nullptr},
        {"KataEvent", "CERRAR", Type::Decimal, 7, 0, "0"},
        {"KataEvent", "NOMBRECOMPETIDOR4D", Type::String, 20, 0, nullptr},
        {"KataJuezCard1", "QUEUE", Type::String, 20, 0, "2"},
        {"KumiteIndividual", "RANDOM", Type::Decimal, 5, 0, "1"},
        {"RandomPic", "COMPETIDOR", Type::String, 30, 0, nullptr},
        {"Competidor", "FULLNAMEC", Type::String, 30, 0, nullptr},
        {"Competidor", "EXTRA5", Type::Decimal, 7, 2, nullptr},
        {"ScoreBoard", "COMBATENO", Type::String, 20, 0, "9"},
        {"TournamentList", "CODIGODEEVENTO", Type::String, 20, 0, nullptr},
    };
    for (const auto& c : cases) {
        const FieldDef& f = field(c.table, c.field);
        EXPECT_EQ(f.type.type, c.type) << c.table << ":" << c.field;
        // A decimal is measured by its total digits, places included, and other types by their
        // length: 5 with 2 places holds up to 999.99, while a String of 20 is 20 long.
        EXPECT_EQ(f.type.type == Type::Decimal ? f.type.digits : f.type.length, c.size) << c.field;
        EXPECT_EQ(f.type.places, c.places) << c.field;
        EXPECT_EQ(f.hasDefault, c.def != nullptr) << c.field;
        if (c.def) {
            EXPECT_EQ(f.defaultValue, c.def) << c.field;
        }
    }
}

TEST(Dictionary, GeneratedConstantsPointAtTheirFields)
{
    const Schema& s = dictionary();
    // Turns a constant back into "prefix:field" by using its two numbers as positions in the
    // schema, so a constant that has slipped by one shows up as a neighbour's name.
    auto name = [&](Field f) {
        const TableDef& t = s.tables()[static_cast<size_t>(f.table)];
        return t.prefix() + ":" + t.fields()[static_cast<size_t>(f.index)].name;
    };
    EXPECT_EQ(name(f::KE::NOMBRECOMPETIDOR1), "KE:NOMBRECOMPETIDOR1");
    EXPECT_EQ(name(f::SB::PUNTOAKA), "SB:PUNTOAKA");
    EXPECT_EQ(name(f::KE24::RANDOM), "KE24:RANDOM");
    EXPECT_EQ(s.tables()[static_cast<size_t>(k::SB::KEYIDCOMBATE.table)].keys()[0].name, "KEYIDCOMBATE");
}

TEST(Dictionary, ProgramsDeclareTheirSubsets)
{
    EXPECT_TRUE(programTables(Program::Arenadesk).empty()); // every table
    EXPECT_EQ(programTables(Program::Formboard).size(), 23u);
    EXPECT_EQ(programTables(Program::Boutdesk).size(), 4u);
    // A misspelt table name in a program's list would have no index in the dictionary. Arenadesk
    // is left out because its list is empty.
    for (Program p : {Program::Formboard, Program::Soloview, Program::Squadview, Program::Boutdesk, Program::Boutwall})
        for (const auto& name : programTables(p))
            EXPECT_GE(dictionary().tableIndex(name), 0) << name;
}

TEST(Dictionary, ProcessWideValues)
{
    // Set when the value is found; without it the loop would pass even if the entry were absent.
    bool active = false;
    for (const auto& g : dictionary().globals()) {
        if (g.name == "ActiveTournamentCode") {
            active = true;
            EXPECT_EQ(g.type, GlobalType::String);
            EXPECT_EQ(g.length, 20);
        }
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        if (g.name.rfind("GLO:Print", 0) == 0) {
            EXPECT_EQ(g.type, GlobalType::Long) << g.name;
        }
    }
    EXPECT_TRUE(active);
}
