// A tick of the team bout list of the result display programs (BrowseEquipo4ScoreBoard7), whose timer refreshes it
// every twentieth of a second so that new and changed bouts show without a click: with the table as the list last
// read it (what it meets nearly always), and with a bout written by another connection before each tick. The same
// for Boutwall's scoreboard list (BrowsePantallaScoreBoardClasico), which ticks as often.
// Target: a tick over an unchanged table costs next to nothing (a Squadview left open on the list should not take a
// tenth of a core); a tick after a write still shows it.
// Run: build/bench/squad_list_bench
#include "bench_support.h"
#include "boutdesk/bout_lists.h"
#include "display_screens.h"
#include "database/fields/ScoreBoard.h"
#include "framework/list.h"
#include "scoreboards/boards.h"

using namespace qv;

namespace {

constexpr char kSquadList[] = "BrowseEquipo4ScoreBoard7";
constexpr char kWallList[] = "BrowsePantallaScoreBoardClasico";

void withList(benchmark::State& state, const char* name,
              const std::function<void(fw::ListProcedure*, db::Table&)>& body)
{
    bench::DisplayScreens s({"ScoreBoard", "KumiteIndividual"});
    if (name == std::string_view(kWallList))
        boutdesk::registerBoutLists(*s.rt);
    else
        boards::registerDisplayScoreboards(*s.rt);
    db::ThreadContext writer(*s.db);
    db::Table& sb = writer.table(db::t::ScoreBoard);
    for (int i = 0; i < state.range(0); ++i) {
        sb.rec().applyDefaults();
        sb.rec().set(db::f::SB::NOMBREDELEVENTO, QStringLiteral("Copa Quorvane"));
        sb.rec().set(db::f::SB::IDNUMERODEEVENTOEQUIPO, 1 + i / 8);
        if (!sb.insert().ok())
            qFatal("no bout written");
    }
    auto* list = qobject_cast<fw::ListProcedure*>(s.rt->start(QString::fromLatin1(name)));
    if (!list)
        qFatal("the list did not open");
    QCoreApplication::processEvents();
    body(list, sb);
    list->finish(db::Response::Cancelled);
    QCoreApplication::processEvents();
}

void tick(fw::ListProcedure* list)
{
    list->window()->post({fw::EventKind::Timer, {}});
    QCoreApplication::processEvents();
}

void listTickUnchanged(benchmark::State& state, const char* name)
{
    withList(state, name, [&](fw::ListProcedure* list, db::Table&) {
        tick(list);
        for (auto _ : state)
            tick(list);
    });
}
void SquadList_TickUnchanged(benchmark::State& state)
{
    listTickUnchanged(state, kSquadList);
}
BENCHMARK(SquadList_TickUnchanged)->Arg(40)->Arg(400)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void WallList_TickUnchanged(benchmark::State& state)
{
    listTickUnchanged(state, kWallList);
}
BENCHMARK(WallList_TickUnchanged)->Arg(40)->Arg(400)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void tickAfterAWrite(benchmark::State& state, const char* name)
{
    withList(state, name, [&](fw::ListProcedure* list, db::Table& sb) {
        std::int64_t points = 0;
        for (auto _ : state) {
            state.PauseTiming();
            sb.rec().set(db::f::SB::PUNTOAO, ++points);
            if (!sb.update().ok())
                qFatal("no write");
            state.ResumeTiming();
            tick(list);
        }
        const fw::ListRow* top = list->pager().rows().empty() ? nullptr : &list->pager().rows().front();
        if (!top || top->primary().lng(db::f::SB::PUNTOAO) != points)
            state.SkipWithError("the list did not show the last write");
    });
}

void SquadList_TickAfterAWrite(benchmark::State& state)
{
    tickAfterAWrite(state, kSquadList);
}
BENCHMARK(SquadList_TickAfterAWrite)->Arg(40)->Arg(400)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void WallList_TickAfterAWrite(benchmark::State& state)
{
    tickAfterAWrite(state, kWallList);
}
BENCHMARK(WallList_TickAfterAWrite)->Arg(40)->Arg(400)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithApplication(argc, argv);
}
