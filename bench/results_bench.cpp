// The result reports: the five-judge sheet of a full sixteen-competitor kata event to a PDF file (target: under
// 300 ms), and a dojo competitor list of about a thousand pages to a PDF file (target: under 5 s, with the resident
// memory flat while the pages stream out).
// Run: build/bench/results_bench
// Counters: pages; rss_growth_MB = the most the resident memory rose during the run.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "arenadesk/register/competitors_reports.h"
#include "arenadesk/results/result_reports.h"
#include "bench_data.h"
#include "bench_support.h"
#include "report_measure.h"
#include "database/context.h"
#include "database/kata_slots.h"
#include "framework/report_engine.h"

using namespace qv;
using namespace qv::fw;

namespace {

// A data folder with one full sixteen-competitor kata event and `competitors` paid kata competitors of one division.
struct Tournament {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;
    std::int64_t event = 0;

    explicit Tournament(int competitors) : db(bench::openDictionary(dir, {"KataEvent", "Competidor"}))
    {
        db::ThreadContext ctx(*db);
        db::Table& e = ctx.table(std::string("KataEvent"));
        db::Record& r = e.rec();
        r.clear();
        auto put = [&r](const std::string& f, const QString& v) { r.setText(r.indexOf(f), v); };
        put("NOMBREDEEVENTO", QStringLiteral("Copa Quorvane"));
        for (int k = 1; k <= 16; ++k) {
            const db::KataSlotSuffix s = db::kataSlotSuffix(0, k);
            put("NOMBRECOMPETIDOR" + s.bare, QStringLiteral("Competitor %1").arg(k));
            put("APPELIDOCOMPETIDOR" + s.bare, QStringLiteral("Family %1").arg(k));
            put("KATA" + s.c, QStringLiteral("Kanku Dai"));
            put("PAIS" + s.c, QStringLiteral("Puerto Rico"));
            for (int j = 1; j <= 5; ++j) {
                put("JUEZ" + std::to_string(j) + "T" + s.c, QStringLiteral("7.%1").arg(j));
                put("JUEZ" + std::to_string(j) + "A" + s.c, QStringLiteral("8.%1").arg(j));
            }
            put("RESULTADO" + s.c, QStringLiteral("%1.50").arg(40 + k));
        }
        if (!e.insert().ok())
            qFatal("insert failed");
        event = r.lng(r.indexOf("NUMERODECOMPETICION"));

        db::Table& t = ctx.table(std::string("Competidor"));
        db::Record& c = t.rec();
        for (int i = 1; i <= competitors; ++i) {
            c.clear();
            c.setText(c.indexOf("FULLNAMEC"), QStringLiteral("Competitor %1").arg(i));
            c.setText(c.indexOf("DOJONAME"), QStringLiteral("Dojo %1").arg(i % 40));
            c.setText(c.indexOf("NOMBREMAESTRO"), QStringLiteral("Sensei %1").arg(i % 40));
            c.setText(c.indexOf("CODIGODEEVENTO"), QStringLiteral("QV2026"));
            c.setText(c.indexOf("DIVICION"), QStringLiteral("Junior"));
            c.setText(c.indexOf("REGISTRACIONPAGOKATA"), QStringLiteral("1"));
            if (!t.insert().ok())
                qFatal("insert failed");
        }
        db->globals().set("GLO:PrintKataJ5", event);
        db->globals().set("ActiveTournamentCode", QStringLiteral("QV2026"));
        db->globals().set("Glob:Divicion", QStringLiteral("Junior"));
    }
};

Tournament& tournament()
{
    static Tournament t(31000); // about 31 lines a page: a thousand pages
    return t;
}

void run(benchmark::State& state, const ReportDecl& decl)
{
    Tournament& t = tournament();
    const QString path = QDir(t.dir.path()).filePath(QStringLiteral("out.pdf"));
    bench::measureReport(state, *t.db, decl,
                         [&] { return std::make_unique<PdfSink>(path, decl.page, pdfInfoOf(decl)); });
}

void BM_KataResultSheetToPdf(benchmark::State& state)
{
    run(state, arenadesk::results::resultReport(QStringLiteral("ReportKata5Jueces")));
}
BENCHMARK(BM_KataResultSheetToPdf)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SecondEightToPdf(benchmark::State& state)
{
    run(state, arenadesk::results::resultReport(QStringLiteral("ReportKata3Jueces16")));
}
BENCHMARK(BM_SecondEightToPdf)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_DojoListThousandPagesToPdf(benchmark::State& state)
{
    run(state, arenadesk::competitors::competitorListReport(QStringLiteral("ReportByCompetitorsList")));
}
BENCHMARK(BM_DojoListThousandPagesToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    return qv::bench::runWithApplication<QGuiApplication>(argc, argv);
}
