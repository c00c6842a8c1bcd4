// "Update Results" of a full sixteen-competitor five-judge kata event: every slot scored, the event, final
// and draw places ranked, and the result fields written into the record buffer. Target: under 5 ms.
// Run: build/bench/kata_bench
#include <benchmark/benchmark.h>

#include "kata_rules/event_results.h"
#include "database/fields/KataEvent.h"
#include "database/record.h"

using namespace qv;
using namespace qv::kata;

namespace {

// Sixteen competitors, four finalists and a draw of four, every judge's two scores filled, some ties.
db::Record fullEvent()
{
    db::Record rec(db::dictionary().find("KataEvent"), db::t::KataEvent.index);
    const KataLayout& layout = KataLayout::get();
    int n = 0;
    for (const SlotFamily& family : kSlotFamilies) {
        for (const SlotFields& slot : layout.slotsOf(family.family)) {
            ++n;
            rec.set(slot.firstName, QStringLiteral("Competitor%1").arg(n));
            rec.set(slot.lastName, QStringLiteral("Surname%1").arg(n));
            for (int j = 1; j <= kMaxJudges; ++j) {
                // 6.00 to 9.95 in steps of 0.05; slots n and n + 8 share their scores, so places tie.
                const int base = 600 + ((n % 8) * 37 + j * 11) % 80 * 5;
                rec.set(slot.score(j, Kind::Technical), db::DecimalValue(base, 2));
                rec.set(slot.score(j, Kind::Athletic), db::DecimalValue(base - 15, 2));
            }
        }
    }
    rec.set(db::f::KE::MODALIDAD, QStringLiteral("Kata 5 Jueces 16"));
    rec.setStored(1, 1);
    return rec;
}

void UpdateResults(benchmark::State& state)
{
    db::Record rec = fullEvent();
    const EventRules rules = fiveJudgesSixteen();
    for (auto _ : state) {
        const EventResult r = compute(rec, rules);
        benchmark::DoNotOptimize(apply(r, rec));
    }
}
BENCHMARK(UpdateResults)->Unit(benchmark::kMicrosecond);

void ComputeOnly(benchmark::State& state)
{
    const db::Record rec = fullEvent();
    const EventRules rules = fiveJudgesSixteen();
    for (auto _ : state)
        benchmark::DoNotOptimize(compute(rec, rules));
}
BENCHMARK(ComputeOnly)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
