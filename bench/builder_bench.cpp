// Building a large declared window (1,200 controls on a sheet of tabs, as the biggest forms have) and
// displaying its bound values.
#include "bench_support.h"
#include "framework/builder.h"

using namespace qv;
using namespace qv::fw;

namespace {

// 10 tabs of 20 rows of 6 controls make the 1,200; the sheet and the tabs themselves come on top.
constexpr int kTabs = 10;
constexpr int kRowsPerTab = 20; // each row: prompt, entry, check, drop list, string, button = 6 controls

// Declares the window and adds the variables its controls name, four per row and 800 in all, to
// `vars`. The same `vars` must then be passed to the build, since the declaration refers to them
// by name only.
WindowDecl largeWindow(Variables& vars)
{
    WindowDecl d;
    d.procedure = QStringLiteral("LargeForm");
    d.at = {0, 0, 760, 380};
    ControlDecl sheet = control(ControlKind::Sheet, QStringLiteral("?CURRENTTAB"), {}, {4, 4, 750, 370});
    for (int t = 0; t < kTabs; ++t) {
        ControlDecl tab = control(ControlKind::Tab, {}, QStringLiteral("&%1) Tab").arg(t + 1), {});
        for (int r = 0; r < kRowsPerTab; ++r) {
            // Rows start at 20 and are 16 apart, so the last one (r = 19) is at 324 and its button
            // ends at 336, inside the sheet's height of 370.
            const int y = 20 + r * 16;
            // Keeps the names apart across tabs: row 7 of tab 3 gets "3_7", hence LOC:NAME3_7.
            const QString n = QStringLiteral("%1_%2").arg(t).arg(r);
            vars.add(QStringLiteral("LOC:NAME") + n, db::String(30));
            vars.add(QStringLiteral("LOC:SCORE") + n, db::Decimal(7, 2));
            vars.add(QStringLiteral("LOC:PAID") + n, db::Byte());
            vars.add(QStringLiteral("LOC:QUEUE") + n, db::String(2));
            tab.children.push_back(prompt(QStringLiteral("&Name %1:").arg(r), {10, y, 40, 10}));
            tab.children.push_back(entry(QStringLiteral("LOC:NAME") + n, QStringLiteral("@s30"), {60, y, 120, 10}));
            ControlDecl check = control(ControlKind::Check, {}, QStringLiteral("Paid"), {190, y, 40, 10});
            check.use = QStringLiteral("LOC:PAID") + n;
            tab.children.push_back(check);
            ControlDecl queue = control(ControlKind::DropList, {}, {}, {240, y, 80, 10});
            queue.use = QStringLiteral("LOC:QUEUE") + n;
            queue.from = QStringLiteral("QueueStart|#1|QueueStop|#2|QueueDone|#3|QueueAssigned|#4");
            tab.children.push_back(queue);
            ControlDecl score = control(ControlKind::String, {}, {}, {330, y, 50, 10});
            score.use = QStringLiteral("LOC:SCORE") + n;
            score.picture = QStringLiteral("@n-10.2");
            tab.children.push_back(score);
            tab.children.push_back(button({}, QStringLiteral("..."), {390, y, 14, 12}));
        }
        // push_back stores a copy, so the tab must have all its rows by now; the same goes for the
        // sheet when it joins the window.
        sheet.children.push_back(tab);
    }
    d.controls.push_back(sheet);
    return d;
}

void BM_BuildLargeWindow(benchmark::State& state)
{
    Variables vars;
    // Declared once outside the loop, so that only the build from a finished declaration is timed.
    const WindowDecl d = largeWindow(vars);
    for (auto _ : state) {
        auto w = WindowBuilder::build(d, nullptr, &vars);
        benchmark::DoNotOptimize(w->widget());
        // Tearing down is kept out of the figure: the widget is deleted while `w` still exists,
        // then `w` is let go.
        state.PauseTiming();
        delete w->widget();
        w.reset();
        state.ResumeTiming();
    }
    // Sheet, tabs and row controls together: 1 + 10 * (1 + 20 * 6) = 1,211.
    state.counters["controls"] = 1.0 + kTabs * (1 + kRowsPerTab * 6);
}
BENCHMARK(BM_BuildLargeWindow)->Unit(benchmark::kMillisecond);

// The same, shown for the first time: Qt polishes and lays out every widget of the visible tab.
void BM_BuildAndShowLargeWindow(benchmark::State& state)
{
    Variables vars;
    const WindowDecl d = largeWindow(vars);
    for (auto _ : state) {
        auto w = WindowBuilder::build(d, nullptr, &vars);
        w->display();
        w->widget()->show();
        // Runs the events that showing the window has queued; without this their work would fall
        // outside the measurement.
        QApplication::processEvents();
        state.PauseTiming();
        delete w->widget();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildAndShowLargeWindow)->Unit(benchmark::kMillisecond);

// Times display() alone, on a window built once and never shown, with variables that keep their
// values from one round to the next.
void BM_DisplayLargeWindow(benchmark::State& state)
{
    Variables vars;
    auto w = WindowBuilder::build(largeWindow(vars), nullptr, &vars);
    for (auto _ : state)
        w->display();
    delete w->widget();
}
BENCHMARK(BM_DisplayLargeWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return qv::bench::runWithApplication(argc, argv);
}
