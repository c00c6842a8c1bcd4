// The record engine on a PostgreSQL server against bare libpq doing the same work on the same table.
// Run: QV_BENCH_PG="host=127.0.0.1 port=… dbname=… user=…" build/bench/postgres_bench
// (compare each Engine/ line with its Bare/ twin; Engine_DisplayTick is the re-read of one bout by key that a
// display does on every tick when nothing changed). The run works in a schema of its own, dropped at the end.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <iostream>
#include <random>

#include "database/postgres_backend.h"
#include "engine_cases.h"
#include "database/fields/ScoreBoard.h"

using namespace qv::db;
using qv::bench::kBouts;

namespace {

std::string serverInfo()
{
    const char* env = std::getenv("QV_BENCH_PG");
    return env ? env : "";
}

PGconn* connectRaw()
{
    PGconn* c = PQconnectdb(serverInfo().c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        std::cerr << "QV_BENCH_PG: " << PQerrorMessage(c);
        std::exit(1);
    }
    PQclear(PQexec(c, "SET client_min_messages = warning"));
    return c;
}

void exec(PGconn* c, const std::string& sql)
{
    PGresult* r = PQexec(c, sql.c_str());
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::cerr << sql << ": " << PQresultErrorMessage(r);
        std::exit(1);
    }
    PQclear(r);
}

// One schema for the whole run, holding 10,000 bouts.
struct Fixture {
    QTemporaryDir dir;
    PGconn* admin = connectRaw();
    std::string schema = "qv_bench_" + std::to_string(::getpid());
    std::unique_ptr<Database> db;

    Fixture()
    {
        exec(admin, "CREATE SCHEMA \"" + schema + "\"");
        ServerConnection server;
        server.host = QString::fromUtf8(PQhost(admin));
        server.port = QByteArray(PQport(admin)).toInt();
        server.dbname = QString::fromUtf8(PQdb(admin));
        server.user = QString::fromUtf8(PQuser(admin));
        server.schema = QString::fromStdString(schema);
        DatabaseOptions options{dir.path(), dir.path(), {"ScoreBoard"}};
        options.server = server;
        Status s;
        db = Database::open(dictionary(), options, s);
        if (!db) {
            std::cerr << s.message.toStdString() << "\n";
            std::exit(1);
        }
        exec(admin, qv::bench::fillBouts(table()));
        exec(admin, "ANALYZE " + table());
    }
    ~Fixture()
    {
        db.reset();
        exec(admin, "DROP SCHEMA \"" + schema + "\" CASCADE");
        PQfinish(admin);
    }

