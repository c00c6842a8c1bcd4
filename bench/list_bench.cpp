// A list over 100,000 competitors: opening it with its first page, moving a page, and "Search All" (over 100,000 and
// over 1,000,000 competitors).
// Targets: open and first page < 100 ms, a page < 20 ms; Search All over 100,000 rows < 150 ms on two cores, over
// 1,000,000 rows < 1.5 s, the window never blocked longer than a frame (counter longest_block_ms < 16) meanwhile.
// Run: taskset -c 0,1 build/bench/list_bench   (two cores, as the targets are set)
// With QV_BENCH_PG="host=… dbname=… user=…" (a libpq connection string) List_SearchAllOnServer runs the same search
// over 100,000 competitors on that PostgreSQL server, in a schema of its own dropped at the end.
#include <QLineEdit>
#include <cstdlib>
#include <chrono>
#include <map>
#include <thread>

#include "bench_data.h"
#include "bench_support.h"
#include "server_schema.h"
#include "database/context.h"
#include "database/fields/Competidor.h"
#include "framework/list.h"
#include "support/runtime_calls.h"

using namespace qv;
using namespace qv::fw;
using bench::bindText;

namespace {

constexpr int kCompetitors = 100000;

const char* const kCountries[] = {"PR", "MX", "ES", "AR", "CO", "VE", "CL", "PE"};

// The list of the registration: its window, two orders, the columns and the search text of a competitor.
ListDecl competitorList()
{
    using namespace db;
    ListDecl d;
    d.name = QStringLiteral("BrowseCompetitorsBench");
    d.table = t::Competidor;
    d.window.caption = QStringLiteral("Competitors registration Browse");
    d.window.at = {0, 0, 640, 360};
    d.window.flags = SystemMenu;
    ControlDecl query = entry(QStringLiteral("FuzzyQuery6"), QStringLiteral("@s255"), {4, 4, 150, 12});
    query.name = QStringLiteral("?FuzzyQuery");
    ControlDecl sheet = control(ControlKind::Sheet, QStringLiteral("?CurrentTab"), {}, {4, 20, 630, 14});
    for (const char* tab : {"&1) Competitor number", "&5) Full Name"})
        sheet.children.push_back(control(ControlKind::Tab, {}, QString::fromLatin1(tab), {}));
    d.window.controls = {
        query,
        button(QStringLiteral("?FuzzyGo"), QStringLiteral("&Search"), {160, 4, 40, 12}),
        button(QStringLiteral("?FuzzyClear"), QStringLiteral("C&lear"), {204, 4, 40, 12}),
        sheet,
        control(ControlKind::List, QStringLiteral("?Browse:1"), {}, {4, 36, 630, 280}),
        button(QStringLiteral("?Select:2"), QStringLiteral("&Select"), {4, 320, 45, 14}),
        button(QStringLiteral("?View:3"), QStringLiteral("&View"), {52, 320, 45, 14}),
        button(QStringLiteral("?Insert:4"), QStringLiteral("&Insert"), {100, 320, 45, 14}),
        button(QStringLiteral("?Change:4"), QStringLiteral("&Change"), {148, 320, 45, 14}),
        button(QStringLiteral("?Delete:4"), QStringLiteral("&Delete"), {196, 320, 45, 14}),
        button(QStringLiteral("?Close"), QStringLiteral("&Close"), {590, 340, 45, 14}),
    };
    d.controls.list = QStringLiteral("?Browse:1");
    d.controls.select = QStringLiteral("?Select:2");
    d.controls.view = QStringLiteral("?View:3");
    d.controls.insert = QStringLiteral("?Insert:4");
    d.controls.change = QStringLiteral("?Change:4");
    d.controls.del = QStringLiteral("?Delete:4");
    d.controls.sortSheet = QStringLiteral("?CurrentTab");
    d.orders = {{QStringLiteral("&1) Competitor number"), k::CM::KEYNUMERORECORDID, stepLocator(), {}, {}},
                {QStringLiteral("&5) Full Name"), k::CM::KEYFULLNAMEC, incrementalLocator(), {}, {}}};
    d.columns = {
        column(f::CM::IDCOMPETIDOR, QStringLiteral("IDC"), QStringLiteral("@n6"), 25, Align::Right),
        column(f::CM::REGISTRACIONPAGOKUMITE, QStringLiteral("Register and paid Kumite"), QStringLiteral("@n3"), 25,
               Align::Right),
        column(f::CM::REGISTRACIONPAGOKATA, QStringLiteral("Register and paid Kata"), QStringLiteral("@n3"), 25,
               Align::Right),
        column(f::CM::CODIGODEEVENTO, QStringLiteral("Event code"), QStringLiteral("@s20"), 55),
        column(f::CM::FULLNAMEC, QStringLiteral("Full Name"), QStringLiteral("@s45"), 132),
        column(f::CM::DIVICION, QStringLiteral("Division"), QStringLiteral("@s20"), 48),
        column(f::CM::MODALIDAD, QStringLiteral("Modality"), QStringLiteral("@s20"), 45),
        column(f::CM::CATEGORIA, QStringLiteral("Category"), QStringLiteral("@s20"), 45),
        column(f::CM::DOJONAME, QStringLiteral("Dojo"), QStringLiteral("@s20"), 45),
        column(f::CM::PAIS, QStringLiteral("Country"), QStringLiteral("@s20"), 25),
        column(f::CM::EDAD, QStringLiteral("Age"), QStringLiteral("@s20"), 25, Align::Right),
        column(f::CM::SEXO, QStringLiteral("Gender"), QStringLiteral("@s20"), 25, Align::Right),
        matchColumn(),
    };
    d.rowColors = [](const ListRow& row, int column) {
        if (column != 1 && column != 2)
            return CellColors{};
        const auto v = row.primary().dec(column == 1 ? f::CM::REGISTRACIONPAGOKUMITE : f::CM::REGISTRACIONPAGOKATA);
        return CellColors{kNoColor, v.isZero() ? rgb(255, 192, 192) : rgb(192, 255, 192)};
    };
    d.form = QStringLiteral("RegisterCompetidores");
    d.search.enabled = true;
    d.search.variable = QStringLiteral("FuzzyQuery6");
    d.search.fields = {f::CM::IDCOMPETIDOR, f::CM::CODIGODEEVENTO, f::CM::FULLNAMEC, f::CM::DIVICION,
                       f::CM::MODALIDAD,    f::CM::CATEGORIA,      f::CM::DOJONAME,  f::CM::PAIS,
                       f::CM::EDAD,         f::CM::SEXO,           f::CM::NOMBRECOM, f::CM::APELLIDOCOM};
    return d;
}

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;
    test::OwnedRuntime rt;
    int rows;

