// The kata rules of the sixteen-competitor events of three judges, ordinary and elite: the three judges' weighted
// sums with their tie marks, the places with their ties, the final and draw places, the override boxes, the elite
// bouts and bronzes, the kind each marks and the kinds they compute.
#include <gtest/gtest.h>

#include <QStringList>
#include <array>
#include <string>

#include "database/fields/KataEvent.h"
#include "database/record.h"
#include "kata_fixture.h"
#include "kata_rules/event_results.h"

using namespace qv;
using namespace qv::kata;
using namespace qv::kata::fixture;
using db::DecimalValue;
namespace KE = qv::db::f::KE;

namespace {

void setScores(db::Record& rec, Family f, int k, const char* technical, const char* athletic)
{
    const QStringList t = QString::fromLatin1(technical).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList a = QString::fromLatin1(athletic).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int j = 1; j <= t.size(); ++j)
        rec.set(slotOf(f, k).score(j, Kind::Technical), d(t[j - 1].toLatin1().constData()));
    for (int j = 1; j <= a.size(); ++j)
        rec.set(slotOf(f, k).score(j, Kind::Athletic), d(a[j - 1].toLatin1().constData()));
}

// Competitor `name` in slot k of `f`, whose three judges each give `technical` and nothing athletic: the slot's
// result is 3 x technical x 0.7 (10 gives 21.00, 9 gives 18.90, 8 gives 16.80, 7 gives 14.70, 6 gives 12.60).
void seat(db::Record& rec, Family f, int k, const QString& name, int technical)
{
    rec.set(slotOf(f, k).firstName, name);
    rec.set(slotOf(f, k).lastName, QStringLiteral("T"));
    for (int j = 1; j <= 3; ++j)
        rec.set(slotOf(f, k).score(j, Kind::Technical), DecimalValue::fromInt(technical));
}

QString placeName(const db::Record& rec, PlaceGroup g, int p)
{
    return rec.str(KataLayout::get().place(g, p).name);
}

std::string placePoints(const db::Record& rec, PlaceGroup g, int p)
{
    return s(rec.dec(KataLayout::get().place(g, p).points));
}

const char* const m = " Buscar Resultado Manual";

void expectPlaces(const db::Record& rec, PlaceGroup g, const std::array<const char*, 4>& names,
                  const std::array<const char*, 4>& points, const std::string& what)
{
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(placeName(rec, g, p).toStdString(), names[static_cast<size_t>(p - 1)]) << what << ", place " << p;
        EXPECT_EQ(placePoints(rec, g, p), points[static_cast<size_t>(p - 1)]) << what << ", place " << p;
    }
}

} // namespace

// Every slot of both forms is scored from its three judges, nothing dropped: the sums x 0.7 and x 0.3; a judge who
// has not scored adds nothing (the sums are not scaled up); the tie figures stay 0 and a tie flag of neither 0 nor
// 1 leaves a tie total of 0 without touching the result. The tie-breakers are cleared, the final bout's excepted.
TEST(ThreeJudgesSixteen, ScoresEverySlotFromThreeJudges)
{
    struct Case {
        const char* what;
        Family family;
        int slot;
        const char *technical, *athletic;
        int tieLow;
        const char *sideT, *sideA, *total, *tieTotal;
    };
    const Case cases[] = {
        {"worked example", Family::FirstRound, 1, "7.80 7.90 7.75", "8.00 8.10 8.05", 0, "16.42", "7.25", "23.67",
         "23.67"},
        {"slot 16", Family::FirstRound, 16, "7.80 7.90 7.75", "8.00 8.10 8.05", 1, "16.42", "7.25", "23.67", "23.67"},
        {"third judge missing", Family::FirstRound, 2, "8.00 8.00", "8.00 8.00", 0, "11.20", "4.80", "16.00", "16.00"},
        {"tie flag 2", Family::FirstRound, 3, "8.00 8.00 8.00", "8.00 8.00 8.00", 2, "16.80", "7.20", "24.00", "0.00"},
        {"no scores", Family::SemiFinal, 4, "", "", 0, "0.00", "0.00", "0.00", "0.00"},
        {"draw slot", Family::TieBreak, 1, "7.80 7.90 7.75", "8.00 8.10 8.05", 0, "16.42", "7.25", "23.67", "23.67"},
        {"final bout slot", Family::Final, 1, "7.80 7.90 7.75", "8.00 8.10 8.05", 0, "16.42", "7.25", "23.67", "23.67"},
    };
    for (const EventRules& rules : {threeJudgesSixteen(), threeJudgesElite()}) {
        for (const Case& c : cases) {
            db::Record rec = blankEvent();
            const SlotFields& f = slotOf(c.family, c.slot);
            setScores(rec, c.family, c.slot, c.technical, c.athletic);
            rec.set(f.markLow, DecimalValue::fromInt(c.tieLow));
            rec.set(f.tieBreaker, DecimalValue::fromInt(4));
            rec.set(f.tieTotalHigh, d("3.00"));
            ASSERT_FALSE(apply(compute(rec, rules), rec)) << c.what;
            EXPECT_EQ(s(rec.dec(f.resultTechnical)), c.sideT) << c.what;
            EXPECT_EQ(s(rec.dec(f.resultAthletic)), c.sideA) << c.what;
            EXPECT_EQ(s(rec.dec(f.result)), c.total) << c.what;
            EXPECT_EQ(s(rec.dec(f.tieTotal)), c.tieTotal) << c.what;
            EXPECT_EQ(s(rec.dec(f.tieTotalHigh)), "0.00") << c.what;
            EXPECT_EQ(s(rec.dec(f.tieTotalLow)), "0.00") << c.what;
            EXPECT_EQ(rec.lng(f.tieBreaker), c.family == Family::Final ? 4 : 0) << c.what;
        }
    }
}

