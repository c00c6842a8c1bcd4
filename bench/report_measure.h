// What the report benchmarks measure besides time: how far the resident memory rises while a report's pages go
// out, and how many pages it made.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>

#include "framework/report_engine.h"

namespace qv::bench {

// The process's resident memory now, in MB (0 where /proc is not there).
inline double residentMB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = statm.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// Runs `decl` on `db` into the sink that `makeSink()` makes once per iteration, sampling the resident memory as
// the run reports its progress. Sets the counters "pages" and "rss_growth_MB" (the most the memory rose during the
// last, warm, run); a run that does not complete is reported as the benchmark's error.
template <class MakeSink>
void measureReport(benchmark::State& state, db::Database& db, const fw::ReportDecl& decl, MakeSink makeSink)
{
    const fw::ReportEnvironment env = fw::ReportEnvironment::forDatabase(db);
    int pages = 0;
    double growth = 0;
    for (auto _ : state) {
        const double before = residentMB();
        double highest = before;
        auto sink = makeSink();
        const fw::ReportOutcome out = fw::runReport(db, decl, fw::ReportInputs::capture(db.globals()), env, *sink,
                                                    nullptr, [&](int) { highest = std::max(highest, residentMB()); });
        if (out.status != fw::ReportStatus::Completed)
            state.SkipWithError("the report did not complete");
        pages = out.pages;
        growth = std::max(highest, residentMB()) - before;
        benchmark::DoNotOptimize(sink);
    }
    state.counters["pages"] = pages;
    state.counters["rss_growth_MB"] = growth;
}

} // namespace qv::bench
