// The "Search All" matcher over a large list: 100,000 rows scored per iteration.
// Run: build/bench/fuzzy_bench   (one iteration's time is the cost of scoring the whole list once)
#include <benchmark/benchmark.h>

#include <QStringList>
#include <array>
#include <random>

#include "framework/fuzzy.h"

using qv::fw::FuzzyQuery;

namespace {

constexpr int kRows = 100000;

struct Rows {
    std::vector<std::array<QString, 5>> columns; // ID, competitor, dojo, country, event code
    std::vector<QString> lines;                  // the same fields joined as a list's fixed-width row text

    Rows()
    {
        const char* first[] = {"Juan",  "José",  "María", "Ana",   "Luis",  "Carlos", "Sofía",  "Diego",
                               "Lucía", "Pedro", "Emily", "James", "Kenji", "Yuki",   "Miguel", "Valentina"};
        const char* last[] = {"García",  "Martínez", "López",  "Pérez",   "Rodríguez", "González", "Hernández", "Smith",
                              "Johnson", "Tanaka",   "Suzuki", "Ramírez", "Torres",    "Flores",   "Rivera"};
        const char* dojos[] = {"Shotokan Norte", "Goju Ryu Centro", "Wado Kai",     "Shito Ryu Sur",
                               "Kyokushin Este", "Dojo Tigre",      "Dojo Samurai", "Karate Club Central"};
        const char* countries[] = {"Mexico", "Puerto Rico", "Colombia",      "Argentina", "Chile",
                                   "Peru",   "Spain",       "United States", "Japan",     "Venezuela"};
        std::mt19937 rng(20240315);
        auto pick = [&](const auto& list) { return QString::fromUtf8(list[rng() % std::size(list)]); };
        columns.reserve(kRows);
        lines.reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            std::array<QString, 5> row = {
                QString::number(i + 1),
                pick(first) + QLatin1Char(' ') + pick(last),
                pick(dojos),
                pick(countries),
                QStringLiteral("KATA-%1-%2").arg(2020 + int(rng() % 6)).arg(int(rng() % 40), 2, 10, QLatin1Char('0')),
            };
            QString line = row[0];
            for (int c = 1; c < 5; ++c)
                line += QLatin1Char(' ') + row[size_t(c)].leftJustified(c == 1 ? 30 : 20);
            columns.push_back(std::move(row));
            lines.push_back(std::move(line));
        }
    }
};

const Rows& rows()
{
    static const Rows r;
    return r;
}

const char* const kQueries[] = {"garcia", "jse mrtnez", "shotokan 2024", "zzqx"};

// A prepared query against the five columns of every row, as a list does when it refills.
void PreparedColumns(benchmark::State& state)
{
    const Rows& r = rows();
    const FuzzyQuery query(QString::fromUtf8(kQueries[state.range(0)]));
    for (auto _ : state) {
        long total = 0;
        for (const auto& row : r.columns) {
            const std::array<QStringView, 5> views = {row[0], row[1], row[2], row[3], row[4]};
            total += query.score(std::span<const QStringView>(views));
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetLabel(kQueries[state.range(0)]);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(PreparedColumns)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The joined fixed-width row text (about 120 characters) that the lists' search order scores.
void PreparedRowText(benchmark::State& state)
{
    const Rows& r = rows();
    const FuzzyQuery query(QString::fromUtf8(kQueries[state.range(0)]));
    for (auto _ : state) {
        long total = 0;
        for (const QString& line : r.lines)
            total += query.score(line);
        benchmark::DoNotOptimize(total);
    }
    state.SetLabel(kQueries[state.range(0)]);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(PreparedRowText)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The two-argument function as an expression calls it: the query is folded again for every row.
void PerCallColumns(benchmark::State& state)
{
    const Rows& r = rows();
    const QString query = QString::fromUtf8(kQueries[state.range(0)]);
    std::vector<QStringList> lists;
    lists.reserve(r.columns.size());
    for (const auto& row : r.columns)
        lists.push_back(QStringList(row.begin(), row.end()));
    for (auto _ : state) {
        long total = 0;
        for (const QStringList& row : lists)
            total += qv::fw::fuzzyScore(query, row);
        benchmark::DoNotOptimize(total);
    }
    state.SetLabel(kQueries[state.range(0)]);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(PerCallColumns)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
