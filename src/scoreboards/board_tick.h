// What a scoreboard display shows on one tick, apart from any window: the tick is a function of the bout record as
// just read and of the display's own state (its clock and the blinking of the points), and gives what shows, what
// the display's clock must do and whether the points are green. Every scoreboard display of every program runs it.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace qv::db {
class Record;
}

namespace qv::boards {

// The two sides, in the order every array of this file keeps them.
enum Side : int { Ao = 0, Aka = 1 };
constexpr int kSides = 2;

// The penalty marks of a side as the displays lay them out: the first row under "C1", "C2", "C3", "HC", "H" holds
// C2, C1, K1, H1C and H1; the second row under "C3", "HC", "H" holds K2, HC2 and H2.
enum Mark : int { MarkC2, MarkC1, MarkK1, MarkH1C, MarkH1, MarkK2, MarkHC2, MarkH2 };
constexpr int kMarks = 8;

// The country names that choose a flag picture, in the order they are compared.
constexpr int kCountries = 66;
const char* countryName(int i);
// The country of the table a side's country text names: compared exactly, letter case as given, trailing blanks
// ignored; -1 for a text that names none.
int countryIndex(const QString& country);
// The flag picture of a country of the table, as the "Flag" folder holds it ("Flag\kenya (2).gif").
QString countryPicture(int index);
// The file of that picture inside `dataFolder`; empty when the country names none of the table, when the picture
// is missing, or when the name would lead out of the "Flag" folder.
QString flagFile(const QString& dataFolder, const QString& country);

// What the tick reads of a bout record.
struct BoardInput {
    std::int64_t stopStart = 1; // 0 the operator's clock runs, 1 it stands
    std::int64_t timeUp = 0;    // 1 the operator's time is up
    std::int64_t pointsRule = 1;
    std::int64_t close = 0;
    std::int64_t akaWin = 0, aoWin = 0;
    std::int64_t stoppedAt = 0; // the operator's clock value at its last "Stop" (hundredths + 100); 0 none yet
    std::array<std::int64_t, kSides> points{};
    std::array<bool, kSides> senshu{};
    std::array<std::array<bool, kMarks>, kSides> marks{};
    std::array<int, kSides> country{-1, -1}; // countryIndex of the side's country text
    // the check boxes: hantei, kiken, shikkaku and win of each side
    std::array<std::array<bool, 4>, kSides> checks{};
};
enum Check : int { CheckHantei, CheckKiken, CheckShikkaku, CheckWin };
BoardInput readBoard(const db::Record& scoreBoard);

// One side's points blink: green from the third tick on which the side has 8 points or more under the points rule,
// then a change every second such tick; after 500 changes the points keep their own colour.
struct Blink {
    int ticks = 0;
    bool green = false;
    int changes = 0;
    static constexpr int kMaxChanges = 500;
};

struct BoardState {
    std::array<Blink, kSides> blink{};
    bool clockRunning = false; // the display's own clock
    bool timedOut = false;     // the display's clock ran out since the operator's clock last stood
    bool winnerShown = false;
    std::int64_t lastStopStart = -1; // the operator's clock state on the last tick; -1 before the first
    std::int64_t lastStoppedAt = 0;  // the time the operator's clock stood at on the last tick
};

enum class ClockCommand { None, Start, Stop, StopAt, StartAt };

struct BoardView {
    bool go = false, stop = false, timeUp = false;
    std::array<std::array<bool, kMarks>, kSides> marks{};
    std::array<bool, kSides> senshu{};
    std::array<int, kSides> flag{-1, -1};
    std::array<bool, kSides> green{};
    std::array<std::array<bool, 4>, kSides> checks{};
    bool winner = false; // the AKA winner panel
    bool close = false;
    bool operator==(const BoardView&) const = default;
};

struct TickResult {
    BoardView view;
    ClockCommand clock = ClockCommand::None;
    std::int64_t stopAt = 0; // StopAt, StartAt: the clock value to stand at or start from (hundredths + 100)
};

// One tick. Under StopAt the display's clock stands at the operator's stop time, so that a display opened in the
// middle of a bout, or one whose clock ran apart, shows the operator's time; under StartAt a display opened while
// the operator's clock runs starts from the time the operator's panel last stored; a clock that ran out is not started
// again until the operator's clock has stood, so time-up (and its sound) comes once per time-up.
TickResult tick(const BoardInput& in, BoardState& state);
// The display's clock ran out (its alarm).
inline void clockRanOut(BoardState& state)
{
    state.timedOut = true;
    state.clockRunning = false;
}

} // namespace qv::boards