// The places of the sixteen competitors, the final places with their override boxes and the draw places: tied
// competitors are shown as ties, never dropped, and a place given by hand takes its holder out of the ranking.
TEST(ThreeJudgesSixteen, PlacesFinalsAndDrawPlaces)
{
    struct Case {
        const char* what;
        std::array<int, 16> first; // each slot's technical score (0: nobody)
        std::array<int, 4> semi;   // 1F..4F
        std::array<int, 4> draw;   // 1D..4D
        int overridePlace, overrideSlot;
        std::array<const char*, 4> places, points;
        std::array<const char*, 2> ties; // tie counts of places 1 and 3
        std::array<const char*, 4> finals, finalPoints;
        std::array<const char*, 4> draws;
    };
    const Case cases[] = {
        {"all different",
         {6, 10, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 8, 7},
         {10, 9, 8, 7},
         {7, 8, 9, 10},
         0,
         0,
         {"C2 T", "C7 T", "C14 T", "C15 T"},
         {"21.00", "18.90", "16.80", "14.70"},
         {"0.00", "0.00"},
         {"F1 T", "F2 T", "F3 T", "F4 T"},
         {"21.00", "18.90", "16.80", "14.70"},
         {"D4 T", "D3 T", "D2 T", "D1 T"}},
        {"slots 3 and 7 tied at the top",
         {6, 0, 10, 0, 0, 0, 10, 9, 8, 7},
         {10, 10, 8, 7},
         {9, 9, 0, 0},
         0,
         0,
         {m, m, "C8 T", "C9 T"},
         {"21.00", "21.00", "18.90", "16.80"},
         {"2.00", "0.00"},
         {m, m, "F3 T", "F4 T"}, // the tied place asks for a manual result, the places held alone keep theirs
         {"21.00", "21.00", "16.80", "14.70"},
         {m, m, "", ""}}, // two in the draw: nobody left for places 3 and 4
        {"slots 14 and 15 tied at the third",
         {10, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 8, 6},
         {10, 0, 9, 8},
         {10, 9, 8, 7},
         0,
         0,
         {"C1 T", "C2 T", m, m},
         {"21.00", "18.90", "16.80", "16.80"},
         {"0.00", "2.00"},
         {"F1 T", "F3 T", "F4 T", ""},
         {"21.00", "18.90", "16.80", "0.00"},
         {"D1 T", "D2 T", "D3 T", "D4 T"}},
        {"place 1 given by hand to 2F",
         {10, 9, 8, 7},
         {10, 9, 8, 7},
         {10, 9, 8, 7},
         1,
         2,
         {"C1 T", "C2 T", "C3 T", "C4 T"},
         {"21.00", "18.90", "16.80", "14.70"},
         {"0.00", "0.00"},
         {"F2 T", "F1 T", "F3 T", "F4 T"},
         {"0.00", "21.00", "16.80", "14.70"},
         {"D1 T", "D2 T", "D3 T", "D4 T"}},
    };
    for (const Case& c : cases) {
        db::Record rec = blankEvent();
        for (int k = 1; k <= 16; ++k)
            if (const int t = c.first[static_cast<size_t>(k - 1)])
                seat(rec, Family::FirstRound, k, QStringLiteral("C%1").arg(k), t);
        for (int k = 1; k <= 4; ++k) {
            if (const int t = c.semi[static_cast<size_t>(k - 1)])
                seat(rec, Family::SemiFinal, k, QStringLiteral("F%1").arg(k), t);
            if (const int t = c.draw[static_cast<size_t>(k - 1)])
                seat(rec, Family::TieBreak, k, QStringLiteral("D%1").arg(k), t);
        }
        if (c.overridePlace) {
            rec.set(KataLayout::get().overrideBox(c.overridePlace, c.overrideSlot), DecimalValue::fromInt(1));
            giveFinalPlace(rec, c.overridePlace, QStringLiteral("F%1 T").arg(c.overrideSlot));
        }
        ASSERT_FALSE(apply(compute(rec, threeJudgesSixteen()), rec)) << c.what;
        expectPlaces(rec, PlaceGroup::Event, c.places, c.points, c.what);
        EXPECT_EQ(s(rec.dec(KE::DESPLEGAEMPATES1)), c.ties[0]) << c.what;
        EXPECT_EQ(s(rec.dec(KE::DESPLEGAEMPATES3)), c.ties[1]) << c.what;
        expectPlaces(rec, PlaceGroup::Final, c.finals, c.finalPoints, c.what);
        for (int p = 1; p <= 4; ++p)
            EXPECT_EQ(placeName(rec, PlaceGroup::Draw, p).toStdString(), c.draws[static_cast<size_t>(p - 1)])
                << c.what << ", draw place " << p;
        EXPECT_EQ(placeName(rec, PlaceGroup::Win, 1), QString()) << "the ordinary form writes no medals";
    }
}

