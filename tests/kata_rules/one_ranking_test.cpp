// One ranking for every pass of every kata form that ranks the first-round slots: competitors level at a place fill
// consecutive places, each marked for a manual result with its points kept, and the place after them takes the next
// competitor; the second place's points stand in SEGUNDOLUGARPUNTOS1, and where the event's windows show
// SEGUNDOLUGARPUNTOS (the sixteen-competitor events) in that field as well.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "database/fields/KataEvent.h"
#include "kata_fixture.h"
#include "kata_rules/draw_results.h"
#include "kata_rules/event_results.h"
#include "kata_rules/kinds.h"
#include "kata_rules/traditional.h"

using namespace qv;
using namespace qv::kata;
using namespace qv::kata::fixture;
namespace KE = qv::db::f::KE;
using db::DecimalValue;

namespace {

// A form's pass over the record, as its button runs it.
struct Pass {
    const char* what;
    FormFamily family; // the kind of event it computes
    std::function<std::optional<Overflow>(db::Record&)> run;
    bool showsSecondPoints; // the event's windows show SEGUNDOLUGARPUNTOS
};

std::function<std::optional<Overflow>(db::Record&)> by(EventRules rules)
{
    return [rules](db::Record& rec) { return apply(compute(rec, rules), rec); };
}

std::function<std::optional<Overflow>(db::Record&)> bout(BoutPanel panel)
{
    return [panel](db::Record& rec) {
        BoutWinner winner{};
        return applyBout(rec, winner, panel);
    };
}

int code(FormFamily f)
{
    return kindOf(f).code;
}

// Every judge of slot n (technical and athletic) gives `score`, and the slot holds `total` as a result already (the
// slots a pass does not score are ranked on it), also as its tiebreak total without a ticked box (the team
// traditional event's).
void score(db::Record& rec, int n, DecimalValue score, DecimalValue total)
{
    const SlotFields& f = slotOf(Family::FirstRound, n);
    for (int j = 1; j <= 7; ++j) {
        rec.set(f.score(j, Kind::Technical), score);
        rec.set(f.score(j, Kind::Athletic), score);
    }
    rec.set(f.result, total);
    rec.set(f.resultAthletic, total);
}

} // namespace

