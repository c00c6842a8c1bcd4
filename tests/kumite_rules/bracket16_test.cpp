// The sixteen-competitor advancement as flag scenarios over one record: a full run, an undecided final, byes, a
// result corrected after the next round began, the ready pair and the chart reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "kumite_rules/bracket16.h"
#include "kumite_rules/registrations.h"
#include "database/fields/KumiteIndividual.h"
#include "database/record.h"

using namespace qv;
using namespace qv::kumite;

namespace {

using Flags = std::map<QString, int>;
using Names = std::map<QString, QString>; // field → expected text ("" = blank)

// The list comes by value so that an empty one can be filled here, with C1 of D1 up to C16 of D16.
// The registrations are written before registerCompetitors runs, since that call puts the
// registered names on the round-one positions from which the advancement starts.
db::Record chart(std::vector<Entry> entries = {})
{
    db::Record r(db::dictionary().find("KumiteIndividual"), db::t::KumiteIndividual.index);
    if (entries.empty())
        for (int n = 1; n <= 16; ++n)
            entries.push_back({QStringLiteral("C%1").arg(n), QStringLiteral("D%1").arg(n)});
    setRegistrations(r, entries);
    registerCompetitors(r, 16);
    return r;
}

// Fields left out of the map keep their value, so the calls add up from round to round.
// Withdrawing a result therefore takes an explicit 0, as the correction test does with
// RESULTADOC1B.
void set(db::Record& r, const Flags& flags)
{
    for (const auto& [name, v] : flags)
        r.set(field(name), db::DecimalValue::fromInt(v));
}

// Checks just the listed fields and says nothing about the rest of the record. The text is trimmed
// first, so a field of blanks counts as empty.
void expectNames(const db::Record& r, const Names& names)
{
    for (const auto& [f, expected] : names)
        EXPECT_EQ(r.str(field(f)).trimmed(), expected) << f.toStdString();
}

// Key A: 1, 4, 5, 8 win round one, 1 and 8 round two, 1 the key final; BB (4) then 1B (8) win the repechage.
// Key B: 10, 11, 14, 15 win round one, 11 and 14 round two, 14 the key final; AA (13) then T1 win the repechage.
// Key B's winner takes the final; key A's 1W the bronze final.
const Flags kRounds[] = {
    {{"RESULTADOC1B", 1},
     {"RESULTADOC4B", 1},
     {"RESULTADOC5B", 1},
     {"RESULTADOC8B", 1},
     {"RESULTADOC2B_B", 1},
     {"RESULTADOC3B_B", 1},
     {"RESULTADOC6B_B", 1},
     {"RESULTADOC7B_B", 1}},
    {{"RRONDAA2R", 1}, {"RRONDAB2A", 1}, {"RRONDAA2A_B", 1}, {"RRONDAB2R_B", 1}},
    {{"RFINALA3R", 1}, {"RFINALB3A_B", 1}},
    {{"RREPECA1BB", 1}, {"RREPECA1AA_B", 1}},
    {{"RREPECA1B", 1}, {"RREPECAT3_B", 1}},
    {{"RGANADOR_B", 1}, {"RREPECA1W", 1}},
};

// The losers follow from the winners in kRounds. In key A, 1 beat 2 in round one and 4 in round
// two, so 2 stands in AA and 4 in BB; 8 lost the key final and stands in 1B. BB's flag carries 4
// to T1, then 1B's flag carries 8 to 1W. In key B, 14 beat 13 and then 15, and 11 lost the key
// final, which fills AA, BB and 1B of that key.
const Names kFullRun = {
    {"CRONDAA2R", "C1"},          {"CRONDAA2A", "C4"},
    {"CRONDAB2R", "C5"},          {"CRONDAB2A", "C8"},
    {"CFINALA3R", "C1"},          {"CFINALB3A", "C8"},
    {"CGANADOR", "C1"},           {"DGANADOR", "D1"},
    {"CREPECA1AA", "C2"},         {"CREPECA1BB", "C4"},
    {"CREPECAT1", "C4"},          {"CREPECA1B", "C8"},
    {"CREPECA1W", "C8"},          {"CRONDAA2R_B", "C10"},
    {"CRONDAA2A_B", "C11"},       {"CRONDAB2R_B", "C14"},
    {"CRONDAB2A_B", "C15"},       {"CFINALA3R_B", "C11"},
    {"CFINALB3A_B", "C14"},       {"CGANADOR_B", "C14"},
    {"CREPECA1AA_B", "C13"},      {"CREPECA1BB_B", "C15"},
    {"CREPECAT1_B", "C13"},       {"CREPECA1B_B", "C11"},
    {"CREPECA1W_B", "C13"},       {"PRIMERLUGARORO", "C14"},
    {"SEGUNDOLUGARPLATA", "C1"},  {"SUPERTERCERLUGARBRONCE", "C8"},
    {"CUARTOLUGARBRONCE", "C13"}, {"CREPECAF", "C8"},
    {"DREPECAF", "D8"},
};

TEST(Sixteen, AFullRunRoundByRoundGivesThePlacesAndOnePressSettlesIt)
{
    db::Record r = chart();
    for (const Flags& round : kRounds) {
        set(r, round);
        // The flags of earlier rounds are still set at each press, so the positions they decided
        // have to come out the same again.
        sixteen::advance(r);
    }
    expectNames(r, kFullRun);
    // No round sets this flag, so the 1 comes from the advancement, along with the name C8 and
    // dojo D8 of the bronze final's winner.
    EXPECT_EQ(r.dec(field(QStringLiteral("RREPECAF"))), db::DecimalValue::fromInt(1));

    // Every flag at once, one press: the same record; a second press changes nothing.
    db::Record once = chart();
    // Later rounds are flagged while their positions are still empty, so the single press has to
    // read positions that it has just filled itself.
    for (const Flags& round : kRounds)
        set(once, round);
    sixteen::advance(once);
    // The whole record is compared, so a difference in a field that kFullRun does not list would
    // fail here too.
    EXPECT_EQ(once.values(), r.values());
    db::Record again = once;
    sixteen::advance(again);
    EXPECT_EQ(again.values(), once.values());
}

struct Scenario {
    const char* what;
    std::vector<Entry> entries; // empty: C1 … C16
    Flags flags;
    Names names;
};

class SixteenScenario : public ::testing::TestWithParam<Scenario> {};

TEST_P(SixteenScenario, MovesWhatItsFlagsSay)
{
    db::Record r = chart(GetParam().entries);
    set(r, GetParam().flags);
    sixteen::advance(r);
    expectNames(r, GetParam().names);
}

// Merges the rounds into one map and takes out the named flags, which then stay unset on the fresh
// chart. The rounds share no flag, so insert, which keeps the first value of a repeated key, drops
// nothing.
Flags allBut(std::initializer_list<const char*> left)
{
    Flags all;
    for (const Flags& round : kRounds)
        all.insert(round.begin(), round.end());
    for (const char* f : left)
        all.erase(QString::fromLatin1(f));
    return all;
}

// The even numbers are byes, so each round-one pair holds one competitor and one bye: 1 meets the
// bye on 2, and 5 the bye on 6.
std::vector<Entry> withByes()
{
    std::vector<Entry> e;
    for (int n = 1; n <= 16; ++n)
        e.push_back(n % 2 == 0 ? Entry{kBye, kBye} : Entry{QStringLiteral("C%1").arg(n), QStringLiteral("D%1").arg(n)});
    return e;
}

// With both flags of a pair set, 2 goes on from bout 1 and 3 from bout 2; round two has both flags
// as well, so 3 reaches the key final and 2 falls to BB. With byes, neither 3 nor 4 has a flag, so
// CRONDAA2A stays empty although 4 is a bye. The undecided final still fills gold and silver, key
// A's 1 ahead of key B's 14.
INSTANTIATE_TEST_SUITE_P(
    Flags, SixteenScenario,
    ::testing::Values(
        Scenario{"undecided final and bronze final: key A first, the bronze final winner empty",
                 {},
                 allBut({"RGANADOR_B", "RREPECA1W"}),
                 {{"PRIMERLUGARORO", "C1"},
                  {"SEGUNDOLUGARPLATA", "C14"},
                  {"SUPERTERCERLUGARBRONCE", "C8"},
                  {"CUARTOLUGARBRONCE", "C13"},
                  {"CREPECAF", ""}}},
        Scenario{"round one of key A only: later positions and the repechage stay empty",
                 {},
                 {{"RESULTADOC2B", 1}, {"RESULTADOC3B", 1}},
                 {{"CRONDAA2R", "C2"},
                  {"CRONDAA2A", "C3"},
                  {"CRONDAB2R", ""},
                  {"CFINALA3R", ""},
                  {"CREPECA1AA", ""},
                  {"CREPECA1B", ""},
                  {"CGANADOR", ""},
                  {"PRIMERLUGARORO", ""}}},
        Scenario{"both flags of a pair: the later side wins",
                 {},
                 {{"RESULTADOC1B", 1}, {"RESULTADOC2B", 1}, {"RESULTADOC3B", 1}, {"RRONDAA2R", 1}, {"RRONDAA2A", 1}},
                 {{"CRONDAA2R", "C2"}, {"CFINALA3R", "C3"}, {"CREPECA1BB", "C2"}}},
        Scenario{"the lower pair's loser waits in 1B until the key final",
                 {},
                 {{"RESULTADOC5B", 1}, {"RESULTADOC7B", 1}, {"RRONDAB2A", 1}},
                 {{"CFINALB3A", "C7"}, {"CREPECA1B", "C5"}, {"CGANADOR", ""}}},
        Scenario{"byes: a competitor advances on its own flag, a bye whose flag is set like a name",
                 withByes(),
                 {{"RESULTADOC1B", 1}, {"RESULTADOC6B", 1}},
                 {{"CRONDAA2R", "C1"}, {"CRONDAA2A", ""}, {"CRONDAB2R", "BYE"}, {"DRONDAB2R", "BYE"}}}));

TEST(Sixteen, AResultCorrectedAfterTheNextRoundBeganFollowsThePositions)
{
    db::Record r = chart();
    for (const Flags& round : kRounds)
        set(r, round);
    sixteen::advance(r);
    // Bout 1 was won by 2: the positions that bout 1's winner reached now hold 2, and 1 goes to AA.
    set(r, {{"RESULTADOC1B", 0}, {"RESULTADOC2B", 1}});
    // The later flags belong to positions, not to people, so 2 inherits the wins of 1 up to the
    // key title. Silver follows because key B's flag still decides the final, and BB keeps 4, the
    // loser of round two.
    sixteen::advance(r);
    expectNames(r, {{"CRONDAA2R", "C2"},
                    {"CFINALA3R", "C2"},
                    {"CGANADOR", "C2"},
                    {"SEGUNDOLUGARPLATA", "C2"},
                    {"CREPECA1AA", "C1"},
                    {"CREPECA1BB", "C4"}});
    // Bout 1 undone: its winner's positions empty; the final's flag alone leaves the key winner's name empty too.
    set(r, {{"RESULTADOC2B", 0}});
    // RRONDAA2R and RFINALA3R are still 1, so the press has to carry the blank upwards and
    // overwrite the old name at each step.
    sixteen::advance(r);
    expectNames(r, {{"CRONDAA2R", ""}, {"CFINALA3R", ""}, {"CGANADOR", ""}, {"SEGUNDOLUGARPLATA", ""}});
    expectNames(r, {{"CGANADOR_B", "C14"}}); // key B stays decided
}

TEST(Sixteen, APlaceTakesTwentyCharactersAndTheReadyFieldsTheWholeName)
{
    db::Record r = chart();
    // Written straight onto the round-one position after registration. The name has 29 characters,
    // and the first 20 end exactly after Montgomery.
    r.set(field(QStringLiteral("COMPETIDOR1ROJOAZUL")), QStringLiteral("Alexandra Montgomery-Smithson"));
    set(r, {{"RESULTADOC1B", 1}, {"RRONDAA2R", 1}, {"RFINALA3R", 1}, {"ONDECK1", 1}});
    sixteen::advance(r);
    sixteen::readyPair(r);
    expectNames(r, {{"PRIMERLUGARORO", "Alexandra Montgomery"},
                    {"READYCOMPETITORAKA", "Alexandra Montgomery-Smithson"},
                    {"READYCOMPETITORAO", "C2"}});
}

TEST(Sixteen, TheReadyPairFollowsTheLastTickedBoxInBracketOrder)
{
    db::Record r = chart();
    for (const Flags& round : kRounds)
        set(r, round);
    sixteen::advance(r);
    // ONDECK20 (bronze final) comes after ONDECK5 (key A round two) and before ONDECK19 and ONDECK17.
    set(r, {{"ONDECK5", 1}, {"ONDECK20", 1}});
    // The bronze final's seats hold the 1W competitors of the two keys, 8 and 13.
    sixteen::readyPair(r);
    expectNames(r, {{"READYCOMPETITORAKA", "C8"}, {"READYCOMPETITORAO", "C13"}, {"READYCOMPETITORDOJOAO", "D13"}});
    set(r, {{"ONDECK17", 1}});
    // ONDECK20 is still ticked, yet 17 takes over: the order is the bracket's, not that of the box
    // numbers. The pair is T1 against 1B in key B.
    sixteen::readyPair(r);
    expectNames(r, {{"READYCOMPETITORAKA", "C13"}, {"READYCOMPETITORAO", "C11"}});
    set(r, {{"ONDECK5", 0}, {"ONDECK20", 0}, {"ONDECK17", 0}});
    sixteen::readyPair(r);
    expectNames(r, {{"READYCOMPETITORAKA", ""}, {"READYCOMPETITORDOJOAO", ""}});
}

TEST(Sixteen, ResetChartEmptiesTheBracketAndKeepsWhatIsNotTheChart)
{
    db::Record r = chart();
    for (const Flags& round : kRounds)
        set(r, round);
    // The chart is filled first, so that the blanks expected after the reset are fields that held
    // names.
    sixteen::advance(r);
    set(r, {{"ONDECK3", 1}, {"RONDA1ACM2", 42}, {"PRIMERLUGARPUNTOS", 5}, {"PUNTOSC3_B", 4}});
    sixteen::resetChart(r);
    EXPECT_FALSE(sixteen::anyResultFlag(r));
    // anyResultFlag leaves out RREPECAT3 and RREPECAT3_B, so the full list is checked flag by flag
    // as well; kRounds had set the second of them.
    for (int f : sixteen::resultFlags())
        EXPECT_TRUE(isZero(r, f)) << f;
    expectNames(r, {{"COMPETIDOR1ROJOAZUL", ""},
                    {"COMPETIDOR8AZUL_B", ""},
                    {"CREPECAF", ""},
                    {"CREPECA1W_B", ""},
                    {"PRIMERLUGARORO", ""},
                    {"CUARTOLUGARBRONCE", ""},
                    {"REGIS1ROJO", "C1"},
                    {"REGIS8AZUL_B", "C16"}});
    for (const char* kept : {"ONDECK3", "RONDA1ACM2", "PRIMERLUGARPUNTOS"})
        EXPECT_FALSE(isZero(r, field(QString::fromLatin1(kept)))) << kept;
    EXPECT_TRUE(isZero(r, field(QStringLiteral("PUNTOSC3_B"))));
    EXPECT_EQ(sixteen::resultFlags().size(), 42u);
}

// "Get Results" enables the advance on the forty flags of the sixteen-competitor form: every result flag but those of
// R-1's winners (the elite form's thirty-eight leave out the hidden 1A positions too).
TEST(Sixteen, GetResultsCountsTheFlagsItsFormNames)
{
    // The counts start from the 42 result flags: 42 - 2 = 40 without the T3 pair, and 40 - 2 = 38
    // once the 1A pair is left out too.
    const struct {
        bool elite;
        size_t count;
        std::vector<const char*> left, counted;
    } cases[] = {
        {false, 40, {"RREPECAT3", "RREPECAT3_B"}, {"RREPECA1A", "RREPECA1A_B", "RESULTADOC1B", "RREPECA1W_B"}},
        {true, 38, {"RREPECAT3", "RREPECAT3_B", "RREPECA1A", "RREPECA1A_B"}, {"RGANADOR_B", "RREPECA1BB"}},
    };
    for (const auto& c : cases) {
        const std::vector<int> flags = sixteen::advanceFlags(c.elite);
        EXPECT_EQ(flags.size(), c.count) << c.elite;
        for (const char* name : c.left) {
            EXPECT_EQ(std::ranges::count(flags, field(QString::fromLatin1(name))), 0) << name;
            // A fresh chart for each name means that the answer rests on this one flag.
            db::Record r = chart();
            set(r, {{QString::fromLatin1(name), 1}});
            EXPECT_FALSE(c.elite ? sixteen::anyEliteResultFlag(r) : sixteen::anyResultFlag(r)) << name;
        }
        for (const char* name : c.counted) {
            db::Record r = chart();
            set(r, {{QString::fromLatin1(name), 1}});
            EXPECT_TRUE(c.elite ? sixteen::anyEliteResultFlag(r) : sixteen::anyResultFlag(r)) << name;
        }
    }
}

} // namespace
