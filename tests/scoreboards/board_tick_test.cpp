// The tick of the scoreboard displays as a function of (record, state): the clock's state and command, the points
// blink, the winner panel and the country table.
#include <gtest/gtest.h>

#include "scoreboards/board_tick.h"

using namespace qv::boards;

namespace {

// One tick of the clock: the operator's fields from the record, the display's state before the
// tick, then the lamps and the command expected from it.
struct ClockCase {
    const char* what;
    std::int64_t stopStart, timeUp, stoppedAt;
    bool running, timedOut;
    // What the display saw on its last tick; -1 means that it has just opened and has seen nothing
    // yet.
    std::int64_t lastStopStart, lastStoppedAt;
    bool go, stop, timeUpShown;
    ClockCommand command;
};

TEST(BoardTick, ClockFollowsTheOperator)
{
    // The remembered stop time decides between the plain and the timed commands. A display just
    // opened on a bout at 6100 gets StartAt, while one that already remembers 6100 only needs
    // Start. A standing clock gets StopAt again once the time moves, here from 4150 to 9100, and
    // None while it stays. Time-up goes before the running state, so the go lamp is off although
    // stopStart is 0.
    const ClockCase cases[] = {
        {"started", 0, 0, 0, false, false, 1, 0, true, false, false, ClockCommand::Start},
        {"opened while the operator's clock runs", 0, 0, 6100, false, false, -1, 0, true, false, false,
         ClockCommand::StartAt},
        {"started again after a stop", 0, 0, 6100, false, false, 1, 6100, true, false, false, ClockCommand::Start},
        {"running on", 0, 0, 0, true, false, 0, 0, true, false, false, ClockCommand::None},
        {"stopped", 1, 0, 0, true, false, 0, 0, false, true, false, ClockCommand::Stop},
        {"stopped at the operator's time", 1, 0, 4150, true, false, 0, 0, false, true, false, ClockCommand::StopAt},
        {"opened on a stopped bout mid-way", 1, 0, 4150, false, false, -1, 0, false, true, false, ClockCommand::StopAt},
        {"opened on a fresh bout", 1, 0, 0, false, false, -1, 0, false, true, false, ClockCommand::None},
        {"standing on", 1, 0, 4150, false, false, 1, 4150, false, true, false, ClockCommand::None},
        {"a panel opened the bout again", 1, 0, 9100, false, false, 1, 4150, false, true, false, ClockCommand::StopAt},
        {"reopened after its panel was killed running", 1, 0, 9100, true, false, 0, 4150, false, true, false,
         ClockCommand::StopAt},
        {"time up while running", 0, 1, 0, true, false, 0, 0, false, false, true, ClockCommand::Stop},
        {"time up, clock already out", 0, 1, 0, false, true, 0, 0, false, false, true, ClockCommand::None},
        {"another clock state", 2, 0, 0, true, false, 0, 0, false, false, false, ClockCommand::None},
        {"ran out, operator still running", 0, 0, 0, false, true, 0, 0, true, false, false, ClockCommand::None},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.what);
        BoardInput in;
        in.stopStart = c.stopStart;
        in.timeUp = c.timeUp;
        in.stoppedAt = c.stoppedAt;
        BoardState s;
        s.clockRunning = c.running;
        s.timedOut = c.timedOut;
        s.lastStopStart = c.lastStopStart;
        s.lastStoppedAt = c.lastStoppedAt;
        const TickResult r = tick(in, s);
        EXPECT_EQ(r.view.go, c.go);
        EXPECT_EQ(r.view.stop, c.stop);
        EXPECT_EQ(r.view.timeUp, c.timeUpShown);
        EXPECT_EQ(r.clock, c.command);
        // stopAt is checked only for the two commands that carry a time.
        if (c.command == ClockCommand::StopAt || c.command == ClockCommand::StartAt) {
            EXPECT_EQ(r.stopAt, c.stoppedAt);
        }
    }
}

