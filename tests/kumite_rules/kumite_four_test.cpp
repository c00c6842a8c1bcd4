// The four-competitor bracket's rules: the advancement as a table of flag scenarios, the ready pair and the chart
// reset.
#include <gtest/gtest.h>

#include <map>

#include "kumite_rules/bracket4.h"
#include "kumite_rules/registrations.h"
#include "database/fields/KumiteIndividual.h"
#include "database/record.h"

using namespace qv;
using namespace qv::kumite;

namespace {

// Takes the four entries as given, byes included. The registrations have to be in the record
// before registerCompetitors copies them onto the round-one positions.
db::Record chart(const std::vector<Entry>& entries)
{
    db::Record r(db::dictionary().find("KumiteIndividual"), db::t::KumiteIndividual.index);
    setRegistrations(r, entries);
    registerCompetitors(r, 4);
    return r;
}

// Each number matches its starting seat, so an expected name such as C3 also tells where that
// competitor began.
const std::vector<Entry> kFour = {{"C1", "D1"}, {"C2", "D2"}, {"C3", "D3"}, {"C4", "D4"}};

// Flags not named keep their value from the press before. The second press of the final taken back
// lists just RRONDAA2A = 0 and relies on the semi-final results still being set.
void set(db::Record& r, const std::map<QString, int>& values)
{
    for (const auto& [name, v] : values)
        r.set(field(name), db::DecimalValue::fromInt(v));
}

QString text(const db::Record& r, const char* name)
{
    return r.str(field(QString::fromLatin1(name))).trimmed();
}

struct AdvanceCase {
    const char* what;
    std::vector<Entry> entries;
    std::vector<std::map<QString, int>> presses; // the flags set before each press of "Advance"
    std::map<const char*, QString> expect;       // fields and their text afterwards
    // The default of 0 suits the cases where nobody has silver yet, so they need not name it.
    int silverPoints = 0;
};

// GoogleTest finds this function by its name and parameter types and uses it to print a case.
// Without it a failure would show the raw bytes of the struct.
void PrintTo(const AdvanceCase& c, std::ostream* os)
{
    *os << c.what;
}

class FourAdvance : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(FourAdvance, CarriesTheResultsToTheFinalsAndPlaces)
{
    const AdvanceCase& c = GetParam();
    db::Record r = chart(c.entries);
    // Different points on the two final seats show which one silver took its points from. In the
    // full run 1 wins from red, so silver has blue's 5; where 3 wins from blue against 1, it has
    // red's 3.
    r.set(four::seats().finalBlue.points, db::DecimalValue::fromInt(5));
    r.set(four::seats().finalRed.points, db::DecimalValue::fromInt(3));
    for (const auto& flags : c.presses) {
        set(r, flags);
        // Each set of flags gets its own press, so a later set meets a chart that already holds
        // the names of the earlier one.
        four::advance(r);
    }
    for (const auto& [f, v] : c.expect)
        EXPECT_EQ(text(r, f), v) << c.what << ": " << f;
    EXPECT_EQ(r.dec(four::seats().silverPoints).toInt(), c.silverPoints) << c.what;
    // One press settles the bracket: another changes nothing.
    const db::Record before = r;
    four::advance(r);
    // Goes through the record field by field, so that a failure gives the index of the field which
    // the extra press changed.
    for (int f = 0; f < static_cast<int>(r.def().fields().size()); ++f)
        EXPECT_EQ(db::compareValues(r.value(f), before.value(f)), 0) << c.what << ": field " << f;
}

// In the full run 1 and 4 win, so 2 and 3 drop to the bronze bout; RRONDAA2R makes 1 the winner
// and RREPECA1W_B gives bronze to 3. In the corrected semi-final RRONDAA2R stays set, so the win
// passes from 1 to 2 with the red seat. In the last case the 20-character limit cuts the name
// inside its second word, while CFINALA3R keeps it whole.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, FourAdvance,
    ::testing::Values(
        AdvanceCase{"full run in one press",
                    kFour,
                    {{{"RESULTADOC1B", 1}, {"RESULTADOC4B", 1}, {"RRONDAA2R", 1}, {"RREPECA1W_B", 1}}},
                    {{"CRONDAA2R", "C1"},
                     {"CRONDAA2A", "C4"},
                     {"CREPECA1W", "C2"},
                     {"CREPECA1W_B", "C3"},
                     {"CFINALA3R", "C1"},
                     {"DFINALA3R", "D1"},
                     {"CGANADOR_B", "C3"},
                     {"PRIMERLUGARORO", "C1"},
                     {"SEGUNDOLUGARPLATA", "C4"},
                     {"SUPERTERCERLUGARBRONCE", "C3"},
                     {"CUARTOLUGARBRONCE", "C2"}},
                    5},
        AdvanceCase{"the final and the bronze bout undecided",
                    kFour,
                    {{{"RESULTADOC2B", 1}, {"RESULTADOC3B", 1}}},
                    {{"CRONDAA2R", "C2"},
                     {"CRONDAA2A", "C3"},
                     {"CREPECA1W", "C1"},
                     {"CREPECA1W_B", "C4"},
                     {"CFINALA3R", ""},
                     {"CGANADOR_B", ""},
                     {"PRIMERLUGARORO", ""},
                     {"SEGUNDOLUGARPLATA", ""},
                     {"SUPERTERCERLUGARBRONCE", ""},
                     {"CUARTOLUGARBRONCE", ""}}},
        AdvanceCase{"a decided final taken back",
                    kFour,
                    {{{"RESULTADOC1B", 1}, {"RESULTADOC3B", 1}, {"RRONDAA2A", 1}}, {{"RRONDAA2A", 0}}},
                    {{"CRONDAA2A", "C3"}, {"CFINALA3R", ""}, {"PRIMERLUGARORO", ""}, {"SEGUNDOLUGARPLATA", ""}}},
        AdvanceCase{"a competitor against a bye goes on, the bye to the bronze bout",
                    {{"C1", "D1"}, {"C2", "D2"}, {"C3", "D3"}, {"BYE", "BYE"}},
                    {{{"RESULTADOC1B", 1}, {"RESULTADOC3B", 1}, {"RREPECA1W", 1}, {"RRONDAA2A", 1}}},
                    {{"CRONDAA2A", "C3"},
                     {"CREPECA1W_B", "BYE"},
                     {"PRIMERLUGARORO", "C3"},
                     {"SEGUNDOLUGARPLATA", "C1"},
                     {"SUPERTERCERLUGARBRONCE", "C2"},
                     {"CUARTOLUGARBRONCE", "BYE"}},
                    3},
        AdvanceCase{"the final won against a bye: silver to the bronze winner, third place BYE",
                    {{"C1", "D1"}, {"C2", "D2"}, {"BYE", "BYE"}, {"C4", "D4"}},
                    {{{"RESULTADOC1B", 1}, {"RESULTADOC3B", 1}, {"RRONDAA2R", 1}, {"RREPECA1W_B", 1}}},
                    {{"CRONDAA2A", "BYE"},
                     {"PRIMERLUGARORO", "C1"},
                     {"SEGUNDOLUGARPLATA", "C4"},
                     {"SUPERTERCERLUGARBRONCE", "BYE"},
                     {"CUARTOLUGARBRONCE", "C2"}},
                    5},
        AdvanceCase{
            "a semi-final corrected after the final was decided",
            kFour,
            {{{"RESULTADOC1B", 1}, {"RESULTADOC3B", 1}, {"RRONDAA2R", 1}}, {{"RESULTADOC1B", 0}, {"RESULTADOC2B", 1}}},
            {{"CRONDAA2R", "C2"},
             {"CREPECA1W", "C1"},
             {"CFINALA3R", "C2"},
             {"PRIMERLUGARORO", "C2"},
             {"SEGUNDOLUGARPLATA", "C3"}},
            5},
        AdvanceCase{"both flags of a semi-final set: the second side goes on, nobody to the bronze bout",
                    kFour,
                    {{{"RESULTADOC1B", 1}, {"RESULTADOC2B", 1}}},
                    {{"CRONDAA2R", "C2"}, {"CREPECA1W", ""}}},
        AdvanceCase{"a place takes the first 20 characters of a name",
                    {{"Maximiliano Fernandez Oro", "D1"}, {"C2", "D2"}, {"C3", "D3"}, {"C4", "D4"}},
                    {{{"RESULTADOC1B", 1}, {"RESULTADOC4B", 1}, {"RRONDAA2R", 1}}},
                    {{"CFINALA3R", "Maximiliano Fernandez Oro"}, {"PRIMERLUGARORO", "Maximiliano Fernande"}},
                    5}));

