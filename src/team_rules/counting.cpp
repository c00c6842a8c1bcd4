/*
 * Counts team matches from the bout values alone, keeping no state between calls. Each match goes
 * through playMatch(), which adds up both sides with tally() and compares them with decide(). The
 * knock-out count then carries winners and losers of the first two rounds into the last two and
 * reads the places from those; the round robin adds up two matches per team and sorts the teams.
 * An undecided slot or place stays kNoTeam throughout, and the text functions at the end format
 * the figure behind the gold.
 */
#include "team_rules/counting.h"

#include <algorithm>
#include <tuple>

namespace qv::team {

namespace {

std::size_t at(int i)
{
    return static_cast<std::size_t>(i);
}

Dec one(bool b)
{
    return Dec::fromInt(b ? 1 : 0);
}

Tally operator+(const Tally& a, const Tally& b)
{
    return {a.won + b.won, a.points + b.points};
}

// The team a decided match gives to side A or B; kNoTeam when it is level.
int winnerOf(Outcome o, int teamA, int teamB)
{
    return o == Outcome::SideA ? teamA : o == Outcome::SideB ? teamB : kNoTeam;
}
int loserOf(Outcome o, int teamA, int teamB)
{
    return o == Outcome::SideA ? teamB : o == Outcome::SideB ? teamA : kNoTeam;
}

} // namespace

Tally tally(const SideBouts& side)
{
    Tally t;
    for (int m = 0; m < kMembers; ++m) {
        t.won = t.won + side.won[at(m)];
        t.points = t.points + side.points[at(m)];
    }
    if (side.drawShown) { // the decision stands in the draw bout's group and hides with it
        t.won = t.won + side.drawWon + side.hantei;
        t.points = t.points + side.drawPoints;
    }
    return t;
}

Outcome decide(const Tally& a, const Tally& b)
{
    if (a.won != b.won)
        return a.won > b.won ? Outcome::SideA : Outcome::SideB;
    if (a.points != b.points)
        return a.points > b.points ? Outcome::SideA : Outcome::SideB;
    return Outcome::Level;
}

Match playMatch(SideBouts a, SideBouts b)
{
    // The sides are taken by value because the flag is levelled here: shown on A and hidden on B,
    // the draw bout counts for both.
    a.drawShown = b.drawShown = a.drawShown || b.drawShown;
    Match m{tally(a), tally(b), Outcome::Level};
    m.outcome = decide(m.a, m.b);
    return m;
}

bool drawResultLeftOut(const SideBouts& a, const SideBouts& b)
{
    // With both draw bouts hidden, playMatch() counts the member bouts only, so Level here means
    // level without the draw bout.
    if (a.drawShown || b.drawShown || playMatch(a, b).outcome != Outcome::Level)
        return false;
    for (const SideBouts* s : {&a, &b})
        if (!s->drawWon.isZero() || !s->drawPoints.isZero() || !s->hantei.isZero())
            return true;
    return false;
}

KnockoutResult countKnockout(const KnockoutInput& in)
{
    KnockoutResult r;
    auto side = [&](Panel p) -> const SideBouts& { return in.panels[at(static_cast<int>(p))]; };
    r.rounds[0] = playMatch(side(Panel::E1R1A), side(Panel::E2R1R));
    r.rounds[1] = playMatch(side(Panel::E3R1A), side(Panel::E4R1R));
    r.rounds[2] = playMatch(side(Panel::W1R3R), side(Panel::W2R3R));
    r.rounds[3] = playMatch(side(Panel::L1R4A), side(Panel::L2R4A));

    // Carries: a level first-round match leaves its two held undecided.
    for (int m = 0; m < 2; ++m) {
        // m = 0 gives teams 1 and 2, m = 1 gives teams 3 and 4; the per-team arrays are indexed by
        // team number less one.
        const int a = 2 * m + 1, b = 2 * m + 2;
        const Outcome o = r.rounds[at(m)].outcome;
        r.finalists[at(m)] = winnerOf(o, a, b);
        r.losers[at(m)] = loserOf(o, a, b);
        r.wonFirst[at(a - 1)] = o == Outcome::SideA;
        r.wonFirst[at(b - 1)] = o == Outcome::SideB;
        r.first[at(a - 1)] = r.rounds[at(m)].a;
        r.first[at(b - 1)] = r.rounds[at(m)].b;
    }

    // Places: the final gives gold and silver, round 4 bronze and fourth, each to the team its slot holds.
    for (int m = 0; m < 2; ++m) {
        // m = 0 reads the final, rounds[2], for places 0 and 1; m = 1 reads rounds[3] for places 2
        // and 3. A level match leaves its two places at kNoTeam.
        const Match& match = r.rounds[at(2 + m)];
        const std::array<int, 2>& held = m == 0 ? r.finalists : r.losers;
        if (match.outcome == Outcome::Level)
            continue;
        const bool aWins = match.outcome == Outcome::SideA;
        // The slot may itself be undecided: the place is then kNoTeam although the match has a
        // winner, and its tally is stored all the same.
        r.places[at(2 * m)] = aWins ? held[0] : held[1];
        r.places[at(2 * m + 1)] = aWins ? held[1] : held[0];
        r.placeTally[at(2 * m)] = aWins ? match.a : match.b;
        r.placeTally[at(2 * m + 1)] = aWins ? match.b : match.a;
    }

    // Teams count from 1, so an empty slot (kNoTeam, 0) matches none of them. A team not carried
    // into a second match keeps the default tally there.
    for (int t = 1; t <= kTeams; ++t) {
        Tally second;
        if (t == r.finalists[0])
            second = r.rounds[2].a;
        else if (t == r.finalists[1])
            second = r.rounds[2].b;
        else if (t == r.losers[0])
            second = r.rounds[3].a;
        else if (t == r.losers[1])
            second = r.rounds[3].b;
        r.second[at(t - 1)] = second;
        r.total[at(t - 1)] = r.first[at(t - 1)] + second;
        const bool finalist = t == r.finalists[0] || t == r.finalists[1];
        // Gold gets 1 + 1 = 2, silver 1, bronze 1 and fourth 0.
        r.finalCount[at(t - 1)] = one(finalist) + one(t == r.places[0]) + one(t == r.places[2]);
    }
    return r;
}

RoundRobinResult countRoundRobin(const RoundRobinInput& in)
{
    RoundRobinResult r;
    for (int m = 0; m < 3; ++m) {
        r.rounds[at(m)] = playMatch(in.sides[at(2 * m)], in.sides[at(2 * m + 1)]);
        r.won[at(2 * m)] = r.rounds[at(m)].outcome == Outcome::SideA;
        r.won[at(2 * m + 1)] = r.rounds[at(m)].outcome == Outcome::SideB;
    }
    // Which side each team fought as in its first and second match.
    static constexpr int kFirstSide[3] = {0, 1, 2}, kSecondSide[3] = {5, 3, 4};
    // Side s fought in round s / 2, as A when even and as B when odd. Team 1 (t = 0) has sides 0
    // and 5: A in the first round, B in the third.
    auto sideTally = [&](int s) { return s % 2 == 0 ? r.rounds[at(s / 2)].a : r.rounds[at(s / 2)].b; };
    for (int t = 0; t < 3; ++t) {
        r.first[at(t)] = sideTally(kFirstSide[t]);
        r.second[at(t)] = sideTally(kSecondSide[t]);
        r.total[at(t)] = r.first[at(t)] + r.second[at(t)];
        r.matchWins[at(t)] = one(r.won[at(kFirstSide[t])]) + one(r.won[at(kSecondSide[t])]);
    }

    // One total order; teams level on every key share their places, which stay undecided.
    auto key = [&](int t) { return std::tie(r.matchWins[at(t)], r.total[at(t)].won, r.total[at(t)].points); };
    std::array<int, 3> order{0, 1, 2};
    // Tuples compare from the left, so bouts won matter only at equal match wins, and points only
    // when both are equal; the greater key comes first.
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return key(x) > key(y); });
    // Each pass takes one run i to j - 1 of teams with equal keys, and only a run of one gets its
    // place. With two teams level behind the leader, gold is given and places 1 and 2 stay open;
    // with two level in front, only bronze is given.
    for (int i = 0; i < 3;) {
        int j = i + 1;
        while (j < 3 && key(order[at(j)]) == key(order[at(i)]))
            ++j;
        for (int k = i; k < j; ++k)
            r.places[at(k)] = j - i == 1 ? order[at(k)] + 1 : kNoTeam;
        i = j;
    }
    // A decided gold means the first two keys differ, so when match wins and bouts won are equal
    // the points must differ. The tests follow the order of the sort key to find the figure that
    // decided.
    if (r.places[0] != kNoTeam) {
        const int g = order[0], n = order[1];
        if (r.matchWins[at(g)] != r.matchWins[at(n)]) {
            r.goldFigure = GoldFigure::MatchWins;
            r.goldValue = r.matchWins[at(g)];
        } else if (r.total[at(g)].won != r.total[at(n)].won) {
            r.goldFigure = GoldFigure::BoutsWon;
            r.goldValue = r.total[at(g)].won;
        } else {
            r.goldFigure = GoldFigure::Points;
            r.goldValue = r.total[at(g)].points;
        }
    }
    return r;
}

std::string shortestText(const Dec& value)
{
    std::string s = value.toString();
    // Zeros go only behind a decimal point, so "10" stays whole while "2.50" becomes "2.5" and
    // "2.00" becomes "2". The point also stops the loop before it reaches the whole digits.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
    }
    // A negative value with nothing but zeros, such as "-0.00", would otherwise be left as "-0".
    return s == "-0" ? "0" : s;
}

QString goldText(const QString& name, GoldFigure figure, const Dec& value, int width)
{
    QString text = name;
    while (!text.isEmpty() && text.back() == QLatin1Char(' '))
        text.chop(1);
    if (figure != GoldFigure::None)
        text += QStringLiteral("  ") + QString::fromStdString(shortestText(value));
    // The cut applies to the whole text, so a long name pushes the figure out: at width 20, a name
    // of 19 characters keeps one blank and loses its "2".
    return text.left(width);
}

} // namespace qv::team
