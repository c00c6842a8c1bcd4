// The traditional kata and team kata bout rules: the three middle scores, the "Alto:"/"Bajo:" tiebreakers, the
// bout result and the traditional places (on the plain totals, empty slots taking no place).
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <array>
#include <string>
#include <vector>

#include "database/fields/KataEvent.h"
#include "database/record.h"
#include "kata_fixture.h"
#include "kata_rules/ranking.h"
#include "kata_rules/traditional.h"

using namespace qv;
using namespace qv::kata;
using namespace qv::kata::fixture;
using db::DecimalValue;

TEST(TraditionalScoring, MiddleThreeAndTheTiebreakerBoxes)
{
    struct Case {
        const char* what;
        const char* scores;
        const char *boxHigh, *boxLow;
        const char *high, *low, *total, *tiebreak;
    };
    const Case cases[] = {
        {"no box", "8.00 7.50 7.80 8.20 7.90", "0", "0", "8.20", "7.50", "23.70", "23.70"},
        {"Alto ticked", "8.00 7.50 7.80 8.20 7.90", "1", "0", "8.20", "7.50", "23.70", "31.90"},
        {"Bajo ticked", "8.00 7.50 7.80 8.20 7.90", "0", "1", "8.20", "7.50", "23.70", "31.20"},
        {"both ticked: the sum of all five", "8.00 7.50 7.80 8.20 7.90", "1", "1", "8.20", "7.50", "23.70", "39.40"},
        {"a box holding 2 is unticked", "8.00 7.50 7.80 8.20 7.90", "2", "-1", "8.20", "7.50", "23.70", "23.70"},
        {"five equal scores", "7.5 7.5 7.5 7.5 7.5", "1", "0", "7.50", "7.50", "22.50", "30.00"},
        {"an empty slot", "", "1", "1", "0.00", "0.00", "0.00", "0.00"},
        {"two judges not scored: a 0 is the lowest", "8 8 8 0 0", "0", "1", "8.00", "0.00", "16.00", "16.00"},
    };
    for (const Case& c : cases) {
        const auto scores = list(c.scores, 5);
        const TraditionalScore r = scoreTraditional(scores, d(c.boxHigh), d(c.boxLow));
        EXPECT_EQ(s(r.high), c.high) << c.what;
        EXPECT_EQ(s(r.low), c.low) << c.what;
        EXPECT_EQ(s(r.total), c.total) << c.what;
        EXPECT_EQ(s(r.tiebreak), c.tiebreak) << c.what;
    }
}

TEST(TraditionalScoring, AMissingScoreCountsAsZero)
{
    const std::vector<DecimalValue> four(4, DecimalValue::fromInt(8));
    const TraditionalScore r = scoreTraditional(four, {}, {});
    EXPECT_EQ(s(r.low), "0.00");
    EXPECT_EQ(s(r.total), "24.00");
}

// The bout: the ticked boxes count in the side's own total, which decides Aka against Ao.
TEST(TeamKataBout, SideTotalsAndTheResult)
{
    struct Case {
        const char* what;
        const char *aka, *akaHigh, *akaLow;
        const char *ao, *aoHigh, *aoLow;
        const char *akaTotal, *aoTotal;
        BoutWinner winner;
    };
    const Case cases[] = {
        {"Aka wins", "8.00 7.50 7.80 8.20 7.90", "0", "0", "8.00 7.50 7.80 8.00 7.70", "0", "0", "23.70", "23.50",
         BoutWinner::Aka},
        {"Ao wins", "8.00 7.50 7.80 8.00 7.70", "0", "0", "8.00 7.50 7.80 8.20 7.90", "0", "0", "23.50", "23.70",
         BoutWinner::Ao},
        {"level: a draw", "8.00 7.50 7.80 8.20 7.90", "0", "0", "8.20 7.50 7.80 8.00 7.90", "0", "0", "23.70", "23.70",
         BoutWinner::Draw},
        {"Aka's Bajo box settles the draw", "8.00 7.50 7.80 8.20 7.90", "0", "1", "8.20 7.50 7.80 8.00 7.90", "0", "0",
         "31.20", "23.70", BoutWinner::Aka},
        {"both boxes: the sum of all five", "8.00 7.50 7.80 8.20 7.90", "1", "1", "", "0", "0", "39.40", "0.00",
         BoutWinner::Aka},
        {"nothing scored", "", "0", "0", "", "0", "0", "0.00", "0.00", BoutWinner::Draw},
    };
    for (const Case& c : cases) {
        const BoutSide aka = scoreBoutSide(list(c.aka, 5), d(c.akaHigh), d(c.akaLow));
        const BoutSide ao = scoreBoutSide(list(c.ao, 5), d(c.aoHigh), d(c.aoLow));
        EXPECT_EQ(s(aka.total), c.akaTotal) << c.what;
        EXPECT_EQ(s(ao.total), c.aoTotal) << c.what;
        EXPECT_EQ(boutWinner(aka.total, ao.total), c.winner) << c.what;
    }
    const BoutSide side = scoreBoutSide(list("8.00 7.50 7.80 8.20 7.90", 5), d("1"), d("0"));
    EXPECT_EQ(s(side.high), "8.20");
    EXPECT_EQ(s(side.low), "7.50");
}