    explicit Fixture(int n = kCompetitors) : db(bench::openDictionary(dir)), rows(n)
    {
        fill();
        rt.open(*db, QDir(dir.path()).filePath(QStringLiteral("Bench.INI")));
        rt->setAnswerer([](const Message&) { return 0; });
        registerList(*rt, competitorList());
    }

    void fill() const
    {
        bench::fillRaw(dir, "Competidor",
                       "INSERT INTO Competidor (IDCOMPETIDOR, NOMBRECOM, APELLIDOCOM, FULLNAMEC, DOJONAME, PAIS, "
                       "EDAD, SEXO, DIVICION, MODALIDAD, CATEGORIA, CODIGODEEVENTO, REGISTRACIONPAGOKATA, "
                       "REGISTRACIONPAGOKUMITE) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)",
                       rows, [](sqlite3_stmt* st, int i) {
                           sqlite3_bind_int(st, 1, i);
                           bindText(st, 2, bench::firstName(i));
                           bindText(st, 3, bench::lastName(i));
                           bindText(st, 4, bench::fullName(i));
                           bindText(st, 5, bench::kDojos[i % 5]);
                           bindText(st, 6, kCountries[i % 8]);
                           bindText(st, 7, std::to_string(8 + i % 40));
                           bindText(st, 8, i % 2 ? "M" : "F");
                           bindText(st, 9, i % 3 ? "Junior" : "Senior");
                           bindText(st, 10, i % 4 ? "Kata" : "Kumite");
                           bindText(st, 11, "Cat " + std::to_string(i % 12));
                           bindText(st, 12, i % 10 ? "QV2026" : "QV2025");
                           sqlite3_bind_int(st, 13, i % 2);
                           sqlite3_bind_int(st, 14, (i / 2) % 2);
                       });
    }

