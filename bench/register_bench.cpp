// The competitor picker SelectCompetidor over 100,000 competitors, called as the event forms call it.
// Targets: the picker opens with its first page (or on the caller's competitor) < 100 ms; a locator jump < 20 ms.
// Run: build/bench/register_bench
#include "arenadesk/register/competitor_windows.h"
#include "bench_data.h"
#include "bench_support.h"
#include "database/context.h"
#include "database/fields/Competidor.h"
#include "framework/list.h"
#include "support/runtime_calls.h"

using namespace qv;
using namespace qv::fw;

namespace {

constexpr int kCompetitors = 100000;

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;
    test::OwnedRuntime rt;
    std::unique_ptr<db::ThreadContext> caller; // the thread of the form that calls the picker

    Fixture() : db(bench::openDictionary(dir))
    {
        fill();
        db->globals().set("ActiveTournamentCode", QStringLiteral("QV2026"));
        rt.open(*db, QDir(dir.path()).filePath(QStringLiteral("Bench.INI")));
        rt->setAnswerer([](const Message&) { return 0; });
        arenadesk::registerCompetitorWindows(*rt);
        caller = std::make_unique<db::ThreadContext>(*db);
    }

    void fill() const
    {
        bench::fillRaw(dir, "Competidor",
                       "INSERT INTO Competidor (IDCOMPETIDOR, NOMBRECOM, APELLIDOCOM, FULLNAMEC, DOJONAME, "
                       "CODIGODEEVENTO, EXTRA8) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                       kCompetitors, [](sqlite3_stmt* st, int i) {
                           sqlite3_bind_int(st, 1, i);
                           bench::bindText(st, 2, bench::firstName(i));
                           bench::bindText(st, 3, bench::lastName(i));
                           bench::bindText(st, 4, bench::fullName(i));
                           bench::bindText(st, 5, bench::kDojos[i % 5]);
                           bench::bindText(st, 6, i % 10 ? "QV2026" : "QV2025");
                           sqlite3_bind_int(st, 7, i % 2);
                       });
    }

    // Calls the picker as a form does; `name`: the competitor the caller typed (empty: none).
    ListProcedure* call(const QString& name)
    {
        db::Record& r = caller->rec(db::t::Competidor);
        r.clear();
        if (!name.isEmpty())
            r.set(db::f::CM::FULLNAMEC, name);
        rt->call(QStringLiteral("SelectCompetidor"), *caller, db::Request::Select, nullptr, {});
        return qobject_cast<ListProcedure*>(rt->find(QStringLiteral("SelectCompetidor")));
    }
    void close(ListProcedure* l) const
    {
        l->close();
        QApplication::processEvents(); // the closed procedure goes
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// /0: no caller value, the first page; /1: positioned on the caller's competitor from the middle of the table.
void Picker_Open(benchmark::State& state)
{
    Fixture& f = fixture();
    const bool positioned = state.range(0) != 0;
    int i = 0;
    for (auto _ : state) {
        const int id = 40000 + (i++ * 7919) % 20000;
        const QString name = positioned ? QString::fromStdString(bench::fullName(id)) : QString();
        ListProcedure* l = f.call(name);
        if (!l || !l->currentRow())
            state.SkipWithError("the picker did not open on a row");
        else if (positioned && l->currentRow()->primary().str(db::f::CM::FULLNAMEC) != name)
            state.SkipWithError("the picker did not stand on the caller's competitor");
        state.PauseTiming();
        if (l)
            f.close(l);
        state.ResumeTiming();
    }
}

// A locator jump: the incremental locator of "&2) Sort by Name" and of the active tournament by name.
void Picker_LocatorJump(benchmark::State& state)
{
    Fixture& f = fixture();
    ListProcedure* l = f.call({});
    l->chooseTab(static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        ++i;
        const QString text = state.range(0) == 1
                                 ? QString::fromLatin1(bench::kFirstNames[i % 20])
                                 : QString::fromStdString(bench::fullName(1 + (i * 7919) % kCompetitors));
        l->locate(text);
        if (!l->currentRow())
            state.SkipWithError("the locator found no row");
    }
    f.close(l);
}

} // namespace

BENCHMARK(Picker_Open)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Picker_LocatorJump)->Arg(1)->Arg(11)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::runWithApplication(argc, argv, [] { fixture(); });
}
