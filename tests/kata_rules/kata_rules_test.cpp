// The kata rules: slot scoring by judge count, ranking with tie counts, and "Update Results" over a record.
#include <gtest/gtest.h>

#include <QStringList>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kata_rules/draw_results.h"
#include "kata_rules/event_results.h"
#include "database/fields/Competidor.h"
#include "database/fields/KataEvent.h"
#include "database/record.h"
#include "kata_fixture.h"

using namespace qv;
using namespace qv::kata;
using namespace qv::kata::fixture;
using db::DecimalValue;
namespace KE = qv::db::f::KE;

namespace {

SlotScores slotScores(const char* technical, const char* athletic)
{
    SlotScores in;
    const std::vector<DecimalValue> t = list(technical), a = list(athletic);
    std::copy(t.begin(), t.end(), in.technical.begin());
    std::copy(a.begin(), a.end(), in.athletic.begin());
    return in;
}

void setScores(db::Record& rec, Family f, int k, const char* technical, const char* athletic)
{
    const SlotFields& slot = slotOf(f, k);
    int j = 0;
    for (const DecimalValue& t : list(technical))
        rec.set(slot.score(++j, Kind::Technical), t);
    j = 0;
    for (const DecimalValue& a : list(athletic))
        rec.set(slot.score(++j, Kind::Athletic), a);
}

// A slot's sides, total and tie totals as they should come out.
struct SlotExpect {
    std::string technical, athletic, total, tieHigh, tieLow;
};

// Written "technical athletic total tieHigh tieLow".
SlotExpect expected(const char* text)
{
    QStringList v = QString::fromLatin1(text).split(QLatin1Char(' '));
    v.resize(5);
    return {v[0].toStdString(), v[1].toStdString(), v[2].toStdString(), v[3].toStdString(), v[4].toStdString()};
}

void expectSlot(const SlotResult& r, const SlotExpect& e, const std::string& what)
{
    EXPECT_EQ(s(r.technical), e.technical) << what;
    EXPECT_EQ(s(r.athletic), e.athletic) << what;
    EXPECT_EQ(s(r.total), e.total) << what;
    ASSERT_TRUE(r.tie) << what;
    EXPECT_EQ(s(r.tie->high), e.tieHigh) << what;
    EXPECT_EQ(s(r.tie->low), e.tieLow) << what;
}

void setName(db::Record& rec, Family f, int k, const QString& first, const QString& last = QStringLiteral("Test"))
{
    rec.set(slotOf(f, k).firstName, first);
    rec.set(slotOf(f, k).lastName, last);
}

// A competitor whose slot total is `total` under plainTotals(): the three middle athletic scores add up to it.
void setTotal(db::Record& rec, Family f, int k, const char* total)
{
    const DecimalValue third = *DecimalValue::divide(d(total), DecimalValue::fromInt(3), 2);
    const DecimalValue rest = d(total) - third - third;
    const SlotFields& slot = slotOf(f, k);
    const DecimalValue scores[] = {DecimalValue(), third, third, rest, third + rest}; // lowest and highest dropped
    for (int j = 1; j <= 5; ++j) {
        rec.set(slot.score(j, Kind::Technical), DecimalValue());
        rec.set(slot.score(j, Kind::Athletic), scores[j - 1]);
    }
}

// Weights 0 and 1: the slot total is the athletic middle sum.
EventRules plainTotals()
{
    EventRules rules = fiveJudgesSixteen();
    rules.scoring.weights = {DecimalValue(0, 0), DecimalValue(1, 0)};
    return rules;
}

QString placeName(const db::Record& rec, PlaceGroup g, int p)
{
    return rec.str(KataLayout::get().place(g, p).name);
}

std::string placePoints(const db::Record& rec, PlaceGroup g, int p)
{
    return s(rec.dec(KataLayout::get().place(g, p).points));
}

// Competitors `prefix`1, `prefix`2, … seated in the first slots of `f` with these totals under plainTotals().
void seat(db::Record& rec, Family f, const char* prefix, std::initializer_list<const char*> totals)
{
    int k = 0;
    for (const char* total : totals) {
        ++k;
        setName(rec, f, k, QString::fromLatin1(prefix) + QString::number(k));
        setTotal(rec, f, k, total);
    }
}

// The names on places 1, 2, … of `g`.
void expectPlaceNames(const db::Record& rec, PlaceGroup g, std::initializer_list<const char*> names)
{
    int p = 0;
    for (const char* name : names) {
        ++p;
        EXPECT_EQ(placeName(rec, g, p), QString::fromLatin1(name)) << p;
    }
}

// The manual-result name as a STRING field keeps it: without its trailing blank.

} // namespace

