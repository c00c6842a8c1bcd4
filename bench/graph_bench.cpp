// Drawing a chart offscreen: 16 sets of 2 values rebuilt and rendered to an image, as a redraw after a reset
// that found new values does.
#include "bench_support.h"
#include "framework/graph.h"

using namespace qv::fw;

namespace {

// Values run from 20.0 to 24.9, since the remainder modulo 50 is divided by 10. In round 1, set 1
// gets 20.8 and 21.1. The next round moves every value by 0.1, or from 24.9 back to 20.0, so no
// value equals its predecessor.
GraphData sixteenSets(int round)
{
    GraphData d;
    for (int set = 1; set <= 16; ++set)
        for (int point = 0; point < 2; ++point)
            d.addPoint(set, 20.0 + ((set * 7 + point * 3 + round) % 50) / 10.0,
                       QStringLiteral("Competition %1").arg(point + 1));
    return d;
}

// Only replacing the data and taking the picture are timed; the widget, titles and set labels are
// prepared once, before the loop.
void renderSixteenSets(benchmark::State& state, GraphType type)
{
    QWidget region;
    region.resize(640, 400);
    ProgramGraph* g = attachGraph(&region);
    g->GraphDefaultsInit(type, 1.0);
    g->setHeader(QStringLiteral("Sixteen competitors"));
    g->setXAxisTitle(QStringLiteral("Finals results"));
    g->setYAxisTitle(QStringLiteral("Technical and athletic"));
    // Sets are numbered from 1 here as in sixteenSets, so each description meets its data.
    for (int set = 1; set <= 16; ++set) {
        g->setSetDescription(set, QStringLiteral("Competitor %1").arg(set));
        g->setSetDataLabels(set, true);
    }
    region.show();
    int round = 0;
    for (auto _ : state) {
        g->setData(sixteenSets(++round)); // new values: the chart is rebuilt
        QImage image = g->picture();
        // constBits reads the pixels without detaching, so no image copy enters the timing.
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_RenderBar16x2(benchmark::State& state)
{
    renderSixteenSets(state, GraphType::Bar);
}
void BM_RenderLine16x2(benchmark::State& state)
{
    renderSixteenSets(state, GraphType::Line);
}
void BM_RenderPareto16x2(benchmark::State& state)
{
    renderSixteenSets(state, GraphType::Pareto);
}

} // namespace

BENCHMARK(BM_RenderBar16x2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderLine16x2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderPareto16x2)->Unit(benchmark::kMillisecond);

// QWidget needs a QApplication to exist first, which a plain BENCHMARK_MAIN would not create.
int main(int argc, char** argv)
{
    return qv::bench::runWithApplication(argc, argv);
}
