// The counting over a KumiteEquipo5 record: it writes the fields it owns and never a bout entry (so a save after it
// keeps what a scoreboard stored), carries the team blocks with their members' dojos and register IDs by slot, clears
// an undecided slot and place rather than leaving a stale team there, stores half bouts at each field's precision,
// and a second run changes nothing.
#include <gtest/gtest.h>

#include <set>

#include "database/record.h"
#include "database/schema.h"
#include "team_rules/event_count.h"

using namespace qv;
using team::Dec;
using team::Panel;

namespace {

const team::TeamLayout& L()
{
    return team::TeamLayout::get();
}

db::Record freshEvent()
{
    const db::TableDef* def = db::dictionary().find("KumiteEquipo5");
    db::Record r(def, db::dictionary().tableIndex("KumiteEquipo5"));
    r.applyDefaults();
    return r;
}

// Names the four teams and their members in their first-round panels; IDs 101..104.
void registerTeams(db::Record& r)
{
    const Panel panels[] = {Panel::E1R1A, Panel::E2R1R, Panel::E3R1A, Panel::E4R1R};
    for (int t = 1; t <= 4; ++t) {
        const team::PanelFields& p = L().panel(panels[t - 1]);
        r.set(p.team, QStringLiteral("Team %1").arg(t));
        r.set(p.coach, QStringLiteral("Coach %1").arg(t));
        for (int m = 0; m < team::kMembers; ++m) {
            r.set(p.members[static_cast<size_t>(m)].name, QStringLiteral("Member %1.%2").arg(t).arg(m + 1));
            r.set(p.members[static_cast<size_t>(m)].dojo, QStringLiteral("Dojo %1.%2").arg(t).arg(m + 1));
        }
        r.set(L().event().teamId[static_cast<size_t>(t - 1)], std::int64_t{100 + t});
    }
}

void wins(db::Record& r, Panel panel, int bouts)
{
    for (int m = 0; m < bouts; ++m)
        r.set(L().panel(panel).members[static_cast<size_t>(m)].score.result, Dec::fromInt(1));
}

std::set<int> boutEntries()
{
    std::set<int> f;
    for (int p = 0; p < team::kPanels; ++p) {
        const team::PanelFields& panel = L().panel(static_cast<Panel>(p));
        for (const team::Member& m : panel.members) {
            f.insert(m.score.result.index);
            f.insert(m.score.points.index);
        }
        f.insert(panel.tiebreak.score.result.index);
        f.insert(panel.tiebreak.score.points.index);
        f.insert(panel.hantei.index);
    }
    return f;
}

TEST(TeamEventCount, FourTeamsWritesOnlyWhatItOwnsAndCarriesBySlot)
{
    db::Record r = freshEvent();
    registerTeams(r);
    wins(r, Panel::E1R1A, 3);
    wins(r, Panel::E2R1R, 2);
    wins(r, Panel::E4R1R, 1); // round 2: Team 4 1-0
    r.setStored(1, 1);
    team::countFourTeamEvent(r);
    const auto& l = L();
    EXPECT_EQ(r.str(l.panel(Panel::W1R3R).team), QStringLiteral("Team 1"));
    EXPECT_EQ(r.str(l.panel(Panel::W1R3R).members[4].dojo), QStringLiteral("Dojo 1.5"));
    EXPECT_EQ(r.str(l.panel(Panel::L1R4A).members[0].name), QStringLiteral("Member 2.1"));
    EXPECT_EQ(r.str(l.panel(Panel::W2R3R).team), QStringLiteral("Team 4"));
    EXPECT_EQ(r.dec(l.event().slotTag[0]), Dec::fromInt(101));
    EXPECT_EQ(r.dec(l.event().slotTag[3]), Dec::fromInt(103));
    EXPECT_EQ(r.dec(l.event().shape), Dec::fromInt(4));
    const std::set<int> entries = boutEntries();
    for (int f : r.changedFields())
        EXPECT_FALSE(entries.count(f)) << r.def().fields()[static_cast<size_t>(f)].name << " is a bout entry";

    // Round 2 turns level: its slots and the places they held are cleared, not left to the old teams.
    r.set(l.panel(Panel::E4R1R).members[0].score.result, Dec::fromInt(0));
    wins(r, Panel::W1R3R, 1); // the final: side A (Team 1) wins, round 4: nothing
    team::countFourTeamEvent(r);
    EXPECT_EQ(r.str(l.panel(Panel::W2R3R).team), QString());
    EXPECT_EQ(r.str(l.panel(Panel::W2R3R).members[2].name), QString());
    EXPECT_EQ(r.dec(l.event().slotTag[1]), Dec::fromInt(0));
    EXPECT_EQ(r.str(l.event().places[0].name), QStringLiteral("Team 1"));
    EXPECT_EQ(r.str(l.event().places[1].name), QString());
    EXPECT_EQ(r.dec(l.team(1).place[0]), Dec::fromInt(2));

    // A second run without new results changes nothing.
    r.setStored(1, 2);
    team::countFourTeamEvent(r);
    EXPECT_TRUE(r.changedFields().empty());
}

TEST(TeamEventCount, TeamsWithoutNamesOrIDsAreToldApartByTheirSlots)
{
    db::Record r = freshEvent(); // blank names, every team ID 0
    wins(r, Panel::E1R1A, 1);    // round 1: Team 1
    wins(r, Panel::E3R1A, 1);    // round 2: Team 3
    wins(r, Panel::W1R3R, 1);    // the final: Team 1
    wins(r, Panel::L1R4A, 1);    // round 4: Team 2
    team::countFourTeamEvent(r);
    const int counts[] = {2, 1, 1, 0};
    for (int t = 1; t <= 4; ++t)
        EXPECT_EQ(r.dec(L().team(t).place[0]), Dec::fromInt(counts[t - 1])) << "team " << t;
}

TEST(TeamEventCount, ThreeTeamsCarriesTeamTwoAndStoresAtEachFieldsPrecision)
{
    db::Record r = freshEvent();
    registerTeams(r);
    const auto& l = L();
    // The final's draw bout, shown, half won by Team 3: it wins the final on 0.5 against 0.
    r.set(l.event().draw[4], Dec::fromInt(1));
    r.set(l.panel(Panel::W1R3R).tiebreak.score.result, Dec(50, 2));
    wins(r, Panel::E1R1A, 2); // round 1: Team 1
    wins(r, Panel::E4R1R, 1); // round 2: Team 2
    r.setStored(1, 1);
    team::countThreeTeamEvent(r);
    EXPECT_EQ(r.str(l.panel(Panel::E4R1R).team), QStringLiteral("Team 2"));
    EXPECT_EQ(r.str(l.panel(Panel::E4R1R).members[3].dojo), QStringLiteral("Dojo 2.4"));
    EXPECT_EQ(r.lng(l.event().teamId[3]), 102);
    EXPECT_EQ(r.str(l.panel(Panel::W1R3R).team), QStringLiteral("Team 3"));
    EXPECT_EQ(r.str(l.panel(Panel::W2R3R).team), QStringLiteral("Team 1"));
    EXPECT_EQ(r.dec(l.event().matchWon[4]), Dec::fromInt(1));
    EXPECT_EQ(r.dec(l.team(3).round2.result), Dec(50, 2));
    EXPECT_EQ(r.dec(l.panel(Panel::W1R3R).side.result), Dec::fromInt(1));
    // One match win each; bouts 2, 1, 0.5 over two matches: gold Team 1 with its bouts won.
    EXPECT_EQ(r.str(l.event().places[0].name), QStringLiteral("Team 1  2"));
    EXPECT_EQ(r.str(l.event().places[1].name), QStringLiteral("Team 2"));
    EXPECT_EQ(r.str(l.event().places[2].name), QStringLiteral("Team 3"));
    EXPECT_EQ(r.dec(l.event().shape), Dec::fromInt(3));
    const std::set<int> entries = boutEntries();
    for (int f : r.changedFields())
        EXPECT_FALSE(entries.count(f)) << r.def().fields()[static_cast<size_t>(f)].name << " is a bout entry";
}

// Each win box gives its bout's Win entry, the record's irregular spellings and precisions included; the rounds an
// event does not have are left alone.
TEST(TeamEventCount, EachWinBoxGivesItsBoutsWinEntry)
{
    db::Record r = freshEvent();
    const auto& l = L();
    const team::Member& final4 = l.panel(Panel::W2R3R).members[3];  // box C4BEW2R3R, entry C4RW2R3R
    const team::Member& draw4 = l.panel(Panel::E4R1R).tiebreak;     // box RESULTADODE4R1R
    const team::Member& lost = l.panel(Panel::L2R4A).members[0];    // round 4
    const team::Member& cleared = l.panel(Panel::E1R1A).members[1]; // a box cleared since
    r.set(final4.winBox, Dec::fromInt(1));
    r.set(draw4.winBox, Dec(100, 2));
    r.set(lost.winBox, Dec::fromInt(1));
    r.set(cleared.score.result, Dec::fromInt(1));
    team::takeWinBoxes(r, 3);
    EXPECT_EQ(r.dec(final4.score.result), Dec::fromInt(1));
    EXPECT_EQ(r.dec(draw4.score.result), Dec(100, 2));
    EXPECT_EQ(r.dec(cleared.score.result), Dec(0, 2));
    EXPECT_TRUE(r.dec(lost.score.result).isZero()) << "a three-round event has no round 4";
    team::takeWinBoxes(r, 4);
    EXPECT_EQ(r.dec(lost.score.result), Dec::fromInt(1));
    EXPECT_EQ(team::winBoxes(4).size(), 48u);
}

TEST(TeamEventCount, TheLastTickedOnDeckBoxCallsItsBoutsPair)
{
    db::Record r = freshEvent();
    registerTeams(r);
    const auto& e = L().event();
    team::countFourTeamEvent(r); // nobody carried: the final's panels are blank
    r.set(e.onDeck[3], Dec::fromInt(1));
    team::readyUp(r, 4);
    EXPECT_EQ(r.str(e.readyAka), QStringLiteral("Member 2.4"));
    EXPECT_EQ(r.str(e.readyDojoAo), QStringLiteral("Dojo 1.4"));
    r.set(e.onDeck[9], Dec::fromInt(1)); // round 2, bout 4 (a later box wins)
    team::readyUp(r, 4);
    EXPECT_EQ(r.str(e.readyAo), QStringLiteral("Member 3.4"));
    EXPECT_EQ(r.str(e.readyAka), QStringLiteral("Member 4.4"));
    r.set(e.onDeck[3], Dec::fromInt(0));
    r.set(e.onDeck[9], Dec::fromInt(0));
    team::readyUp(r, 4);
    EXPECT_EQ(r.str(e.readyAo), QString());
}

TEST(TeamEventCount, AFormOpensOnlyItsOwnKindOrAnUnmarkedEvent)
{
    db::Record r = freshEvent();
    EXPECT_TRUE(team::opensAs(r, team::EventKind::FourTeams));
    EXPECT_TRUE(team::opensAs(r, team::EventKind::ThreeTeamKata));
    team::countThreeTeamEvent(r, team::EventKind::ThreeTeamKata);
    EXPECT_FALSE(team::opensAs(r, team::EventKind::ThreeTeams));
    EXPECT_TRUE(team::opensAs(r, team::EventKind::ThreeTeamKata));
}

} // namespace
