// Opening the sixteen-competitor five-judge kata form (1,200 controls, nine charts) on a stored event whose
// sixteen competitors have their five judges' scores, as its list does: target under 300 ms.
#include <QTabWidget>

#include "arenadesk/kata_forms/controls.h"
#include "arenadesk/kata_forms/kata_forms.h"
#include "bench_data.h"
#include "bench_support.h"
#include "database/fields/KataEvent.h"
#include "support/host_procedure.h"
#include "support/runtime_calls.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;

namespace {

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    test::OwnedRuntime rt;
    std::unique_ptr<ThreadContext> ctx;
    Procedure* host = nullptr;
    std::int64_t event = 0;

    Fixture() : db(bench::openDictionary(dir, {"KataEvent", "Competidor", "TournamentList"}))
    {
        db->globals().set("ActiveTournamentCode", QStringLiteral("T2024"));
        rt.open(*db, dir.filePath(QStringLiteral("Arenadesk.INI")));
        rt->setAnswerer([](const Message&) { return 0; });
        arenadesk::registerKataForms(*rt);
        test::Host::registerIn(*rt); // the list the form is called from
        ctx = std::make_unique<ThreadContext>(*db);

        Table& t = ctx->table(t::KataEvent);
        t.rec().clear();
        Record& r = t.rec();
        r.set(f::KE::QUEUE, QStringLiteral("2"));
        r.set(f::KE::CODIGOEVENTO, QStringLiteral("T2024"));
        r.set(f::KE::DIVICION, QStringLiteral("MIXTA"));
        r.set(f::KE::CATEGORIACODE, QStringLiteral("MIXTA"));
        r.set(f::KE::MODALIDAD, QStringLiteral("Kata 5 Jueces 16"));
        r.set(f::KE::TATAMIMATSNO, QStringLiteral("TATAMI MAT 1"));
        for (int n = 1; n <= 16; ++n) {
            const QString bare = n <= 8 ? QString::number(n) : QStringLiteral("%1_%2").arg(n - 8).arg(n);
            r.setText(r.indexOf(("NOMBRECOMPETIDOR" + bare).toStdString()), QStringLiteral("Name%1").arg(n));
            r.setText(r.indexOf(("APPELIDOCOMPETIDOR" + bare).toStdString()), QStringLiteral("Last%1").arg(n));
            for (int j = 1; j <= 5; ++j)
                for (const char* kind : {"T", "A"})
                    r.setText(
                        r.indexOf(QStringLiteral("JUEZ%1%2C%3").arg(j).arg(QLatin1String(kind), bare).toStdString()),
                        QStringLiteral("7.%1").arg(n % 10));
        }
        t.insert();
        event = r.lng(f::KE::NUMERODECOMPETICION);
        host = rt->call(QStringLiteral("Host"), *ctx, Request::None, nullptr, {});
    }

    // The list leaves the event in the thread's buffer and calls the form.
    Procedure* open()
    {
        Table& t = ctx->table(t::KataEvent);
        t.rec().clear();
        t.rec().set(f::KE::NUMERODECOMPETICION, event);
        t.tryFetch(k::KE::KEYNUMERODECOMPETENCIA);
        host->call(QStringLiteral("UpdateKataEventC16"), Request::Change, {});
        return rt->find(QStringLiteral("UpdateKataEventC16"));
    }
};

void BM_OpenKataEventC16(benchmark::State& state)
{
    Fixture fx;
    for (auto _ : state) {
        Procedure* form = fx.open();
        QApplication::processEvents(); // shown and painted for the first time
        benchmark::DoNotOptimize(form);
        state.PauseTiming();
        form->finish(Response::Cancelled);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenKataEventC16)->Unit(benchmark::kMillisecond);

// The same, then the tab of competitors 1 to 4: its two charts read the stored event and draw.
void BM_OpenAndShowCharts(benchmark::State& state)
{
    Fixture fx;
    for (auto _ : state) {
        Procedure* form = fx.open();
        QApplication::processEvents();
        qobject_cast<QTabWidget*>(form->window()->control(arenadesk::kata16::ctl::sheet))->setCurrentIndex(1);
        QApplication::processEvents();
        state.PauseTiming();
        form->finish(Response::Cancelled);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAndShowCharts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return qv::bench::runWithApplication(argc, argv);
}