namespace {

// Judge 1's, 2's … technical ('T') or athletic ('A') scores of slot n, up to seven.
void setScores(db::Record& rec, int n, char kind, const char* text)
{
    const auto v = list(text, 7);
    for (int j = 1; j <= 7; ++j)
        rec.set(rec.indexOf("JUEZ" + std::to_string(j) + kind + "C" + std::to_string(n)),
                v[static_cast<size_t>(j - 1)]);
}

void seat(db::Record& rec, int n, const QString& first, const QString& last, const char* scores)
{
    const std::string c = "C" + std::to_string(n);
    rec.set(rec.indexOf("NOMBRECOMPETIDOR" + std::to_string(n)), first);
    rec.set(rec.indexOf("APPELIDOCOMPETIDOR" + std::to_string(n)), last);
    setScores(rec, n, 'T', scores);
}

std::string dec(const db::Record& rec, const char* field)
{
    return rec.dec(rec.indexOf(field)).toString(2);
}

QString str(const db::Record& rec, const char* field)
{
    return rec.str(rec.indexOf(field));
}

} // namespace

// "Save Results" over the record: the slot's total, its Alto and Bajo and its tiebreak total; the places on the
// plain totals with the second place's points in SEGUNDOLUGARPUNTOS1; nothing else of the record changes.
TEST(TraditionalEvent, SlotTotalsTiebreakTotalsAndPlaces)
{
    db::Record rec = blankEvent();
    seat(rec, 1, QStringLiteral("Ana"), QStringLiteral("Ruiz"), "8.00 7.50 7.80 8.20 7.90");
    seat(rec, 2, QStringLiteral("Bea"), QStringLiteral("Sol"), "8.00 8.10 8.00 8.00 8.10");
    seat(rec, 3, QStringLiteral("Carmen Guadalupe"), QStringLiteral("Villanueva"), "7.00 7.00 7.00 7.00 7.00");
    rec.set(rec.indexOf("KTDBOXAC1"), db::DecimalValue::fromInt(1));
    rec.set(rec.indexOf("KTDBOXBC1"), db::DecimalValue::fromInt(1));
    rec.set(rec.indexOf("JUEZ1AC1"), d("9.00")); // an athletic score the traditional rules never read
    const db::Record before = rec;

    ASSERT_FALSE(refusal(rec, traditionalRules()));
    EXPECT_FALSE(applyTraditional(rec));

    EXPECT_EQ(dec(rec, "KTDESEAC1"), "8.20");
    EXPECT_EQ(dec(rec, "KTDESEBC1"), "7.50");
    EXPECT_EQ(dec(rec, "RESULTADOC1"), "23.70");
    EXPECT_EQ(dec(rec, "RESULTADOTC1"), "23.70");
    EXPECT_EQ(dec(rec, "RESULTADOAC1"), "39.40");
    EXPECT_EQ(dec(rec, "RESULTADOC2"), "24.10");
    EXPECT_EQ(dec(rec, "RESULTADOAC2"), "24.10");
    EXPECT_EQ(dec(rec, "RESULTADOC3"), "21.00");

    // ranked on the plain totals: slot 2 before slot 1 whatever slot 1's boxes add
    EXPECT_EQ(str(rec, "PRIMERLUGARNOMBRE"), QStringLiteral("Bea Sol"));
    EXPECT_EQ(dec(rec, "PRIMERLUGARPUNTOS"), "24.10");
    EXPECT_EQ(str(rec, "SEGUNDOLUGARNOMBRE"), QStringLiteral("Ana Ruiz"));
    EXPECT_EQ(dec(rec, "SEGUNDOLUGARPUNTOS1"), "23.70");
    EXPECT_EQ(str(rec, "TERCERLUGARNOMBRE"), QStringLiteral("Carmen Guadalupe Vil")); // cut at 20
    EXPECT_EQ(dec(rec, "TERCERLUGARPUNTOS"), "21.00");
    EXPECT_TRUE(str(rec, "CUARTOLUGARNOMBRE").trimmed().isEmpty()); // no empty slot takes a place
    for (const char* f : {"DESPLEGAEMPATES1", "DESPLEGAEMPATES2", "DESPLEGAEMPATES3"})
        EXPECT_EQ(dec(rec, f), "0.00") << f;
    EXPECT_EQ(dec(rec, "JUEZ1AC1"), "9.00");
    EXPECT_EQ(rec.str(rec.indexOf("NOMBRECOMPETIDOR1")), before.str(before.indexOf("NOMBRECOMPETIDOR1")));
}

