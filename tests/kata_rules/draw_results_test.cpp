// The draw forms' computations over a record: "Resultado" and "Save Results" of both forms, each by the rules of the
// event's own family (its kind).
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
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

// A blank event of kind `kind`.
db::Record eventOf(int kind)
{
    db::Record rec = blankEvent();
    rec.set(KE::KEYDE357, DecimalValue::fromInt(kind));
    return rec;
}

// Every result and place field of the event's own slots and places (not the draw's), as text.
std::vector<std::string> eventFields(const db::Record& rec)
{
    std::vector<std::string> out;
    const KataLayout& layout = KataLayout::get();
    for (Family f : {Family::FirstRound, Family::SemiFinal, Family::Final})
        for (const SlotFields& slot : layout.slotsOf(f))
            for (int field : {slot.result, slot.resultTechnical, slot.resultAthletic, slot.tieTotal})
                out.push_back(s(rec.dec(field)));
    for (PlaceGroup g : {PlaceGroup::Event, PlaceGroup::Final, PlaceGroup::Win})
        for (int p = 1; p <= 4; ++p)
            out.push_back(placeName(rec, g, p).toStdString() + " " + placePoints(rec, g, p));
    for (int p = 1; p <= 4; ++p)
        out.push_back(s(rec.dec(layout.tieCount(p))));
    out.push_back(s(rec.dec(KE::SEGUNDOLUGARPUNTOS1)));
    return out;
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

// "Resultado" of the five-judge form on its sixteen-competitor events: slots 1 to 8 by the five-judge rule (worked
// figures, rounding half away from zero), the second place's points in SEGUNDOLUGARPUNTOS1; slot 9 and the draw
// slots are not scored, slot 9 is placed with the total it holds.
TEST(DrawResultado, FiveJudgesScoreTheFirstEightSlots)
{
    for (const int kind : {516, 526}) {
        db::Record rec = eventOf(kind);
        seat(rec, Family::FirstRound, 1, QStringLiteral("A"), "7.5 8.0 7.8 8.2 7.9", "8.0 8.1 7.9 8.3 8.0");
        seat(rec, Family::FirstRound, 2, QStringLiteral("B"), "8.05 8.05 8.05 8.05 8.05", "7.75 7.80 7.80 7.75 7.80");
        seat(rec, Family::FirstRound, 3, QStringLiteral("C"), "8.00 7.50 7.00 0 0", "");
        seat(rec, Family::FirstRound, 9, QStringLiteral("I"), "9 9 9 9 9", "9 9 9 9 9");
        rec.set(KE::RESULTADOC1_9, d("5.00"));
        seat(rec, Family::TieBreak, 1, QStringLiteral("D"), "9 9 9 9 9", "9 9 9 9 9");
        run(rec, drawResultado(DrawJudges::Five, kind));

        struct Expect {
            db::Field technical, athletic, total;
            const char *t, *a, *sum;
        };
        const Expect results[] = {
            {KE::RESULTADOTC1, KE::RESULTADOAC1, KE::RESULTADOC1, "16.59", "7.23", "23.82"},
            {KE::RESULTADOTC2, KE::RESULTADOAC2, KE::RESULTADOC2, "16.91", "7.01", "23.92"},
            {KE::RESULTADOTC3, KE::RESULTADOAC3, KE::RESULTADOC3, "10.15", "0.00", "10.15"},
            {KE::RESULTADOTC1_9, KE::RESULTADOAC1_9, KE::RESULTADOC1_9, "0.00", "0.00", "5.00"},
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
        EXPECT_EQ(placeName(rec, PlaceGroup::Event, 4), QStringLiteral("I Test"));
        EXPECT_EQ(placePoints(rec, PlaceGroup::Event, 4), "5.00");
        EXPECT_EQ(rec.lng(KE::KEYDE357), kind);
    }
}

// "Resultado" of the three-judge form scores slots 1 to 8 as the event's own form does: the plain sum of the three
// technical scores on an eight-competitor event, the three judges weighted 0.7 and 0.3 on a sixteen-competitor one
// (the totals its own "Update Results" gives those slots, so that slots 1 to 8 and 9 to 16 stand on one scale and
// the gold of slot 12 stays where it is).
TEST(DrawResultado, ThreeJudgesScoreByTheEventsOwnRule)
{
    db::Record eight = eventOf(308);
    seat(eight, Family::FirstRound, 1, QStringLiteral("A"), "8.00 7.50 7.00 9.00 9.00", "7.00 7.00 7.00");
    seat(eight, Family::FirstRound, 2, QStringLiteral("B"), "8.10 8.20 8.30", "");
    run(eight, drawResultado(DrawJudges::Three, 308));
    EXPECT_EQ(dec(eight, KE::RESULTADOC1), "22.50") << "judges 4 and 5 and the athletic scores take no part";
    EXPECT_EQ(dec(eight, KE::RESULTADOC2), "24.60");
    EXPECT_EQ(placeName(eight, PlaceGroup::Event, 1), QStringLiteral("B Test"));
    EXPECT_EQ(dec(eight, KE::SEGUNDOLUGARPUNTOS1), "22.50");

    for (const int kind : {316, 326}) {
        db::Record rec = eventOf(kind);
        seat(rec, Family::FirstRound, 1, QStringLiteral("A"), "8.00 8.00 8.00", "7.00 7.00 7.00");
        seat(rec, Family::FirstRound, 2, QStringLiteral("B"), "7.00 7.00 7.00", "9.00 9.00 9.00");
        seat(rec, Family::FirstRound, 12, QStringLiteral("L"), "9.00 9.00 9.00", "9.00 9.00 9.00");
        run(rec, kind == 316 ? threeJudgesSixteen() : threeJudgesElite()); // the event form's "Update Results"
        const db::Record own = rec;
        run(rec, drawResultado(DrawJudges::Three, kind));
        for (int k = 1; k <= 8; ++k) {
            const SlotFields& f = slotOf(Family::FirstRound, k);
            EXPECT_EQ(dec(rec, f.result), dec(own, f.result)) << kind << " slot " << k;
            EXPECT_EQ(dec(rec, f.resultTechnical), dec(own, f.resultTechnical)) << kind << " slot " << k;
        }
        EXPECT_EQ(dec(rec, KE::RESULTADOC1), "23.10"); // 16.80 + 6.30, not the plain sum 24.00
        for (int p = 1; p <= 3; ++p)
            EXPECT_EQ(placeName(rec, PlaceGroup::Event, p), placeName(own, PlaceGroup::Event, p)) << kind << " " << p;
        EXPECT_EQ(placeName(rec, PlaceGroup::Event, 1), QStringLiteral("L Test"));
        EXPECT_EQ(placePoints(rec, PlaceGroup::Event, 1), "27.00");
    }
}

// "Save Results" of the five-judge form scores every slot of a sixteen-competitor event with its marks: the worked
// slot of the event pass in event slot 12 and the worked slot of the later-stage pass in draw slot 2 and final
// slot 3F, in each state of the two marks; a mark holding 2 gives a tie total of 0 and leaves the total as scored.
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
    for (const int kind : {516, 526}) {
        for (const Case& c : cases) {
            const std::string what =
                std::to_string(kind) + " " + slotOf(c.family, c.slot).suffix + " marks " + c.high + c.low;
            db::Record rec = eventOf(kind);
            seat(rec, c.family, c.slot, QStringLiteral("X"), c.technical, c.athletic);
            const SlotFields& f = slotOf(c.family, c.slot);
            rec.set(f.markHigh, d(c.high));
            rec.set(f.markLow, d(c.low));
            rec.set(f.tieBreaker, d("3"));
            for (int pass = 1; pass <= 2; ++pass) { // a second save without a change gives the same values
                run(rec, drawSaveResults(DrawJudges::Five, kind));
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
}

// The draw places: tied draw slots take consecutive places and ask for a manual result, the places held alone keep
// their holders (nobody is dropped, nobody listed twice); empty draw slots take no place. On an elite event the
// semi-finals are bouts and the winners' places come from the final bout and the semi-final losers; the kind stays.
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
         {m, m, "D3 Test", "D4 Test"},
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
    for (const int kind : {516, 526}) {
        for (const Case& c : cases) {
            db::Record rec = eventOf(kind);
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
            run(rec, drawSaveResults(DrawJudges::Five, kind));
            for (int p = 1; p <= 4; ++p) {
                EXPECT_EQ(placeName(rec, PlaceGroup::Draw, p).toStdString(), c.names[static_cast<size_t>(p - 1)])
                    << kind << " " << c.what << " place " << p;
                EXPECT_EQ(placePoints(rec, PlaceGroup::Draw, p), c.points[static_cast<size_t>(p - 1)])
                    << kind << " " << c.what << " place " << p;
            }
        }
    }

    db::Record rec = eventOf(526);
    seat(rec, Family::SemiFinal, 1, QStringLiteral("F1"), "", "0 8.50 8.50 8.50 9");
    seat(rec, Family::SemiFinal, 2, QStringLiteral("F2"), "", "0 8.70 8.70 8.70 9");
    seat(rec, Family::SemiFinal, 3, QStringLiteral("F3"), "", "0 8.00 8.00 8.00 9");
    seat(rec, Family::SemiFinal, 4, QStringLiteral("F4"), "", "0 7.00 7.00 7.00 9");
    seat(rec, Family::Final, 1, QStringLiteral("W1"), "", "0 9.00 9.00 9.00 9");
    seat(rec, Family::Final, 2, QStringLiteral("W2"), "", "0 9.50 9.50 9.50 9");
    run(rec, drawSaveResults(DrawJudges::Five, 526));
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
    EXPECT_EQ(dec(rec, KE::KEYDE357), "526.00");
}

// "Save Results" on a sixteen-competitor event is its own form's "Update Results", whichever saves last: the
// finalists of an ordinary event are ranked (8.00, 7.00, 9.50, 9.00: gold to 3F), an elite event's fight their
// bouts, and the three-judge events keep their three judges weighted 0.7 and 0.3 in every slot, the draw slots
// too.
TEST(DrawSaveResults, SixteenCompetitorEventsAsTheirOwnFormComputesThem)
{
    struct Case {
        DrawJudges judges;
        int kind;
        EventRules (*own)();
        const char* gold;
    };
    const Case cases[] = {
        {DrawJudges::Five, 516, fiveJudgesSixteen, "F3 Test"},
        {DrawJudges::Five, 526, fiveJudgesElite, "F1 Test"},
        {DrawJudges::Three, 316, threeJudgesSixteen, "F3 Test"},
        {DrawJudges::Three, 326, threeJudgesElite, "F1 Test"},
    };
    for (const Case& c : cases) {
        db::Record rec = eventOf(c.kind);
        const char* finals[] = {"8.00", "7.00", "9.50", "9.00"};
        for (int k = 1; k <= 4; ++k) {
            const std::string each = std::string(finals[k - 1]) + " " + finals[k - 1] + " " + finals[k - 1];
            const std::string five = each + " " + finals[k - 1] + " " + finals[k - 1];
            const std::string& scores = c.judges == DrawJudges::Five ? five : each;
            seat(rec, Family::SemiFinal, k, QStringLiteral("F%1").arg(k), scores.c_str(), scores.c_str());
        }
        seat(rec, Family::FirstRound, 12, QStringLiteral("L"), "8.10 7.65 8.35 7.90 8.00", "7.80 8.45 8.20 7.75 8.05");
        seat(rec, Family::TieBreak, 1, QStringLiteral("D1"), "9.00 9.00 9.00", "6.00 6.00 6.00");
        db::Record own = rec;
        run(own, c.own());
        run(rec, drawSaveResults(c.judges, c.kind));
        EXPECT_EQ(placeName(rec, PlaceGroup::Final, 1).toStdString(), c.gold) << c.kind;
        EXPECT_EQ(eventFields(rec), eventFields(own)) << c.kind;
        EXPECT_EQ(dec(rec, KE::RESULTADOC1D), dec(own, KE::RESULTADOC1D)) << c.kind;
        EXPECT_EQ(placeName(rec, PlaceGroup::Draw, 1), QStringLiteral("D1 Test")) << c.kind;
    }
}

// On an eight-competitor event a draw form scores the draw slots alone, with the event's own judges and weights
// (seven judges x 0.07 and 0.03, five judges' middle three summed with the keep switches, three judges summed), and
// ranks them into the draw places; the event's own results and places stay as its form left them, also with the
// draw slots empty.
TEST(DrawSaveResults, EightCompetitorEventsKeepTheirOwnResults)
{
    struct Case {
        DrawJudges judges;
        int kind;
        EventRules (*own)();
        const char *technical, *athletic, *total;
    };
    const Case cases[] = {
        {DrawJudges::Five, 708, [] { return sevenJudges(true); }, "9 8 8 8 8 8 1", "7 7 7 7 7 7 7", "2.31"},
        {DrawJudges::Five, 508, fiveJudgesEight, "9 8 8 8 1", "", "24.00"},
        {DrawJudges::Three, 308, threeJudgesSum, "8 8 8", "", "24.00"},
    };
    for (const Case& c : cases) {
        for (const bool drawn : {false, true}) {
            db::Record rec = eventOf(c.kind);
            seat(rec, Family::FirstRound, 1, QStringLiteral("Ana"), "8 8 8 8 8 8 8", "8 8 8 8 8 8 8");
            seat(rec, Family::FirstRound, 2, QStringLiteral("Ben"), "9 9 9 9 9 9 9", "9 9 9 9 9 9 9");
            run(rec, c.own());
            if (drawn)
                seat(rec, Family::TieBreak, 2, QStringLiteral("Ana"), c.technical, c.athletic);
            const std::vector<std::string> before = eventFields(rec);
            run(rec, drawSaveResults(c.judges, c.kind));
            EXPECT_EQ(eventFields(rec), before) << c.kind << (drawn ? " drawn" : " empty draw slots");
            EXPECT_EQ(placeName(rec, PlaceGroup::Event, 1), QStringLiteral("Ben Test")) << c.kind;
            EXPECT_EQ(dec(rec, KE::KEYDE357), std::to_string(c.kind) + ".00");
            if (drawn) {
                EXPECT_EQ(dec(rec, KE::RESULTADOC2D), c.total) << c.kind;
                EXPECT_EQ(placeName(rec, PlaceGroup::Draw, 1), QStringLiteral("Ana Test")) << c.kind;
                EXPECT_EQ(placePoints(rec, PlaceGroup::Draw, 1), c.total) << c.kind;
            }
        }
    }
}

// A draw form computes only the kinds of the event forms that open it; it refuses the rest, an event no form has
// marked yet included, saying what it computes.
TEST(DrawSaveResults, EachFormComputesTheKindsOfItsEventForms)
{
    const std::vector<int> five = {516, 526, 508, 708}, three = {308, 316, 326};
    std::vector<int> every = {0, 3, 5, 7, 502, 302, 702, 1508, 1502};
    every.insert(every.end(), five.begin(), five.end());
    every.insert(every.end(), three.begin(), three.end());
    for (const int kind : every) {
        const db::Record rec = eventOf(kind);
        for (const auto& [judges, served] : {std::pair{DrawJudges::Five, five}, std::pair{DrawJudges::Three, three}}) {
            const bool computes = std::find(served.begin(), served.end(), kind) != served.end();
            for (const EventRules& rules : {drawResultado(judges, kind), drawSaveResults(judges, kind)}) {
                const auto why = refusal(rec, rules);
                EXPECT_EQ(why.has_value(), !computes) << kind;
                if (why) {
                    EXPECT_TRUE(why->contains(judges == DrawJudges::Three
                                                  ? "This form computes three-judge events only"
                                                  : "This form computes five-judge events only"))
                        << why->toStdString();
                }
            }
        }
    }
}
