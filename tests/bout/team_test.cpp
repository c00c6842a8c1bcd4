// The team bout core: the decision as a table of cases (each flag, each pair, ties, both sides out), the points a
// side out of the bout leaves, and the seven windows' write-back map against the dictionary.
#include <gtest/gtest.h>

#include <set>

#include "bout/team_decision.h"
#include "bout/team_rounds.h"
#include "database/fields/ScoreBoard.h"
#include "database/schema.h"

using namespace qv;
using namespace qv::bout;

namespace {

struct DecisionCase {
    const char* what;
    std::function<void(Bout&)> set;
    std::int64_t akaWin, aoWin;       // after the decision
    std::int64_t akaPoints, aoPoints; // after the points of a member bout
};

TEST(TeamDecision, EveryFlagEveryPairTiesAndBothOut)
{
    static const auto points = [](int aka, int ao) {
        return [aka, ao](Bout& b) {
            b.aka.points = aka;
            b.ao.points = ao;
        };
    };
    const DecisionCase cases[] = {
        {"more points, Aka", points(3, 1), 1, 0, 3, 1},
        {"more points, Ao", points(0, 2), 0, 1, 0, 2},
        {"tie, Ao holds senshu", [](Bout& b) { points(2, 2)(b), b.ao.senshu = 1; }, 0, 1, 2, 2},
        {"tie, no senshu: the flags stay", [](Bout& b) { points(2, 2)(b), b.aka.win = 1; }, 1, 0, 2, 2},
        {"hantei Ao over points", [](Bout& b) { points(4, 1)(b), b.ao.hantei = 1; }, 0, 1, 4, 1},
        {"hansoku Aka (H1)", [](Bout& b) { points(5, 1)(b), b.aka.penalty[H1] = 1; }, 0, 1, 0, 8},
        {"hansoku Ao (second row)", [](Bout& b) { b.ao.penalty[H2] = 1; }, 1, 0, 8, 0},
        {"kiken Ao, any non-zero value", [](Bout& b) { b.ao.kiken = 2; }, 1, 0, 8, 0},
        {"shikkaku Aka", [](Bout& b) { points(6, 0)(b), b.aka.shikkaku = 1; }, 0, 1, 0, 8},
        {"override Ao over points", [](Bout& b) { points(5, 1)(b), b.ao.override_ = 1; }, 0, 1, 5, 1},
        {"both hansoku", [](Bout& b) { b.aka.penalty[H1] = 1, b.ao.penalty[H2] = 1; }, 0, 0, 0, 0},
        {"both kiken", [](Bout& b) { points(3, 2)(b), b.aka.kiken = 1, b.ao.kiken = 1; }, 0, 0, 0, 0},
        {"both shikkaku", [](Bout& b) { b.aka.shikkaku = 1, b.ao.shikkaku = 1; }, 0, 0, 0, 0},
        {"hansoku against kiken", [](Bout& b) { b.aka.penalty[H1] = 1, b.ao.kiken = 1; }, 0, 0, 0, 0},
        {"both out beats an override", [](Bout& b) { b.aka.kiken = 1, b.ao.shikkaku = 1, b.aka.override_ = 1; }, 0, 0,
         0, 0},
    };
    for (const DecisionCase& c : cases) {
        SCOPED_TRACE(c.what);
        Bout b;
        c.set(b);
        decideTeamBout(b, true);
        EXPECT_EQ(b.aka.win, c.akaWin);
        EXPECT_EQ(b.ao.win, c.aoWin);
        EXPECT_EQ(b.aka.points, c.akaPoints);
        EXPECT_EQ(b.ao.points, c.aoPoints);
        EXPECT_EQ(b.aka.banner, c.akaWin ? winBanner(Side::Aka) : QString());
        EXPECT_EQ(b.ao.banner, c.aoWin ? winBanner(Side::Ao) : QString());
    }
}

// A bout number without a place in the match (7, 8) is decided, but only shikkaku moves its points.
TEST(TeamDecision, ABoutOutsideTheMatchTakesOnlyTheShikkakuPoints)
{
    Bout b;
    b.aka.points = 2;
    b.ao.points = 1;
    b.ao.penalty[H1] = 1;
    decideTeamBout(b, false);
    EXPECT_EQ(b.aka.win, 1);
    EXPECT_EQ(b.aka.points, 2);
    EXPECT_EQ(b.ao.points, 1);
    b.ao.shikkaku = 1;
    decideTeamBout(b, false);
    EXPECT_EQ(b.aka.points, 8);
    EXPECT_EQ(b.ao.points, 0);
}

// Each window writes six bouts into the slots of its own two teams: every field exists, has the kind its value needs,
// belongs to the side it is written for and is written by one bout only.
TEST(TeamRounds, TheWriteBackMapMatchesTheDictionary)
{
    const db::TableDef& ke = *db::dictionary().find("KumiteEquipo5");
    auto name = [&](db::Field f) { return QString::fromStdString(ke.fields()[size_t(f.index)].name); };
    auto isDecimal = [&](db::Field f) { return ke.fields()[size_t(f.index)].type.type == db::Type::Decimal; };
    struct Expect {
        const char* procedure;
        db::Field selector;
        const char *ao, *aka, *ids; // the ending of each side's names; the bout-ID row
    };
    const Expect rows[] = {
        {"UpDateScoreBoard21111", db::f::SB::COMBATENO, "R1A", "2R1R", "COMBATID1"},
        {"UpDateScoreBoard211111", db::f::SB::COMBATE2NO, "3R1A", "4R1R", "COMBATID2"},
        {"UpDateScoreBoard211112", db::f::SB::COMBATEWNO, "1R3R", "2R3R", "COMBATID3"},
        {"UpDateScoreBoard2111131", db::f::SB::COMBATELNO, "1R4A", "2R4A", "COMBATID4"},
        {"UpDateScoreBoard211114", db::f::SB::COMBATENO, "R1A", "2R1R", "COMBATID1"},
        {"UpDateScoreBoard211115", db::f::SB::COMBATE2NO, "3R1A", "4R1R", "COMBATID2"},
        {"UpDateScoreBoard2111151", db::f::SB::COMBATEWNO, "1R3R", "2R3R", "COMBATID3"},
    };
    ASSERT_EQ(teamRounds().size(), std::size(rows));
    for (const Expect& e : rows) {
        SCOPED_TRACE(e.procedure);
        const TeamRound* r = findTeamRound(QString::fromLatin1(e.procedure));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->selector, e.selector);
        std::set<int> written;
        for (const TeamBout& b : r->bouts) {
            SCOPED_TRACE(b.code);
            EXPECT_EQ(name(b.boutId), QStringLiteral("%1%2").arg(QLatin1String(e.ids)).arg(b.code));
            EXPECT_TRUE(written.insert(b.boutId.index).second);
            for (const auto& [side, tag] : {std::pair{&b.ao, e.ao}, std::pair{&b.aka, e.aka}}) {
                // how every name of the side ends (team 1's tie-break names drop its "E1")
                const QString mark = QString::fromLatin1(tag);
                for (db::Field f : {side->name, side->dojo, side->points, side->win, side->kiken})
                    EXPECT_TRUE(name(f).endsWith(mark)) << name(f).toStdString() << " is not of side " << tag;
                for (db::Field f : {side->points, side->win, side->kiken}) {
                    EXPECT_TRUE(isDecimal(f)) << name(f).toStdString();
                    EXPECT_TRUE(written.insert(f.index).second) << name(f).toStdString() << " written twice";
                }
                const bool tiebreak = b.code == kTeamBouts;
                EXPECT_EQ(name(side->name).contains(QLatin1String("DESEMPATE")), tiebreak)
                    << name(side->name).toStdString();
                if (!tiebreak) {
                    EXPECT_TRUE(name(side->points).contains(QStringLiteral("C%1").arg(b.code)))
                        << name(side->points).toStdString();
                }
            }
        }
        EXPECT_EQ(r->bout(7), nullptr);
        EXPECT_EQ(r->bout(9), nullptr);
    }
}

} // namespace
