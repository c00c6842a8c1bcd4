// The elite brackets' rules: the chart-field role table against the dictionary, the elite draw rows' bye patterns
// (the elite draws themselves run in the draw table beside the plain ones), and the elite eight's advancement round
// by round.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "database/fields/KumiteIndividual.h"
#include "database/record.h"
#include "database/schema.h"
#include "kumite_rules/bracket8.h"
#include "kumite_rules/draw.h"
#include "kumite_rules/elite_chart.h"
#include "kumite_rules/registrations.h"
#include "eight_chart.h"

using namespace qv;
using namespace qv::kumite;
using namespace qv::kumite::test;

namespace {

// ------------------------------------------------------------------------------------------------- role table

TEST(EliteChart, EveryRoleNamesFieldsOfTheDictionaryWithTheirTypes)
{
    const db::TableDef& table = *db::dictionary().find("KumiteIndividual");
    // Gives a pointer into the dictionary's own field list, or null for a name that the table
    // lacks.
    auto type = [&](const QString& name) -> const db::FieldType* {
        const int i = table.fieldIndex(name.toStdString());
        return i < 0 ? nullptr : &table.fields()[static_cast<size_t>(i)].type;
    };
    auto isString = [](const db::FieldType* t, int n) { return t->type == db::Type::String && t->length == n; };
    // Results, points and plain numbers share this shape: seven digits, no decimals.
    auto isFlag = [](const db::FieldType* t) {
        return t->type == db::Type::Decimal && t->digits == 7 && t->places == 0;
    };
    for (const elite::ChartRole& r : elite::chartRoles()) {
        SCOPED_TRACE(r.role.toStdString());
        // The assertion ends the test at the first unknown name, because the checks below
        // dereference the pointer without testing it.
        for (const QString& f : r.fields)
            ASSERT_TRUE(type(f)) << f.toStdString();
        switch (r.kind) {
        case elite::Kind::Position:
            // The size is asserted before the list is indexed. A position lists its name, dojo,
            // result and points in that order, and the tests below compare against the same order.
            ASSERT_EQ(r.fields.size(), 4);
            EXPECT_TRUE(isString(type(r.fields[0]), 30));
            EXPECT_TRUE(isString(type(r.fields[1]), 20));
            EXPECT_TRUE(isFlag(type(r.fields[2])));
            EXPECT_TRUE(isFlag(type(r.fields[3])));
            break;
        case elite::Kind::Registration:
            ASSERT_EQ(r.fields.size(), 2);
            EXPECT_TRUE(isString(type(r.fields[0]), 30));
            EXPECT_TRUE(isString(type(r.fields[1]), 20));
            break;
        case elite::Kind::MedalName:
            // Twenty characters against the thirty of a position's name: a medal field may hold a
            // shortened name.
            EXPECT_TRUE(isString(type(r.fields[0]), 20));
            break;
        case elite::Kind::Number:
            EXPECT_TRUE(isFlag(type(r.fields[0])));
            break;
        case elite::Kind::ReadyName:
            // At 45 characters the ready field has room for a full position name of 30.
            EXPECT_TRUE(isString(type(r.fields[0]), 45));
            break;
        }
    }
    // Within one chart no field has two roles.
    for (elite::Chart c : {elite::Sixteen, elite::Eight, elite::Four}) {
        // The set starts empty for each chart, because a field may change role between sizes.
        // insert gives false in second when the field was already seen in this chart.
        std::set<QString> seen;
        for (const elite::ChartRole& r : elite::rolesOf(c))
            for (const QString& f : r.fields)
                EXPECT_TRUE(seen.insert(f).second) << f.toStdString() << " twice in chart " << c;
    }
    EXPECT_EQ(elite::rolesOf(elite::Sixteen).size() > elite::rolesOf(elite::Eight).size(), true);
}

TEST(EliteChart, TheEightAdvancementUsesTheFieldsOfTheTable)
{
    const auto& s = eight::seats();
    // Turns the four field indices of a slot into names, in the order name, dojo, result, points.
    // Comparing whole lists then checks the order of a role's fields as well as their names.
    auto names = [](const Slot& x) {
        return QStringList{
            QString::fromStdString(db::dictionary().find("KumiteIndividual")->fields()[size_t(x.name)].name),
            QString::fromStdString(db::dictionary().find("KumiteIndividual")->fields()[size_t(x.dojo)].name),
            QString::fromStdString(db::dictionary().find("KumiteIndividual")->fields()[size_t(x.result)].name),
            QString::fromStdString(db::dictionary().find("KumiteIndividual")->fields()[size_t(x.points)].name)};
    };
    // A sample of the seats, each with the role text that the table uses for it. position counts
    // from 0, so position[4] is the seat of competitor 5.
    const std::pair<const Slot*, const char*> roles[] = {
        {&s.repA1, "repechage A, round one"}, {&s.repA2, "repechage A, semi-final"},
        {&s.repB1, "repechage B, round one"}, {&s.repB2, "repechage B, semi-final"},
        {&s.repWinA, "repechage A winner"},   {&s.repWinB, "repechage B winner"},
        {&s.bronze, "bronze winner"},         {&s.hidden, "repechage B winner, not shown"},
        {&s.finalA, "key final red"},         {&s.champion, "key winner"},
        {&s.position[4], "round one 5"},
    };
    for (const auto& [slot, role] : roles)
        EXPECT_EQ(names(*slot), elite::fieldsOf(elite::Eight, QString::fromLatin1(role))) << role;
    // A role that the chart does not have gives an empty list. Calling front() on such a list is
    // undefined, so a caller must be sure of the role or test for emptiness first.
    EXPECT_TRUE(elite::fieldsOf(elite::Eight, QStringLiteral("round one 5, key B")).isEmpty());
    // The field that changes role with the size: a bronze medallist on the eight, key B's winner on the sixteen.
    EXPECT_EQ(elite::fieldsOf(elite::Sixteen, QStringLiteral("key winner, key B")).front(),
              QStringLiteral("CGANADOR_B"));
    EXPECT_EQ(elite::fieldsOf(elite::Eight, QStringLiteral("bronze winner")).front(), QStringLiteral("CGANADOR_B"));
}

// ------------------------------------------------------------------------------------------------------ draw

TEST(EliteDraw, EveryByePatternLeavesAPlaceForEachCompetitor)
{
    for (int seats : {4, 8, 16}) {
        const DrawSize& size = eliteDrawSize(seats);
        for (int n = 2; n <= seats; ++n)
            for (int pattern = 1; pattern <= 3; ++pattern) {
                // The numbers returned are seats counted from 1. There must be as many as there
                // are seats without a competitor: 10 in a bracket of sixteen leave 16 - 10 = 6,
                // and a full bracket leaves none.
                const std::vector<int> byes = size.byes(n, pattern);
                EXPECT_EQ(static_cast<int>(byes.size()), seats - n) << seats << " " << n << " " << pattern;
                // A seat listed twice would still satisfy the count above, but one seat would be
                // left with neither a bye nor a competitor.
                EXPECT_EQ(std::set<int>(byes.begin(), byes.end()).size(), byes.size());
                for (int p : byes)
                    EXPECT_TRUE(p >= 1 && p <= seats);
            }
        // Counts outside 2 to the number of seats give an empty list. A full bracket gives the
        // same answer, so emptiness alone does not tell the two apart.
        EXPECT_TRUE(size.byes(seats + 1, 1).empty());
        EXPECT_TRUE(size.byes(1, 1).empty());
    }
    // A few rows as written: the four's second pattern for two, the eight's third for five, the sixteen's first
    // for two and its second for ten.
    EXPECT_EQ(eliteDrawSize(4).byes(2, 2), (std::vector<int>{1, 4}));
    // Five competitors leave 8 - 5 = 3 byes. On 1, 3 and 5 they fall into three different pairs,
    // so the competitors on 2, 4 and 6 each meet a bye, while 7 and 8 meet each other.
    EXPECT_EQ(eliteDrawSize(8).byes(5, 3), (std::vector<int>{1, 3, 5}));
    // Six byes on 11 to 16 fill three whole pairs, so a pattern may contain bouts of two byes.
    EXPECT_EQ(eliteDrawSize(16).byes(10, 2), (std::vector<int>{11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(eliteDrawSize(16).byes(15, 2), (std::vector<int>{1}));
    EXPECT_TRUE(eliteDrawSize(8).byes(5, 4).empty()); // "Random:" outside 1 to 3 sets none
    // The limits: 29 draws for four and eight, 49 for sixteen; only the eight lets one dojo meet.
    EXPECT_EQ(eliteDrawSize(4).drawLimit(), 29);
    EXPECT_EQ(eliteDrawSize(8).drawLimit(), 29);
    EXPECT_EQ(eliteDrawSize(16).drawLimit(), 49);
    EXPECT_FALSE(eliteDrawSize(8).dojosApart);
    EXPECT_TRUE(eliteDrawSize(4).dojosApart && eliteDrawSize(16).dojosApart);
}

TEST(EliteDraw, TwoBlankDojosNeverMeetEvenWhereOneDojoMay)
{
    // QString() is a null string, so both entries have a name but no dojo. They are refused even
    // with false as the second argument, which lets two entries of one named dojo meet.
    const std::vector<Entry> pair = {{QStringLiteral("A"), QString()}, {QStringLiteral("B"), QString()}};
    EXPECT_FALSE(pairsAcceptable(pair, false));
    const std::vector<Entry> oneDojo = {{QStringLiteral("A"), QStringLiteral("Kyokushin")},
                                        {QStringLiteral("B"), QStringLiteral("Kyokushin")}};
    // The same pair passes with false and fails with true, so the second argument alone decides
    // about a shared, named dojo.
    EXPECT_TRUE(pairsAcceptable(oneDojo, false));
    EXPECT_FALSE(pairsAcceptable(oneDojo, true));
}

// ------------------------------------------------------------------------------------------ elite eight, rounds

QString text(const db::Record& r, const char* f)
{
    // The stored text is returned untrimmed, so a field holding blanks would not pass as empty.
    return r.str(field(QString::fromLatin1(f)));
}

// The rounds of one event, each the flags its bouts set and what the chart shows after one press.
struct Round {
    const char* what;
    // The keys are pointers, so the map sorts them by address and not by name. Nothing may depend
    // on the order in which the flags are set or the fields are checked.
    std::map<const char*, int> flags;
    std::map<const char*, const char*> shows; // field → name ("" = blank)
};

// One event that the tests share. 4 beats 3 and then 1, so side A of the repechage is 3 against 1;
// 6 beats 5 and then 7, so side B is 5 against 7. The medals end as 6, 4 and 3, with 7 fourth. The
// list is built at the first call and handed out as a const reference, so a test cannot change it
// for the next one.
const std::vector<Round>& eliteRun()
{
    static const std::vector<Round> rounds = {
        {"round one: 1, 4, 6 and 7 win",
         {{"RESULTADOC1B", 1}, {"RESULTADOC4B", 1}, {"RESULTADOC6B", 1}, {"RESULTADOC7B", 1}},
         {{"CRONDAA2R", "C1"},
          {"CRONDAA2A", "C4"},
          {"CRONDAB2R", "C6"},
          {"CRONDAB2A", "C7"},
          {"CFINALA3R", ""},
          {"CREPECA1A", ""},
          {"PRIMERLUGARORO", ""},
          {"SEGUNDOLUGARPLATA", ""}}},
        {"semi-finals: 4 and 6 win; the repechage of both halves fills",
         {{"RRONDAA2A", 1}, {"RRONDAB2R", 1}},
         {{"CFINALA3R", "C4"},
          {"CFINALB3A", "C6"},
          {"CREPECA1A", "C3"},
          {"CREPECA1B", "C1"},
          {"CREPECA1AA", "C5"},
          {"CREPECA1BB", "C7"},
          {"CGANADOR", ""},
          // before the final, silver shows the lower half's finalist
          {"SEGUNDOLUGARPLATA", "C6"},
          {"PRIMERLUGARORO", ""}}},
        {"final: 6 wins",
         {{"RFINALB3A", 1}},
         {{"CGANADOR", "C6"}, {"PRIMERLUGARORO", "C6"}, {"SEGUNDOLUGARPLATA", "C4"}}},
        {"repechage: 3 wins side A, 7 side B; before the bronze bout the fourth place shows side B's winner",
         {{"RREPECA1A", 1}, {"RREPECA1BB", 1}},
         {{"CREPECA1W", "C3"},
          {"CREPECA1W_B", "C7"},
          {"CREPECAT1", "C7"},
          {"CGANADOR_B", ""},
          {"SUPERTERCERLUGARBRONCE", ""},
          {"CUARTOLUGARBRONCE", "C7"}}},
        {"bronze bout: 3 wins",
         {{"RREPECA1W", 1}},
         {{"CGANADOR_B", "C3"},
          {"SUPERTERCERLUGARBRONCE", "C3"},
          {"CUARTOLUGARBRONCE", "C7"},
          {"PRIMERLUGARORO", "C6"},
          {"SEGUNDOLUGARPLATA", "C4"}}},
    };
    return rounds;
}

TEST(EliteEight, AFullRunRoundByRoundAndASecondPressChangesNothing)
{
    db::Record r = filledChart();
    for (const Round& round : eliteRun()) {
        SCOPED_TRACE(round.what);
        setFlags(r, round.flags);
        // The rounds build up on one record, so each press also works out the earlier rounds
        // again.
        eight::advanceElite(r);
        for (const auto& [f, who] : round.shows)
            EXPECT_EQ(text(r, f), QString::fromLatin1(who)) << f;
        // The second press runs on a copy, so that a change it made would show here and not leak
        // into the next round.
        db::Record again = r;
        eight::advanceElite(again);
        EXPECT_EQ(again.values(), r.values());
    }
    // All results at once settle in one press to the same chart.
    db::Record once = filledChart();
    // No press comes between the rounds, so later results are set while their seats are still
    // blank.
    for (const Round& round : eliteRun())
        setFlags(once, round.flags);
    eight::advanceElite(once);
    EXPECT_EQ(once.values(), r.values());
}

TEST(EliteEight, TheFourthPlaceCarriesItsPointsAndTheBronzeBoutDecidesIt)
{
    db::Record r = filledChart();
    for (const Round& round : eliteRun())
        setFlags(r, round.flags);
    // Cleared before the first press, so the chart has both repechages decided and the bronze bout
    // open.
    setFlags(r, {{"RREPECA1W", 0}});
    // The two seats get different points, which shows whose were copied to fourth place: 2 belong
    // to 3 on the red seat, 5 to 7 on the blue one.
    r.set(field(QStringLiteral("PREPECA1W")), db::DecimalValue::fromInt(2));
    r.set(field(QStringLiteral("PREPECA1W_B")), db::DecimalValue::fromInt(5));
    eight::advanceElite(r);
    EXPECT_EQ(text(r, "CUARTOLUGARBRONCE"), QStringLiteral("C7")); // undecided: side B's winner
    EXPECT_EQ(r.dec(field(QStringLiteral("CUARTOLUGARPUNTOS"))), db::DecimalValue::fromInt(5));
    setFlags(r, {{"RREPECA1W_B", 1}}); // blue wins the bronze bout
    eight::advanceElite(r);
    EXPECT_EQ(text(r, "SUPERTERCERLUGARBRONCE"), QStringLiteral("C7"));
    EXPECT_EQ(text(r, "CUARTOLUGARBRONCE"), QStringLiteral("C3"));
    // The points move with the name: fourth place changes from 7 with 5 points to 3 with 2.
    EXPECT_EQ(r.dec(field(QStringLiteral("CUARTOLUGARPUNTOS"))), db::DecimalValue::fromInt(2));
}

TEST(EliteEight, ACorrectedResultAfterTheNextRoundFlowsThrough)
{
    db::Record r = filledChart();
    for (const Round& round : eliteRun())
        setFlags(r, round.flags);
    // This press writes 4 through the chart, so the correction has old names to replace.
    eight::advanceElite(r);
    // Bout 2 was won by 3, not 4: 3 goes on to the final and wins silver; 4 is the one the finalist beat.
    setFlags(r, {{"RESULTADOC4B", 0}, {"RESULTADOC3B", 1}});
    // The other flags still stand: RRONDAA2A now carries 3 to the final, and RFINALB3A still gives
    // that final to 6, which leaves 3 with silver.
    eight::advanceElite(r);
    EXPECT_EQ(text(r, "CRONDAA2A"), QStringLiteral("C3"));
    EXPECT_EQ(text(r, "CFINALA3R"), QStringLiteral("C3"));
    EXPECT_EQ(text(r, "SEGUNDOLUGARPLATA"), QStringLiteral("C3"));
    EXPECT_EQ(text(r, "CREPECA1A"), QStringLiteral("C4"));
    EXPECT_EQ(text(r, "CREPECA1W"), QStringLiteral("C4")); // the repechage A flag stands on its seat
    // Semi-final A withdrawn: the final's red seat, the silver and side A's repechage empty in the same press.
    setFlags(r, {{"RRONDAA2A", 0}});
    // Without a winner of the semi-final there is nobody whose beaten opponents could fill 1A and
    // 1B. RREPECA1A and RREPECA1W are still 1, but they now stand on empty seats and pass on a
    // blank, hence the empty 1W and bronze winner.
    eight::advanceElite(r);
    for (const char* f : {"CFINALA3R", "CREPECA1A", "CREPECA1B", "CREPECA1W", "CGANADOR_B"})
        EXPECT_EQ(text(r, f), QString()) << f;
    EXPECT_EQ(text(r, "CGANADOR"), QStringLiteral("C6")); // the final's blue flag still stands
    // Side B depends on the other semi-final, so its winner stays.
    EXPECT_EQ(text(r, "CREPECA1W_B"), QStringLiteral("C7"));
}

TEST(EliteEight, AdvancingNeverMakesTwoWinnersOfOneBout)
{
    db::Record r = filledChart();
    for (const Round& round : eliteRun())
        setFlags(r, round.flags);
    eight::advanceElite(r);
    setFlags(r, {{"RESULTADOC1B", 0}}); // a withdrawn result
    // With its one flag withdrawn, bout 1 has no result. The press must leave it open and not mark
    // 2 as the winner.
    eight::advanceElite(r);
    const auto& s = eight::seats();
    const std::pair<const Slot*, const Slot*> bouts[] = {{&s.position[0], &s.position[1]},
                                                         {&s.position[2], &s.position[3]},
                                                         {&s.semiAR, &s.semiAA},
                                                         {&s.semiBR, &s.semiBA},
                                                         {&s.finalA, &s.finalB},
                                                         {&s.repA1, &s.repA2},
                                                         {&s.repB1, &s.repB2},
                                                         {&s.repWinA, &s.repWinB}};
    // At most one flag of a bout may be set. A bout with none passes, as 1 against 2 does here.
    for (const auto& [a, b] : bouts)
        EXPECT_FALSE(isOne(r, a->result) && isOne(r, b->result)) << a->result;
}

} // namespace
