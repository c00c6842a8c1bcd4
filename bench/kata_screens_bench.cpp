// The kata result windows of the result displays: opening a member of the forty single-result windows (target: under
// 100 ms) and one tick of an open one while nothing has changed (target: under 100 µs).
// Run: build/bench/kata_screens_bench
#include "database/fields/KataEvent.h"
#include "displays/kata_results.h"
#include "screens_fixture.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;

namespace {

// A data folder with one kata event whose sixteen slots have names and results, and the windows registered.
struct Screens : bench::Screens {
    Screens() : bench::Screens({"KataEvent"})
    {
        displays::registerKataResultWindows(*rt);
        start();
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
    bench::tickUnchanged(state, screens(), QStringLiteral("Competidor1"));
}
BENCHMARK(BM_TickUnchanged)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithApplication(argc, argv);
}
