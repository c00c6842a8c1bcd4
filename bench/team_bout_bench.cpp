// One timer tick of an open team bout operator window: the clocks step, the time-up flag is published and the
// ScoreBoard record is written only when something changed. Targets: under 50 µs of CPU for a tick with nothing
// changed (which must write nothing: the run fails otherwise), under 1 ms for a tick that writes.
#include <QDir>
#include <QTemporaryDir>

#include "arenadesk/team_bout/team_bout_window.h"
#include "bench_data.h"
#include "bench_support.h"
#include "database/fields/ScoreBoard.h"
#include "support/runtime_calls.h"

using namespace qv;

namespace {

template <typename Body> void withWindow(benchmark::State& state, Body body)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        std::unique_ptr<db::Database> database =
            bench::openDictionary(dir, {"ScoreBoard", "KumiteEquipo5", "Competidor", "States"});
        test::OwnedRuntime rt(*database, dir.filePath(QStringLiteral("Bench.INI")));
        arenadesk::registerTeamBoutWindows(*rt);
        db::ThreadContext ctx(*database);
        db::Table& t = ctx.table(db::t::ScoreBoard);
        (void)t.open();
        t.rec().applyDefaults();
        (void)t.insert();
        fw::Procedure* p = rt->call(QStringLiteral("UpDateScoreBoard211111"), ctx, db::Request::Change, nullptr, {});
        if (!p) {
            state.SkipWithError("the window did not open");
        } else {
            p->window()->post({fw::EventKind::Timer, {}});
            body(p, t);
            p->finish(db::Response::Cancelled);
        }
    }
    QDir::setCurrent(previous);
}

void TeamTickWithNothingChanged(benchmark::State& state)
{
    withWindow(state, [&](fw::Procedure* p, db::Table& t) {
        const std::int64_t version = t.rec().version();
        for (auto _ : state)
            p->window()->post({fw::EventKind::Timer, {}});
        if (t.rec().version() != version)
            state.SkipWithError("a tick with nothing changed wrote the record");
    });
}
BENCHMARK(TeamTickWithNothingChanged)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void TeamTickThatWrites(benchmark::State& state)
{
    withWindow(state, [&](fw::Procedure* p, db::Table& t) {
        std::int64_t points = 0;
        for (auto _ : state) {
            t.rec().set(db::f::SB::PUNTOAO, ++points % 50);
            p->window()->post({fw::EventKind::Timer, {}});
        }
    });
}
BENCHMARK(TeamTickThatWrites)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithApplication(argc, argv);
}
