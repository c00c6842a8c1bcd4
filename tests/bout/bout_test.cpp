// The bout core as case tables: the point-gap win in both modes, take-backs, the penalty ladder, senshu and
// hantei, the clock's field values on a fake clock, the decision's rules one by one and in pairs, and the bout as
// it is read from and stored into its record.
#include <gtest/gtest.h>

#include <QWidget>

#include "bout/bout.h"
#include "bout/bout_record.h"
#include "clock/digital_clock.h"
#include "bout/rounds.h"
#include "database/fields/ScoreBoard.h"
#include "database/schema.h"
#include "support/bout_flags.h"

using namespace qv::bout;
using namespace bout_flags;

namespace {

// Builds a bout that differs from a new one in just these four fields. Lead, win and banner keep
// their defaults, so a case that starts with a lead or a win has to set it by hand. Rule 1
// compares the points with the threshold, rule 0 compares the lead.
Bout bout(std::int64_t aka, std::int64_t ao, std::int64_t pointsRule = 1, std::int64_t threshold = 8)
{
    Bout b;
    b.aka.points = aka;
    b.ao.points = ao;
    b.pointsRule = pointsRule;
    b.threshold = threshold;
    return b;
}

TEST(BoutScoring, PointGapWinInBothModesAtTheThreshold)
{
    // The last three columns are expected of the pressed side after the press. Its lead stays 0 in
    // the rows with rule 1, because score works the lead out under rule 0 and leaves it alone
    // otherwise.
    struct Case {
        const char* what;
        std::int64_t rule, threshold, aka, ao;
        Side side;
        int press;
        bool won;
        std::int64_t points, lead;
    };
    // The press is added before the comparison. Under rule 0, Ao at 9 against 2 scores 1 and has
    // 10 points and a lead of 10 - 2 = 8, which meets the threshold of 8. With a threshold of -2 a
    // side that is behind can win: Aka's 0 + 2 against 3 is a lead of -1. A rule other than 0 or 1
    // drops the press altogether.
    const Case cases[] = {
        {"points rule: reaching the threshold exactly wins", 1, 8, 7, 0, Side::Aka, 1, true, 8, 0},
        {"points rule: one short", 1, 8, 6, 5, Side::Aka, 1, false, 7, 0},
        {"points rule: an ippon over it", 1, 8, 0, 6, Side::Ao, 3, true, 9, 0},
        {"points rule: threshold 0, the first press wins", 1, 0, 0, 0, Side::Ao, 1, true, 1, 0},
        {"lead rule: the lead at the threshold wins", 0, 8, 2, 9, Side::Ao, 1, true, 10, 8},
        {"lead rule: the other side scoring", 0, 8, 2, 9, Side::Aka, 1, false, 3, -6},
        {"lead rule: many points, no lead", 0, 8, 20, 14, Side::Aka, 1, false, 21, 7},
        {"lead rule: a negative threshold", 0, -2, 0, 3, Side::Aka, 2, true, 2, -1},
        {"neither rule: no points, no win", 2, 8, 7, 0, Side::Aka, 3, false, 7, 0},
        {"neither rule (negative): no points", -1, 8, 0, 9, Side::Ao, 1, false, 9, 0},
    };
    for (const Case& c : cases) {
        Bout b = bout(c.aka, c.ao, c.rule, c.threshold);
        // Copied before score runs, so that the whole state of the other side can be compared
        // afterwards, not just its points.
        const SideState otherBefore = b.side(other(c.side));
        const ScoreOutcome out = score(b, c.side, c.press);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(out.won, c.won);
        // The buttons have three outcomes: without a rule in force they are left as they are, a
        // win disables the other side's, and a press that does not win enables them again.
        const bool ruled = c.rule == 0 || c.rule == 1;
        EXPECT_EQ(out.otherSide, !ruled ? Buttons::Unchanged : c.won ? Buttons::Disable : Buttons::Enable);
        EXPECT_EQ(b.side(c.side).points, c.points);
        EXPECT_EQ(b.side(c.side).lead, c.lead);
        EXPECT_EQ(b.side(c.side).win, c.won ? 1 : 0);
        EXPECT_EQ(b.side(c.side).banner, c.won ? winBanner(c.side) : QString());
        EXPECT_EQ(b.side(other(c.side)), otherBefore) << "the other side is left as it was";
    }
}

// Uses the defaults of a new bout instead of the helper's values: totals of 3 and 6 do not win, 9
// does. A press after the win is still scored as a win and leaves the flag at 1.
TEST(BoutScoring, ThreeIpponsWinAndAFurtherPressKeepsTheWin)
{
    Bout b;
    EXPECT_FALSE(score(b, Side::Ao, 3).won);
    EXPECT_FALSE(score(b, Side::Ao, 3).won);
    const ScoreOutcome third = score(b, Side::Ao, 3);
    EXPECT_TRUE(third.won);
    EXPECT_EQ(winMessage(Side::Ao), "AO WIN");
    EXPECT_EQ(b.ao.points, 9);
    EXPECT_EQ(b.ao.banner, "Ao WIN");
    EXPECT_EQ(b.aka.banner, "");
    EXPECT_TRUE(score(b, Side::Ao, 1).won);
    EXPECT_EQ(b.ao.win, 1);
}

// takeBack lowers points and lead by one each and does not work the lead out anew: Ao at 9:0 under
// the points rule goes to 8 points, while its untouched lead goes from 0 to -1. It returns true
// when the new lead is below the threshold, whichever rule is in force. So 8 points at a threshold
// of 8 still return true, since -1 is below 8, but a lead of 12 that drops to 11 returns false.
TEST(BoutScoring, TakeBackClearsBothWinsAndComparesTheLeadWithTheThreshold)
{
    struct Case {
        const char* what;
        Bout before;
        Side side;
        std::int64_t points, lead;
        bool enablesOther;
    };
    Bout won = bout(0, 9);
    won.ao.win = 1;
    won.ao.banner = "Ao WIN";
    // The lead is entered by hand as 9 - 1 = 8, the value the scoring would have left; the
    // take-back then brings it to 7, just under the threshold.
    Bout leadWon = bout(1, 9, 0);
    leadWon.ao.lead = 8;
    leadWon.ao.win = 1;
    Bout leadFar = bout(0, 12, 0);
    leadFar.ao.lead = 12;
    const Case cases[] = {
        {"at 0 points", bout(0, 0), Side::Aka, -1, -1, true},
        {"after a win under the points rule, still at the threshold", won, Side::Ao, 8, -1, true},
        {"under the lead rule, the lead falls below the threshold", leadWon, Side::Ao, 8, 7, true},
        {"under the lead rule, points and lead still over the threshold", leadFar, Side::Ao, 11, 11, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bout b = c.before;
        EXPECT_EQ(takeBack(b, c.side), c.enablesOther);
        EXPECT_EQ(b.side(c.side).points, c.points);
        EXPECT_EQ(b.side(c.side).lead, c.lead);
        for (Side s : {Side::Aka, Side::Ao}) {
            EXPECT_EQ(b.side(s).win, 0);
            EXPECT_EQ(b.side(s).banner, "");
        }
    }
}

// The banner is derived from the win flag, but only some actions bring it up to date.
// winBoxChanged rewrites it for its side; overrideChanged alters flags and leaves the old text
// standing.
TEST(BoutScoring, WinBoxesAndOverrides)
{
    Bout b;
    b.aka.win = 1;
    winBoxChanged(b, Side::Aka);
    EXPECT_EQ(b.aka.banner, "Aka WIN");
    b.ao.override_ = 1;
    b.aka.override_ = 1;
    // Both overrides are ticked at this point, and the side passed in is the one that keeps its
    // own: the call clears the opponent's win and override.
    overrideChanged(b, Side::Ao);
    EXPECT_EQ(b.aka.win, 0);
    EXPECT_EQ(b.aka.override_, 0);
    EXPECT_EQ(b.aka.banner, "Aka WIN") << "the banner waits for the next action";
    b.ao.override_ = 0;
    b.ao.win = 1;
    overrideChanged(b, Side::Ao);
    overrideChanged(b, Side::Aka);
    EXPECT_EQ(b.ao.win, 1) << "a cleared override changes nothing";
    b.aka.win = 0;
    winBoxChanged(b, Side::Aka);
    EXPECT_EQ(b.aka.banner, "");
}

// The caller ticks the box first, then calls penaltyRule, which fills in the lower steps of the
// same group of four. Ticking H1C gives C1, K1 and H1C, and the second group stays empty. The
// result is false for C1 and C2, the first step of each group, which have nothing below them.
TEST(BoutPenalties, TheLadderSetsTheLowerStepsOfItsGroup)
{
    struct Case {
        Penalty box;
        // Indexed by the Penalty value itself, so the columns must keep the order of that
        // enumeration.
        std::array<std::int64_t, kPenalties> after; // C1 K1 H1C H1 C2 K2 HC2 H2
        bool hasRule;
    };
    const Case cases[] = {
        {C1, {1, 0, 0, 0, 0, 0, 0, 0}, false}, {K1, {1, 1, 0, 0, 0, 0, 0, 0}, true},
        {H1C, {1, 1, 1, 0, 0, 0, 0, 0}, true}, {H1, {1, 1, 1, 1, 0, 0, 0, 0}, true},
        {C2, {0, 0, 0, 0, 1, 0, 0, 0}, false}, {K2, {0, 0, 0, 0, 1, 1, 0, 0}, true},
        {HC2, {0, 0, 0, 0, 1, 1, 1, 0}, true}, {H2, {0, 0, 0, 0, 1, 1, 1, 1}, true},
    };
    for (Side s : {Side::Aka, Side::Ao}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "box " << c.box << (s == Side::Aka ? " Aka" : " Ao"));
            Bout b;
            b.side(s).penalty[c.box] = 1;
            EXPECT_EQ(penaltyRule(b, s, c.box), c.hasRule);
            EXPECT_EQ(b.side(s).penalty, c.after);
            EXPECT_EQ(b.side(other(s)), SideState{}) << "nothing ties the sides together";
        }
    }
}