    ListProcedure* open() { return qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseCompetitorsBench"))); }

    // Another connection writes one competitor's age.
    void touch(int i) const
    {
        sqlite3* raw = bench::openRaw(dir, "Competidor");
        const std::string sql = "UPDATE Competidor SET EDAD = '" + std::to_string(i % 40) + "' WHERE rowid = 7";
        sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
};

// The same competitors in a schema of their own on the server QV_BENCH_PG names; none when it names none.
struct ServerFixture {
    QTemporaryDir dir;
    std::unique_ptr<bench::ServerSchema> schema;
    std::unique_ptr<db::Database> db;
    test::OwnedRuntime rt;
    int rows = kCompetitors;

    ServerFixture()
    {
        const char* info = std::getenv("QV_BENCH_PG");
        if (!info || !*info)
            return;
        schema = std::make_unique<bench::ServerSchema>(info, "qv_listbench_");
        if (!schema->server)
            qFatal("QV_BENCH_PG: %s", qPrintable(schema->failure));
        db::DatabaseOptions options{dir.path(), dir.path(), {}};
        options.server = schema->server;
        db::Status s;
        db = db::Database::open(db::dictionary(), options, s);
        if (!db)
            qFatal("%s", qPrintable(s.message));
        auto names = [](const auto& list) {
            std::string a = "ARRAY[";
            for (const char* n : list)
                a += std::string(a.size() > 6 ? ", '" : "'") + n + "'";
            return a + "]";
        };
        const std::string first = "(" + names(bench::kFirstNames) + ")[1 + i % 20]";
        const std::string last = "(" + names(bench::kLastNames) + ")[1 + (i / 20) % 16]";
        exec("INSERT INTO " + table() +
             " (\"IDCOMPETIDOR\", \"NOMBRECOM\", \"APELLIDOCOM\", \"FULLNAMEC\", \"DOJONAME\", \"PAIS\", \"EDAD\", "
             "\"SEXO\", \"DIVICION\", \"MODALIDAD\", \"CATEGORIA\", \"CODIGODEEVENTO\", \"REGISTRACIONPAGOKATA\", "
             "\"REGISTRACIONPAGOKUMITE\") SELECT i, " +
             first + ", " + last + ", " + first + " || ' ' || " + last + " || ' ' || i, " + "(" + names(bench::kDojos) +
             ")[1 + i % 5], " + "(" + names(kCountries) +
             ")[1 + i % 8], (8 + i % 40)::text, CASE WHEN i % 2 = 1 THEN 'M' ELSE 'F' END, CASE WHEN i % 3 <> 0 "
             "THEN 'Junior' ELSE 'Senior' END, CASE WHEN i % 4 <> 0 THEN 'Kata' ELSE 'Kumite' END, 'Cat ' || (i % "
             "12), CASE WHEN i % 10 <> 0 THEN 'QV2026' ELSE 'QV2025' END, i % 2, (i / 2) % 2 FROM "
             "generate_series(0, " +
             std::to_string(rows - 1) + ") AS i");
        exec("ANALYZE " + table());
        rt.open(*db, QDir(dir.path()).filePath(QStringLiteral("Bench.INI")));
        rt->setAnswerer([](const Message&) { return 0; });
        registerList(*rt, competitorList());
    }
    ~ServerFixture()
    {
        rt.reset();
        db.reset(); // before the schema goes
    }

    bool present() const { return db != nullptr; }
    std::string table() const { return schema->table("Competidor"); }
    void exec(const std::string& sql) const
    {
        if (!schema->exec(sql))
            qFatal("%s: %s", sql.c_str(), qPrintable(schema->failure));
    }
    ListProcedure* open() { return qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseCompetitorsBench"))); }
    void touch(int i) const
    {
        exec("UPDATE " + table() + " SET \"EDAD\" = '" + std::to_string(i % 40) +
             "', \"_version\" = \"_version\" + 1 WHERE \"IDCOMPETIDOR\" = 7");
    }
};

Fixture& fixture(int rows = kCompetitors)
{
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    auto& f = fixtures[rows];
    if (!f)
        f = std::make_unique<Fixture>(rows);
    return *f;
}

void List_OpenWithFirstPage(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        ListProcedure* l = f.open();
        if (!l || l->pager().rows().empty())
            state.SkipWithError("no first page");
        state.PauseTiming();
        l->close();
        QApplication::processEvents(); // the closed procedure goes
        state.ResumeTiming();
    }
}

void List_PageDown(benchmark::State& state)
{
    Fixture& f = fixture();
    ListProcedure* l = f.open();
    l->chooseTab(1);                    // by full name: a text key
    l->locate(QStringLiteral("Lucia")); // from the middle of the table
    for (auto _ : state) {
        l->pageDown();
        if (!l->pager().hasAfter()) {
            state.PauseTiming();
            l->locate(QStringLiteral("Lucia"));
            state.ResumeTiming();
        }
    }
    state.counters["rows"] = l->pager().pageSize();
    l->close();
    QApplication::processEvents();
}

void Pager_PageDown(benchmark::State& state)
{
    Fixture& f = fixture();
    db::Status s;
    ListSource source(*f.db, db::t::Competidor, {}, s);
    ListPager pager(source);
    pager.setPageSize(22);
    pager.setKeyOrder(db::k::CM::KEYFULLNAMEC.index, {});
    pager.locate({QStringLiteral("Lucia")});
    for (auto _ : state) {
        pager.pageDown();
        if (!pager.hasAfter())
            pager.locate({QStringLiteral("Lucia")});
    }
}

// The ranking alone, in one, two or eight threads: /0/ reads the searched fields of every row without scoring them
// (an empty query: the floor that reading the table sets), /1/ scores three columns, /2/ scores the list's own
// search text with List_SearchAll's queries in turn.
void Rank_Rows(benchmark::State& state)
{
    Fixture& f = fixture();
    db::Status s;
    ListSource source(*f.db, db::t::Competidor, {}, s);
    const int kind = static_cast<int>(state.range(0));
    SearchText text(source, kind == 1
                                ? std::vector<db::Field>{db::f::CM::FULLNAMEC, db::f::CM::DOJONAME, db::f::CM::PAIS}
                                : competitorList().search.fields);
    const std::vector<FuzzyQuery> queries =
        kind == 0 ? std::vector<FuzzyQuery>{FuzzyQuery(QString())}
        : kind == 1
            ? std::vector<FuzzyQuery>{FuzzyQuery(QStringLiteral("maria lopez"))}
            : std::vector<FuzzyQuery>{FuzzyQuery(QStringLiteral("maria lopez")), FuzzyQuery(QStringLiteral("goju")),
                                      FuzzyQuery(QStringLiteral("rodriguez 77")),
                                      FuzzyQuery(QStringLiteral("senor kta"))};
    size_t i = 0;
    for (auto _ : state) {
        auto ranked = rankRows(*f.db, db::t::Competidor, {}, text, queries[i++ % queries.size()], s,
                               static_cast<int>(state.range(1)));
        benchmark::DoNotOptimize(ranked.data());
    }
}

// What Search All would cost if a scan read only the searched columns: bare sqlite3, one thread, same scoring.
void Bare_ScoreSearchColumnsOnly(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3* raw = nullptr;
    sqlite3_open_v2(QDir(f.dir.path()).filePath(QStringLiteral("Competidor")).toUtf8().constData(), &raw,
                    SQLITE_OPEN_READONLY, nullptr);
    const char* sql =
        "SELECT rowid, IDCOMPETIDOR, CODIGODEEVENTO, FULLNAMEC, DIVICION, MODALIDAD, CATEGORIA, DOJONAME, "
        "PAIS, EDAD, SEXO, NOMBRECOM, APELLIDOCOM FROM Competidor ORDER BY rowid";
    FuzzyQuery q(QStringLiteral("maria lopez"));
    std::vector<QString> cols(12);
    std::vector<QStringView> views(12);
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, sql, -1, &st, nullptr);
        std::vector<RankedRow> ranked;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < 12; ++c) {
                cols[static_cast<size_t>(c)] =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c + 1)));
                views[static_cast<size_t>(c)] = cols[static_cast<size_t>(c)];
            }
            ranked.push_back({sqlite3_column_int64(st, 0), q.score(std::span<const QStringView>(views))});
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(ranked.data());
    }
    sqlite3_close(raw);
}

