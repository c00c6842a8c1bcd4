// One timer tick of an open bout operator window: both clocks advance and redraw their cells, the time-up flag is
// published, and the ScoreBoard record is written only when something changed. Target: under 1 ms of CPU per tick;
// with nothing changed the tick writes nothing (TickWithNothingChanged counts the writes and fails otherwise).
#include <QTemporaryDir>
#include <QWidget>

#include "bench_data.h"
#include "bench_support.h"
#include "bout/bout.h"
#include "bout/bout_record.h"
#include "clock/digital_clock.h"
#include "database/context.h"
#include "database/fields/ScoreBoard.h"

using namespace qv;

namespace {

// Keeps the steps handed to addTimerStep instead of starting a timer, so that Board::tick can run
// them by hand and the benchmark decides when a tick happens.
struct Window final : clock::ClockWindow {
    std::vector<std::function<void()>> steps;
    void setClockTimer(int) override {}
    int clockTimer() const override { return 10; }
    void addTimerStep(std::function<void()> s) override { steps.push_back(std::move(s)); }
    void redrawControls() override {}
};

// Everything one tick touches. The order of the fields matters: the database is opened in dir and
// the context on the database, and as fields are destroyed in reverse, the clocks go before the
// window and widgets they were given, and the database before its folder.
struct Board {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database = bench::openDictionary(dir, {"ScoreBoard"});
    db::ThreadContext ctx{*database};
    QWidget parent;
    Window window;
    clock::DigitalClock countdown, stopwatch;
    std::vector<db::Value> lastWritten;
    int writes = 0;

    Board()
    {
        db::Table& t = ctx.table(db::t::ScoreBoard);
        (void)t.open();
        // The defaults go in before the insert, so there is one stored row for later updates to
        // write to.
        t.rec().applyDefaults();
        (void)t.insert();
        parent.resize(900, 700);
        auto* big = new QWidget(&parent);
        big->setGeometry(160, 170, 540, 120);
        auto* small = new QWidget(&parent);
        small->setGeometry(60, 600, 130, 28);
        countdown.ClockInit(window, big, 300, 1, false, clock::Countdown, 0, 0, 0xFFFFFF, "Paint", ".\\Digits",
                            ".\\xClock.ini", "Bench:xDC:4");
        countdown.ClockStopCountdown();
        countdown.ClockSetCountdown(180);
        // The alarm only sets TIMER1FLAG in the record in memory; the tick carries it on to SBSTOP
        // and to the file.
        countdown.ClockSetAlarm(
            false, [this] { record().set(db::f::SB::TIMER1FLAG, 1); }, false, false, "", "");
        countdown.ClockStartCountdown();
        stopwatch.ClockInit(window, small, 320, 1, false, clock::Stopwatch, 0, 0, 0, "Small", ".\\Digits",
                            ".\\xClock.ini", "Bench:xDC:27");
        // Taken after both clocks are set up, so that nothing their set-up left in the record
        // counts as a change at the first tick.
        lastWritten = record().values();
    }
    db::Record& record() { return ctx.table(db::t::ScoreBoard).rec(); }

    // The window's tick.
    void tick()
    {
        for (auto& s : window.steps)
            s();
        // Copied after the clocks' steps and before the comparison, so that a flag raised in this
        // tick is written in this same tick.
        record().set(db::f::SB::SBSTOP, record().lng(db::f::SB::TIMER1FLAG));
        if (record().values() != lastWritten) {
            (void)ctx.table(db::t::ScoreBoard).update();
            lastWritten = record().values();
            ++writes;
        }
    }
};

void TickWithNothingChanged(benchmark::State& state)
{
    Board b;
    for (auto _ : state)
        b.tick();
    // Looked at once the loop is over, so the check costs no measured time; a single write in the
    // whole run is enough to fail it.
    if (b.writes != 0)
        state.SkipWithError("a tick with nothing changed wrote the record");
    state.counters["writes"] = b.writes;
}
BENCHMARK(TickWithNothingChanged)->Unit(benchmark::kMicrosecond);

void TickAfterAScoringPress(benchmark::State& state)
{
    Board b;
    for (auto _ : state) {
        // The press itself is not measured: the bout is read from the record, given a point for Ao
        // and stored back, which leaves the record different from lastWritten for the tick to
        // find.
        state.PauseTiming();
        bout::Bout x = bout::readBout(b.record());
        bout::score(x, bout::Side::Ao, 1);
        bout::storeBout(x, b.record());
        state.ResumeTiming();
        b.tick();
    }
    state.counters["writes"] = b.writes;
}
BENCHMARK(TickAfterAScoringPress)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithApplication(argc, argv);
}