// Going down the ladder is not the reverse of going up: clearing H1 leaves C1, K1 and H1C ticked
// and does not take back the win the opponent received. The opponent's win depends on the last
// argument; without it, as for the plain bout, a hansoku sets the penalties alone.
TEST(BoutPenalties, UntickingKeepsTheLowerStepsAndHansokuMayGiveTheOpponentTheWin)
{
    Bout b;
    b.aka.penalty[H1] = 1;
    penaltyRule(b, Side::Aka, H1, true);
    EXPECT_EQ(b.ao.win, 1) << "the second round's windows";
    b.aka.penalty[H1] = 0;
    EXPECT_TRUE(penaltyRule(b, Side::Aka, H1, true));
    EXPECT_EQ(b.aka.penalty, (std::array<std::int64_t, kPenalties>{1, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(b.ao.win, 1);
    Bout plain;
    plain.ao.penalty[H2] = 1;
    penaltyRule(plain, Side::Ao, H2);
    EXPECT_EQ(plain.aka.win, 0);
}

// As with the penalties, the flag is set before the rule is called. A ticked flag clears the
// opponent's and returns Disable; an unticked one returns Enable and leaves the opponent's at 0.
TEST(BoutPenalties, SenshuAndHanteiBelongToOneSideAtATime)
{
    for (Exclusive which : {Exclusive::Senshu, Exclusive::Hantei}) {
        // Returns a reference so that the same steps can both write and read either flag; the
        // explicit return type is needed for that, as a lambda would otherwise return a copy.
        auto flag = [which](Bout& b, Side s) -> std::int64_t& {
            return which == Exclusive::Senshu ? b.side(s).senshu : b.side(s).hantei;
        };
        Bout b;
        flag(b, Side::Aka) = 1;
        EXPECT_EQ(exclusiveRule(b, Side::Aka, which), Buttons::Disable);
        flag(b, Side::Ao) = 1;
        EXPECT_EQ(exclusiveRule(b, Side::Ao, which), Buttons::Disable);
        EXPECT_EQ(flag(b, Side::Aka), 0);
        flag(b, Side::Ao) = 0;
        EXPECT_EQ(exclusiveRule(b, Side::Ao, which), Buttons::Enable);
        EXPECT_EQ(flag(b, Side::Aka), 0) << "unticking never sets the other side";
    }
    Bout b;
    b.ao.shikkaku = 1;
    EXPECT_TRUE(noteButtonShown(b, Side::Ao));
    EXPECT_FALSE(noteButtonShown(b, Side::Aka));
}

// ---- the clock

struct FakeTime final : qv::clock::TimeSource {
    // Counted in hundredths of a second, so 360'000 is one hour and the clock starts ten hours
    // past a multiple of kDay. The test moves it by about 90 seconds in all.
    std::int64_t t = 100 * qv::clock::kDay + 10 * 360'000;
    std::int64_t now() const override { return t; }
};

// Collects the timer steps instead of running them on a real timer, so the clock advances only
// when the test's tick calls them.
struct FakeWindow final : qv::clock::ClockWindow {
    std::vector<std::function<void()>> steps;
    void setClockTimer(int) override {}
    int clockTimer() const override { return 10; }
    void addTimerStep(std::function<void()> s) override { steps.push_back(std::move(s)); }
    void redrawControls() override {}
};

TEST(BoutClock, StartStopAndTimeUpFieldValuesOnAFakeClock)
{
    QWidget parent;
    // Owned by the parent widget, which deletes it at the end of the test.
    auto* host = new QWidget(&parent);
    FakeTime time;
    FakeWindow window;
    qv::clock::DigitalClock clock(time);
    qv::clock::ClockServices services;
    services.playSound = [](const QString&) {};
    clock.setServices(services);
    Bout b; // a new record: 90 seconds, manual timer
    clock.ClockInit(window, host, 300, 1, false, qv::clock::Countdown, 0, 0, 0xFFFFFF, "Paint", ".\\Digits",
                    ".\\xClock.ini", "t:xDC:4");
    clock.ClockStopCountdown();
    clock.ClockSetCountdown(int(b.startTime));
    clock.ClockSetAlarm(
        false, [&b] { clockTimeUp(b); }, false, false, "TimeUP.wav", "TIME UP!");
    // The order matters: the time moves first, the clock's steps then see it and may raise the
    // alarm, and publishTimeUp comes last so that a time-up shows in the bout's fields within the
    // same tick.
    auto tick = [&](std::int64_t hundredths) {
        time.t += hundredths;
        for (auto& s : window.steps)
            s();
        publishTimeUp(b);
    };
    tick(0);

    // "Stop" before any "Start": the full length, never a length of −1
    stopClock(b, clock.ClockGetTime());
    // A countdown set to 90 seconds reads 9100 hundredths, not 9000, yet timerMatch is 90. The
    // length in seconds can therefore not be had by simply dividing the reading by 100.
    EXPECT_EQ(b.stopStart, 1);
    EXPECT_EQ(b.stopwatchMi, 9100);
    EXPECT_EQ(b.stopwatch, 9100);
    EXPECT_EQ(b.timerMatch, 90);

    startClock(b);
    clock.ClockStartCountdown();
    EXPECT_EQ(b.stopStart, 0);
    EXPECT_EQ(b.timeUpFlag, 0);
    // The reading goes from 9100 to 9100 - 4060 = 5040, and timerMatch becomes 50.
    tick(4060); // 50.40 s left, shown as 00:00:50
    clock.ClockStopCountdown();
    stopClock(b, clock.ClockGetTime());
    EXPECT_EQ(b.stopwatchMi, 5040);
    EXPECT_EQ(b.timerMatch, 50) << "the seconds shown at this stop";
    b.manualTimer = 1;
    manualTimerRule(b);
    EXPECT_EQ(b.startTime, 50) << "reopened, the bout goes on from the stop";

    startClock(b);
    clock.ClockStartCountdown();
    // The countdown goes on from 5040, so 90 hundredths remain. The alarm is raised once less than
    // a whole second is left, not at zero, which is why timerMatch is 0 at the stop that follows.
    tick(4950);
    EXPECT_EQ(b.timeUpFlag, 1);
    EXPECT_EQ(b.timeUp, 1);
    EXPECT_EQ(b.stopStart, 0) << "time-up leaves the operator's state";
    stopClock(b, clock.ClockGetTime());
    EXPECT_EQ(b.timerMatch, 0) << "a stop after time-up";
    EXPECT_GE(b.stopwatchMi, 0);

    startClock(b);
    EXPECT_EQ(b.timeUpFlag, 0);
    clock.ClockStartCountdown();
    tick(10);
    EXPECT_EQ(b.timeUpFlag, 1) << "under a second left: time-up again at the next tick";
}

// With manualTimer at 0 the length comes from the timer text, and an empty text gives 0. With 1 it
// comes from timerMatch, the seconds that stopClock recorded.
TEST(BoutClock, ManualTimerChoosesTheLengthsSource)
{
    Bout b;
    b.timer = "150";
    b.timerMatch = 75;
    b.manualTimer = 0;
    manualTimerRule(b);
    EXPECT_EQ(b.startTime, 150);
    b.timer = "";
    manualTimerRule(b);
    EXPECT_EQ(b.startTime, 0);
    b.manualTimer = 1;
    manualTimerRule(b);
    EXPECT_EQ(b.startTime, 75);
}

// After two idle ticks the colour changes on every second qualifying tick: green on the 3rd, own
// on the 5th, green on the 7th. A tick that does not qualify is not counted, so the 8th and 9th
// qualifying ticks carry on the pattern across the gap.
TEST(BoutBlink, GreenOnTheThirdQualifyingTickThenEverySecondUntil500Changes)
{
    using S = PointsBlink::Show;
    PointsBlink blink;
    const S first[] = {S::Unchanged, S::Unchanged, S::Green, S::Unchanged, S::Own, S::Unchanged, S::Green};
    for (S expected : first)
        EXPECT_EQ(blink.step(true), expected);
    EXPECT_EQ(blink.step(false), S::Unchanged) << "below 8 the colour stays as it is";
    EXPECT_EQ(blink.step(true), S::Unchanged) << "and the counters go on from where they were";
    EXPECT_EQ(blink.step(true), S::Own);
    // Four changes have been made so far, and the other 496 take two ticks each, 992 in all, so
    // 2000 ticks run well past the limit. Changes alternate starting with green, so the 500th ends
    // on the side's own colour.
    for (int i = 0; i < 2000; ++i)
        blink.step(true);
    EXPECT_EQ(blink.toggles, 500);
    EXPECT_EQ(blink.step(true), S::Own) << "after 500 changes the points keep their own colour";

    Bout b = bout(8, 7);
    EXPECT_TRUE(PointsBlink::qualifies(b, Side::Aka));
    EXPECT_FALSE(PointsBlink::qualifies(b, Side::Ao));
    b.pointsRule = 0;
    EXPECT_FALSE(PointsBlink::qualifies(b, Side::Aka)) << "no blinking under the lead rule";
}

// ---- the decision

// How strong each flag is: the later rule decides.
constexpr int kRank[kFlags] = {5, 6, 7, 7, 8, 8, 9, 10, 12, 13, 15, 16};
// The verdict for each flag raised by itself. Entries match kRank and the Flag values by position,
// so a new or moved flag has to change all three together.
constexpr Verdict kAlone[kFlags] = {Verdict::Aka, Verdict::Ao,  Verdict::Ao, Verdict::Ao,  Verdict::Aka, Verdict::Aka,
                                    Verdict::Ao,  Verdict::Aka, Verdict::Ao, Verdict::Aka, Verdict::Aka, Verdict::Ao};

// Senshu counts only at equal points: at 2:3 Aka's senshu does not help, at 2:2 it decides. Equal
// points without senshu give NoRule, and negative points compare as plain numbers, so -1:0 goes to
// Ao.
TEST(BoutDecision, PointsAndTheSenshuTieBreak)
{
    struct Case {
        std::int64_t aka, ao, senshuAka, senshuAo;
        Verdict v;
    };
    const Case cases[] = {{3, 2, 0, 0, Verdict::Aka}, {2, 3, 1, 0, Verdict::Ao},     {2, 2, 0, 1, Verdict::Ao},
                          {2, 2, 1, 0, Verdict::Aka}, {2, 2, 0, 0, Verdict::NoRule}, {-1, 0, 0, 0, Verdict::Ao}};
    for (const Case& c : cases) {
        Bout b = bout(c.aka, c.ao);
        b.aka.senshu = c.senshuAka;
        b.ao.senshu = c.senshuAo;
        EXPECT_EQ(individualDecision(b), c.v) << c.aka << ":" << c.ao;
    }
}

TEST(BoutDecision, EachFlagAloneBeatsThePoints)
{
    for (int f = 0; f < kFlags; ++f) {
        // A lead for either side and a tie, so that a verdict cannot come out right merely because
        // the points agree with it.
        for (auto [aka, ao] : {std::pair{5, 0}, std::pair{0, 5}, std::pair{1, 1}}) {
            Bout b = bout(aka, ao);
            raise(b, Flag(f));
            EXPECT_EQ(individualDecision(b), kAlone[f]) << kFlagNames[f] << " at " << aka << ":" << ao;
        }
    }
}

TEST(BoutDecision, EachPairOfFlagsIsDecidedByTheLaterRule)
{
    for (int f = 0; f < kFlags; ++f) {
        for (int g = f + 1; g < kFlags; ++g) {
            // Level points without senshu give no verdict of their own, so the result comes from
            // the two flags.
            Bout b = bout(2, 2);
            raise(b, Flag(f));
            raise(b, Flag(g));
            // For example, the first two flags have ranks 5 and 6, so the second decides and the
            // verdict is Ao.
            Verdict expected = kRank[g] > kRank[f] ? kAlone[g] : kAlone[f];
            if (kRank[f] == kRank[g]) // H1 and H2 of one side
                expected = kAlone[f];
            // These two pairs do not follow the ranks: when both sides have kiken, or both have
            // shikkaku, neither side wins.
            if ((f == KikenAka && g == KikenAo) || (f == ShikAka && g == ShikAo))
                expected = Verdict::Nobody;
            EXPECT_EQ(individualDecision(b), expected) << kFlagNames[f] << " + " << kFlagNames[g];
        }
    }
    // both hansoku: Aka; both hantei: Ao; both overrides: Ao
    Bout both = bout(0, 0);
    // Unlike a double kiken, a hansoku on both sides still has a winner, even when the two come
    // from different groups.
    raise(both, H2Aka);
    raise(both, H1Ao);
    EXPECT_EQ(individualDecision(both), Verdict::Aka);
}

TEST(BoutDecision, NoRuleKeepsTheFlagsAndDoubleFlagsBlankTheBanners)
{
    Bout b = bout(4, 4);
    b.aka.win = 1;
    b.ao.win = 1;
    // NoRule leaves the win flags as the operator set them, but the banners, empty until now, are
    // written from those flags.
    applyVerdict(b, individualDecision(b));
    EXPECT_EQ(b.aka.win, 1);
    EXPECT_EQ(b.ao.win, 1);
    EXPECT_EQ(b.aka.banner, "Aka WIN");
    EXPECT_EQ(b.ao.banner, "Ao WIN");
    SlotResult result;
    ASSERT_TRUE(slotResult(b, &result));
    EXPECT_EQ(result.aoMark, 1) << "with both flags Ao ends as winner";
    EXPECT_EQ(result.akaMark, 0);

    Bout none = bout(1, 1);
    applyVerdict(none, individualDecision(none));
    EXPECT_FALSE(slotResult(none, &result)) << "nothing written without a winner";

    struct Case {
        Flag a, b;
        bool blank;
    };
    const Case cases[] = {{H1Ao, H2Aka, true},     {H2Ao, H1Aka, true},         {H1Ao, H1Aka, true},
                          {H2Ao, H2Aka, true},     {HanteiAo, HanteiAka, true}, {KikenAo, KikenAka, true},
                          {ShikAo, ShikAka, true}, {H1Ao, KikenAka, false},     {OverAo, OverAka, false}};
    // Banners are blanked when both sides carry the same kind of flag, with H1 and H2 counting as
    // one kind. Hansoku against kiken and a double override keep a banner. The blanking must
    // follow applyVerdict, which would otherwise write the banners again.
    for (const Case& c : cases) {
        Bout d = bout(0, 0);
        raise(d, c.a);
        raise(d, c.b);
        applyVerdict(d, individualDecision(d));
        blankBannersOnDoubleFlags(d);
        EXPECT_EQ(d.aka.banner.isEmpty() && d.ao.banner.isEmpty(), c.blank)
            << kFlagNames[c.a] << " + " << kFlagNames[c.b];
    }
}

// Senshu is ticked but decides nothing at 3:2. The slot takes the bare points of both sides, and
// the marks 1 and 0 tell the winner from the loser.
TEST(BoutDecision, APointsWinWritesThePointsWithoutSenshu)
{
    Bout b = bout(3, 2);
    b.aka.senshu = 1;
    applyVerdict(b, individualDecision(b));
    SlotResult s;
    ASSERT_TRUE(slotResult(b, &s));
    EXPECT_EQ(s.akaMark, 1);
    EXPECT_EQ(s.akaPoints, 3);
    EXPECT_EQ(s.aoMark, 0);
    EXPECT_EQ(s.aoPoints, 2);
}

// ---- the record

TEST(BoutRecord, ReadAndStoreChangeOnlyWhatTheCoreChanged)
{
    const auto& dict = qv::db::dictionary();
    const int index = dict.tableIndex("ScoreBoard");
    qv::db::Record r(&dict.tables()[size_t(index)], index);
    r.applyDefaults();
    namespace f = qv::db::f::SB;
    // A value that a flag field can hold but that is neither 0 nor 1. It is read as 2, a third
    // state, so that storing the bout can leave the 0.50 in place rather than overwrite it with a
    // plain flag.
    r.set(f::SHIKAKUAOCK, qv::db::DecimalValue(50, 2)); // 0.50: neither set nor clear
    Bout b = readBout(r);
    // Both sides are copied from the bout itself, so this compares everything except the sides
    // with the defaults. The sides are checked separately because Ao's shikkaku is already 2.
    EXPECT_EQ(b, (Bout{.aka = b.aka, .ao = b.ao})) << "a new record is a new bout";
    EXPECT_EQ(b.aka, SideState{});
    EXPECT_EQ(b.ao.shikkaku, 2);
    score(b, Side::Aka, 3);
    b.ao.penalty[H2] = 1;
    penaltyRule(b, Side::Ao, H2);
    storeBout(b, r);
    EXPECT_EQ(r.lng(f::PUNTOAKA), 3);
    EXPECT_EQ(r.lng(f::C2AO), 1);
    EXPECT_EQ(r.lng(f::H2AO), 1);
    EXPECT_EQ(r.dec(f::SHIKAKUAOCK), qv::db::DecimalValue(50, 2));
    // Reading the stored record back must give the same bout, including the penalties filled in
    // below H2 and the third state of the shikkaku flag.
    EXPECT_EQ(readBout(r), b);
}

} // namespace

// ---- the rounds

TEST(BoutRounds, EveryBoutsSlotsAreTheNameDojoMarkAndPointsOfOneBracketPosition)
{
    const auto& dict = qv::db::dictionary();
    const int index = dict.tableIndex("KumiteIndividual");
    const auto& table = dict.tables()[size_t(index)];
    // Valid for fields of KumiteIndividual only, since the index is looked up in that table's
    // field list.
    auto name = [&](qv::db::Field f) { return QString::fromStdString(table.fields()[size_t(f.index)].name); };
    ASSERT_EQ(rounds().size(), 9u);
    for (const Round& r : rounds()) {
        // The lookup ignores case and returns the entry of rounds() itself, as the addresses are
        // compared.
        EXPECT_EQ(findRound(r.procedure.toUpper()), &r);
        EXPECT_EQ(r.selector.table, qv::db::t::ScoreBoard.index);
        EXPECT_EQ(r.bout(9), nullptr) << "Select Competidor";
        for (const RoundBout& b : r.bouts) {
            SCOPED_TRACE((r.procedure + QStringLiteral(" bout %1").arg(b.code)).toStdString());
            EXPECT_TRUE(r.items.contains(QStringLiteral("|#%1").arg(b.code))) << "the drop list offers the bout";
            // Stops the test here because the three optional places are dereferenced below.
            ASSERT_TRUE(b.aka && b.ao && b.boutId) << "a decided bout has its place in the bracket";
            for (const Slot& s : {*b.aka, *b.ao}) {
                for (qv::db::Field f : {s.name, s.dojo, s.mark, s.points})
                    EXPECT_EQ(f.table, index);
                // the set-up reads the name and dojo, the write-back fills the mark and points of the same slot
                const QString n = name(s.name);
                EXPECT_TRUE(n.startsWith('C')) << n.toStdString();
                EXPECT_TRUE(name(s.dojo).contains("DOJO") || name(s.dojo).startsWith('D'))
                    << name(s.dojo).toStdString();
                EXPECT_TRUE(name(s.mark).startsWith('R')) << name(s.mark).toStdString();
                EXPECT_TRUE(name(s.points).startsWith('P')) << name(s.points).toStdString();
                // The four fields of a slot must be neighbours in the table, in the order name,
                // dojo, mark, points: a name at index 10 needs its dojo at 11, mark at 12 and
                // points at 13. This catches a slot put together from two bracket positions, which
                // the name prefixes alone would let through.
                EXPECT_EQ(s.name.index + 1, s.dojo.index);
                EXPECT_EQ(s.name.index + 2, s.mark.index);
                EXPECT_EQ(s.name.index + 3, s.points.index);
                EXPECT_EQ(n.endsWith("_B"), name(s.points).endsWith("_B")) << "one key";
            }
            EXPECT_NE(b.aka->name, b.ao->name);
            const QString id = name(*b.boutId);
            EXPECT_TRUE(id.startsWith("RONDA") || id.startsWith("REPECA") || id == "GANAA") << id.toStdString();
        }
    }
    // positions shared by rounds write the same fields
    EXPECT_EQ(findRound("UpDateScoreBoard22")->bout(3)->ao->mark, findRound("UpDateScoreBoard234")->bout(1)->ao->mark);
    // The whole bout is shared here, not just one side's slot, so both rounds must also name the
    // same bout id field.
    EXPECT_EQ(findRound("UpDateScoreBoard23")->bout(1)->boutId, findRound("UpDateScoreBoard234")->bout(1)->boutId);
    // codes the drop lists offer without a place in the bracket are refused, not lost
    EXPECT_EQ(findRound("UpDateScoreBoard22")->bout(4), nullptr);
    EXPECT_EQ(findRound("UpDateScoreBoard23")->bout(2), nullptr);
    EXPECT_EQ(findRound("UpDateScoreBoard232")->bout(3), nullptr);
}