void List_PageUpFromTheEnd(benchmark::State& state)
{
    Fixture& f = fixture();
    ListProcedure* l = f.open();
    l->chooseTab(1);
    l->last();
    for (auto _ : state) {
        l->pageUp();
        if (!l->pager().hasBefore()) {
            state.PauseTiming();
            l->last();
            state.ResumeTiming();
        }
    }
    l->close();
    QApplication::processEvents();
}

void List_LocateByName(benchmark::State& state)
{
    Fixture& f = fixture();
    ListProcedure* l = f.open();
    l->chooseTab(1);
    int i = 0;
    for (auto _ : state) {
        ++i;
        l->locate(QString::fromLatin1(bench::kFirstNames[i % 20]) + QStringLiteral(" ") +
                  QString::fromLatin1(bench::kLastNames[i % 16]));
    }
    l->close();
    QApplication::processEvents();
}

// From "&Search" to the ranked first page, with the window's event loop turning meanwhile. longest_block_ms: the
// longest the window's thread was held at once (the search call, one turn of the loop, applying the result).
// /changed: another connection writes a row of the table before each search, so that no search finds the rows the
// one before it kept (the first search after a change, every time).
// Search All over `f`'s competitors: each search with another query, another connection writing a row between two
// searches when `changed`.
template <class ListFixture> void searchAll(benchmark::State& state, ListFixture& f, int rows, bool changed)
{
    using Clock = std::chrono::steady_clock;
    ListProcedure* l = f.open();
    auto* query = qobject_cast<QLineEdit*>(l->window()->control(QStringLiteral("?FuzzyQuery")));
    QCoreApplication::processEvents(); // the window shows and paints first: that is no part of a search
    const QString queries[] = {QStringLiteral("maria lopez"), QStringLiteral("goju"), QStringLiteral("rodriguez 77"),
                               QStringLiteral("senor kta")};
    int i = 0;
    Clock::duration longest{}, longestStart{}, longestTurn{};
    double longestCpu = 0; // the thread's own time in the longest hold: the rest it waited for a core or a lock
    auto held = [&](Clock::duration& slot, auto&& work) {
        const auto t0 = Clock::now();
        const double c0 = bench::threadCpuMs();
        work();
        const auto d = Clock::now() - t0;
        slot = std::max(slot, d);
        if (d > longest) {
            longest = d;
            longestCpu = bench::threadCpuMs() - c0;
        }
    };
    for (auto _ : state) {
        query->setText(queries[i++ % 4]);
        held(longestStart, [&] { l->search(); });
        while (l->searching()) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            held(longestTurn, [] { QCoreApplication::processEvents(); });
        }
        if (!l->searchActive() || l->pager().rankedCount() != static_cast<size_t>(rows))
            state.SkipWithError("search did not rank every row");
        state.PauseTiming();
        l->clearSearch();
        if (changed)
            f.touch(i);
        state.ResumeTiming();
    }
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    state.counters["longest_block_ms"] = ms(longest);
    state.counters["start_ms"] = ms(longestStart); // the search call
    state.counters["turn_ms"] = ms(longestTurn);   // one turn of the loop, applying the result included
    state.counters["longest_cpu_ms"] = longestCpu;
    l->close();
    QApplication::processEvents();
}

