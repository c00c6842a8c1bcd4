// The draw forms' computations over a record: "Resultado" and "Save Results" of both forms.
#include <gtest/gtest.h>

#include <QString>
#include <initializer_list>
#include <string>
#include <vector>

#include "kata_rules/draw_results.h"
#include "database/fields/KataEvent.h"
#include "database/record.h"
#include "kata_fixture.h"

using namespace qv;
using namespace qv::kata;
using namespace qv::kata::fixture;
using db::DecimalValue;
namespace KE = qv::db::f::KE;

namespace {

// Judges 1, 2, … of one side, written "7.5 8.0 7.8".
void setSide(db::Record& rec, Family f, int k, Kind kind, const char* list)
{
    int j = 0;
    for (const QString& v : QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        rec.set(slotOf(f, k).score(++j, kind), d(v.toLatin1().constData()));
}

// A competitor in slot k of f with these scores.
void seat(db::Record& rec, Family f, int k, const QString& first, const char* technical, const char* athletic)
{
    rec.set(slotOf(f, k).firstName, first);
    rec.set(slotOf(f, k).lastName, QStringLiteral("Test"));
    setSide(rec, f, k, Kind::Technical, technical);
    setSide(rec, f, k, Kind::Athletic, athletic);
}

// A competitor whose stored total is `total` (the three-judge "Save Results" ranks totals as stored).
void seatTotal(db::Record& rec, Family f, int k, const QString& first, const char* total)
{
    rec.set(slotOf(f, k).firstName, first);
    rec.set(slotOf(f, k).lastName, QStringLiteral("Test"));
    rec.set(slotOf(f, k).result, d(total));
}

template <class F> std::string dec(const db::Record& rec, F field)
{
    return s(rec.dec(field));
}

QString placeName(const db::Record& rec, PlaceGroup g, int p)
{
    return rec.str(KataLayout::get().place(g, p).name);
}

std::string placePoints(const db::Record& rec, PlaceGroup g, int p)
{
    return s(rec.dec(KataLayout::get().place(g, p).points));
}

void run(db::Record& rec, const EventRules& rules)
{
    ASSERT_FALSE(refusal(rec, rules));
    ASSERT_FALSE(apply(compute(rec, rules), rec));
}

} // namespace

// Every judge score of the draw and final-bout slots is DECIMAL(5,2), judge 1's technical score of 1D and 1W
// included (the dictionary widened those two so that a 10.00 stays whole).
TEST(DrawLayout, EveryJudgeScoreOfTheDrawAndFinalSlotsHoldsTen)
{
    const db::Record rec = blankEvent();
    const auto& fields = rec.def().fields();
    for (Family f : {Family::TieBreak, Family::Final}) {
        for (const SlotFields& slot : KataLayout::get().slotsOf(f)) {
            for (int j = 1; j <= kMaxJudges; ++j) {
                for (Kind kind : {Kind::Technical, Kind::Athletic}) {
                    const auto& type = fields[static_cast<size_t>(slot.score(j, kind))].type;
                    EXPECT_EQ(type.digits, 5) << slot.suffix << " judge " << j;
                    EXPECT_EQ(type.places, 2) << slot.suffix << " judge " << j;
                }
            }
        }
    }
}

// "Resultado" of the five-judge form: slots 1 to 8 by the five-judge rule (worked figures, rounding half away
// from zero), the second place's points in SEGUNDOLUGARPUNTOS1; slot 9 and the draw slots are not scored.
TEST(DrawResultado, FiveJudgesScoreTheFirstEightSlots)
{
    db::Record rec = blankEvent();
    seat(rec, Family::FirstRound, 1, QStringLiteral("A"), "7.5 8.0 7.8 8.2 7.9", "8.0 8.1 7.9 8.3 8.0");
    seat(rec, Family::FirstRound, 2, QStringLiteral("B"), "8.05 8.05 8.05 8.05 8.05", "7.75 7.80 7.80 7.75 7.80");
    seat(rec, Family::FirstRound, 3, QStringLiteral("C"), "8.00 7.50 7.00 0 0", "");
    seat(rec, Family::FirstRound, 9, QStringLiteral("I"), "9 9 9 9 9", "9 9 9 9 9");
    seat(rec, Family::TieBreak, 1, QStringLiteral("D"), "9 9 9 9 9", "9 9 9 9 9");
    run(rec, drawResultado(DrawJudges::Five));

    struct Expect {
        db::Field technical, athletic, total;
        const char *t, *a, *sum;
    };
    const Expect results[] = {
        {KE::RESULTADOTC1, KE::RESULTADOAC1, KE::RESULTADOC1, "16.59", "7.23", "23.82"},
        {KE::RESULTADOTC2, KE::RESULTADOAC2, KE::RESULTADOC2, "16.91", "7.01", "23.92"},
        {KE::RESULTADOTC3, KE::RESULTADOAC3, KE::RESULTADOC3, "10.15", "0.00", "10.15"},
        {KE::RESULTADOTC1_9, KE::RESULTADOAC1_9, KE::RESULTADOC1_9, "0.00", "0.00", "0.00"},
        {KE::RESULTADOTC1D, KE::RESULTADOAC1D, KE::RESULTADOC1D, "0.00", "0.00", "0.00"},
    };
    for (const Expect& slot : results) {
        EXPECT_EQ(dec(rec, slot.technical), slot.t) << slot.sum;
        EXPECT_EQ(dec(rec, slot.athletic), slot.a) << slot.sum;
        EXPECT_EQ(dec(rec, slot.total), slot.sum);
    }
    EXPECT_EQ(placeName(rec, PlaceGroup::Event, 1), QStringLiteral("B Test"));
    EXPECT_EQ(placePoints(rec, PlaceGroup::Event, 1), "23.92");
    EXPECT_EQ(dec(rec, KE::SEGUNDOLUGARPUNTOS1), "23.82");
    EXPECT_EQ(placeName(rec, PlaceGroup::Event, 3), QStringLiteral("C Test"));
    // the fourth place: no competitor holds it, so it is blank (not what it held)
    EXPECT_EQ(placeName(rec, PlaceGroup::Event, 4), QString());
}

// "Resultado" of the three-judge form: the plain sum of the three judges' scores, not the five-judge rule with
// judges 4 and 5 at 0 (8.00, 7.50, 7.00 give 22.50, where the five-judge rule gives 10.15).
TEST(DrawResultado, ThreeJudgesSumTheirScores)
{
    db::Record rec = blankEvent();
    seat(rec, Family::FirstRound, 1, QStringLiteral("A"), "8.00 7.50 7.00 9.00 9.00", "7.00 7.00 7.00");
    seat(rec, Family::FirstRound, 2, QStringLiteral("B"), "8.10 8.20 8.30", "");
    seat(rec, Family::FirstRound, 3, QStringLiteral("C"), "8.10 8.20 8.30", "");
    run(rec, drawResultado(DrawJudges::Three));
    EXPECT_EQ(dec(rec, KE::RESULTADOC1), "22.50");
    EXPECT_EQ(dec(rec, KE::RESULTADOTC1), "22.50");
    EXPECT_EQ(dec(rec, KE::RESULTADOAC1), "0.00");
    EXPECT_EQ(dec(rec, KE::RESULTADOC2), "24.60");
    // B and C level at the top share the first place (the draw settles it); A takes the next
    EXPECT_EQ(dec(rec, KE::DESPLEGAEMPATES1), "2.00");
    EXPECT_EQ(placeName(rec, PlaceGroup::Event, 1), QStringLiteral("C Test"));
    EXPECT_EQ(placePoints(rec, PlaceGroup::Event, 1), "24.60");
    EXPECT_EQ(placeName(rec, PlaceGroup::Event, 2), QStringLiteral("A Test"));
    EXPECT_EQ(dec(rec, KE::SEGUNDOLUGARPUNTOS1), "22.50");
    EXPECT_EQ(placeName(rec, PlaceGroup::Event, 3), QString());
}

// "Save Results" of the five-judge form scores every slot with its marks: the worked slot of the event pass in
// event slot 12 and the worked slot of the later-stage pass in draw slot 2 and final slot 3F, in each state of
// the two marks; a mark holding 2 gives a tie total of 0 and leaves the total as scored.
TEST(DrawSaveResults, FiveJudgesRaiseEverySlotByItsMarks)
{
    struct Case {
        Family family;
        int slot;
        const char *technical, *athletic;
        const char *high, *low;
        const char *t, *a, *tieHigh, *tieLow, *tieTotal, *total;
    };
    const char* ev = "8.10 7.65 8.35 7.90 8.00";
    const char* ea = "7.80 8.45 8.20 7.75 8.05";
    const char* lt = "7.5 8.0 7.8 8.2 7.9";
    const char* la = "8.0 8.1 7.9 8.3 8.0";
    const Case cases[] = {
        {Family::FirstRound, 12, ev, ea, "0", "0", "16.80", "7.22", "8.39", "7.69", "24.02", "24.02"},
        {Family::FirstRound, 12, ev, ea, "1", "0", "16.80", "7.22", "8.39", "7.69", "32.41", "32.41"},
        {Family::FirstRound, 12, ev, ea, "0", "1", "16.80", "7.22", "8.39", "7.69", "31.71", "31.71"},
        {Family::FirstRound, 12, ev, ea, "1", "1", "16.80", "7.22", "8.39", "7.69", "40.10", "40.10"},
        {Family::TieBreak, 2, lt, la, "0", "0", "16.59", "7.23", "8.23", "7.62", "23.82", "23.82"},
        {Family::TieBreak, 2, lt, la, "1", "0", "16.59", "7.23", "8.23", "7.62", "32.05", "32.05"},
        {Family::TieBreak, 2, lt, la, "0", "1", "16.59", "7.23", "8.23", "7.62", "31.44", "31.44"},
        {Family::TieBreak, 2, lt, la, "1", "1", "16.59", "7.23", "8.23", "7.62", "39.67", "39.67"},
        {Family::TieBreak, 2, lt, la, "2", "0", "16.59", "7.23", "8.23", "7.62", "0.00", "23.82"},
        {Family::SemiFinal, 3, lt, la, "1", "0", "16.59", "7.23", "8.23", "7.62", "32.05", "32.05"},
        {Family::Final, 2, lt, la, "1", "1", "16.59", "7.23", "8.23", "7.62", "39.67", "39.67"},
        // weighted extremes stored one by one: 8.15 x 0.7 = 5.705 -> 5.71, 8.35 x 0.3 = 2.505 -> 2.51
        {Family::TieBreak, 4, "8.15 8.15 8.15 8.15 8.15", "8.35 8.35 8.35 8.35 8.35", "0", "0", "17.12", "7.52", "8.22",
         "8.22", "24.64", "24.64"},
        // a draw slot without scores and "Hi Scored" ticked
        {Family::TieBreak, 3, "", "", "1", "0", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        const std::string what = slotOf(c.family, c.slot).suffix + " marks " + c.high + c.low;
        db::Record rec = blankEvent();
        seat(rec, c.family, c.slot, QStringLiteral("X"), c.technical, c.athletic);
        const SlotFields& f = slotOf(c.family, c.slot);
        rec.set(f.markHigh, d(c.high));
        rec.set(f.markLow, d(c.low));
        rec.set(f.tieBreaker, d("3"));
        for (int pass = 1; pass <= 2; ++pass) { // a second save without a change gives the same values
            run(rec, drawSaveResults(DrawJudges::Five));
            EXPECT_EQ(dec(rec, f.resultTechnical), c.t) << what;
            EXPECT_EQ(dec(rec, f.resultAthletic), c.a) << what;
            EXPECT_EQ(dec(rec, f.tieTotalHigh), c.tieHigh) << what;
            EXPECT_EQ(dec(rec, f.tieTotalLow), c.tieLow) << what;
            EXPECT_EQ(dec(rec, f.tieTotal), c.tieTotal) << what;
            EXPECT_EQ(dec(rec, f.result), c.total) << what << " pass " << pass;
            // the tie-break value starts afresh, but the final bout keeps its own; the marks stay
            EXPECT_EQ(s(rec.dec(f.tieBreaker)), c.family == Family::Final ? "3.00" : "0.00") << what;
            EXPECT_EQ(s(rec.dec(f.markHigh)), s(d(c.high))) << what;
        }
    }
}

// The draw places: tied draw slots take consecutive places and ask for a manual result (nobody is dropped, nobody
// listed twice); empty draw slots take no place; the semi-finals are bouts, the winners' places come from the
// final bout and the semi-final losers; an event without a kind is marked 5, another kind stays.
TEST(DrawSaveResults, DrawFinalAndWinnerPlaces)
{
    struct Case {
        const char* what;
        std::vector<const char*> draw; // technical middle sums of 1D.. ("" leaves the slot empty)
        std::array<const char*, 4> names;
        std::array<const char*, 4> points;
    };
    const char* m = " Buscar Resultado Manual";
    const Case cases[] = {
        {"9.10, 9.10, 8.00, 7.50",
         {"13.00", "13.00", "11.43", "10.71"},
         {m, m, m, m},
         {"9.10", "9.10", "8.00", "7.50"}},
        {"9.00, 8.00, two empty",
         {"12.86", "11.43", "", ""},
         {"D1 Test", "D2 Test", "", ""},
         {"9.00", "8.00", "0.00", "0.00"}},
        {"all different",
         {"10.00", "12.00", "11.00", "9.00"},
         {"D2 Test", "D3 Test", "D1 Test", "D4 Test"},
         {"8.40", "7.70", "7.00", "6.30"}},
    };
    for (const Case& c : cases) {
        db::Record rec = blankEvent();
        int k = 0;
        for (const char* middle : c.draw) {
            ++k;
            if (!*middle)
                continue;
            // judges 2 to 4 count: a third of the middle sum each (the rest on judge 4)
            const DecimalValue third = *DecimalValue::divide(d(middle), DecimalValue::fromInt(3), 2);
            const DecimalValue rest = d(middle) - third - third;
            seat(rec, Family::TieBreak, k, QStringLiteral("D%1").arg(k), "", "");
            const SlotFields& f = slotOf(Family::TieBreak, k);
            rec.set(f.score(2, Kind::Technical), third);
            rec.set(f.score(3, Kind::Technical), third);
            rec.set(f.score(4, Kind::Technical), rest);
            rec.set(f.score(5, Kind::Technical), d("0"));
            rec.set(f.score(1, Kind::Technical), d("9.99"));
        }
        run(rec, drawSaveResults(DrawJudges::Five));
        for (int p = 1; p <= 4; ++p) {
            EXPECT_EQ(placeName(rec, PlaceGroup::Draw, p).toStdString(), c.names[static_cast<size_t>(p - 1)])
                << c.what << " place " << p;
            EXPECT_EQ(placePoints(rec, PlaceGroup::Draw, p), c.points[static_cast<size_t>(p - 1)])
                << c.what << " place " << p;
        }
    }

    db::Record rec = blankEvent();
    seat(rec, Family::SemiFinal, 1, QStringLiteral("F1"), "", "0 8.50 8.50 8.50 9");
    seat(rec, Family::SemiFinal, 2, QStringLiteral("F2"), "", "0 8.70 8.70 8.70 9");
    seat(rec, Family::SemiFinal, 3, QStringLiteral("F3"), "", "0 8.00 8.00 8.00 9");
    seat(rec, Family::SemiFinal, 4, QStringLiteral("F4"), "", "0 7.00 7.00 7.00 9");
    seat(rec, Family::Final, 1, QStringLiteral("W1"), "", "0 9.00 9.00 9.00 9");
    seat(rec, Family::Final, 2, QStringLiteral("W2"), "", "0 9.50 9.50 9.50 9");
    run(rec, drawSaveResults(DrawJudges::Five));
    // 1F 7.65 (8.50 x 3 x 0.3), 2F 7.83: 2F first, 1F second and third of the winners
    EXPECT_EQ(placeName(rec, PlaceGroup::Final, 1), QStringLiteral("F2 Test"));
    EXPECT_EQ(placePoints(rec, PlaceGroup::Final, 1), "7.83");
    EXPECT_EQ(placeName(rec, PlaceGroup::Final, 2), QStringLiteral("F1 Test"));
    EXPECT_EQ(placePoints(rec, PlaceGroup::Final, 2), "7.65");
    EXPECT_EQ(placeName(rec, PlaceGroup::Final, 3), QStringLiteral("F3 Test"));
    EXPECT_EQ(placeName(rec, PlaceGroup::Final, 4), QStringLiteral("F4 Test"));
    const char* winners[] = {"W2 Test", "W1 Test", "F1 Test", "F4 Test"};
    const char* winnerPoints[] = {"8.40", "8.10", "7.65", "6.30"};
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(placeName(rec, PlaceGroup::Win, p).toStdString(), winners[p - 1]) << p;
        EXPECT_EQ(placePoints(rec, PlaceGroup::Win, p), winnerPoints[p - 1]) << p;
    }
    EXPECT_EQ(dec(rec, KE::KEYDE357), "5.00");

    db::Record seven = blankEvent();
    seven.set(KE::KEYDE357, d("7"));
    run(seven, drawSaveResults(DrawJudges::Five));
    EXPECT_EQ(dec(seven, KE::KEYDE357), "7.00");
    seven.set(KE::KEYDE357, d("3"));
    EXPECT_TRUE(refusal(seven, drawSaveResults(DrawJudges::Five)));
    EXPECT_FALSE(refusal(seven, drawSaveResults(DrawJudges::Three)));
}

// "Save Results" of the three-judge form: a draw slot's total is the plain sum of its three judges (its side
// results are left alone, judges 4 to 7 and the athletic scores ignored, marks add nothing), a winner slot is
// three judges weighted; the event and semi-final slots are not scored but ranked as stored, and their tie
// values (not the final bout's) start afresh.
TEST(DrawSaveResults, ThreeJudgesScoreTheDrawAndFinalBoutOnly)
{
    db::Record rec = blankEvent();
    seat(rec, Family::TieBreak, 1, QStringLiteral("D1"), "9.50 9.40 9.30 9.90 9.90", "5 5 5");
    rec.set(KE::RESULTADOTC1D, d("1.11"));
    rec.set(slotOf(Family::TieBreak, 1).markHigh, d("1"));
    seat(rec, Family::TieBreak, 2, QStringLiteral("D2"), "9.00 9.00 9.00", "");
    rec.set(slotOf(Family::TieBreak, 2).markHigh, d("2"));
    seat(rec, Family::Final, 1, QStringLiteral("W1"), "8.05 8.05 8.05 9", "7.75 7.80 7.80");
    rec.set(slotOf(Family::Final, 1).tieBreaker, d("4"));
    rec.set(slotOf(Family::Final, 1).tieTotal, d("5"));
    seatTotal(rec, Family::SemiFinal, 1, QStringLiteral("F1"), "8.50");
    rec.set(slotOf(Family::SemiFinal, 1).score(2, Kind::Technical), d("9"));
    rec.set(slotOf(Family::SemiFinal, 1).tieTotal, d("3"));
    rec.set(slotOf(Family::FirstRound, 5).tieTotal, d("3"));
    rec.set(slotOf(Family::FirstRound, 5).tieBreaker, d("3"));
    run(rec, drawSaveResults(DrawJudges::Three));

    EXPECT_EQ(dec(rec, KE::RESULTADOC1D), "28.20");
    EXPECT_EQ(dec(rec, KE::RESULTADOTC1D), "1.11");
    EXPECT_EQ(dec(rec, slotOf(Family::TieBreak, 1).tieTotal), "28.20");
    EXPECT_EQ(dec(rec, slotOf(Family::TieBreak, 1).tieTotalHigh), "0.00");
    EXPECT_EQ(dec(rec, KE::RESULTADOC2D), "27.00");
    EXPECT_EQ(dec(rec, slotOf(Family::TieBreak, 2).tieTotal), "0.00");
    // 24.15 x 0.7 = 16.905 -> 16.91; 23.35 x 0.3 = 7.005 -> 7.01
    EXPECT_EQ(dec(rec, KE::RESULTADOTC1W), "16.91");
    EXPECT_EQ(dec(rec, KE::RESULTADOAC1W), "7.01");
    EXPECT_EQ(dec(rec, KE::RESULTADOC1W), "23.92");
    EXPECT_EQ(dec(rec, slotOf(Family::Final, 1).tieTotal), "23.92");
    EXPECT_EQ(dec(rec, slotOf(Family::Final, 1).tieBreaker), "4.00");
    EXPECT_EQ(dec(rec, KE::RESULTADOC1F), "8.50");
    EXPECT_EQ(dec(rec, slotOf(Family::SemiFinal, 1).tieTotal), "0.00");
    EXPECT_EQ(dec(rec, slotOf(Family::FirstRound, 5).tieTotal), "0.00");
    EXPECT_EQ(dec(rec, slotOf(Family::FirstRound, 5).tieBreaker), "0.00");
    EXPECT_EQ(placeName(rec, PlaceGroup::Draw, 1), QStringLiteral("D1 Test"));
    EXPECT_EQ(placeName(rec, PlaceGroup::Final, 1), QStringLiteral("F1 Test"));
    EXPECT_EQ(placePoints(rec, PlaceGroup::Final, 1), "8.50");

    // the event places as stored: slots 2 and 7 at 9.50, 3 at 9.20, 5 at 9.00; then 1 at 9.80, 2 at 9.60,
    // 14 and 16 at 9.40
    struct Case {
        std::vector<std::pair<int, const char*>> totals;
        std::array<const char*, 4> points, ties;
        std::array<bool, 4> marked;
    };
    const Case cases[] = {
        {{{2, "9.50"}, {7, "9.50"}, {3, "9.20"}, {5, "9.00"}},
         {"9.50", "9.50", "9.20", "9.00"},
         {"2.00", "0.00", "0.00", "0.00"},
         {true, true, true, true}},
        {{{1, "9.80"}, {2, "9.60"}, {14, "9.40"}, {16, "9.40"}},
         {"9.80", "9.60", "9.40", "9.40"},
         {"0.00", "0.00", "2.00", "0.00"},
         {false, false, true, true}},
    };
    for (const Case& c : cases) {
        db::Record ev = blankEvent();
        for (const auto& [slot, total] : c.totals)
            seatTotal(ev, Family::FirstRound, slot, QStringLiteral("S%1").arg(slot), total);
        run(ev, drawSaveResults(DrawJudges::Three));
        for (int p = 1; p <= 4; ++p) {
            EXPECT_EQ(placePoints(ev, PlaceGroup::Event, p), c.points[static_cast<size_t>(p - 1)]) << p;
            EXPECT_EQ(s(ev.dec(KataLayout::get().tieCount(p))), c.ties[static_cast<size_t>(p - 1)]) << p;
            if (c.marked[static_cast<size_t>(p - 1)])
                EXPECT_EQ(placeName(ev, PlaceGroup::Event, p), kMarker) << p;
            else
                EXPECT_EQ(placeName(ev, PlaceGroup::Event, p).left(1), QStringLiteral("S")) << p;
        }
    }
}