// The layout resolves the same fields as the generated constants; every slot has its 29 fields.
TEST(KataLayout, ResolvesTheSlotFamiliesOfTheRecord)
{
    const KataLayout& l = KataLayout::get();
    EXPECT_EQ(l.slotsOf(Family::FirstRound).size(), 16u);
    EXPECT_EQ(l.slotsOf(Family::SemiFinal).size(), 4u);
    EXPECT_EQ(l.slotsOf(Family::Final).size(), 2u);
    EXPECT_EQ(l.slotsOf(Family::TieBreak).size(), 4u);

    EXPECT_EQ(l.slot(Family::FirstRound, 3).score(2, Kind::Technical), KE::JUEZ2TC3.index);
    EXPECT_EQ(l.slot(Family::FirstRound, 9).score(1, Kind::Technical), KE::JUEZ1TC1_9.index);
    EXPECT_EQ(l.slot(Family::FirstRound, 16).result, KE::RESULTADOC8_16.index);
    EXPECT_EQ(l.slot(Family::FirstRound, 11).markHigh, KE::TIEHIC3_11.index);
    EXPECT_EQ(l.slot(Family::FirstRound, 10).firstName, KE::NOMBRECOMPETIDOR2_10.index);
    EXPECT_EQ(l.slot(Family::SemiFinal, 1).markHigh, KE::TIEHI1F.index);
    EXPECT_EQ(l.slot(Family::SemiFinal, 4).resultTechnical, KE::RESULTADOTC4F.index);
    EXPECT_EQ(l.slot(Family::Final, 2).score(7, Kind::Athletic), KE::JUEZ7AC2W.index);
    EXPECT_EQ(l.slot(Family::TieBreak, 1).tieTotal, KE::TIETOTAL1D.index);
    EXPECT_EQ(l.slot(Family::TieBreak, 4).tieBreaker, KE::TIEBREAKER4D.index);
    EXPECT_EQ(l.place(PlaceGroup::Event, 1).name, KE::PRIMERLUGARNOMBRE.index);
    EXPECT_EQ(l.place(PlaceGroup::Draw, 4).points, KE::CUARTOLUGARPUNTOSDRAW.index);
    EXPECT_EQ(l.place(PlaceGroup::Final, 2).name, KE::SEGUNDOLUGARNOMBREFINAL.index);
    EXPECT_EQ(l.secondPlacePointsAlt(), KE::SEGUNDOLUGARPUNTOS1.index);
    EXPECT_EQ(l.tieCount(4), KE::DESPLEGAEMPATES4.index);
    EXPECT_EQ(l.overrideBox(3, 2), KE::COM3PLASE2.index);

    // 29 fields per slot: names and dojo, six tie fields, colour, kata, country, 14 scores, three results.
    for (const SlotFamily& family : kSlotFamilies) {
        for (const SlotFields& f : l.slotsOf(family.family)) {
            std::set<int> fields = {f.firstName,      f.lastName,    f.result,      f.resultTechnical,
                                    f.resultAthletic, f.tieBreaker,  f.markLow,     f.markHigh,
                                    f.tieTotal,       f.tieTotalLow, f.tieTotalHigh};
            for (const auto& kind : f.scores)
                fields.insert(kind.begin(), kind.end());
            EXPECT_EQ(fields.size(), 25u) << f.suffix; // the 25 the rules use, all distinct
        }
    }

    // The indexes belong to KataEvent: another table's record is refused.
    const db::Record other(db::dictionary().find("Competidor"), db::t::Competidor.index);
    EXPECT_THROW(compute(other, fiveJudgesSixteen()), std::invalid_argument);
}

// The worked examples and edge cases of the five-judge formula, with the tie totals of each.
TEST(SlotScoring, FiveJudgesDropTheHighestAndTheLowest)
{
    struct Case {
        const char* what;
        const char *technical, *athletic; // the judges' scores
        const char* expect;               // technical athletic total tieHigh tieLow
    };
    const Case cases[] = {
        {"tenths", "7.5 8.0 7.8 8.2 7.9", "8.0 8.1 7.9 8.3 8.0", "16.59 7.23 23.82 8.23 7.62"},
        {"halves round away from zero, total of the rounded sides", "8.05 8.05 8.05 8.05 8.05",
         "7.75 7.80 7.80 7.75 7.80", "16.91 7.01 23.92 7.98 7.97"},
        {"hundredths", "8.10 8.20 8.30 8.40 8.50", "8.00 8.00 8.50 7.50 9.00", "17.43 7.35 24.78 8.65 7.92"},
        {"extremes weighted one by one", "8.10 7.65 8.35 7.90 8.00", "7.80 8.45 8.20 7.75 8.05",
         "16.80 7.22 24.02 8.39 7.69"},
        {"middle sum 24.95 gives 17.465", "8.30 8.30 8.35 9.00 7.00", "0 0 0 0 0", "17.47 0.00 17.47 6.30 4.90"},
        {"two equal highest: only one dropped", "8.00 8.00 7.50 7.60 7.70", "0 0 0 0 0", "16.31 0.00 16.31 5.60 5.25"},
        {"five equal scores", "7.00 7.00 7.00 7.00 7.00", "7.00 7.00 7.00 7.00 7.00", "14.70 6.30 21.00 7.00 7.00"},
        {"two judges left at 0", "8.00 7.50 7.00 0 0", "0 0 0 0 0", "10.15 0.00 10.15 5.60 0.00"},
        {"three judges left at 0", "8.00 8.00 0 0 0", "8.00 8.00 0 0 0", "5.60 2.40 8.00 8.00 0.00"},
        {"nothing scored", "", "", "0.00 0.00 0.00 0.00 0.00"},
    };
    for (const Case& c : cases) {
        const SlotExpect e = expected(c.expect);
        const SlotResult r = scoreSlot(slotScores(c.technical, c.athletic), {});
        ASSERT_NO_FATAL_FAILURE(expectSlot(r, e, c.what));
        EXPECT_EQ(s(r.tie->total), e.total) << c.what;
    }
}