TEST(BoardTick, TimeUpComesOncePerTimeUp)
{
    BoardState s;
    BoardInput running;
    running.stopStart = 0;
    // No stop time is recorded, so the first tick gives a plain Start.
    EXPECT_EQ(tick(running, s).clock, ClockCommand::Start);
    // Tells the state that the display's own clock reached its end while the operator's clock
    // still runs.
    clockRanOut(s);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tick(running, s).clock, ClockCommand::None) << "the clock that ran out is not started again";
    BoardInput stopped;
    // This tick is needed for its effect on the state alone: having seen the operator's clock
    // stand, the next running tick counts as a new start.
    stopped.stopStart = 1;
    (void)tick(stopped, s);
    EXPECT_EQ(tick(running, s).clock, ClockCommand::Start) << "a new start after the operator's clock stood";
}

TEST(BoardTick, PointsBlink)
{
    BoardInput in;
    in.points[Aka] = 8;
    BoardState s;
    std::vector<bool> green;
    // The colour changes every second tick: two ticks in the own colour, two green, two own again.
    for (int i = 0; i < 6; ++i)
        green.push_back(tick(in, s).view.green[Aka]);
    EXPECT_EQ(green, (std::vector<bool>{false, false, true, true, false, false}));
    EXPECT_FALSE(tick(in, s).view.green[Ao]) << "the other side has 0 points";

    // Each variant needs its own state, because the blink counters live in it.
    BoardState noRule, seven;
    BoardInput off = in, low = in;
    off.pointsRule = 0;
    low.points[Aka] = 7;
    // Ten ticks are long enough for 8 points to turn green twice, so staying dark is no accident
    // of timing.
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(tick(off, noRule).view.green[Aka]);
        EXPECT_FALSE(tick(low, seven).view.green[Aka]);
    }

    // the rule ending while green leaves the points green; after 500 changes they keep their own colour
    BoardState lit;
    // Ticks until the points are green, the third tick on a new state; the loop has no other way
    // to end.
    while (!tick(in, lit).view.green[Aka]) {
    }
    EXPECT_TRUE(tick(off, lit).view.green[Aka]);
    BoardState worn;
    // At one change every two ticks, 2000 ticks would make 1000 changes, well past the cap, so the
    // counter must have stopped at it.
    for (int i = 0; i < 2000; ++i)
        (void)tick(in, worn);
    EXPECT_EQ(worn.blink[Aka].changes, Blink::kMaxChanges);
    EXPECT_FALSE(tick(in, worn).view.green[Aka]);
}

TEST(BoardTick, WinnerPanel)
{
    struct Case {
        std::int64_t aka, ao;
        bool before, after;
    };
    // With both flags set the panel keeps its state, so that pair runs once from shown and once
    // from hidden.
    const Case cases[] = {
        {1, 0, false, true}, {0, 0, true, false}, {0, 1, true, false}, {1, 1, true, true}, {1, 1, false, false},
    };
    for (const Case& c : cases) {
        BoardInput in;
        in.akaWin = c.aka;
        in.aoWin = c.ao;
        BoardState s;
        s.winnerShown = c.before;
        EXPECT_EQ(tick(in, s).view.winner, c.after) << c.aka << c.ao << c.before;
    }
}

TEST(BoardTick, CountryTable)
{
    struct Case {
        const char* text;
        const char* name; // nullptr: no flag
    };
    // The text must match a table entry whole and in its letter case; only trailing blanks are
    // dropped. "bolivia" fails because the table spells it "bolivia2", and a text with a path in
    // front matches nothing.
    const Case cases[] = {
        {"mexico", "mexico"},   {"mexico      ", "mexico"}, {"Mexico", nullptr}, {"mexico x", nullptr},
        {"bolivia", nullptr},   {"bolivia2", "bolivia2"},   {"PR", "PR"},        {"", nullptr},
        {"../mexico", nullptr}, {"  mexico", nullptr},
    };
    for (const Case& c : cases) {
        const int i = countryIndex(QString::fromLatin1(c.text));
        if (c.name) {
            // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
            EXPECT_STREQ(countryName(i), c.name) << c.text;
        } else {
            EXPECT_EQ(i, -1) << c.text;
        }
    }
    // The picture's file name cannot be built from the country name: "kenya" has a suffix and
    // "usa" a capital letter.
    EXPECT_EQ(countryPicture(countryIndex("kenya")), "Flag\\kenya (2).gif");
    EXPECT_EQ(countryPicture(countryIndex("usa")), "Flag\\Usa.gif");
    EXPECT_EQ(countryPicture(countryIndex("iraq")), "Flag\\iraq.gif");
}

} // namespace
