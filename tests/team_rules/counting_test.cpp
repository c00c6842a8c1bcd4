// The team events' counting as case tables: the match rule (bouts, then points, a decision counting as a bout, the
// draw bout counting for both sides or neither, a level match deciding nothing), the four-team knock-out with its
// carries, places and standings told apart by slot, and the three-team round robin's one total order of places with
// the figure its gold text shows.
#include <gtest/gtest.h>

#include <string>

#include "team_rules/counting.h"

using namespace qv::team;

namespace {

Dec d(double v)
{
    return Dec(static_cast<std::int64_t>(v * 100 + (v < 0 ? -0.5 : 0.5)), 2);
}

// A side that won `won` member bouts (the first ones) and scored `points` in all, with a decision when asked.
SideBouts side(int won, double points, bool hantei = false)
{
    SideBouts s;
    for (int m = 0; m < won; ++m)
        s.won[static_cast<size_t>(m)] = d(1);
    s.points[0] = d(points);
    s.hantei = d(hantei ? 1 : 0);
    return s;
}

// The side's draw bout, won (or not) with these points.
SideBouts drawn(SideBouts s, double won, double points)
{
    s.drawWon = d(won);
    s.drawPoints = d(points);
    return s;
}

// The side's "Draw:" box not ticked: its half of the draw bout is hidden.
SideBouts hidden(SideBouts s)
{
    s.drawShown = false;
    return s;
}

TEST(TeamMatchRule, BoutsDecideThenPointsAndALevelMatchDecidesNothing)
{
    const struct {
        SideBouts a, b;
        Outcome expected;
        const char* why;
    } cases[] = {
        {side(3, 5), side(2, 6), Outcome::SideA, "bouts decide before points"},
        {side(2, 7), side(2, 5), Outcome::SideA, "equal bouts: points decide"},
        {side(2, 5), side(2, 7), Outcome::SideB, "equal bouts: points decide for B"},
        {side(2, 6), side(2, 6), Outcome::Level, "equal bouts and points: level, not side B"},
        {side(0, 0), side(0, 0), Outcome::Level, "nothing entered"},
        {side(2, 1, true), side(2, 9), Outcome::SideA, "a decision counts as one more bout won"},
        {side(2, 25.5), side(2, 25), Outcome::SideA, "half points count"},
        // the draw bout is one bout of both sides: shown on either side it counts for both, hidden on both for
        // neither
        {side(2, 6), drawn(hidden(side(2, 6)), 1, 3), Outcome::SideB, "won by the side whose box is not ticked"},
        {hidden(drawn(side(2, 6), 1, 1)), drawn(side(2, 6), 0, 4), Outcome::SideA, "won on bouts, lost on points"},
        {hidden(side(2, 6)), hidden(drawn(side(2, 6), 1, 3)), Outcome::Level, "hidden on both sides"},
        {hidden(side(2, 1, true)), side(2, 9), Outcome::SideA, "a hantei counts while the other side shows the bout"},
        {hidden(side(2, 1, true)), hidden(side(2, 9)), Outcome::SideB, "a hantei hidden on both sides: points"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(playMatch(c.a, c.b).outcome, c.expected) << c.why;
}

TEST(TeamMatchRule, ALevelMatchTellsADrawResultThatNoDrawBoxShows)
{
    const struct {
        SideBouts a, b;
        bool leftOut;
        const char* why;
    } cases[] = {
        {hidden(side(2, 6)), hidden(drawn(side(2, 6), 1, 3)), true, "a won draw bout"},
        {hidden(drawn(side(2, 6), 0, 2)), hidden(side(2, 6)), true, "draw-bout points alone"},
        {hidden(side(2, 6, true)), hidden(side(2, 6)), true, "a decision alone"},
        {hidden(side(2, 6)), hidden(side(2, 6)), false, "an empty draw bout"},
        {side(2, 6), hidden(drawn(side(2, 6), 1, 3)), false, "shown on one side: it counts"},
        {hidden(side(3, 6)), hidden(drawn(side(2, 6), 1, 3)), false, "decided on its member bouts"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drawResultLeftOut(c.a, c.b), c.leftOut) << c.why;
}

TEST(TeamMatchRule, ADrawBoutAndItsDecisionCountOnlyWhileShownAndTheDecisionCarriesNoPoints)
{
    SideBouts a = side(2, 6, true);
    a.drawWon = d(1);
    a.drawPoints = d(3);
    a.drawShown = false;
    EXPECT_EQ(tally(a), (Tally{d(2), d(6)}));
    a.drawShown = true;
    EXPECT_EQ(tally(a), (Tally{d(4), d(9)}));
}

// Four teams: panels in the order E1R1A, E2R1R, E3R1A, E4R1R, W1R3R, W2R3R, L1R4A, L2R4A.
KnockoutInput knockout(std::array<SideBouts, kPanels> panels)
{
    return KnockoutInput{panels};
}

TEST(FourTeamKnockout, AnEventWithoutBoutsDecidesNothing)
{
    const KnockoutResult r = countKnockout({});
    EXPECT_EQ(r.finalists, (std::array<int, 2>{kNoTeam, kNoTeam}));
    EXPECT_EQ(r.losers, (std::array<int, 2>{kNoTeam, kNoTeam}));
    EXPECT_EQ(r.places, (std::array<int, 4>{}));
    for (int t = 0; t < kTeams; ++t) {
        EXPECT_FALSE(r.wonFirst[static_cast<size_t>(t)]);
        EXPECT_TRUE(r.finalCount[static_cast<size_t>(t)].isZero());
    }
}

TEST(FourTeamKnockout, CarriesPlacesAndStandingsFollowTheSlots)
{
    // Round 1: Team 1 3-2; round 2: Team 4 on points (2-2, 5-7); final: W2 (Team 4) on points (2-2, 6-8);
    // round 4: L1 (Team 2) 3-1.
    const KnockoutResult r = countKnockout(
        knockout({side(3, 5), side(2, 6), side(2, 5), side(2, 7), side(2, 6), side(2, 8), side(3, 4), side(1, 9)}));
    EXPECT_EQ(r.finalists, (std::array<int, 2>{1, 4}));
    EXPECT_EQ(r.losers, (std::array<int, 2>{2, 3}));
    EXPECT_EQ(r.places, (std::array<int, 4>{4, 1, 2, 3}));
    EXPECT_EQ(r.placeTally[0], (Tally{d(2), d(8)}));
    EXPECT_EQ(r.placeTally[3], (Tally{d(1), d(9)})) << "fourth place carries the loser's own count";
    const std::array<Dec, 4> counts{d(1), d(1), d(0), d(2)};
    EXPECT_EQ(r.finalCount, counts) << "gold 2, silver 1, bronze 1, fourth 0";
    EXPECT_EQ(r.wonFirst, (std::array<bool, 4>{true, false, false, true}));
    // Each team's second match is the slot it played next.
    EXPECT_EQ(r.second[0], (Tally{d(2), d(6)})); // Team 1: the final's side A
    EXPECT_EQ(r.second[1], (Tally{d(3), d(4)})); // Team 2: round 4's side A
    EXPECT_EQ(r.second[2], (Tally{d(1), d(9)})); // Team 3: round 4's side B
    EXPECT_EQ(r.total[3], (Tally{d(4), d(15)}));
}

TEST(FourTeamKnockout, ALevelFirstMatchLeavesItsSlotsAndTheirPlacesUndecided)
{
    // Round 1 level; round 2 Team 3; the final and round 4 both decided for side B.
    const KnockoutResult r = countKnockout(
        knockout({side(2, 6), side(2, 6), side(3, 0), side(1, 0), side(1, 0), side(2, 0), side(1, 0), side(2, 0)}));
    EXPECT_EQ(r.finalists, (std::array<int, 2>{kNoTeam, 3}));
    EXPECT_EQ(r.losers, (std::array<int, 2>{kNoTeam, 4}));
    EXPECT_EQ(r.places, (std::array<int, 4>{3, kNoTeam, 4, kNoTeam}));
    EXPECT_FALSE(r.wonFirst[0]);
    EXPECT_FALSE(r.wonFirst[1]);
    EXPECT_EQ(r.second[0], Tally{}) << "a team in no known slot has no second match";
    EXPECT_EQ(r.finalCount[2], d(2));
    EXPECT_EQ(r.finalCount[0], d(0));
}

TEST(FourTeamKnockout, ALevelFinalGivesNoMedal)
{
    const KnockoutResult r = countKnockout(
        knockout({side(3, 0), side(2, 0), side(3, 0), side(2, 0), side(2, 6), side(2, 6), side(3, 0), side(2, 0)}));
    EXPECT_EQ(r.places, (std::array<int, 4>{kNoTeam, kNoTeam, 2, 4}));
    EXPECT_EQ(r.finalCount[0], d(1)) << "a finalist without a decided final";
    EXPECT_EQ(r.finalCount[1], d(1)) << "bronze";
}

// Three teams: sides in the order round 1 (Team 1, Team 2), round 2 (Team 3, Team 2), round 3 (Team 3, Team 1).
RoundRobinResult robin(std::array<SideBouts, 6> sides)
{
    return countRoundRobin(RoundRobinInput{sides});
}

TEST(ThreeTeamRoundRobin, PlacesComeFromOneTotalOrder)
{
    const struct {
        std::array<SideBouts, 6> sides;
        std::array<int, 3> places;
        GoldFigure figure;
        double value;
        const char* why;
    } cases[] = {
        {{side(3, 0), side(2, 0), side(3, 0), side(2, 0), side(2, 0), side(3, 0)},
         {1, 3, 2},
         GoldFigure::MatchWins,
         2,
         "match wins 2, 0, 1"},
        {{side(2, 0), side(3, 0), side(2, 0), side(3, 0), side(2, 0), side(3, 0)},
         {2, 1, 3},
         GoldFigure::MatchWins,
         2,
         "match wins 1, 2, 0"},
        {{side(3, 0), side(2, 0), side(2, 0), side(4, 0), side(3, 0), side(1, 0)},
         {2, 3, 1},
         GoldFigure::BoutsWon,
         6,
         "one win each, Team 2 with the most bouts won"},
        {{side(1, 0), side(2, 0), side(1, 20), side(0, 0), side(2, 0), side(2, 1)},
         {3, 1, 2},
         GoldFigure::Points,
         20,
         "one win each, Teams 1 and 3 level on bouts above Team 2, Team 3 more points"},
        {{side(2, 6), side(2, 6), side(1, 0), side(3, 0), side(3, 0), side(1, 0)},
         {2, 3, 1},
         GoldFigure::BoutsWon,
         5,
         "a level match gives no match win: 0, 1, 1, settled on bouts"},
        {{}, {kNoTeam, kNoTeam, kNoTeam}, GoldFigure::None, 0, "nothing entered: all level, nobody placed"},
        {{side(3, 4), side(2, 4), side(2, 4), side(3, 4), side(3, 4), side(2, 4)},
         {kNoTeam, kNoTeam, kNoTeam},
         GoldFigure::None,
         0,
         "one win each, all level: no place given by the slot order"},
        {{side(2, 0), side(2, 0), side(3, 0), side(2, 0), side(3, 0), side(2, 0)},
         {3, kNoTeam, kNoTeam},
         GoldFigure::MatchWins,
         2,
         "Teams 1 and 2 level below Team 3: silver and bronze stay undecided, none given twice"},
    };
    for (const auto& c : cases) {
        const RoundRobinResult r = robin(c.sides);
        EXPECT_EQ(r.places, c.places) << c.why;
        EXPECT_EQ(r.goldFigure, c.figure) << c.why;
        if (c.figure != GoldFigure::None) {
            EXPECT_EQ(r.goldValue, d(c.value)) << c.why;
        }
    }
}

TEST(ThreeTeamRoundRobin, StandingsPairEachTeamsTwoMatches)
{
    const RoundRobinResult r = robin({side(3, 10), side(2, 9), side(1, 8), side(4, 7), side(2, 6), side(3, 5)});
    EXPECT_EQ(r.matchWins, (std::array<Dec, 3>{d(2), d(1), d(0)}));
    EXPECT_EQ(r.second[0], (Tally{d(3), d(5)})); // Team 1: round 3's side B
    EXPECT_EQ(r.second[1], (Tally{d(4), d(7)})); // Team 2: round 2's side B
    EXPECT_EQ(r.total[2], (Tally{d(3), d(14)}));
    EXPECT_EQ(r.won, (std::array<bool, 6>{true, false, false, true, false, true}));
}

TEST(ThreeTeamRoundRobin, HalfABoutCountsUnrounded)
{
    std::array<SideBouts, 6> sides{};
    sides[4].drawWon = d(0.5);
    const RoundRobinResult r = robin(sides);
    EXPECT_EQ(r.rounds[2].outcome, Outcome::SideA);
    EXPECT_EQ(r.total[2].won, d(0.5));
}

TEST(TeamGoldText, NameTwoBlanksAndTheShortestFigureCutToTheField)
{
    const struct {
        const char* name;
        GoldFigure figure;
        Dec value;
        const char* text;
    } cases[] = {
        {"Tigers   ", GoldFigure::MatchWins, d(2), "Tigers  2"},
        {"Tigers", GoldFigure::Points, d(25.5), "Tigers  25.5"},
        {"Tigers", GoldFigure::Points, Dec(2500, 3), "Tigers  2.5"},
        {"Tigers", GoldFigure::None, d(3), "Tigers"},
        {"Eighteen Chars Tea", GoldFigure::BoutsWon, d(12), "Eighteen Chars Tea  "},
        {"Seventeen Chars T", GoldFigure::BoutsWon, d(12), "Seventeen Chars T  1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(goldText(QString::fromLatin1(c.name), c.figure, c.value).toStdString(), c.text);
    EXPECT_EQ(shortestText(Dec(0, 2)), "0");
    EXPECT_EQ(shortestText(Dec(-150, 2)), "-1.5");
}

} // namespace
