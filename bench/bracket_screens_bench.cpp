// Formboard's bracket and team event screens: one tick of an open screen while nothing has changed (target: under
// 50 µs of CPU, so that ten open screens ticking a hundred times a second stay under 1 % of a core), for the
// sixteen-competitor screen and the four-team screen, the two with the most controls.
// Run: build/bench/bracket_screens_bench
#include "database/fields/KumiteEquipo5.h"
#include "database/fields/KumiteIndividual.h"
#include "displays/bracket_displays.h"
#include "displays/team_displays.h"
#include "screens_fixture.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;

namespace {

// A data folder with one individual event whose every shown position has a name, and one team event.
struct Screens : bench::Screens {
    Screens() : bench::Screens({"KumiteIndividual", "KumiteEquipo5"})
    {
        displays::registerBracketDisplays(*rt);
        displays::registerTeamDisplays(*rt);
        start();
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
};

Screens& screens()
{
    static Screens s;
    return s;
}

void tickUnchanged(benchmark::State& state, const char* screen)
{
    bench::tickUnchanged(state, screens(), QString::fromLatin1(screen));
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
