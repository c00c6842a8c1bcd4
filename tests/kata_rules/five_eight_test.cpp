// The five-judge eight-competitor event: the five technical scores less the highest and the lowest, unweighted,
// with the two keep switches; the shared places of the eight slots.
#include <gtest/gtest.h>

#include <QStringList>
#include <string>
#include <vector>

#include "kata_fixture.h"
#include "kata_rules/event_results.h"

using namespace qv;
using namespace qv::kata;
using namespace qv::kata::fixture;
using db::DecimalValue;
namespace KE = qv::db::f::KE;

namespace {

void setScores(db::Record& rec, int slot, const char* technical)
{
    const SlotFields& f = KataLayout::get().slot(Family::FirstRound, slot);
    int j = 0;
    for (const QString& v : QString::fromLatin1(technical).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        rec.set(f.score(++j, Kind::Technical), d(v.toLatin1().constData()));
}

} // namespace

// One slot: highest and lowest dropped once each (also when several judges gave them), added back only by a
// switch holding exactly 1; the highest, the lowest and the result come out as the tie totals.
TEST(FiveJudgesEight, ScoringWithTheKeepSwitches)
{
    struct Case {
        const char* what;
        const char* scores;
        const char *keepHigh, *keepLow;
        const char *high, *low, *result;
    };
    const Case cases[] = {
        {"switches off", "9.00 8.50 8.50 8.00 8.00", "0", "0", "9.00", "8.00", "25.00"},
        {"five equal scores", "7.50 7.50 7.50 7.50 7.50", "0", "0", "7.50", "7.50", "22.50"},
        {"keep the highest", "9.00 8.50 8.50 8.00 8.00", "1", "0", "9.00", "8.00", "34.00"},
        {"keep the lowest", "9.00 8.50 8.50 8.00 8.00", "0", "1", "9.00", "8.00", "33.00"},
        {"keep both: the sum of all five", "9.00 8.50 8.50 8.00 8.00", "1", "1", "9.00", "8.00", "42.00"},
        {"a switch at 2 counts for nothing", "9.00 8.50 8.50 8.00 8.00", "2", "0", "9.00", "8.00", "25.00"},
        {"a switch at 0.50 counts for nothing", "9.00 8.50 8.50 8.00 8.00", "0", "0.50", "9.00", "8.00", "25.00"},
        {"an empty slot", "", "0", "0", "0.00", "0.00", "0.00"},
        {"two judges unscored count as 0", "9.00 8.00 7.00", "0", "0", "9.00", "0.00", "15.00"},
    };
    const ScoringRules rules = fiveJudgesEight().scoring;
    for (const Case& c : cases) {
        SlotScores in;
        int j = 0;
        for (const QString& v : QString::fromLatin1(c.scores).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            in.technical[static_cast<size_t>(j++)] = d(v.toLatin1().constData());
        in.markHigh = d(c.keepHigh);
        in.markLow = d(c.keepLow);
        const SlotResult r = scoreSlot(in, rules);
        ASSERT_TRUE(r.tie) << c.what;
        EXPECT_EQ(s(r.tie->high), c.high) << c.what;
        EXPECT_EQ(s(r.tie->low), c.low) << c.what;
        EXPECT_EQ(s(r.total), c.result) << c.what;
        EXPECT_EQ(s(r.tie->total), c.result) << c.what;
    }
}

// "Save Results" over a record: the switches are judge 4's and judge 5's athletic scores, counting at exactly 1 (a
// 0.50 there adds nothing); the highest, the lowest and the result go to the athletic scores of judges 1 to 3; the
// competitors level fill consecutive places, each marked, and a lone competitor keeps its place.
TEST(FiveJudgesEight, SaveResultsOverTheRecord)
{
    db::Record rec = blankEvent();
    rec.set(KE::MODALIDAD, QStringLiteral("Kata 5 Jueces"));
    seat(rec, 1, QStringLiteral("Ana"));
    setScores(rec, 1, "9.00 8.50 8.50 8.00 8.00");
    rec.set(KE::JUEZ4AC1, d("0.50"));
    rec.set(KE::JUEZ1AC1, d("7.70"));
    for (int slot = 2; slot <= 3; ++slot)
        seat(rec, slot, QStringLiteral("Competitor %1").arg(slot));

    ASSERT_FALSE(apply(compute(rec, fiveJudgesEight()), rec));
    EXPECT_EQ(s(rec.dec(KE::RESULTADOC1)), "25.00") << "a switch at 0.50 keeps nothing";
    EXPECT_EQ(s(rec.dec(KE::JUEZ1AC1)), "9.00");
    EXPECT_EQ(s(rec.dec(KE::JUEZ2AC1)), "8.00");
    EXPECT_EQ(s(rec.dec(KE::JUEZ3AC1)), "25.00");
    EXPECT_EQ(s(rec.dec(KE::JUEZ4AC1)), "0.50");
    EXPECT_EQ(s(rec.dec(KE::TIETOTALC1)), "0.00") << "the tie fields are not this form's";
    EXPECT_EQ(s(rec.dec(KE::RESULTADOTC1)), "0.00");
    EXPECT_EQ(rec.lng(KE::KEYDE357), 508);
    // one scored competitor keeps the first place; the two unscored are tied at the second
    EXPECT_EQ(placeName(rec, 1), QStringLiteral("Ana Test"));
    EXPECT_EQ(s(rec.dec(KE::PRIMERLUGARPUNTOS)), "25.00");
    EXPECT_EQ(s(rec.dec(KE::DESPLEGAEMPATES1)), "0.00");
    EXPECT_EQ(placeName(rec, 2), kMarker);
    EXPECT_EQ(placeName(rec, 3), kMarker);
    EXPECT_EQ(s(rec.dec(KE::DESPLEGAEMPATES2)), "2.00");
    EXPECT_EQ(placeName(rec, 4), QString()) << "a place nobody holds is blank";

    // the keep-highest switch of slot 1; slots 2 and 3 scored level below: the third place counts its own tie
    rec.set(KE::JUEZ4AC1, d("1"));
    rec.set(KE::TIEHIC1, d("1")); // not this form's switch: nothing more is added
    seat(rec, 4, QStringLiteral("Dana"));
    setScores(rec, 4, "9.00 9.00 9.00 9.00 9.00");
    setScores(rec, 2, "8.00 8.00 8.00 8.00 8.00");
    setScores(rec, 3, "8.00 8.00 8.00 8.00 8.00");
    ASSERT_FALSE(apply(compute(rec, fiveJudgesEight()), rec));
    EXPECT_EQ(s(rec.dec(KE::RESULTADOC1)), "34.00");
    EXPECT_EQ(placeName(rec, 1), QStringLiteral("Ana Test"));
    EXPECT_EQ(placeName(rec, 2), QStringLiteral("Dana Test"));
    EXPECT_EQ(s(rec.dec(KE::SEGUNDOLUGARPUNTOS1)), "27.00");
    EXPECT_EQ(placeName(rec, 3), kMarker);
    EXPECT_EQ(placeName(rec, 4), kMarker) << "the second bronze goes to the tie, not below it";
    EXPECT_EQ(s(rec.dec(KE::DESPLEGAEMPATES3)), "2.00");
}