// Competitors level at a place fill consecutive places, each of them asking for a manual result with its points
// kept (the silver points in SEGUNDOLUGARPUNTOS1 as well); a place one competitor holds alone keeps its holder, and
// nobody below a tie takes a place it did not earn.
TEST(TraditionalEvent, LevelCompetitorsMarkThePlacesTheyFill)
{
    const QString marker = QString::fromLatin1(kManualResult).chopped(1); // stored without its trailing blank
    struct Case {
        const char* what;
        std::vector<const char*> scores;  // slots 1 to 6
        std::array<const char*, 4> names; // nullptr: the marker
        std::array<const char*, 4> points;
        std::array<const char*, 3> ties;
    };
    const Case cases[] = {
        {"a tie for second under an unshared first",
         {"8.5 8.5 8.3 8.4 8.0", "8 8 8 8 8", "8 8 8 8 8", "7.5 7.5 7.5 7.5 7.5"},
         {"S1 Test", nullptr, nullptr, "S4 Test"},
         {"25.20", "24.00", "24.00", "22.50"},
         {"0.00", "2.00", "0.00"}},
        {"ties at gold and at bronze",
         {"8.1 8 8 8 8.1", "8.1 8 8 8 8.1", "7.7 7.6 7.7 7.6 7.7", "7.5 7.5 7.5 7.5 7.5", "7.5 7.5 7.5 7.5 7.5",
          "7 7 7 7 7"},
         {nullptr, nullptr, "S3 Test", nullptr},
         {"24.10", "24.10", "23.00", "22.50"},
         {"2.00", "0.00", "0.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db::Record rec = blankEvent();
        for (size_t n = 1; n <= c.scores.size(); ++n)
            seat(rec, static_cast<int>(n), QStringLiteral("S%1").arg(n), QStringLiteral("Test"), c.scores[n - 1]);
        EXPECT_FALSE(applyTraditional(rec));
        const char* names[] = {"PRIMERLUGARNOMBRE", "SEGUNDOLUGARNOMBRE", "TERCERLUGARNOMBRE", "CUARTOLUGARNOMBRE"};
        const char* points[] = {"PRIMERLUGARPUNTOS", "SEGUNDOLUGARPUNTOS1", "TERCERLUGARPUNTOS", "CUARTOLUGARPUNTOS"};
        for (size_t p = 0; p < 4; ++p) {
            EXPECT_EQ(str(rec, names[p]), c.names[p] ? QString::fromLatin1(c.names[p]) : marker) << p + 1;
            EXPECT_EQ(dec(rec, points[p]), c.points[p]) << p + 1;
        }
        for (size_t p = 0; p < 3; ++p)
            EXPECT_EQ(dec(rec, ("DESPLEGAEMPATES" + std::to_string(p + 1)).c_str()), c.ties[p]) << p + 1;
    }
}

TEST(TraditionalEvent, AnEventOfAnotherKindIsRefused)
{
    db::Record rec = blankEvent();
    rec.set(rec.indexOf("KEYDE357"), db::DecimalValue::fromInt(516));
    EXPECT_TRUE(refusal(rec, traditionalRules()));
}

// The team traditional event: Aka and Ao scored afresh, the tiebreak totals apart from the plain totals the places
// are ranked on, equal totals placed by their tiebreak totals, the "WIN" label by the same rule; slots 3 to 8 ranked
// with the totals the record holds.
TEST(TraditionalTeamEvent, SidesScoredLevelTotalsPlacedByTheTiebreakOtherSlotsAsStored)
{
    struct Case {
        const char* what;
        const char* ao;
        const char* boxes; // the tiebreaker boxes ticked
        const char* slot3; // a total stored earlier for slot 3 (with a name); nullptr: slot 3 empty
        const char *akaTiebreak, *aoTiebreak;
        const char *gold, *goldPoints, *silver, *silverPoints, *third;
        const char *tie1, *tie3;
        BoutWinner winner;
    };
    const Case cases[] = {
        {"Aka ahead, the empty slots take no place", "7.00 7.20 7.40 7.60 7.80", "", nullptr, "23.70", "22.20",
         "Red Team", "23.70", "Blue Team", "22.20", "", "0.00", "0.00", BoutWinner::Aka},
        {"level totals, Ao's Bajo ticked: Ao first, both with their plain totals", "8.00 7.50 7.80 8.20 7.90",
         "KTDBOXBC2", nullptr, "23.70", "31.20", "Blue Team", "23.70", "Red Team", "23.70", "", "0.00", "0.00",
         BoutWinner::Ao},
        {"level totals, tiebreaks 31.90 and 31.50: Aka first although the lower slot", "7.80 7.90 7.90 7.90 8.10",
         "KTDBOXAC1 KTDBOXBC2", nullptr, "31.90", "31.50", "Red Team", "23.70", "Blue Team", "23.70", "", "0.00",
         "0.00", BoutWinner::Aka},
        {"level on both: a tie at first and second, both marked", "8.20 7.50 7.80 8.00 7.90", "", nullptr, "23.70",
         "23.70", " Buscar Resultado Manual", "23.70", " Buscar Resultado Manual", "23.70", "", "2.00", "0.00",
         BoutWinner::Draw},
        {"a tiebreak box does not lift a lower total", "7.00 7.20 7.40 7.60 7.80", "KTDBOXAC2", nullptr, "23.70",
         "30.00", "Red Team", "23.70", "Blue Team", "22.20", "", "0.00", "0.00", BoutWinner::Aka},
        {"slot 3 ranked on its stored total, its scores not read", "7.00 7.20 7.40 7.60 7.80", "", "25.00", "23.70",
         "22.20", "C Three", "25.00", "Red Team", "23.70", "Blue Team", "0.00", "0.00", BoutWinner::Aka},
    };
    for (const Case& c : cases) {
        db::Record rec = blankEvent();
        seat(rec, 1, QStringLiteral("Red"), QStringLiteral("Team"), "8.00 7.50 7.80 8.20 7.90");
        seat(rec, 2, QStringLiteral("Blue"), QStringLiteral("Team"), c.ao);
        for (const QString& box : QString::fromLatin1(c.boxes).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            rec.set(rec.indexOf(box.toStdString()), db::DecimalValue::fromInt(1));
        if (c.slot3) {
            seat(rec, 3, QStringLiteral("C"), QStringLiteral("Three"), "9 9 9 9 9");
            rec.set(rec.indexOf("RESULTADOC3"), d(c.slot3));
        }
        ASSERT_FALSE(refusal(rec, traditionalTeamRules())) << c.what;
        ASSERT_FALSE(applyTraditionalTeam(rec)) << c.what;
        EXPECT_EQ(dec(rec, "RESULTADOC1"), "23.70") << c.what;
        EXPECT_EQ(dec(rec, "RESULTADOTC1"), "23.70") << c.what;
        EXPECT_EQ(dec(rec, "RESULTADOAC1"), c.akaTiebreak) << c.what;
        EXPECT_EQ(dec(rec, "KTDESEAC1"), "8.20") << c.what;
        EXPECT_EQ(dec(rec, "RESULTADOAC2"), c.aoTiebreak) << c.what;
        EXPECT_EQ(dec(rec, "RESULTADOC3"), c.slot3 ? c.slot3 : "0.00") << c.what;
        EXPECT_EQ(dec(rec, "KTDESEAC3"), "0.00") << c.what << ": slot 3 is not scored";
        EXPECT_EQ(str(rec, "PRIMERLUGARNOMBRE"), QString::fromLatin1(c.gold)) << c.what;
        EXPECT_EQ(dec(rec, "PRIMERLUGARPUNTOS"), c.goldPoints) << c.what;
        EXPECT_EQ(str(rec, "SEGUNDOLUGARNOMBRE"), QString::fromLatin1(c.silver)) << c.what;
        EXPECT_EQ(dec(rec, "SEGUNDOLUGARPUNTOS1"), c.silverPoints) << c.what;
        EXPECT_EQ(str(rec, "TERCERLUGARNOMBRE"), QString::fromLatin1(c.third)) << c.what;
        EXPECT_TRUE(str(rec, "CUARTOLUGARNOMBRE").isEmpty()) << c.what;
        EXPECT_EQ(dec(rec, "DESPLEGAEMPATES1"), c.tie1) << c.what;
        EXPECT_EQ(dec(rec, "DESPLEGAEMPATES3"), c.tie3) << c.what << ": the third place's own count";
        auto side = [&rec](int n) {
            const std::string sn = std::to_string(n);
            return Contender{n, rec.dec(rec.indexOf("RESULTADOC" + sn)), rec.dec(rec.indexOf("RESULTADOAC" + sn))};
        };
        EXPECT_EQ(sidesWinner(side(1), side(2)), c.winner) << c.what;
    }
}

namespace {

// A place's name as a case gives it: "*" for the manual-result marker of a level place.
QString placeText(const char* name)
{
    return QString::fromLatin1(std::string(name) == "*" ? kManualResult : name).trimmed();
}

} // namespace

// The bout over the record: the sides' Alto, Bajo and totals in fields the judges' cards never write, the result,
// the weighted slots 3 to 8, the places of the two sides alone and the kind 5 for an event without one.
TEST(TeamKataBoutEvent, SidesResultPlacesAndKind)
{
    struct Case {
        const char* what;
        const char *aka, *ao;
        bool akaLow;
        const char *akaTotal, *aoTotal;
        BoutWinner winner;
        const char *gold, *silver;
        const char* firstTie;
    };
    const Case cases[] = {
        {"Aka wins", "8.00 7.50 7.80 8.20 7.90", "8.00 7.50 7.80 8.00 7.70", false, "23.70", "23.50", BoutWinner::Aka,
         "Red Team", "Blue Team", "0.00"},
        {"a draw: both level, at the first and second places", "8.00 7.50 7.80 8.20 7.90", "8.20 7.50 7.80 8.00 7.90",
         false, "23.70", "23.70", BoutWinner::Draw, "*", "*", "2.00"},
        {"Aka's Bajo box settles the draw", "8.00 7.50 7.80 8.20 7.90", "8.20 7.50 7.80 8.00 7.90", true, "31.20",
         "23.70", BoutWinner::Aka, "Red Team", "Blue Team", "0.00"},
    };
    for (const Case& c : cases) {
        db::Record rec = blankEvent();
        seat(rec, 1, QStringLiteral("Red"), QStringLiteral("Team"), c.aka);
        seat(rec, 2, QStringLiteral("Blue"), QStringLiteral("Team"), c.ao);
        rec.set(rec.indexOf("JUEZ1AC1"), d("9.10")); // a card's athletic score: never a tiebreak box or a total
        if (c.akaLow)
            rec.set(rec.indexOf("KTDBOXBC1"), db::DecimalValue::fromInt(1));
        BoutWinner winner{};
        ASSERT_FALSE(applyBout(rec, winner)) << c.what;
        EXPECT_EQ(winner, c.winner) << c.what;
        EXPECT_EQ(dec(rec, "RESULTADOC1"), c.akaTotal) << c.what;
        EXPECT_EQ(dec(rec, "RESULTADOC2"), c.aoTotal) << c.what;
        EXPECT_EQ(dec(rec, "KTDESEAC1"), "8.20") << c.what;
        EXPECT_EQ(dec(rec, "KTDESEBC1"), "7.50") << c.what;
        EXPECT_EQ(dec(rec, "JUEZ1AC1"), "9.10") << c.what;
        EXPECT_EQ(str(rec, "PRIMERLUGARNOMBRE").trimmed(), placeText(c.gold)) << c.what;
        EXPECT_EQ(str(rec, "SEGUNDOLUGARNOMBRE").trimmed(), placeText(c.silver)) << c.what;
        EXPECT_EQ(dec(rec, "DESPLEGAEMPATES1"), c.firstTie) << c.what;
        EXPECT_TRUE(str(rec, "TERCERLUGARNOMBRE").isEmpty()) << c.what << ": the empty slots take no place";
        EXPECT_EQ(dec(rec, "KEYDE357"), "502.00") << c.what;
    }
}

// Slots 3 to 8 keep the weighted five-judge rule; a kind already set is kept.
TEST(TeamKataBoutEvent, WeightedSlotsAndAKindAlreadySet)
{
    db::Record rec = blankEvent();
    seat(rec, 3, QStringLiteral("C"), QStringLiteral("Three"), "8.1 8.3 8.0 8.2 8.4");
    for (int j = 1; j <= 5; ++j)
        rec.set(rec.indexOf("JUEZ" + std::to_string(j) + "AC3"), d("8.00"));
    rec.set(rec.indexOf("KEYDE357"), db::DecimalValue::fromInt(7));
    BoutWinner winner{};
    ASSERT_FALSE(applyBout(rec, winner));
    EXPECT_EQ(dec(rec, "RESULTADOTC3"), "17.22");
    EXPECT_EQ(dec(rec, "RESULTADOAC3"), "7.20");
    EXPECT_EQ(dec(rec, "RESULTADOC3"), "24.42");
    EXPECT_EQ(dec(rec, "KEYDE357"), "7.00");
    EXPECT_EQ(winner, BoutWinner::Draw);
}

// A bout's side level with a weighted slot under an unshared first place: the shared second place asks for a
// manual result and keeps its points in SEGUNDOLUGARPUNTOS1, on each of the three panels.
TEST(TeamKataBoutEvent, ASharedSecondPlaceKeepsItsPoints)
{
    for (const BoutPanel panel : {BoutPanel::Three, BoutPanel::Five, BoutPanel::Seven}) {
        SCOPED_TRACE(static_cast<int>(panel));
        db::Record rec = blankEvent();
        seat(rec, 1, QStringLiteral("Red"), QStringLiteral("Team"), "9 9 9 9 9 9 9");
        seat(rec, 2, QStringLiteral("Blue"), QStringLiteral("Team"), "8 8 8 8 8 8 8");
        seat(rec, 3, QStringLiteral("C"), QStringLiteral("Three"), "8 8 8 8 8 8 8");
        for (int n = 1; n <= 3; ++n)
            setScores(rec, n, 'A', n == 1 ? "9 9 9 9 9 9 9" : "8 8 8 8 8 8 8");
        BoutWinner winner{};
        ASSERT_FALSE(applyBout(rec, winner, panel));
        EXPECT_EQ(dec(rec, "RESULTADOC2"), "24.00");
        EXPECT_EQ(dec(rec, "RESULTADOC3"), "24.00");
        EXPECT_EQ(str(rec, "PRIMERLUGARNOMBRE"), QStringLiteral("Red Team"));
        EXPECT_EQ(dec(rec, "PRIMERLUGARPUNTOS"), "27.00");
        EXPECT_EQ(str(rec, "SEGUNDOLUGARNOMBRE").trimmed(), QString::fromLatin1(kManualResult).trimmed());
        EXPECT_EQ(dec(rec, "SEGUNDOLUGARPUNTOS1"), "24.00");
        EXPECT_EQ(dec(rec, "DESPLEGAEMPATES2"), "2.00");
    }
}

// The three-judge bout: each side the plain sum of its three technical scores (its technical and athletic results
// left as they were), slots 3 to 8 the sums weighted 0.7 and 0.3 and rounded half away from zero, kind 3.
TEST(TeamKataBoutEvent, ThreeJudgesSumTheSidesAndWeighTheOtherSlots)
{
    struct Case {
        const char* what;
        const char *aka, *ao;
        const char *akaTotal, *aoTotal;
        BoutWinner winner;
        const char *gold, *silver, *firstTie, *secondTie;
    };
    const Case cases[] = {
        {"Aka wins", "8.0 8.2 8.4", "8.0 8.0 8.2", "24.60", "24.20", BoutWinner::Aka, "Red Team", "Blue Team", "0.00",
         "0.00"},
        {"equal sums: a draw, both level at the first and second places", "8.0 8.2 8.4", "8.4 8.0 8.2", "24.60",
         "24.60", BoutWinner::Draw, "*", "*", "2.00", "0.00"},
        {"nothing scored: both level at 0.00", "", "", "0.00", "0.00", BoutWinner::Draw, "*", "*", "2.00", "2.00"},
        {"Ao unscored: a clear winner, Ao alone second", "9 9 9", "", "27.00", "0.00", BoutWinner::Aka, "Red Team",
         "Blue Team", "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        db::Record rec = blankEvent();
        seat(rec, 1, QStringLiteral("Red"), QStringLiteral("Team"), c.aka);
        seat(rec, 2, QStringLiteral("Blue"), QStringLiteral("Team"), c.ao);
        setScores(rec, 1, 'A', "9.9 9.9 9.9"); // athletic scores do not count for a side
        rec.set(rec.indexOf("RESULTADOTC1"), d("1.11"));
        BoutWinner winner{};
        ASSERT_FALSE(applyBout(rec, winner, BoutPanel::Three)) << c.what;
        EXPECT_EQ(winner, c.winner) << c.what;
        EXPECT_EQ(dec(rec, "RESULTADOC1"), c.akaTotal) << c.what;
        EXPECT_EQ(dec(rec, "RESULTADOC2"), c.aoTotal) << c.what;
        EXPECT_EQ(dec(rec, "RESULTADOTC1"), "1.11") << c.what;
        EXPECT_EQ(dec(rec, "RESULTADOAC1"), "0.00") << c.what;
        EXPECT_EQ(str(rec, "PRIMERLUGARNOMBRE").trimmed(), placeText(c.gold)) << c.what;
        EXPECT_EQ(str(rec, "SEGUNDOLUGARNOMBRE").trimmed(), placeText(c.silver)) << c.what;
        EXPECT_EQ(dec(rec, "DESPLEGAEMPATES1"), c.firstTie) << c.what;
        EXPECT_EQ(dec(rec, "DESPLEGAEMPATES2"), c.secondTie) << c.what;
        EXPECT_EQ(dec(rec, "KEYDE357"), "302.00") << c.what;
    }

    db::Record rec = blankEvent();
    setScores(rec, 3, 'T', "8.0 8.1 8.0");
    setScores(rec, 3, 'A', "8.3 8.3 8.1");
    setScores(rec, 4, 'T', "8.05 8.05 8.05");
    setScores(rec, 4, 'A', "8.05 8.10 8.10 9 9"); // judges 4 and 5 are not on a three-judge panel
    rec.set(rec.indexOf("KEYDE357"), db::DecimalValue::fromInt(7));
    BoutWinner winner{};
    ASSERT_FALSE(applyBout(rec, winner, BoutPanel::Three));
    EXPECT_EQ(dec(rec, "RESULTADOTC3"), "16.87");
    EXPECT_EQ(dec(rec, "RESULTADOAC3"), "7.41");
    EXPECT_EQ(dec(rec, "RESULTADOC3"), "24.28");
    EXPECT_EQ(dec(rec, "RESULTADOTC4"), "16.91") << "16.905 rounds away from zero";
    EXPECT_EQ(dec(rec, "RESULTADOAC4"), "7.28") << "7.275 rounds away from zero";
    EXPECT_EQ(dec(rec, "RESULTADOC4"), "24.19");
    EXPECT_EQ(dec(rec, "KEYDE357"), "7.00") << "a kind already set stays";
}

// The seven-judge bout: every slot drops two highest and two lowest of seven, one score at a time (of three equal
// highest one stays; two unscored judges are both dropped), and weights the middle three 0.7 and 0.3; kind 702.
TEST(TeamKataBoutEvent, SevenJudgesDropTwoHighAndTwoLowOfEachSlot)
{
    struct Case {
        const char* what;
        const char* scores;
        const char *technical, *athletic;
    };
    const Case cases[] = {
        {"all different", "6.5 7.0 7.5 8.0 8.5 9.0 9.5", "16.80", "7.20"},
        {"three equal highest: one stays", "9.0 9.0 9.0 8.5 8.0 8.0 7.5", "17.85", "7.65"},
        {"rounded half away from zero", "8.0 8.1 8.40 8.45 8.50 9.0 9.1", "17.75", "7.61"},
        {"two judges not scored", "0 0 8.0 8.5 9.0 9.5 9.5", "17.85", "7.65"},
        {"no scores", "", "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        db::Record rec = blankEvent();
        seat(rec, 1, QStringLiteral("Red"), QStringLiteral("Team"), "");
        setScores(rec, 1, 'T', c.scores);
        setScores(rec, 1, 'A', c.scores);
        setScores(rec, 5, 'T', c.scores);
        BoutWinner winner{};
        ASSERT_FALSE(applyBout(rec, winner, BoutPanel::Seven)) << c.what;
        EXPECT_EQ(dec(rec, "RESULTADOTC1"), c.technical) << c.what;
        EXPECT_EQ(dec(rec, "RESULTADOAC1"), c.athletic) << c.what;
        EXPECT_EQ(s(rec.dec(rec.indexOf("RESULTADOC1"))), s(d(c.technical) + d(c.athletic))) << c.what;
        EXPECT_EQ(dec(rec, "RESULTADOTC5"), c.technical) << c.what << ": slots 3 to 8 alike";
        EXPECT_EQ(dec(rec, "KEYDE357"), "702.00") << c.what;
    }

    struct Bout {
        const char* what;
        const char *aka, *ao;
        BoutWinner winner;
        const char *gold, *silver, *firstTie;
    };
    const Bout bouts[] = {
        {"Aka wins", "9 9 9 9 9 9 9", "8 8 8 8 8 8 8", BoutWinner::Aka, "Red Team", "Blue Team", "0.00"},
        {"Ao wins", "8 8 8 8 8 8 8", "9 9 9 9 9 9 9", BoutWinner::Ao, "Blue Team", "Red Team", "0.00"},
        {"equal totals: a draw", "8 8 8 8 8 8 8", "8 8 8 8 8 8 8", BoutWinner::Draw, "*", "*", "2.00"},
    };
    for (const Bout& b : bouts) {
        db::Record rec = blankEvent();
        seat(rec, 1, QStringLiteral("Red"), QStringLiteral("Team"), "");
        seat(rec, 2, QStringLiteral("Blue"), QStringLiteral("Team"), "");
        setScores(rec, 1, 'T', b.aka);
        setScores(rec, 2, 'T', b.ao);
        rec.set(rec.indexOf("KEYDE357"), db::DecimalValue::fromInt(3));
        BoutWinner winner{};
        ASSERT_FALSE(applyBout(rec, winner, BoutPanel::Seven)) << b.what;
        EXPECT_EQ(winner, b.winner) << b.what;
        EXPECT_EQ(str(rec, "PRIMERLUGARNOMBRE").trimmed(), placeText(b.gold)) << b.what;
        EXPECT_EQ(str(rec, "SEGUNDOLUGARNOMBRE").trimmed(), placeText(b.silver)) << b.what;
        EXPECT_EQ(dec(rec, "DESPLEGAEMPATES1"), b.firstTie) << b.what;
        EXPECT_EQ(dec(rec, "KEYDE357"), "3.00") << b.what << ": a kind already set stays";
    }
}