TEST(Four, TheReadyPairFollowsTheLastCheckedOnDeckBox)
{
    struct Case {
        std::map<QString, int> decks;
        const char* aka;
        const char* ao;
    };
    // With 1 and 4 as winners, boxes 1 and 2 show the semi-finals, box 3 the final of 1 against 4,
    // and box 5 the bronze bout of 2 against 3. Ticking 1 and 5 together gives the pair of box 5.
    const Case cases[] = {
        {{{"ONDECK1", 1}}, "C1", "C2"},
        {{{"ONDECK2", 1}}, "C3", "C4"},
        {{{"ONDECK3", 1}}, "C1", "C4"},
        {{{"ONDECK1", 1}, {"ONDECK5", 1}}, "C2", "C3"},
        {{{"ONDECK4", 1}}, "old aka", "old ao"}, // box 4 sets no pair and leaves the last one
        {{}, "", ""},                            // no box: all blank
    };
    for (const Case& c : cases) {
        db::Record r = chart(kFour);
        set(r, {{"RESULTADOC1B", 1}, {"RESULTADOC4B", 1}});
        // Boxes 3 and 5 show positions that this press fills, so it has to come before readyPair.
        four::advance(r);
        // The marker text goes in just before readyPair so that three outcomes can be told apart:
        // a new pair, the old pair left alone, and a blanked one.
        r.set(field(QStringLiteral("READYCOMPETITORAKA")), QStringLiteral("old aka"));
        r.set(field(QStringLiteral("READYCOMPETITORAO")), QStringLiteral("old ao"));
        set(r, c.decks);
        four::readyPair(r);
        EXPECT_EQ(text(r, "READYCOMPETITORAKA"), QString::fromLatin1(c.aka));
        EXPECT_EQ(text(r, "READYCOMPETITORAO"), QString::fromLatin1(c.ao));
    }
}

