// The kata rules of the eight-competitor events of three and seven judges: the plain and the weighted sums, the
// seven judges' middle three, the four shared places with their tie counts and the manual-result rule.
#include <gtest/gtest.h>

#include <QStringList>
#include <string>
#include <vector>

#include "kata_rules/event_results.h"
#include "database/fields/KataEvent.h"
#include "database/record.h"
#include "kata_fixture.h"

using namespace qv;
using namespace qv::kata;
using namespace qv::kata::fixture;
using db::DecimalValue;
namespace KE = qv::db::f::KE;

namespace {

void setScores(db::Record& rec, int slot, const char* technical, const char* athletic)
{
    const SlotFields& f = KataLayout::get().slot(Family::FirstRound, slot);
    int j = 0;
    for (const DecimalValue& v : list(technical))
        rec.set(f.score(++j, Kind::Technical), v);
    j = 0;
    for (const DecimalValue& v : list(athletic))
        rec.set(f.score(++j, Kind::Athletic), v);
}

} // namespace

// One slot under each rule: the sides as they come out (the plain sum has none), the total.
TEST(EightSharedScoring, PlainSumWeightedSumAndTheMiddleThreeOfSeven)
{
    struct Case {
        const char* what;
        EventRules rules;
        const char *technical, *athletic;
        const char *sideT, *sideA, *total;
    };
    const Case cases[] = {
        {"three judges, plain sum of the technical scores", threeJudgesSum(), "8.00 8.50 9.00", "7.00 7.50 8.00",
         "0.00", "0.00", "25.50"},
        {"three judges, weighted, halves rounded away from zero", threeJudgesWeighted(), "8.00 8.50 9.00",
         "7.00 7.50 8.00", "1.79", "0.68", "2.47"},
        {"three judges, weighted, one unscored", threeJudgesWeighted(), "8.00 8.00 0", "9.00 0 0", "1.12", "0.27",
         "1.39"},
        {"seven judges, the worked example", sevenJudges(false), "8.00 8.50 7.50 9.00 8.00 7.00 8.50", "8 8 8 8 8 8 8",
         "1.72", "0.72", "2.44"},
        {"seven equal scores", sevenJudges(false), "8 8 8 8 8 8 8", "0 0 0 0 0 0 0", "1.68", "0.00", "1.68"},
        {"seven, ties dropped one by one", sevenJudges(false), "9 9 9 9 8 8 8", "7 7 6 6 6 5 5", "1.82", "0.54",
         "2.36"},
        {"seven, three judges scored: the lowest of them is left", sevenJudges(false), "9 8 7 0 0 0 0",
         "9.50 0 9.00 0 8.00 0 0", "0.49", "0.24", "0.73"},
        {"seven, nothing scored", sevenJudges(false), "", "", "0.00", "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        SlotScores in;
        const auto t = list(c.technical), a = list(c.athletic);
        std::copy(t.begin(), t.end(), in.technical.begin());
        std::copy(a.begin(), a.end(), in.athletic.begin());
        const SlotResult r = scoreSlot(in, c.rules.scoring);
        EXPECT_EQ(s(r.technical), c.sideT) << c.what;
        EXPECT_EQ(s(r.athletic), c.sideA) << c.what;
        EXPECT_EQ(s(r.total), c.total) << c.what;
        EXPECT_FALSE(r.tie) << c.what;
    }
}

// The eight-slot families' fourth tie count is the one typed: above 1 it marks the fourth place, whoever holds it
// (never an empty one); the other places as every family ranks them.
TEST(EightSharedRanking, ATypedFourthTieMarksTheFourthPlace)
{
    struct Case {
        const char* what;
        std::vector<Contender> in;
        bool countTyped, typed;
        std::array<ExpectedPlace, 4> places;
    };
    const ExpectedPlace none{0, "0.00", 0, false};
    const std::vector<Contender> five = {
        {1, d("9.00")}, {2, d("8.50")}, {3, d("8.50")}, {4, d("7.00")}, {5, d("6.00")}};
    const Case cases[] = {
        {"typed above 1",
         five,
         true,
         true,
         {{{1, "9.00", 0, false}, {2, "8.50", 2, true}, {3, "8.50", 0, true}, {4, "7.00", 0, true}}}},
        {"not typed",
         five,
         true,
         false,
         {{{1, "9.00", 0, false}, {2, "8.50", 2, true}, {3, "8.50", 0, true}, {4, "7.00", 0, false}}}},
        {"a family that counts its fourth",
         five,
         false,
         true,
         {{{1, "9.00", 0, false}, {2, "8.50", 2, true}, {3, "8.50", 0, true}, {4, "7.00", 0, false}}}},
        {"nobody at fourth",
         {{1, d("9.00")}, {2, d("8.00")}},
         true,
         true,
         {{{1, "9.00", 0, false}, {2, "8.00", 0, false}, none, none}}},
    };
    for (const Case& c : cases)
        expectPlaces(rankEvent(c.in, c.countTyped, c.typed), c.places, c.what);
}

// "Save results" of the three-judge form over a record: plain sums into the totals alone, the places with the
// silver points where the form shows them, the fourth tie count as typed, kind 3 on an event without one; a slot
// without a competitor is summed but takes no place; slots 9 to 16 and the tie-break values are left alone.
TEST(EightSharedResults, ThreeJudgesSaveResults)
{
    db::Record rec = blankEvent();
    seat(rec, 1, QStringLiteral("Ana"));
    setScores(rec, 1, "8.00 8.50 9.00", "7 7 7");
    seat(rec, 2, QStringLiteral("Bartholomew"), QStringLiteral("Fitzgerald"));
    setScores(rec, 2, "8.50 8.50 8.50", "");
    seat(rec, 3, QStringLiteral("Cris"));
    setScores(rec, 3, "8.00 8.00 8.00", "");
    setScores(rec, 4, "9.99 9.99 9.99", ""); // no competitor
    rec.set(KE::RESULTADOTC1, d("1.11"));
    rec.set(KE::RESULTADOAC1, d("2.22"));
    rec.set(KE::RESULTADOC1_9, d("3.00"));
    rec.set(KE::TIEBREAKERC1, DecimalValue::fromInt(2));
    rec.set(KE::SEGUNDOLUGARPUNTOS, d("4.00"));
    rec.set(KE::DESPLEGAEMPATES4, d("1.00"));
    rec.set(KE::CUARTOLUGARNOMBRE, QStringLiteral("stale"));

    ASSERT_FALSE(apply(compute(rec, threeJudgesSum()), rec));
    EXPECT_EQ(s(rec.dec(KE::RESULTADOC1)), "25.50");
    EXPECT_EQ(s(rec.dec(KE::RESULTADOTC1)), "1.11");
    EXPECT_EQ(s(rec.dec(KE::RESULTADOAC1)), "2.22");
    EXPECT_EQ(s(rec.dec(KE::RESULTADOC2)), "25.50");
    EXPECT_EQ(s(rec.dec(KE::RESULTADOC4)), "29.97");
    EXPECT_EQ(s(rec.dec(KE::RESULTADOC1_9)), "3.00");
    EXPECT_EQ(s(rec.dec(KE::TIEBREAKERC1)), "2.00");
    // Ana and Bartholomew level at the top: places 1 and 2 ask for a manual result, their points kept
    EXPECT_EQ(placeName(rec, 1), kMarker);
    EXPECT_EQ(placeName(rec, 2), kMarker);
    EXPECT_EQ(s(rec.dec(KE::PRIMERLUGARPUNTOS)), "25.50");
    EXPECT_EQ(s(rec.dec(KE::SEGUNDOLUGARPUNTOS1)), "25.50");
    EXPECT_EQ(s(rec.dec(KE::DESPLEGAEMPATES1)), "2.00");
    EXPECT_EQ(s(rec.dec(KE::DESPLEGAEMPATES2)), "0.00");
    EXPECT_EQ(s(rec.dec(KE::SEGUNDOLUGARPUNTOS)), "4.00");
    EXPECT_EQ(placeName(rec, 3), QStringLiteral("Cris Test"));
    EXPECT_EQ(s(rec.dec(KE::TERCERLUGARPUNTOS)), "24.00");
    EXPECT_EQ(placeName(rec, 4), QString()) << "a place nobody holds is blank";
    EXPECT_EQ(s(rec.dec(KE::DESPLEGAEMPATES4)), "1.00");
    EXPECT_EQ(rec.lng(KE::KEYDE357), 308);

    // a tie at second under an unshared first: the two places it fills alone ask for a manual result
    setScores(rec, 1, "9.00 9.00 9.00", "");
    seat(rec, 4, QStringLiteral("Dana"));
    setScores(rec, 4, "8.50 8.50 8.50", "");
    ASSERT_FALSE(apply(compute(rec, threeJudgesSum()), rec));
    EXPECT_EQ(placeName(rec, 1), QStringLiteral("Ana Test"));
    EXPECT_EQ(placeName(rec, 2), kMarker);
    EXPECT_EQ(placeName(rec, 3), kMarker);
    EXPECT_EQ(s(rec.dec(KE::SEGUNDOLUGARPUNTOS1)), "25.50");
    EXPECT_EQ(s(rec.dec(KE::DESPLEGAEMPATES2)), "2.00");
    EXPECT_EQ(placeName(rec, 4), QStringLiteral("Cris Test"));
    EXPECT_EQ(s(rec.dec(KE::CUARTOLUGARPUNTOS)), "24.00");

    // "Resultado" weighs both sides and marks no kind
    db::Record fresh = blankEvent();
    seat(fresh, 8, QStringLiteral("Eva"));
    setScores(fresh, 8, "8.00 8.50 9.00", "7.00 7.50 8.00");
    ASSERT_FALSE(apply(compute(fresh, threeJudgesWeighted()), fresh));
    EXPECT_EQ(s(fresh.dec(KE::RESULTADOTC8)), "1.79");
    EXPECT_EQ(s(fresh.dec(KE::RESULTADOAC8)), "0.68");
    EXPECT_EQ(s(fresh.dec(KE::RESULTADOC8)), "2.47");
    EXPECT_EQ(placeName(fresh, 1), QStringLiteral("Eva Test"));
    EXPECT_EQ(fresh.lng(KE::KEYDE357), 0);
}

// The seven-judge kind is marked only by "Save Results", whatever the modality says (the form, not the modality,
// names the family; kinds_test.cpp holds every family's kinds).
TEST(EightSharedResults, KindsMarkedAndRefused)
{
    db::Record rec = blankEvent();
    seat(rec, 1, QStringLiteral("Ana"));
    setScores(rec, 1, "8 8 8 8 8 8 8", "8 8 8 8 8 8 8");
    rec.set(KE::MODALIDAD, QStringLiteral("Kata Libre"));
    ASSERT_FALSE(apply(compute(rec, sevenJudges(false)), rec));
    EXPECT_EQ(rec.lng(KE::KEYDE357), 0);
    EXPECT_EQ(s(rec.dec(KE::RESULTADOC1)), "2.40");
    ASSERT_FALSE(apply(compute(rec, sevenJudges(true)), rec));
    EXPECT_EQ(rec.lng(KE::KEYDE357), 708);

    rec.set(KE::KEYDE357, DecimalValue::fromInt(508));
    EXPECT_TRUE(refusal(rec, sevenJudges(true))->contains(QStringLiteral("seven-judge eight-competitor events only")));
    EXPECT_TRUE(refusal(rec, sevenJudges(true))->contains(QStringLiteral("a five-judge eight-competitor event")));
}