TEST(OneRanking, LevelCompetitorsFillConsecutivePlacesInEveryPass)
{
    using F = FormFamily;
    const Pass passes[] = {
        {"five-judge sixteen, Update Results", F::FiveJudgesSixteen, by(fiveJudgesSixteen()), true},
        {"five-judge elite, Update Results", F::FiveJudgesElite, by(fiveJudgesElite()), true},
        {"five-judge elite, Resultado", F::FiveJudgesElite, by(fiveJudgesFirstEight()), true},
        {"three-judge sixteen, Update Results", F::ThreeJudgesSixteen, by(threeJudgesSixteen()), true},
        {"three-judge elite, Update Results", F::ThreeJudgesElite, by(threeJudgesElite()), true},
        {"three-judge sixteen, Resultado", F::ThreeJudgesSixteen, by(threeJudgesFirstEight()), true},
        {"five-judge draw on a sixteen event, Resultado", F::FiveJudgesSixteen,
         by(drawResultado(DrawJudges::Five, code(F::FiveJudgesSixteen))), true},
        {"five-judge draw on a sixteen event, Save Results", F::FiveJudgesSixteen,
         by(drawSaveResults(DrawJudges::Five, code(F::FiveJudgesSixteen))), true},
        {"five-judge draw on an elite event, Resultado", F::FiveJudgesElite,
         by(drawResultado(DrawJudges::Five, code(F::FiveJudgesElite))), true},
        {"five-judge draw on an eight event, Resultado", F::FiveJudgesEight,
         by(drawResultado(DrawJudges::Five, code(F::FiveJudgesEight))), false},
        {"three-judge draw on a sixteen event, Resultado", F::ThreeJudgesSixteen,
         by(drawResultado(DrawJudges::Three, code(F::ThreeJudgesSixteen))), true},
        {"three-judge draw on an eight event, Resultado", F::ThreeJudgesEight,
         by(drawResultado(DrawJudges::Three, code(F::ThreeJudgesEight))), false},
        {"five-judge eight, Save Results", F::FiveJudgesEight, by(fiveJudgesEight()), false},
        {"three-judge eight, Save results", F::ThreeJudgesEight, by(threeJudgesSum()), false},
        {"three-judge eight, Resultado", F::ThreeJudgesEight, by(threeJudgesWeighted()), false},
        {"seven-judge eight, Save Results", F::SevenJudgesEight, by(sevenJudges(true)), false},
        {"seven-judge eight, Resultado", F::SevenJudgesEight, by(sevenJudges(false)), false},
        {"traditional, Save Results", F::Traditional, applyTraditional, false},
        {"team traditional, Save Results", F::TraditionalTeam, applyTraditionalTeam, false},
        {"five-judge team kata bout, Save Results", F::FiveJudgesBout, bout(BoutPanel::Five), false},
        {"three-judge team kata bout, Save results", F::ThreeJudgesBout, bout(BoutPanel::Three), false},
        {"seven-judge team kata bout, Save Results", F::SevenJudgesBout, bout(BoutPanel::Seven), false},
    };
    const char* const totals[] = {"24.00", "22.50", "22.50", "21.00", "19.50"};
    const DecimalValue untouched = d("5.55");
    for (const Pass& pass : passes) {
        SCOPED_TRACE(pass.what);
        // the score every judge gives for a total: the pass's own total of a slot whose judges all give 10.00
        db::Record probe = blankEvent();
        probe.set(KE::KEYDE357, DecimalValue::fromInt(code(pass.family)));
        seat(probe, 1, QStringLiteral("P"));
        score(probe, 1, d("10.00"), d("0.00"));
        ASSERT_FALSE(pass.run(probe));
        const DecimalValue perTen = probe.dec(slotOf(Family::FirstRound, 1).result);
        ASSERT_FALSE(perTen.isZero());

        db::Record rec = blankEvent();
        rec.set(KE::KEYDE357, DecimalValue::fromInt(code(pass.family)));
        rec.set(KE::SEGUNDOLUGARPUNTOS, untouched);
        for (int n = 1; n <= 5; ++n) {
            seat(rec, n, QStringLiteral("S%1").arg(n));
            const DecimalValue total = d(totals[n - 1]);
            score(rec, n, *DecimalValue::divide(total * DecimalValue::fromInt(10), perTen, 2), total);
        }
        ASSERT_FALSE(pass.run(rec));
        for (int n = 1; n <= 5; ++n)
            ASSERT_EQ(s(rec.dec(slotOf(Family::FirstRound, n).result)), totals[n - 1]) << "slot " << n;

        EXPECT_EQ(placeName(rec, 1).trimmed(), QStringLiteral("S1 Test"));
        EXPECT_EQ(s(rec.dec(KE::PRIMERLUGARPUNTOS)), "24.00");
        EXPECT_EQ(placeName(rec, 2).trimmed(), kMarker.trimmed());
        EXPECT_EQ(s(rec.dec(KE::SEGUNDOLUGARPUNTOS1)), "22.50");
        EXPECT_EQ(s(rec.dec(KE::SEGUNDOLUGARPUNTOS)), pass.showsSecondPoints ? "22.50" : s(untouched));
        EXPECT_EQ(placeName(rec, 3).trimmed(), kMarker.trimmed()) << "the second competitor level at 22.50";
        EXPECT_EQ(s(rec.dec(KE::TERCERLUGARPUNTOS)), "22.50");
        EXPECT_EQ(placeName(rec, 4).trimmed(), QStringLiteral("S4 Test"));
        EXPECT_EQ(s(rec.dec(KE::CUARTOLUGARPUNTOS)), "21.00");
        EXPECT_EQ(s(rec.dec(KE::DESPLEGAEMPATES2)), "2.00");
        EXPECT_EQ(s(rec.dec(KE::DESPLEGAEMPATES3)), "0.00");
    }
}