TEST(Four, ResetChartEmptiesTheBracketAndKeepsRegistrationsBoutNumbersAndSize)
{
    db::Record r = chart(kFour);
    set(r, {{"RESULTADOC1B", 1},
            {"RESULTADOC4B", 1},
            {"RRONDAA2R", 1},
            {"RREPECA1W_B", 1},
            {"PUNTOSC1", 4},
            {"PUNTOSC7_B", 2},
            {"RESULTADOC5B_B", 1},
            {"RONDA1ACM1", 12},
            {"KEYDE4816", 4},
            {"ONDECK2", 1}});
    // The press fills the final, bronze and medal fields first; otherwise the blanks expected
    // below would prove nothing about the reset.
    four::advance(r);
    four::resetChart(r);
    for (const char* f : {"COMPETIDOR1ROJOAZUL", "COMPETIDOR4DOJO", "CRONDAA2R", "CFINALA3R", "CREPECA1W_B",
                          "CGANADOR_B", "PRIMERLUGARORO", "SEGUNDOLUGARPLATA", "CUARTOLUGARBRONCE"})
        EXPECT_EQ(text(r, f), QString()) << f;
    EXPECT_FALSE(four::anyResultFlag(r));
    // The reset reaches beyond the four seats in use: in the chart of sixteen, RESULTADOC5B_B is
    // the round-one flag of competitor 13, and it has to be cleared here as well.
    for (const char* f : {"PUNTOSC1", "PUNTOSC7_B", "RESULTADOC5B_B", "SEGUNDOLUGARPUNTOS"})
        EXPECT_EQ(r.dec(field(QString::fromLatin1(f))).toInt(), 0) << f;
    EXPECT_EQ(text(r, "REGIS1ROJO"), QStringLiteral("C1"));
    // These values were set before the reset and must come through unchanged, so the emptied chart
    // keeps its bout number, its size and the ticked box.
    for (const auto& [f, v] : std::map<const char*, int>{{"RONDA1ACM1", 12}, {"KEYDE4816", 4}, {"ONDECK2", 1}})
        EXPECT_EQ(r.dec(field(QString::fromLatin1(f))).toInt(), v) << f;
}

} // namespace
