// A list report of the competitor register painted to a PDF file (streamed page by page) and to preview pages.
// Run: build/bench/report_bench
// Counters: pages; rss_growth_MB = the most the resident memory rose during the run (sampled as the run reports its
// progress) — for the PDF it stays flat whatever the page count; peak_rss_MB = the process's peak so far.
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <functional>
#include <map>

#include "bench_data.h"
#include "bench_support.h"
#include "report_measure.h"
#include "database/context.h"
#include "framework/report_engine.h"

using namespace qv;
using namespace qv::fw;

namespace {

// Linux gives ru_maxrss in kB, so 204800 comes out as 200 MB. The figure is a high-water mark for
// the whole process and doesn't fall, so each benchmark also carries the peak of those run before
// it.
double peakMB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// One data folder per size, filled once with that many registered competitors.
struct Register {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;

    // `dir` is declared before `db` because the database opens inside it; on destruction the
    // database goes first, then its folder.
    explicit Register(int competitors) : db(bench::openDictionary(dir, {"Competidor"}))
    {
        db::ThreadContext ctx(*db);
        db::Table& t = ctx.table(std::string("Competidor"));
        db::Record& r = t.rec();
        for (int i = 1; i <= competitors; ++i) {
            // One record buffer serves every insert, so it is emptied before each row.
            r.clear();
            r.setText(r.indexOf("FULLNAMEC"), QStringLiteral("Competitor %1").arg(i));
            // Forty dojos, numbered 0 to 39, each paired with the sensei of the same number:
            // competitor 41 gets Dojo 1 and Sensei 1.
            r.setText(r.indexOf("DOJONAME"), QStringLiteral("Dojo %1").arg(i % 40));
            r.setText(r.indexOf("NOMBREMAESTRO"), QStringLiteral("Sensei %1").arg(i % 40));
            r.setText(r.indexOf("CODIGODEEVENTO"), QStringLiteral("QV2026"));
            // Runs from 0.50 to 89.50 and starts over: competitor 89 has 89.50, competitor 90 has
            // 0.50.
            r.setText(r.indexOf("EXTRA9"), QStringLiteral("%1.50").arg(i % 90));
            // Aborts the program, so a partly filled register is never measured.
            if (!t.insert().ok())
                qFatal("insert failed");
        }
    }

    // A new size starts as a null entry and is filled on first use; later calls get the same
    // object, which lives until the program exits.
    static Register& of(int competitors)
    {
        static std::map<int, std::unique_ptr<Register>> made;
        auto& r = made[competitors];
        if (!r)
            r = std::make_unique<Register>(competitors);
        return *r;
    }
};

// Band positions are on the page, item positions within their band. The header ends at 850, the
// body runs from 900 to 10200 and the footer starts at 10400, so a change to one height must keep
// these apart.
ReportDecl competitorList()
{
    ReportDecl r;
    r.name = QStringLiteral("ReportByCompetitors");
    r.title = QStringLiteral("Report Competitors file");
    r.source.table = QStringLiteral("Competidor");
    r.source.key = QStringLiteral("CM:KEYNUMERORECORDID");
    r.page.body = {250, 900, 8000, 9300};
    r.pageHeader = bandAt({250, 250, 8000, 600},
                          {textAt(QStringLiteral("Report Competitors file"), {0, 0, 5000, 250})
                               .withFont({QStringLiteral("Arial"), 12, 700}),
                           boxAt({0, 300, 8000, 250}, 0xE0E0E0), textAt(QStringLiteral("ID"), {100, 330, 800, 200}),
                           textAt(QStringLiteral("Full Name"), {1000, 330, 2500, 200}),
                           textAt(QStringLiteral("Dojo Name"), {3600, 330, 2000, 200}),
                           textAt(QStringLiteral("Total"), {6800, 330, 1000, 200})});
    r.pageFooter = bandAt({250, 10400, 8000, 250},
                          {textAt(QStringLiteral("Date:"), {115, 52, 350, 135}).withFont({QStringLiteral("Arial"), 8}),
                           dateStampAt({490, 52, 927, 135}), textAt(QStringLiteral("Time:"), {1625, 52, 300, 135}),
                           timeStampAt({1927, 52, 927, 135}), pageNumberAt({6950, 52, 700, 135})});
    // Item positions repeat the header's column positions; the amount starts further left than its
    // "Total" caption, but both end at 7800. At 250 a row, the body's 9300 has room for 37 rows.
    r.detail = flowingBand(
        250,
        {fieldAt(QStringLiteral("CM:IDCOMPETIDOR"), QStringLiteral("@n06"), {100, 25, 800, 200}),
         fieldAt(QStringLiteral("CM:FULLNAMEC"), QStringLiteral("@s30"), {1000, 25, 2500, 200}),
         fieldAt(QStringLiteral("CM:DOJONAME"), QStringLiteral("@s20"), {3600, 25, 2000, 200}),
         fieldAt(QStringLiteral("CM:EXTRA9"), QStringLiteral("@n$-10.2"), {6500, 25, 1300, 200}).withFlags(rf::Right),
         lineAt({0, 240, 8000, 0}).withBorder(5)});
    return r;
}

// `Sink` must be named by the caller: it can't be deduced from a lambda passed as a std::function.
template <class Sink>
void runList(benchmark::State& state, std::function<std::unique_ptr<Sink>(const ReportDecl&, const QString&)> make)
{
    // Fetched before the timed loop starts, so filling the table isn't counted.
    Register& reg = Register::of(static_cast<int>(state.range(0)));
    const ReportDecl decl = competitorList();
    // Each iteration writes to the same path, inside the temporary folder that goes with the
    // register.
    const QString path = QDir(reg.dir.path()).filePath(QStringLiteral("list.pdf"));
    bench::measureReport(state, *reg.db, decl, [&] { return make(decl, path); });
    state.counters["peak_rss_MB"] = peakMB();
    // Makes the rate competitors per second: 3 iterations over 10000 rows count as 30000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ListToPdf(benchmark::State& state)
{
    runList<PdfSink>(state, [](const ReportDecl& d, const QString& path) {
        return std::make_unique<PdfSink>(path, d.page, pdfInfoOf(d));
    });
}
// Two sizes ten times apart, so that memory growth tied to the page count would show between them.
BENCHMARK(BM_ListToPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListToPreviewPages(benchmark::State& state)
{
    runList<PictureSink>(state,
                         [](const ReportDecl& d, const QString&) { return std::make_unique<PictureSink>(d.page); });
}
// Shares the 1000-row register with the PDF run when both are run.
BENCHMARK(BM_ListToPreviewPages)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return qv::bench::runWithApplication<QGuiApplication>(argc, argv); // fonts
}