void List_SearchAll(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    searchAll(state, fixture(rows), rows, state.range(1) != 0);
}

void List_SearchAllOnServer(benchmark::State& state)
{
    static ServerFixture f;
    if (!f.present()) {
        state.SkipWithError("QV_BENCH_PG names no server");
        return;
    }
    searchAll(state, f, f.rows, state.range(0) != 0);
}

} // namespace

BENCHMARK(List_OpenWithFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(List_PageDown)->Unit(benchmark::kMillisecond);
BENCHMARK(Pager_PageDown)->Unit(benchmark::kMillisecond);
BENCHMARK(Rank_Rows)
    ->Args({0, 1})
    ->Args({0, 8})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Args({1, 8})
    ->Args({2, 1})
    ->Args({2, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Bare_ScoreSearchColumnsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(List_PageUpFromTheEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(List_LocateByName)->Unit(benchmark::kMillisecond);
BENCHMARK(List_SearchAll)
    ->ArgNames({"rows", "changed"})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// three searches, so that a ranking replaces the one before it (a freed ranking must not hold the window)
BENCHMARK(List_SearchAll)
    ->ArgNames({"rows", "changed"})
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(List_SearchAllOnServer)->ArgName("changed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return bench::runWithApplication(argc, argv, [] { fixture(); });
}