// "Hi Scored" and "Low Scored" add the weighted dropped scores back; a mark that is neither 0 nor 1 adds
// nothing and leaves the tie total at 0; without tie marks the rules leave the tie totals alone.
TEST(SlotScoring, TieMarksRaiseTheTotal)
{
    struct Case {
        const char *high, *low, *tieTotal, *total;
    };
    const Case cases[] = {
        {"0", "0", "23.82", "23.82"}, {"1", "0", "32.05", "32.05"}, {"0", "1", "31.44", "31.44"},
        {"1", "1", "39.67", "39.67"}, {"2", "0", "0.00", "23.82"},
    };
    SlotScores in = slotScores("7.5 8.0 7.8 8.2 7.9", "8.0 8.1 7.9 8.3 8.0");
    for (const Case& c : cases) {
        in.markHigh = d(c.high);
        in.markLow = d(c.low);
        const SlotResult r = scoreSlot(in, {});
        EXPECT_EQ(s(r.tie->total), c.tieTotal) << c.high << c.low;
        EXPECT_EQ(s(r.total), c.total) << c.high << c.low;
    }
    ScoringRules plain;
    plain.tieMarks = false;
    in.markHigh = d("1");
    const SlotResult r = scoreSlot(in, plain);
    EXPECT_FALSE(r.tie);
    EXPECT_EQ(s(r.total), "23.82");
}

// Three judges sum all their scores, seven drop the two highest and the two lowest; the tie totals are the
// weighted scores dropped (none with three judges). Judges beyond the rule's count are not read.
TEST(SlotScoring, JudgeRulesByJudgeCount)
{
    struct Case {
        JudgeRule rule;
        const char *technical, *athletic;
        const char* expect; // technical athletic total tieHigh tieLow
    };
    const Case cases[] = {
        {kThreeJudges, "7.80 7.90 7.75 9.99", "8.00 8.10 8.05 9.99", "16.42 7.25 23.67 0.00 0.00"},
        {kThreeJudges, "8.00 7.00 0", "8.00 8.00 0", "10.50 4.80 15.30 0.00 0.00"},
        {kSevenJudges, "7.6 7.0 7.3 7.5 7.1 7.4 7.2", "8 8 8 8 8 8 8", "15.33 7.20 22.53 15.37 14.67"},
        {kSevenJudges, "9 9 9 8 8 0 0", "9 9 9 8 8 0 0", "17.50 7.50 25.00 18.00 0.00"},
    };
    for (const Case& c : cases) {
        ScoringRules rules;
        rules.judges = c.rule;
        const SlotResult r = scoreSlot(slotScores(c.technical, c.athletic), rules);
        const SlotExpect e = expected(c.expect);
        expectSlot(r, e, std::to_string(c.rule.judges) + " judges, technical " + e.technical);
    }
    EXPECT_THROW(scoreSide(std::vector<DecimalValue>(3), kFiveJudges, d("0.7")), std::invalid_argument);
}

