// The core of a kumite bout, apart from any window: points and the point-gap win, penalties, senshu, hantei, kiken,
// shikkaku, the bout clock's fields and the decision of the winner. It works on a Bout, the scoring part of one
// ScoreBoard record (bout_record.h reads and stores it); the operator windows, the console's control panel and the
// team bout windows drive it and decide themselves what to enable, show and write.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace qv::bout {

enum class Side { Aka, Ao }; // red, blue
constexpr Side other(Side s)
{
    return s == Side::Aka ? Side::Ao : Side::Aka;
}

// The penalty steps of a side, two groups of four: C, K, HC (H1C in group 1) and H. The window's columns "C1" …
// "H" show C2 and then C1, K1, H1C, H1; the rest of group 2 is kept but not shown.
enum Penalty : int { C1, K1, H1C, H1, C2, K2, HC2, H2 };
constexpr int kPenalties = 8;

struct SideState {
    std::int64_t points = 0;
    std::int64_t lead = 0; // the stored lead over the other side
    std::int64_t win = 0;
    std::int64_t override_ = 0;
    QString banner; // "Aka WIN" / "Ao WIN" or blank
    std::int64_t senshu = 0;
    std::int64_t hantei = 0;
    std::int64_t kiken = 0;
    std::int64_t shikkaku = 0;
    std::array<std::int64_t, kPenalties> penalty{};

    bool operator==(const SideState&) const = default;
};

struct Bout {
    SideState aka, ao;
    std::int64_t threshold = 8;  // points (points rule) or lead (lead rule) that win
    std::int64_t pointsRule = 1; // 1: points rule, 0: lead rule
    // the bout clock
    std::int64_t stopStart = 1;           // 0 running (after "Start"), 1 standing
    std::int64_t timeUpFlag = 0;          // set by the clock at time-up, cleared by "Start"
    std::int64_t timeUp = 0;              // the published copy of timeUpFlag
    std::int64_t startTime = 90;          // the bout length in seconds the clock takes when its window opens
    QString timer = QStringLiteral("60"); // the listed length in seconds, as text
    std::int64_t manualTimer = 1;         // 1: the length is timerMatch
    std::int64_t timerMatch = 90;
    std::int64_t stopwatch = 0;   // the clock's value at the last "Stop" as a time value (hundredths + 1)
    std::int64_t stopwatchMi = 0; // the same, in hundredths
    std::int64_t close = 0;       // the displays' close flag

    SideState& side(Side s) { return s == Side::Aka ? aka : ao; }
    const SideState& side(Side s) const { return s == Side::Aka ? aka : ao; }
    bool operator==(const Bout&) const = default;
};

constexpr bool isSet(std::int64_t flag)
{
    return flag == 1;
}

// ---- points and the point-gap win

enum class Buttons { Enable, Disable, Unchanged };

struct ScoreOutcome {
    bool won = false;    // the side met the win rule: announce winMessage() first, then apply
    Buttons otherSide{}; // the other side's "Ippon", "Waza-ari" and "Yuko"
};

QString winMessage(Side s); // "AKA WIN" / "AO WIN"
QString winBanner(Side s);  // "Aka WIN" / "Ao WIN"

// A scoring press worth `points` (3, 2 or 1): adds the points, tests the rule (reaching the threshold wins),
// raises the side's win flag on a win and sets both banners from the flags.
ScoreOutcome score(Bout& b, Side s, int points);
// A take-back: one point and one of the stored lead off (no floor); both win flags and banners cleared. True when
// the other side's scoring buttons are to be enabled: the side's points, or its stored lead, are below the
// threshold.
bool takeBack(Bout& b, Side s);
// Both banners from the win flags.
void setBanners(Bout& b);
// The points rule on the totals as they stand (two panels' presses merged): a side whose points (points rule) or
// lead over the other side (lead rule) reach the threshold wins, the other side's flag cleared; where neither does,
// or both do at a level score, neither wins. Both banners from the flags. With neither rule, nothing changes.
bool reachesThreshold(const Bout& b, Side s);
void winByTotals(Bout& b);
// A win box ticked or cleared: the side's banner follows its flag.
void winBoxChanged(Bout& b, Side s);
// An override box: ticked clears the other side's win and override flags.
void overrideChanged(Bout& b, Side s);

