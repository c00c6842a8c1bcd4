// The kata result windows of the result displays: opening a member of the forty single-result windows (target: under
// 100 ms) and one tick of an open one while nothing has changed (target: under 100 µs).
// Run: build/bench/kata_screens_bench
#include <QTemporaryDir>

#include "bench_data.h"
#include "bench_support.h"
#include "database/context.h"
#include "database/fields/KataEvent.h"
#include "displays/kata_results.h"
#include "framework/display.h"
#include "support/runtime_calls.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;

namespace {

// A data folder with one kata event whose sixteen slots have names and results, and the windows registered.
struct Screens {
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    test::OwnedRuntime rt;
    std::unique_ptr<ThreadContext> ctx;

    Screens() : db(bench::openDictionary(dir, {"KataEvent"}))
    {
        rt.open(*db, dir.filePath(QStringLiteral("Formboard.INI")));
        displays::registerKataResultWindows(*rt);
        ctx = std::make_unique<ThreadContext>(*db);
        Table& e = ctx->table(t::KataEvent);
        e.rec().clear();
        e.rec().set(f::KE::NOMBREDEEVENTO, QStringLiteral("Copa Quorvane"));
        e.rec().set(f::KE::MODALIDAD, QStringLiteral("Kata individual"));
        for (int n = 1; n <= 16; ++n) {
            e.rec().setText(displays::kataField(displays::slotField("NOMBRECOMPETIDOR", n)),
                            QStringLiteral("Competitor %1").arg(n));
            e.rec().setText(displays::kataField(displays::slotField("RESULTADOC", n)), QStringLiteral("2%1.5").arg(n));
        }
        if (!e.insert().ok())
            qFatal("insert failed");
    }

    DisplayProcedure* open(const QString& name)
    {
        return dynamic_cast<DisplayProcedure*>(rt->call(name, *ctx, Request::View, nullptr, {}));
    }
};

Screens& screens()
{
    static Screens s;
    return s;
}

void BM_OpenResultWindow(benchmark::State& state)
{
    Screens& s = screens();
    for (auto _ : state) {
        DisplayProcedure* w = s.open(QStringLiteral("Competidor9"));
        if (!w)
            qFatal("not opened");
        state.PauseTiming();
        w->finish(Response::Cancelled);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenResultWindow)->Unit(benchmark::kMillisecond);

void BM_TickUnchanged(benchmark::State& state)
{
    Screens& s = screens();
    DisplayProcedure* w = s.open(QStringLiteral("Competidor1"));
    if (!w)
        qFatal("not opened");
    w->tick();
    for (auto _ : state)
        w->tick();
    w->finish(Response::Cancelled);
    QCoreApplication::processEvents();
}
BENCHMARK(BM_TickUnchanged)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithApplication(argc, argv);
}
