// Opening the sixteen-competitor five-judge kata form (1,200 controls, nine charts) on a stored event whose
// sixteen competitors have their five judges' scores, as its list does: target under 300 ms. The eight-competitor
// forms on a full event of eight competitors: the seven-judge form opening under 150 ms, "Save results" of
// either form under 5 ms, the seven-judge form's 0.3 s tick with nothing changed under 5 ms of CPU.
#include <QTabWidget>
#include <chrono>
#include <ctime>

#include "arenadesk/kata_forms/controls.h"
#include "arenadesk/kata_forms/kata_forms.h"
#include "database/fields/Categoria.h"
#include "database/fields/Divisiones.h"
#include "database/fields/KataEvent.h"
#include "database/fields/Modalidades.h"
#include "database/fields/TatamiMats.h"
#include "database/fields/TournamentList.h"
#include "form_fixture.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;

namespace {

struct Fixture : bench::FormFixture {
    QString form = QStringLiteral("UpdateKataEventC16");

    // `judges` 0: the sixteen-competitor five-judge event; 3 or 7: an eight-competitor event of that many judges.
    explicit Fixture(int judges = 0)
        : bench::FormFixture({"KataEvent", "Competidor", "TournamentList", "TatamiMats", "Categoria", "Divisiones",
                              "Modalidades", "Katas"},
                             arenadesk::registerKataForms)
    {
        Table& t = ctx->table(t::KataEvent);
        t.rec().clear();
        Record& r = t.rec();
        r.set(f::KE::QUEUE, QStringLiteral("2"));
        r.set(f::KE::CODIGOEVENTO, QStringLiteral("T2024"));
        r.set(f::KE::DIVICION, QStringLiteral("MIXTA"));
        r.set(f::KE::CATEGORIACODE, QStringLiteral("MIXTA"));
        const QString modality =
            judges == 0 ? QStringLiteral("Kata 5 Jueces 16") : QStringLiteral("Kata %1 Jueces").arg(judges);
        r.set(f::KE::MODALIDAD, modality);
        r.set(f::KE::TATAMIMATSNO, QStringLiteral("TATAMI MAT 1"));
        if (judges == 3)
            form = QStringLiteral("UpdateKataEventJ3");
        else if (judges == 7)
            form = QStringLiteral("UpdateKataEvent7");
        const int competitors = judges == 0 ? 16 : 8;
        for (int n = 1; n <= competitors; ++n) {
            const QString bare = n <= 8 ? QString::number(n) : QStringLiteral("%1_%2").arg(n - 8).arg(n);
            r.setText(r.indexOf(("NOMBRECOMPETIDOR" + bare).toStdString()), QStringLiteral("Name%1").arg(n));
            r.setText(r.indexOf(("APPELIDOCOMPETIDOR" + bare).toStdString()), QStringLiteral("Last%1").arg(n));
            for (int j = 1; j <= (judges == 0 ? 5 : judges); ++j)
                for (const char* kind : {"T", "A"})
                    r.setText(
                        r.indexOf(QStringLiteral("JUEZ%1%2C%3").arg(j).arg(QLatin1String(kind), bare).toStdString()),
                        QStringLiteral("7.%1").arg(n % 10));
        }
        t.insert();
        event = r.lng(f::KE::NUMERODECOMPETICION);
        // what the event's lookup fields hold is in the reference tables: a save finds it and opens no picker
        const std::pair<Field, QString> references[] = {
            {f::TOL::CODIGODEEVENTO, QStringLiteral("T2024")},
            {f::TAT::TATAMIMATSNO, QStringLiteral("TATAMI MAT 1")},
            {f::KAT::CATEGORIAS, QStringLiteral("MIXTA")},
            {f::DIV::DIVISIONES, QStringLiteral("MIXTA")},
            {f::MOD::MODALIDAD, modality},
        };
        for (const auto& [field, value] : references) {
            Table& ref = ctx->table(TableId{field.table});
            ref.rec().clear();
            ref.rec().set(field, value);
            ref.insert();
        }
        startHost();
    }