    std::string table() const { return "\"" + schema + "\".\"ScoreBoard\""; }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

std::string allColumns()
{
    return qv::bench::allColumns("ScoreBoard", "\"_rowid\"");
}

// Reads every value of the one row as the engine does.
void readRow(PGresult* r)
{
    const int n = PQnfields(r);
    for (int c = 0; c < n; ++c)
        benchmark::DoNotOptimize(std::strtoll(PQgetvalue(r, 0, c), nullptr, 10));
}

void Engine_FetchBoutByKey(benchmark::State& state)
{
    qv::bench::fetchBoutByKey(state, *fixture().db);
}

void Bare_FetchBoutByKey(benchmark::State& state)
{
    PGconn* c = connectRaw();
    const std::string sql =
        "SELECT " + allColumns() + " FROM " + fixture().table() + " WHERE \"IDCOMBATE\" = $1 LIMIT 1";
    PQclear(PQprepare(c, "fetch", sql.c_str(), 1, nullptr));
    std::mt19937 rng(1);
    const bool check = state.range(0) != 0;
    for (auto _ : state) {
        const std::string id = std::to_string(rng() % kBouts + 1);
        const char* values[] = {id.c_str()};
        if (check)
            noticeServerGone(c);
        PGresult* r = PQexecPrepared(c, "fetch", 1, values, nullptr, nullptr, 0);
        if (PQntuples(r) != 1)
            state.SkipWithError("not found");
        else
            readRow(r);
        PQclear(r);
    }
    PQfinish(c);
}

void Engine_UpdateOneBoutField(benchmark::State& state)
{
    qv::bench::updateOneBoutField(state, *fixture().db);
}

void Bare_UpdateOneBoutField(benchmark::State& state)
{
    PGconn* c = connectRaw();
    const std::string sql = "UPDATE " + fixture().table() +
                            " SET \"PUNTOAKA\" = $1, \"_version\" = \"_version\" + 1 WHERE \"_rowid\" = $2 "
                            "RETURNING \"_version\"";
    PQclear(PQprepare(c, "update", sql.c_str(), 2, nullptr));
    std::int64_t i = 0;
    const bool check = state.range(0) != 0;
    for (auto _ : state) {
        const std::string v = std::to_string(++i % 1000);
        const char* values[] = {v.c_str(), "5"};
        if (check)
            noticeServerGone(c);
        PGresult* r = PQexecPrepared(c, "update", 2, values, nullptr, nullptr, 0);
        if (PQntuples(r) != 1)
            state.SkipWithError("update failed");
        PQclear(r);
    }
    PQfinish(c);
}

// Every bout in the order of a key that all of them share (the queue): the engine reads in batches that each
// continue after the last row of the one before; bare libpq reads the whole ordered result in one statement.
void Engine_ReadBoutsInQueueOrder(benchmark::State& state)
{
    qv::bench::readInKeyOrder(state, *fixture().db, t::ScoreBoard, k::SB::KEYQUEUE, kBouts);
}

void Bare_ReadBoutsInQueueOrder(benchmark::State& state)
{
    PGconn* c = connectRaw();
    const std::string sql =
        "SELECT " + allColumns() + " FROM " + fixture().table() + " ORDER BY lower(\"QUEUE\"), \"_rowid\"";
    for (auto _ : state) {
        PGresult* r = PQexecParams(c, sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        const int n = PQntuples(r);
        for (int row = 0; row < n; ++row)
            for (int col = 0; col < PQnfields(r); ++col)
                benchmark::DoNotOptimize(PQgetvalue(r, row, col));
        PQclear(r);
        if (n != kBouts)
            state.SkipWithError("wrong count");
    }
    state.SetItemsProcessed(state.iterations() * kBouts);
    PQfinish(c);
}

void Engine_DisplayTick(benchmark::State& state)
{
    qv::bench::displayTick(state, *fixture().db);
}

// The check the engine makes before each statement on an idle connection (whether the server dropped it), alone.
void Bare_IdleCheckAlone(benchmark::State& state)
{
    PGconn* c = connectRaw();
    for (auto _ : state)
        noticeServerGone(c);
    PQfinish(c);
}

// Six stations writing one bout at once, each its own field, on connections of their own: plain writes, and the
// checked save a form makes (written only while the row is as this station last read or wrote it; read again and
// retried when another station wrote first).
void Engine_SixWritersOfOneBout(benchmark::State& state)
{
    static const Field fields[] = {f::SB::PUNTOAKA, f::SB::PUNTOAO,    f::SB::IPPONAKA,
                                   f::SB::IPPONAO,  f::SB::WAZAARIAKA, f::SB::WAZAARIAO};
    const bool checked = state.range(0) != 0;
    ThreadContext ctx(*fixture().db);
    Table& sb = ctx.table(t::ScoreBoard);
    sb.rec().set(f::SB::IDCOMBATE, std::int64_t(7));
    if (!sb.fetch(k::SB::KEYIDCOMBATE).ok()) {
        state.SkipWithError("not found");
        return;
    }
    const Field field = fields[state.thread_index() % 6];
    std::int64_t i = 0;
    for (auto _ : state) {
        sb.rec().set(field, ++i % 100);
        Status s = checked ? sb.updateIfUnchanged() : sb.update();
        while (checked && s.code == ErrorCode::RecordChanged && sb.rereadKeepingEdits().ok())
            s = sb.updateIfUnchanged();
        if (!s.ok())
            state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(Engine_FetchBoutByKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(Bare_FetchBoutByKey)->ArgName("idle_check")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Engine_UpdateOneBoutField)->Unit(benchmark::kMicrosecond);
BENCHMARK(Bare_UpdateOneBoutField)->ArgName("idle_check")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Bare_IdleCheckAlone)->Unit(benchmark::kNanosecond);
BENCHMARK(Engine_SixWritersOfOneBout)
    ->ArgName("checked")
    ->Arg(0)
    ->Arg(1)
    ->Threads(6)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(Engine_DisplayTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(Engine_ReadBoutsInQueueOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(Bare_ReadBoutsInQueueOrder)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (serverInfo().empty()) {
        std::cerr << "postgres_bench: QV_BENCH_PG names no server (a libpq connection string); nothing measured\n";
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    fixture();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