// ---- penalties, senshu, hantei, shikkaku

// The steps a penalty box sets (its own and the lower steps of its group); empty for C1 and C2, which have no
// rule.
const std::vector<Penalty>& penaltyLadder(Penalty p);
// The rule of a ticked penalty box (unticking changes nothing else). With `hansokuGivesWin`, an H step also raises
// the opponent's win flag. False when the box has no rule.
bool penaltyRule(Bout& b, Side s, Penalty p, bool hansokuGivesWin = false);

enum class Exclusive { Senshu, Hantei };
// Senshu and hantei belong to one side at a time: ticking sets the side's flag and clears the other's; the other
// side's box is disabled while this one is ticked (the result).
Buttons exclusiveRule(Bout& b, Side s, Exclusive which);
// The "Nota" button of a side is shown exactly while its shikkaku box is ticked.
inline bool noteButtonShown(const Bout& b, Side s)
{
    return isSet(b.side(s).shikkaku);
}

// ---- the bout clock

// "Start": the clock runs, the time-up flag is cleared.
void startClock(Bout& b);
// "Stop" at the clock's value `remaining` (hundredths, the time shown + 1 to 100): the clock stands and this
// stop's time is stored: stopwatchMi and stopwatch the value, timerMatch the seconds then shown (never below 0).
void stopClock(Bout& b, std::int64_t remaining);
// ": Manual Timer": the bout length from timerMatch (ticked) or from the listed length (clear; 0 when blank).
void manualTimerRule(Bout& b);
// The clock ran out.
inline void clockTimeUp(Bout& b)
{
    b.timeUpFlag = 1;
}
// A window tick publishes the time-up flag.
inline void publishTimeUp(Bout& b)
{
    b.timeUp = b.timeUpFlag;
}

// The blinking of a side's points on the window's timer while the points rule holds and the side has 8 points or
// more (a fixed 8, not the threshold): green from the third such tick, then a change every second tick; after 500
// changes the points keep their own colour.
struct PointsBlink {
    int ticks = 0;
    int toggles = 0;
    bool green = false;
    enum Show { Unchanged, Green, Own };
    static bool qualifies(const Bout& b, Side s) { return b.pointsRule == 1 && b.side(s).points >= 8; }
    // One timer event: what the points are to show now.
    Show step(bool qualifies);
};

// ---- the decision

enum class Verdict { Aka, Ao, Nobody, NoRule };
// A rule that decides a bout from its record; the windows take one (the individual rule below by default).
using DecisionRule = std::function<Verdict(const Bout&)>;

// The individual bout's rule: sixteen tests in order, each that holds overriding the ones before: more points;
// equal points and more points + senshu; hantei Aka, hantei Ao; hansoku of Aka (H1 or H2: Ao wins), of Ao; kiken
// Aka (Ao wins), kiken Ao, both kiken (nobody); shikkaku Aka (Ao wins), shikkaku Ao, both (nobody); override Aka,
// override Ao. NoRule when none holds: the win flags stay as they were.
Verdict individualDecision(const Bout& b);
// The scoreboard console's rule (its panels decide outside any bracket): the individual rule without its NoRule
// (nothing holding leaves nobody as winner), then a hansoku or kiken of a side gives the other side the bout even
// over an override; a bout where both sides are out (hansoku or kiken on each side) has no winner.
Verdict consoleDecision(const Bout& b);
// Sets the win flags from a verdict (NoRule changes nothing) and the banners from the flags.
void applyVerdict(Bout& b, Verdict v);
// Both sides carry a flag of the same kind (hansoku in any pairing, hantei, kiken, shikkaku): the banners are
// blanked after a decision.
bool sameFlagOnBothSides(const Bout& b);
void blankBannersOnDoubleFlags(Bout& b);

// What a decided bout writes into its two bracket slots: the marks (1 won, 0 lost) and the points. Nothing when
// neither side's win flag is set; with both set, Ao ends as winner.
struct SlotResult {
    std::int64_t akaMark = 0, akaPoints = 0, aoMark = 0, aoPoints = 0;
};
bool slotResult(const Bout& b, SlotResult* out);

} // namespace qv::bout