    Procedure* open() { return FormFixture::open(form, f::KE::NUMERODECOMPETICION, k::KE::KEYNUMERODECOMPETENCIA); }
};

void showTab(Procedure* form, int tab)
{
    qobject_cast<QTabWidget*>(form->window()->control(arenadesk::kata16::ctl::sheet))->setCurrentIndex(tab);
    QApplication::processEvents();
}

void BM_OpenKataEventC16(benchmark::State& state)
{
    Fixture fx;
    bench::openRepeatedly(state, [&] { return fx.open(); });
}
BENCHMARK(BM_OpenKataEventC16)->Unit(benchmark::kMillisecond);

// The same, then the tab of competitors 1 to 4: its two charts read the stored event and draw.
void BM_OpenAndShowCharts(benchmark::State& state)
{
    Fixture fx;
    bench::openRepeatedly(
        state, [&] { return fx.open(); }, [](Procedure* form) { showTab(form, 1); });
}
BENCHMARK(BM_OpenAndShowCharts)->Unit(benchmark::kMillisecond);

// Opening the seven-judge form on a full event of eight competitors, shown and painted.
void BM_OpenKataEvent7(benchmark::State& state)
{
    Fixture fx(7);
    bench::openRepeatedly(state, [&] { return fx.open(); });
}
BENCHMARK(BM_OpenKataEvent7)->Unit(benchmark::kMillisecond);

// "Save results" / "Save Results" on a full event: the scores read again, computed, placed, written, and the
// window manager's save; on the competitors' tab (second argument 1) the charts of the tab redrawn, on the event's
// tab (0) the charts only noted for later. A judge's score changes before each press.
void BM_SaveResults(benchmark::State& state)
{
    const int judges = static_cast<int>(state.range(0));
    Fixture fx(judges);
    Procedure* form = fx.open();
    QApplication::processEvents();
    showTab(form, static_cast<int>(state.range(1)));
    int step = 0;
    std::chrono::steady_clock::duration saving{};
    double savingCpu = 0; // ms of this thread's CPU: the figure that a loaded machine does not inflate
    for (auto _ : state) {
        state.PauseTiming();
        Table& t = fx.ctx->table(t::KataEvent);
        t.rec().setText(f::KE::JUEZ1TC1, QStringLiteral("7.%1").arg(++step % 10));
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const double startCpu = bench::threadCpuMs();
        form->window()->post({EventKind::Accepted, arenadesk::kata16::ctl::save});
        saving += std::chrono::steady_clock::now() - start;
        savingCpu += bench::threadCpuMs() - startCpu;
        QApplication::processEvents();
    }
    // The press alone, until the handler returns; the time above adds what the event loop then draws.
    state.counters["save_ms"] = benchmark::Counter(std::chrono::duration<double, std::milli>(saving).count() /
                                                   static_cast<double>(state.iterations()));
    state.counters["save_cpu_ms"] = benchmark::Counter(savingCpu / static_cast<double>(state.iterations()));
    form->finish(Response::Cancelled);
    QApplication::processEvents();
}
BENCHMARK(BM_SaveResults)->Args({3, 1})->Args({7, 1})->Args({3, 0})->Args({7, 0})->Unit(benchmark::kMillisecond);

// The seven-judge form's tick with nothing changed, its charts shown: CPU time per tick.
void BM_SevenJudgeTick(benchmark::State& state)
{
    Fixture fx(7);
    Procedure* form = fx.open();
    QApplication::processEvents();
    showTab(form, 1);
    for (auto _ : state) {
        form->window()->post({EventKind::Timer, {}});
        QApplication::processEvents();
    }
    form->finish(Response::Cancelled);
    QApplication::processEvents();
}
BENCHMARK(BM_SevenJudgeTick)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return qv::bench::runWithApplication(argc, argv);
}