// Places with repetition, tie counts on the first place of a run (on every place worth 0), the manual-result
// mark on the shared places alone, empty places when fewer competitors than places.
TEST(Ranking, PlacesTieCountsAndMarks)
{
    struct Case {
        const char* what;
        const char* contenders; // slot:total …
        std::array<ExpectedPlace, 4> places;
    };
    const Case cases[] = {
        {"sixteen different totals",
         "1:20.1 2:20.2 3:20.3 4:20.4 5:20.5 6:20.6 7:20.7 8:20.8 9:20.9 10:21.0 11:21.1 12:21.2 13:21.3 14:21.4 "
         "15:21.5 16:21.6",
         {{{16, "21.60", 0, false}, {15, "21.50", 0, false}, {14, "21.40", 0, false}, {13, "21.30", 0, false}}}},
        {"first place shared",
         "1:24 2:23 3:25 7:25",
         {{{3, "25.00", 2, true}, {7, "25.00", 0, true}, {1, "24.00", 0, false}, {2, "23.00", 0, false}}}},
        {"second place shared by three",
         "1:10 2:9 3:9 4:9 5:8",
         {{{1, "10.00", 0, false}, {2, "9.00", 3, true}, {3, "9.00", 0, true}, {4, "9.00", 0, true}}}},
        {"third place shared",
         "1:10 2:9 3:7 14:8 15:8",
         {{{1, "10.00", 0, false}, {2, "9.00", 0, false}, {14, "8.00", 2, true}, {15, "8.00", 0, true}}}},
        {"fourth place shared with the fifth",
         "1:10 2:9 3:8 4:7 5:7 6:6",
         {{{1, "10.00", 0, false}, {2, "9.00", 0, false}, {3, "8.00", 0, false}, {4, "7.00", 2, true}}}},
        {"fifth and sixth shared: nothing shows",
         "1:10 2:9 3:8 4:7 5:6 6:6",
         {{{1, "10.00", 0, false}, {2, "9.00", 0, false}, {3, "8.00", 0, false}, {4, "7.00", 0, false}}}},
        {"first and third places shared",
         "1:10 2:10 3:8 4:8",
         {{{1, "10.00", 2, true}, {2, "10.00", 0, true}, {3, "8.00", 2, true}, {4, "8.00", 0, true}}}},
        {"three competitors",
         "1:20 2:18 3:15",
         {{{1, "20.00", 0, false}, {2, "18.00", 0, false}, {3, "15.00", 0, false}, {0, "0.00", 0, false}}}},
        // Places worth 0: each counts every competitor at 0, never those placed above 0.
        {"one competitor not yet scored shares 0 with another",
         "1:0 4:20 9:0",
         {{{4, "20.00", 0, false}, {1, "0.00", 2, true}, {9, "0.00", 2, true}, {0, "0.00", 0, false}}}},
        {"sixteen competitors, none scored yet",
         "1:0 2:0 3:0 4:0 5:0 6:0 7:0 8:0 9:0 10:0 11:0 12:0 13:0 14:0 15:0 16:0",
         {{{1, "0.00", 16, true}, {2, "0.00", 16, true}, {3, "0.00", 16, true}, {4, "0.00", 16, true}}}},
        {"sixteen competitors, one scored",
         "1:0 2:0 3:0 4:0 5:0 6:0 7:0 8:0 9:0 10:0 11:0 12:0 13:0 14:0 15:0 16:21.5",
         {{{16, "21.50", 0, false}, {1, "0.00", 15, true}, {2, "0.00", 15, true}, {3, "0.00", 15, true}}}},
        {"sixteen competitors, three scored",
         "1:0 2:0 3:23 4:0 5:0 6:0 7:0 8:0 9:0 10:0 11:0 12:0 13:0 14:22 15:0 16:21.5",
         {{{3, "23.00", 0, false}, {14, "22.00", 0, false}, {16, "21.50", 0, false}, {1, "0.00", 13, true}}}},
        {"a shared place above 0, then places worth 0",
         "1:10 2:10 3:0 4:0 5:0",
         {{{1, "10.00", 2, true}, {2, "10.00", 0, true}, {3, "0.00", 3, true}, {4, "0.00", 3, true}}}},
        {"two competitors tied, two empty places",
         "5:9.10 6:9.10",
         {{{5, "9.10", 2, true}, {6, "9.10", 0, true}, {0, "0.00", 0, false}, {0, "0.00", 0, false}}}},
        {"no competitor",
         "",
         {{{0, "0.00", 0, false}, {0, "0.00", 0, false}, {0, "0.00", 0, false}, {0, "0.00", 0, false}}}},
    };
    for (const Case& c : cases) {
        std::vector<Contender> in;
        for (const QString& entry : QString::fromLatin1(c.contenders).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            in.push_back({entry.section(QLatin1Char(':'), 0, 0).toInt(),
                          d(entry.section(QLatin1Char(':'), 1).toLatin1().constData())});
        const Places places = rank(in);
        expectPlaces(places, c.places, c.what);
    }
}

// A held place is skipped: the others are ranked around it.
TEST(Ranking, HeldPlacesAreLeftAlone)
{
    const std::vector<Contender> in = {{1, d("9")}, {3, d("8")}, {4, d("8")}};
    const Places p = rank(in, {true, false, false, false});
    EXPECT_TRUE(p[0].held);
    EXPECT_EQ(p[0].slot, 0);
    EXPECT_EQ(p[1].slot, 1);
    EXPECT_EQ(p[2].slot, 3);
    EXPECT_EQ(p[2].tieCount, 2);
    EXPECT_TRUE(p[3].marked);
}

TEST(DisplayName, FirstNameBlankLastNameCutToTwenty)
{
    struct Case {
        const char *first, *last, *name;
    };
    const Case cases[] = {
        {"Ana", "Lopez", "Ana Lopez"},
        {"Maximiliano1", "Fernandez123", "Maximiliano1 Fernand"},
        {"Bartholomew Jonathan", "Smith", "Bartholomew Jonathan"},
        {"", "Ruiz", " Ruiz"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        db::Record rec = blankEvent();
        setName(rec, Family::FirstRound, 1, QString::fromLatin1(c.first), QString::fromLatin1(c.last));
        EXPECT_EQ(displayName(rec, slotOf(Family::FirstRound, 1)).toStdString(), c.name);
    }
}

// Sixteen first-round slots, five of them filled: the empty slots take no place and count in no tie, also
// an empty slot that holds scores; the results of every slot are written.
TEST(UpdateResults, EmptySlotsTakeNoPlace)
{
    db::Record rec = blankEvent();
    const struct {
        int slot;
        const char* first;
        const char* total;
    } filled[] = {
        {2, "Ana", "23.00"}, {5, "Bea", "25.50"}, {9, "Cris", "21.00"}, {12, "Dani", "24.00"}, {16, "Eva", "22.00"}};
    for (const auto& f : filled) {
        setName(rec, Family::FirstRound, f.slot, QString::fromLatin1(f.first));
        setTotal(rec, Family::FirstRound, f.slot, f.total);
    }
    setTotal(rec, Family::FirstRound, 7, "30.00"); // scores typed into a slot without a competitor

    const EventResult r = compute(rec, plainTotals());
    ASSERT_FALSE(apply(r, rec));
    EXPECT_EQ(s(rec.dec(KE::RESULTADOC5)), "25.50");
    EXPECT_EQ(s(rec.dec(KE::RESULTADOC7)), "30.00");
    EXPECT_EQ(s(rec.dec(KE::RESULTADOC8_16)), "22.00");
    const char* names[] = {"Bea Test", "Dani Test", "Ana Test", "Eva Test"};
    const char* points[] = {"25.50", "24.00", "23.00", "22.00"};
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(placeName(rec, PlaceGroup::Event, p).toStdString(), names[p - 1]) << p;
        EXPECT_EQ(placePoints(rec, PlaceGroup::Event, p), points[p - 1]) << p;
        EXPECT_EQ(s(rec.dec(KataLayout::get().tieCount(p))), "0.00") << p;
    }

    // With only two competitors the lower places stay empty and untied.
    db::Record two = blankEvent();
    setName(two, Family::FirstRound, 1, QStringLiteral("Ana"));
    setTotal(two, Family::FirstRound, 1, "20.00");
    setName(two, Family::FirstRound, 2, QStringLiteral("Bea"));
    ASSERT_FALSE(apply(compute(two, plainTotals()), two));
    EXPECT_EQ(placeName(two, PlaceGroup::Event, 2), QStringLiteral("Bea Test"));
    EXPECT_EQ(placePoints(two, PlaceGroup::Event, 2), "0.00");
    EXPECT_TRUE(placeName(two, PlaceGroup::Event, 3).isEmpty());
    EXPECT_TRUE(placeName(two, PlaceGroup::Event, 4).isEmpty());
    EXPECT_EQ(s(two.dec(KE::DESPLEGAEMPATES3)), "0.00");

    // An event with nobody in it: every place empty, nothing tied, no mark.
    db::Record none = blankEvent();
    ASSERT_FALSE(apply(compute(none, fiveJudgesSixteen()), none));
    for (int p = 1; p <= 4; ++p) {
        EXPECT_TRUE(placeName(none, PlaceGroup::Event, p).isEmpty());
        EXPECT_EQ(s(none.dec(KataLayout::get().tieCount(p))), "0.00");
    }
}

// A shared place is written with its tie count and the manual-result name, the points staying.
TEST(UpdateResults, SharedPlacesAskForAManualResult)
{
    db::Record rec = blankEvent();
    seat(rec, Family::FirstRound, "C", {"10.00", "9.00", "9.00", "9.00", "8.00"});
    ASSERT_FALSE(apply(compute(rec, plainTotals()), rec));
    EXPECT_EQ(placeName(rec, PlaceGroup::Event, 1), QStringLiteral("C1 Test"));
    for (int p = 2; p <= 4; ++p) {
        EXPECT_EQ(placeName(rec, PlaceGroup::Event, p), kMarker) << p;
        EXPECT_EQ(placePoints(rec, PlaceGroup::Event, p), "9.00") << p;
    }
    EXPECT_EQ(s(rec.dec(KE::DESPLEGAEMPATES1)), "0.00");
    EXPECT_EQ(s(rec.dec(KE::DESPLEGAEMPATES2)), "3.00");
    EXPECT_EQ(s(rec.dec(KE::DESPLEGAEMPATES3)), "0.00");
}

// A tie at the first place alone, on both five-judge sixteen-competitor forms: the two tied competitors' places
// ask for a manual result, the third and fourth keep their holders and points.
TEST(UpdateResults, ATieAtTheFirstPlaceLeavesTheLowerPlacesTheirHolders)
{
    const struct {
        const char *first, *total;
    } seated[] = {{"Ana", "23.82"},   {"Bea", "25.05"}, {"Chen", "24.42"},
                  {"Diego", "23.92"}, {"Eva", "25.05"}, {"Fer", "20.10"}};
    for (const char* form : {"ordinary", "elite"}) {
        EventRules rules = std::string(form) == "elite" ? fiveJudgesElite() : fiveJudgesSixteen();
        rules.scoring.weights = plainTotals().scoring.weights;
        db::Record rec = blankEvent();
        int k = 0;
        for (const auto& slot : seated) {
            setName(rec, Family::FirstRound, ++k, QString::fromLatin1(slot.first));
            setTotal(rec, Family::FirstRound, k, slot.total);
        }
        ASSERT_FALSE(apply(compute(rec, rules), rec)) << form;
        const char* m = " Buscar Resultado Manual";
        expectPlaceNames(rec, PlaceGroup::Event, {m, m, "Chen Test", "Diego Test"});
        const char* points[] = {"25.05", "25.05", "24.42", "23.92"};
        const char* ties[] = {"2.00", "0.00", "0.00", "0.00"};
        for (int p = 1; p <= 4; ++p) {
            EXPECT_EQ(placePoints(rec, PlaceGroup::Event, p), points[p - 1]) << form << ", place " << p;
            EXPECT_EQ(s(rec.dec(KataLayout::get().tieCount(p))), ties[p - 1]) << form << ", place " << p;
        }
    }
}

// The semi-final slots give the final places (gold, silver, two bronzes) by result; a place given by hand
// keeps what the override box wrote, and its holder takes no other place.
TEST(UpdateResults, FinalPlacesHonourTheOverrideBoxes)
{
    db::Record rec = blankEvent();
    seat(rec, Family::SemiFinal, "F", {"23.10", "22.40", "24.00", "21.00"});
    EventResult r = compute(rec, plainTotals());
    EXPECT_EQ(r.finalistNames[1], QStringLiteral("F2 Test"));
    ASSERT_FALSE(apply(r, rec));
    expectPlaceNames(rec, PlaceGroup::Final, {"F3 Test", "F1 Test", "F2 Test", "F4 Test"});
    EXPECT_EQ(placePoints(rec, PlaceGroup::Final, 1), "24.00");

    // Gold given by hand to finalist 2: the others are ranked into silver and the bronzes.
    rec.set(KE::COM1PLASE2, DecimalValue::fromInt(1));
    giveFinalPlace(rec, 1, r.finalistNames[1]);
    ASSERT_FALSE(apply(compute(rec, plainTotals()), rec));
    expectPlaceNames(rec, PlaceGroup::Final, {"F2 Test", "F3 Test", "F1 Test", "F4 Test"});
    EXPECT_EQ(placePoints(rec, PlaceGroup::Final, 1), "0.00");
    EXPECT_EQ(placePoints(rec, PlaceGroup::Final, 2), "24.00");

    // Two finalists tied for gold, one missing: the tie is marked, the empty place stays blank.
    db::Record tied = blankEvent();
    seat(tied, Family::SemiFinal, "F", {"23.00", "23.00", "20.00"});
    ASSERT_FALSE(apply(compute(tied, plainTotals()), tied));
    EXPECT_EQ(placeName(tied, PlaceGroup::Final, 1), kMarker);
    EXPECT_EQ(placeName(tied, PlaceGroup::Final, 2), kMarker);
    EXPECT_EQ(placePoints(tied, PlaceGroup::Final, 2), "23.00");
    EXPECT_TRUE(placeName(tied, PlaceGroup::Final, 4).isEmpty());
}

// The tie-break slots give the draw places by result; empty draw slots take none.
TEST(UpdateResults, DrawPlacesFromTheTieBreakSlots)
{
    db::Record rec = blankEvent();
    seat(rec, Family::TieBreak, "D", {"8.00", "9.00"});
    ASSERT_FALSE(apply(compute(rec, plainTotals()), rec));
    EXPECT_EQ(placeName(rec, PlaceGroup::Draw, 1), QStringLiteral("D2 Test"));
    EXPECT_EQ(placePoints(rec, PlaceGroup::Draw, 1), "9.00");
    EXPECT_EQ(placeName(rec, PlaceGroup::Draw, 2), QStringLiteral("D1 Test"));
    EXPECT_TRUE(placeName(rec, PlaceGroup::Draw, 3).isEmpty());
    EXPECT_EQ(placePoints(rec, PlaceGroup::Draw, 4), "0.00");
}

// apply() changes only result fields, leaves the judges' scores, names and marks alone, and a second run on
// the same scores changes nothing, so a save stores only what the computation changed.
TEST(UpdateResults, WritesOnlyResultFieldsAndIsRepeatable)
{
    db::Record rec = blankEvent();
    setName(rec, Family::FirstRound, 1, QStringLiteral("Ana"));
    setScores(rec, Family::FirstRound, 1, "7.5 8.0 7.8 8.2 7.9", "8.0 8.1 7.9 8.3 8.0");
    rec.set(KE::TIEHIC1, DecimalValue::fromInt(1));
    setName(rec, Family::FirstRound, 9, QStringLiteral("Bea"));
    setScores(rec, Family::FirstRound, 9, "8.05 8.05 8.05 8.05 8.05", "7.75 7.80 7.80 7.75 7.80");
    setScores(rec, Family::Final, 1, "10.00 9.50 9.00 8.50 8.00", "");
    for (const Family f : {Family::FirstRound, Family::SemiFinal, Family::TieBreak, Family::Final})
        rec.set(slotOf(f, 1).tieBreaker, DecimalValue::fromInt(5));
    rec.set(KE::MODALIDAD, QStringLiteral("Kata 5 Jueces 16"));
    rec.setStored(1, 1);

    ASSERT_FALSE(apply(compute(rec, fiveJudgesSixteen()), rec));

    // A judge's 10.00 in the widened field stays whole.
    EXPECT_EQ(s(rec.dec(KE::JUEZ1TC1W)), "10.00");
    EXPECT_EQ(s(rec.dec(KE::RESULTADOTC1W)), "18.90");
    EXPECT_EQ(s(rec.dec(KE::RESULTADOC1)), "32.05"); // raised by "Hi Scored"
    EXPECT_EQ(s(rec.dec(KE::TIETOTALC1)), "32.05");
    EXPECT_EQ(s(rec.dec(KE::RESULTADOC1_9)), "23.92");
    EXPECT_EQ(s(rec.dec(KE::TIEBREAKERC1)), "0.00");
    EXPECT_EQ(s(rec.dec(KE::TIEBREAKER1F)), "0.00");
    EXPECT_EQ(s(rec.dec(KE::TIEBREAKER1D)), "0.00");
    EXPECT_EQ(s(rec.dec(KE::TIEBREAKER1W)), "5.00"); // the final bout keeps its own
    EXPECT_EQ(rec.lng(KE::KEYDE357), 516);
    EXPECT_EQ(placeName(rec, PlaceGroup::Event, 1), QStringLiteral("Ana Test"));
    EXPECT_EQ(placeName(rec, PlaceGroup::Event, 2), QStringLiteral("Bea Test"));
    EXPECT_EQ(placePoints(rec, PlaceGroup::Event, 2), "23.92");
    EXPECT_EQ(s(rec.dec(KE::SEGUNDOLUGARPUNTOS1)), "23.92") << "the eight-slot board's field holds them too";

    const std::set<std::string> resultBases = {"RESULTADO", "TIETOTAL",        "TIEBREAKER",
                                               "LUGAR",     "DESPLEGAEMPATES", "KEYDE357"};
    for (const int i : rec.changedFields()) {
        const std::string& name = rec.def().fields()[static_cast<size_t>(i)].name;
        bool isResult = false;
        for (const auto& base : resultBases)
            isResult = isResult || name.find(base) != std::string::npos;
        EXPECT_TRUE(isResult) << name;
    }
    EXPECT_EQ(rec.lng(KE::TIEHIC1), 1);

    rec.setStored(1, 2);
    ASSERT_FALSE(apply(compute(rec, fiveJudgesSixteen()), rec));
    EXPECT_TRUE(rec.changedFields().empty());
}

// The second place's points go where the rules say; a family left unscored keeps its stored results; an event an
// earlier build marked with its judge count alone takes the family's kind.
TEST(UpdateResults, RulesChooseWhatIsWritten)
{
    db::Record rec = blankEvent();
    seat(rec, Family::FirstRound, "C", {"20.00", "18.00"});
    rec.set(KE::SEGUNDOLUGARPUNTOS, d("5.00"));
    rec.set(KE::RESULTADOC1W, d("7.77"));
    rec.set(KE::KEYDE357, DecimalValue::fromInt(5));
    EventRules rules = plainTotals();
    rules.secondPointsBoth = false;
    rules.scored[static_cast<size_t>(Family::Final)] = false;
    ASSERT_FALSE(apply(compute(rec, rules), rec));
    EXPECT_EQ(s(rec.dec(KE::SEGUNDOLUGARPUNTOS1)), "18.00");
    EXPECT_EQ(s(rec.dec(KE::SEGUNDOLUGARPUNTOS)), "5.00");
    EXPECT_EQ(s(rec.dec(KE::RESULTADOC1W)), "7.77");
    EXPECT_EQ(rec.lng(KE::KEYDE357), 516);
}

// A result too large for its field is reported by name and nothing at all is written.
TEST(UpdateResults, AResultThatDoesNotFitWritesNothing)
{
    db::Record rec = blankEvent();
    setName(rec, Family::FirstRound, 1, QStringLiteral("Ana"));
    setScores(rec, Family::FirstRound, 1, "400 400 400 400 400", "400 400 400 400 400");
    setName(rec, Family::FirstRound, 2, QStringLiteral("Bea"));
    setScores(rec, Family::FirstRound, 2, "8 8 8 8 8", "");
    const std::vector<db::Value> before = rec.values();

    const auto overflow = apply(compute(rec, fiveJudgesSixteen()), rec);
    ASSERT_TRUE(overflow);
    EXPECT_EQ(overflow->field, "KE:RESULTADOC1");
    EXPECT_EQ(s(overflow->value), "1200.00");
    EXPECT_TRUE(rec.values() == before);
}

// ------------------------------------------------------------------------------------------- elite family

// The elite family's later stages: the semi-finals are two bouts (1F v 2F gives places 1 and 2, 3F v 4F places 3
// and 4), their losers take the two bronzes, the final bout 1W v 2W gives gold and silver. A tied bout leaves both
// of its places to a manual result; a bout with one competitor is won by them.
TEST(EliteResults, SemiFinalBoutsFinalBoutAndBronzes)
{
    struct Case {
        const char* what;
        std::initializer_list<const char*> semiFinal; // totals of 1F, 2F, 3F, 4F ("" leaves the slot empty)
        std::initializer_list<const char*> final;     // totals of 1W, 2W
        std::array<const char*, 4> semiPlaces;        // names of the FINAL places
        std::array<const char*, 4> medals;            // gold, silver, bronze, bronze
        std::array<const char*, 4> medalPoints;
    };
    const char* m = " Buscar Resultado Manual";
    const Case cases[] = {
        {"both bouts decided, 2W wins the final",
         {"24.78", "23.10", "22.00", "22.50"},
         {"24.00", "25.00"},
         {"F1 Test", "F2 Test", "F4 Test", "F3 Test"},
         {"W2 Test", "W1 Test", "F2 Test", "F3 Test"},
         {"25.00", "24.00", "23.10", "22.00"}},
        {"first bout tied: both places undecided, the bronze too",
         {"23.00", "23.00", "21.00", "20.00"},
         {"24.00", "23.00"},
         {m, m, "F3 Test", "F4 Test"},
         {"W1 Test", "W2 Test", m, "F4 Test"},
         {"24.00", "23.00", "23.00", "20.00"}},
        {"final tied, second bout with one competitor",
         {"24.00", "22.00", "21.00", ""},
         {"24.00", "24.00"},
         {"F1 Test", "F2 Test", "F3 Test", ""},
         {m, m, "F2 Test", ""},
         {"24.00", "24.00", "22.00", "0.00"}},
        {"nobody in the later stages", {}, {}, {"", "", "", ""}, {"", "", "", ""}, {"0.00", "0.00", "0.00", "0.00"}},
    };
    for (const Case& c : cases) {
        db::Record rec = blankEvent();
        for (Family f : {Family::SemiFinal, Family::Final}) {
            int k = 0;
            for (const char* total : f == Family::SemiFinal ? c.semiFinal : c.final) {
                ++k;
                if (!*total)
                    continue;
                setName(rec, f, k, QStringLiteral("%1%2").arg(f == Family::SemiFinal ? 'F' : 'W').arg(k));
                setTotal(rec, f, k, total);
            }
        }
        EventRules rules = plainTotals();
        rules.ranking = kSixteenElite;
        ASSERT_FALSE(apply(compute(rec, rules), rec)) << c.what;
        for (int p = 1; p <= 4; ++p) {
            const std::string where = std::string(c.what) + ", place " + std::to_string(p);
            EXPECT_EQ(placeName(rec, PlaceGroup::Final, p).toStdString(), c.semiPlaces[static_cast<size_t>(p - 1)])
                << where;
            EXPECT_EQ(placeName(rec, PlaceGroup::Win, p).toStdString(), c.medals[static_cast<size_t>(p - 1)]) << where;
            EXPECT_EQ(placePoints(rec, PlaceGroup::Win, p), c.medalPoints[static_cast<size_t>(p - 1)]) << where;
        }
    }
}

// Each place's override boxes protect that place from the computation: its holder fights no bout, and a bronze
// follows the loser's place as it stands, also when it was given by hand.
TEST(EliteResults, OverrideBoxesProtectTheirPlace)
{
    db::Record rec = blankEvent();
    seat(rec, Family::SemiFinal, "F", {"24.00", "23.00", "22.00", "21.00"});
    EventRules rules = plainTotals();
    rules.ranking = kSixteenElite;

    // Place 2 (the loser of the first bout, and so the first bronze) given by hand to 1F.
    rec.set(KE::COM2PLASE1, DecimalValue::fromInt(1));
    giveFinalPlace(rec, 2, QStringLiteral("F1 Test"));
    ASSERT_FALSE(apply(compute(rec, rules), rec));
    expectPlaceNames(rec, PlaceGroup::Final, {"F2 Test", "F1 Test", "F3 Test", "F4 Test"});
    EXPECT_EQ(placePoints(rec, PlaceGroup::Final, 2), "0.00") << "what the box wrote stays";
    EXPECT_EQ(placeName(rec, PlaceGroup::Win, 3), QStringLiteral("F1 Test"));
    EXPECT_EQ(placePoints(rec, PlaceGroup::Win, 3), "0.00");
    EXPECT_EQ(placeName(rec, PlaceGroup::Win, 4), QStringLiteral("F4 Test"));

    // Clearing the box gives the place back to the bout.
    rec.set(KE::COM2PLASE1, DecimalValue::fromInt(0));
    ASSERT_FALSE(apply(compute(rec, rules), rec));
    expectPlaceNames(rec, PlaceGroup::Final, {"F1 Test", "F2 Test", "F3 Test", "F4 Test"});
    EXPECT_EQ(placePoints(rec, PlaceGroup::Win, 3), "23.00");
}

// The elite rules: the worked example of one slot, the elite kind for an event without one; the ordinary
// sixteen-competitor events are refused.
TEST(EliteResults, KindIsMarkedAndOtherKindsAreRefused)
{
    db::Record rec = blankEvent();
    setName(rec, Family::SemiFinal, 3, QStringLiteral("Ana"));
    setScores(rec, Family::SemiFinal, 3, "8.10 8.20 8.30 8.40 8.50", "8.00 8.00 8.50 7.50 9.00");
    ASSERT_FALSE(apply(compute(rec, fiveJudgesElite()), rec));
    EXPECT_EQ(s(rec.dec(KE::RESULTADOTC3F)), "17.43");
    EXPECT_EQ(s(rec.dec(KE::RESULTADOAC3F)), "7.35");
    EXPECT_EQ(s(rec.dec(KE::RESULTADOC3F)), "24.78");
    EXPECT_EQ(s(rec.dec(KE::TIETOTALHI3F)), "8.65");
    EXPECT_EQ(s(rec.dec(KE::TIETOTALLOW3F)), "7.92");
    EXPECT_EQ(placeName(rec, PlaceGroup::Final, 3), QStringLiteral("Ana Test"));
    EXPECT_EQ(rec.lng(KE::KEYDE357), 526);
    // the ordinary sixteen-competitor form's events are another family (kinds_test.cpp: every family's kinds)
    rec.set(KE::KEYDE357, DecimalValue::fromInt(516));
    EXPECT_TRUE(refusal(rec, fiveJudgesElite()));
}

// "Resultado": slots 1 to 8 without tie marks, ranked into the event places; slots 9 to 16, the later stages and
// the tie-break values are left as they are; the second place's points go where the window shows them.
TEST(EliteResults, ResultadoRanksTheFirstEightSlotsAlone)
{
    db::Record rec = blankEvent();
    setName(rec, Family::FirstRound, 1, QStringLiteral("Ana"));
    setScores(rec, Family::FirstRound, 1, "7.10 7.20 7.30 7.40 7.50", "7.00 7.00 7.50 6.50 8.00");
    rec.set(KE::TIEHIC1, DecimalValue::fromInt(1)); // not read here
    setName(rec, Family::FirstRound, 2, QStringLiteral("Bea"));
    setScores(rec, Family::FirstRound, 2, "7.00 7.00 7.00 7.00 7.00", "7.00 7.00 7.00 7.00 7.00");
    setName(rec, Family::FirstRound, 9, QStringLiteral("Cris"));
    setScores(rec, Family::FirstRound, 9, "9 9 9 9 9", "9 9 9 9 9");
    rec.set(KE::RESULTADOC1_9, d("1.00"));
    rec.set(KE::TIEBREAKERC2, DecimalValue::fromInt(3));
    rec.set(KE::RESULTADOC1F, d("5.00"));
    rec.set(KE::SEGUNDOLUGARPUNTOS, d("7.77")); // what an earlier "Update Results" gave

    ASSERT_FALSE(apply(compute(rec, fiveJudgesFirstEight()), rec));
    EXPECT_EQ(s(rec.dec(KE::RESULTADOTC1)), "15.33");
    EXPECT_EQ(s(rec.dec(KE::RESULTADOAC1)), "6.45");
    EXPECT_EQ(s(rec.dec(KE::RESULTADOC1)), "21.78");
    EXPECT_EQ(s(rec.dec(KE::TIETOTALC1)), "0.00");
    EXPECT_EQ(s(rec.dec(KE::RESULTADOC2)), "21.00");
    EXPECT_EQ(s(rec.dec(KE::RESULTADOC1_9)), "1.00") << "slot 9 takes no part";
    EXPECT_EQ(s(rec.dec(KE::TIEBREAKERC2)), "3.00");
    EXPECT_EQ(s(rec.dec(KE::RESULTADOC1F)), "5.00");
    expectPlaceNames(rec, PlaceGroup::Event, {"Ana Test", "Bea Test", "", ""});
    EXPECT_EQ(s(rec.dec(KE::SEGUNDOLUGARPUNTOS1)), "21.00");
    EXPECT_EQ(s(rec.dec(KE::SEGUNDOLUGARPUNTOS)), "21.00") << "the points the window shows beside the name";
    EXPECT_EQ(rec.lng(KE::KEYDE357), 0);
}
