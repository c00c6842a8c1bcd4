// Formboard's bracket and team event screens: one tick of an open screen while nothing has changed (target: under
// 50 µs of CPU, so that ten open screens ticking a hundred times a second stay under 1 % of a core), for the
// sixteen-competitor screen and the four-team screen, the two with the most controls.
// Run: build/bench/bracket_screens_bench
#include <QTemporaryDir>

#include "bench_data.h"
#include "bench_support.h"
#include "database/context.h"
#include "database/fields/KumiteEquipo5.h"
#include "database/fields/KumiteIndividual.h"
#include "displays/bracket_displays.h"
#include "displays/team_displays.h"
#include "framework/display.h"
#include "support/runtime_calls.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;

namespace {

// A data folder with one individual event whose every shown position has a name, and one team event.
struct Screens {
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    test::OwnedRuntime rt;
    std::unique_ptr<ThreadContext> ctx;

    Screens() : db(bench::openDictionary(dir, {"KumiteIndividual", "KumiteEquipo5"}))
    {
        rt.open(*db, dir.filePath(QStringLiteral("Formboard.INI")));
        displays::registerBracketDisplays(*rt);
        displays::registerTeamDisplays(*rt);
        ctx = std::make_unique<ThreadContext>(*db);
        Table& e = ctx->table(t::KumiteIndividual);
        e.rec().clear();
        int n = 0;
        for (const displays::ShownSlot& s : displays::shownSlots(QStringLiteral("UpdateKumiteIndividual16")))
            e.rec().setText(e.rec().indexOf(s.slot.name.toStdString()), QStringLiteral("Competitor %1").arg(++n));
        Table& t = ctx->table(t::KumiteEquipo5);
        t.rec().clear();
        t.rec().set(f::KE212::NOMBREDEEQUIPOE1R1A, QStringLiteral("Tigres"));
        if (!e.insert().ok() || !t.insert().ok())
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

void tickUnchanged(benchmark::State& state, const char* screen)
{
    Screens& s = screens();
    DisplayProcedure* w = s.open(QString::fromLatin1(screen));
    if (!w)
        qFatal("not opened");
    w->tick();
    for (auto _ : state)
        w->tick();
    w->finish(Response::Cancelled);
    QCoreApplication::processEvents();
}

void BM_SixteenTickUnchanged(benchmark::State& state)
{
    tickUnchanged(state, "UpdateKumiteIndividual16");
}
BENCHMARK(BM_SixteenTickUnchanged)->Unit(benchmark::kMicrosecond);

void BM_FourTeamTickUnchanged(benchmark::State& state)
{
    tickUnchanged(state, "UpdateEquipo5");
}
BENCHMARK(BM_FourTeamTickUnchanged)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithApplication(argc, argv);
}
