// One tick of an open scoreboard display with nothing changed in its bout record: the keyed re-read into the
// display's own buffer, the clock's step and the tick's view compared with what shows. Target: under 50 µs of CPU
// per tick on SQLite (the figure is CPU time per iteration).
#include <QDir>
#include <QTemporaryDir>

#include "bench_data.h"
#include "bench_support.h"
#include "database/fields/ScoreBoard.h"
#include "scoreboards/boards.h"
#include "support/runtime_calls.h"

using namespace qv;

namespace {

void DisplayTickWithNothingChanged(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        std::unique_ptr<db::Database> database = bench::openDictionary(dir, {"ScoreBoard"});
        test::OwnedRuntime rt(*database, dir.filePath(QStringLiteral("Bench.INI")));
        boards::registerArenadeskScoreboards(*rt);
        db::ThreadContext ctx(*database);
        db::Table& t = ctx.table(db::t::ScoreBoard);
        (void)t.open();
        t.rec().applyDefaults();
        t.rec().set(db::f::SB::FULLNAMEAO, QStringLiteral("Sora Ao"));
        t.rec().set(db::f::SB::COUNTRYAO, QStringLiteral("mexico"));
        t.rec().set(db::f::SB::STOPSTART, 0);
        t.rec().set(db::f::SB::CERRAR, 0);
        (void)t.insert();
        fw::Procedure* p = rt->call(QStringLiteral("UpdateScoreBoard"), ctx, db::Request::View, nullptr, {});
        if (!p) {
            state.SkipWithError("the display did not open");
        } else {
            for (auto _ : state)
                p->window()->post({fw::EventKind::Timer, {}});
            p->finish(db::Response::Cancelled);
        }
    }
    QDir::setCurrent(previous);
}
BENCHMARK(DisplayTickWithNothingChanged)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithApplication(argc, argv);
}