// The elite form: two semi-final bouts whose losers take the bronzes, the final bout for gold and silver; ties are
// shown as ties; an override box protects its own place only and its bronze follows the place as it stands.
TEST(ThreeJudgesElite, BoutsBronzesAndOverrides)
{
    struct Case {
        const char* what;
        std::array<int, 4> semi;
        std::array<int, 2> final;
        int overridePlace, overrideSlot;
        std::array<const char*, 4> semiPlaces;
        std::array<const char*, 4> medals, medalPoints;
    };
    const Case cases[] = {
        {"both bouts decided",
         {10, 9, 7, 8},
         {9, 10},
         0,
         0,
         {"F1 T", "F2 T", "F4 T", "F3 T"},
         {"W2 T", "W1 T", "F2 T", "F3 T"},
         {"21.00", "18.90", "18.90", "14.70"}},
        {"first bout and final tied",
         {9, 9, 8, 7},
         {10, 10},
         0,
         0,
         {m, m, "F3 T", "F4 T"},
         {m, m, m, "F4 T"},
         {"21.00", "21.00", "18.90", "14.70"}},
        {"final slot 2 empty",
         {10, 9, 8, 7},
         {10, 0},
         0,
         0,
         {"F1 T", "F2 T", "F3 T", "F4 T"},
         {"W1 T", "", "F2 T", "F4 T"},
         {"21.00", "0.00", "18.90", "14.70"}},
        {"place 2 given by hand to 1F",
         {10, 9, 8, 7},
         {10, 9},
         2,
         1,
         {"F2 T", "F1 T", "F3 T", "F4 T"},
         {"W1 T", "W2 T", "F1 T", "F4 T"},
         {"21.00", "18.90", "0.00", "14.70"}},
    };
    for (const Case& c : cases) {
        db::Record rec = blankEvent();
        for (int k = 1; k <= 4; ++k)
            if (const int t = c.semi[static_cast<size_t>(k - 1)])
                seat(rec, Family::SemiFinal, k, QStringLiteral("F%1").arg(k), t);
        for (int k = 1; k <= 2; ++k)
            if (const int t = c.final[static_cast<size_t>(k - 1)])
                seat(rec, Family::Final, k, QStringLiteral("W%1").arg(k), t);
        if (c.overridePlace) {
            rec.set(KataLayout::get().overrideBox(c.overridePlace, c.overrideSlot), DecimalValue::fromInt(1));
            giveFinalPlace(rec, c.overridePlace, QStringLiteral("F%1 T").arg(c.overrideSlot));
        }
        ASSERT_FALSE(apply(compute(rec, threeJudgesElite()), rec)) << c.what;
        for (int p = 1; p <= 4; ++p)
            EXPECT_EQ(placeName(rec, PlaceGroup::Final, p).toStdString(), c.semiPlaces[static_cast<size_t>(p - 1)])
                << c.what << ", semi-final place " << p;
        expectPlaces(rec, PlaceGroup::Win, c.medals, c.medalPoints, c.what);
    }
}
