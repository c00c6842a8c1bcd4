// The record engine against the bare sqlite3 C API doing the same work on the same files.
// Run: build/bench/database_bench  (compare each Engine/ line with its Bare/ twin)
#include <benchmark/benchmark.h>

#include <random>

#include "bench_data.h"
#include "engine_cases.h"
#include "database/fields/Competidor.h"

using namespace qv::db;
using qv::bench::kBouts;

namespace {

// Serves both to fill the file and to check the reads: a pass over the competitors that returns
// any other count is reported as an error.
constexpr int kCompetitors = 100000;

// One data folder for the whole run, filled once: 10,000 bouts and 100,000 competitors.
struct Fixture {
    // Declared before db, because the database is opened in this folder and must be closed before
    // the folder is removed.
    QTemporaryDir dir;
    std::unique_ptr<Database> db;

    // The dictionary is opened first: openRaw asks for read-write without the create flag, so the
    // files have to exist before they can be filled.
    Fixture() : db(qv::bench::openDictionary(dir))
    {
        // Binds only the row number; the statement derives the rest from it. Row 57 becomes 'Name
        // 57', 'Last 57' and, as 57 % 50 is 7, 'Dojo 7', which it shares with row 7.
        auto byNumber = [](sqlite3_stmt* st, int i) { sqlite3_bind_int(st, 1, i); };
        sqlite3* bouts = openRaw("scoreboard");
        sqlite3_exec(bouts, qv::bench::fillBouts("ScoreBoard").c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(bouts);
        qv::bench::fillRaw(dir, "Competidor",
                           "INSERT INTO Competidor (IDCOMPETIDOR, FULLNAMEC, NOMBRECOM, APELLIDOCOM, DOJONAME, "
                           "CODIGODEEVENTO, EXTRA5) VALUES (?1, 'Name ' || ?1, 'First', 'Last ' || ?1, 'Dojo ' || "
                           "(?1 % 50), 'QV2026', '1.50')",
                           kCompetitors, byNumber);
    }

    // The caller owns the connection and must close it.
    sqlite3* openRaw(const char* name) const { return qv::bench::openRaw(dir, name); }
};

// Filled at the first call and then shared by the benchmarks that follow, so what one of them
// writes stays there for the next. Call it before the timed loop, or the filling is measured too.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Reads every column of the current row as the engine would: text, integers, numbers.
void readColumns(sqlite3_stmt* st, benchmark::State&)
{
    // Fetches each value by its stored type, so that the bare twins pay for reading the columns
    // and not just for stepping; blobs and nulls take the text branch.
    const int n = sqlite3_column_count(st);
    for (int c = 0; c < n; ++c) {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER:
            benchmark::DoNotOptimize(sqlite3_column_int64(st, c));
            break;
        case SQLITE_FLOAT:
            benchmark::DoNotOptimize(sqlite3_column_double(st, c));
            break;
        default:
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            break;
        }
    }
}

// The bare twins select the row id, the version and every field, to carry the same columns as an
// engine read.
std::string allColumns(const char* table)
{
    return qv::bench::allColumns(table, "rowid");
}

void Engine_FetchBoutByKey(benchmark::State& state)
{
    qv::bench::fetchBoutByKey(state, *fixture().db);
}

void Bare_FetchBoutByKey(benchmark::State& state)
{
    sqlite3* raw = fixture().openRaw("scoreboard");
    sqlite3_stmt* st = nullptr;
    const std::string sql = "SELECT " + allColumns("ScoreBoard") + " FROM ScoreBoard WHERE IDCOMBATE = ? LIMIT 1";
    sqlite3_prepare_v2(raw, sql.c_str(), -1, &st, nullptr);
    // The same seed and formula as in fetchBoutByKey, so both sides ask for the same sequence of
    // bouts. The keys run from 1 to 10,000: a draw of 20,000 gives bout 1.
    std::mt19937 rng(1);
    for (auto _ : state) {
        sqlite3_bind_int64(st, 1, rng() % kBouts + 1);
        if (sqlite3_step(st) != SQLITE_ROW)
            state.SkipWithError("not found");
        readColumns(st, state);
        // A statement that has returned a row must be reset before it can be bound again.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(raw);
}

void Engine_UpdateOneBoutField(benchmark::State& state)
{
    qv::bench::updateOneBoutField(state, *fixture().db);
}

void Engine_DisplayTick(benchmark::State& state)
{
    qv::bench::displayTick(state, *fixture().db);
}

// No transaction is opened around the loop, so each step commits by itself, with the full sync
// that openRaw sets. The version is raised in the same statement.
void Bare_UpdateOneBoutField(benchmark::State& state)
{
    sqlite3* raw = fixture().openRaw("scoreboard");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, "UPDATE ScoreBoard SET PUNTOAKA = ?, \"_version\" = \"_version\" + 1 WHERE rowid = ?", -1,
                       &st, nullptr);
    std::int64_t i = 0;
    for (auto _ : state) {
        // Runs 1 to 999, then 0, then 1 again, so each write differs from the one before it.
        sqlite3_bind_int64(st, 1, ++i % 1000);
        sqlite3_bind_int64(st, 2, 5);
        if (sqlite3_step(st) != SQLITE_DONE)
            state.SkipWithError("update failed");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(raw);
}

void Engine_ReadCompetitorsInKeyOrder(benchmark::State& state)
{
    qv::bench::readInKeyOrder(state, *fixture().db, t::Competidor, k::CM::KEYNUMERORECORDID, kCompetitors);
}

void Bare_ReadCompetitorsInKeyOrder(benchmark::State& state)
{
    sqlite3* raw = fixture().openRaw("Competidor");
    // The row id settles the order between equal keys.
    const std::string sql = "SELECT " + allColumns("Competidor") + " FROM Competidor ORDER BY IDCOMPETIDOR, rowid";
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        // Prepared and finalized inside the loop, so each pass includes the cost of compiling the
        // statement.
        sqlite3_prepare_v2(raw, sql.c_str(), -1, &st, nullptr);
        int n = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            readColumns(st, state);
            ++n;
        }
        sqlite3_finalize(st);
        // The loop above ends on an error as well as at the last row; the count tells a scan cut
        // short from a complete one.
        if (n != kCompetitors)
            state.SkipWithError("wrong count");
    }
    state.SetItemsProcessed(state.iterations() * kCompetitors);
    sqlite3_close(raw);
}

void Engine_OpenEveryTableInANewContext(benchmark::State& state)
{
    // Only makes sure that the folder is filled before the timing starts.
    fixture();
    for (auto _ : state) {
        // Each round makes, opens, closes and destroys a context of its own, while the Database
        // stays open throughout.
        ThreadContext ctx(*fixture().db);
        if (!ctx.openAll().ok())
            state.SkipWithError("open failed");
        ctx.closeAll();
    }
}

} // namespace

// The database of the filled folder opened as a program opens it at its start: every table's file made ready
// (42 files, 10,000 bouts, 100,000 competitors), each given a quick look for damage.
void Engine_OpenTheFilledDataFolder(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        Status s;
        // A second database on the folder that the fixture still holds open; its closing at the
        // end of the round is timed as well.
        auto db = Database::open(dictionary(), {f.dir.path(), f.dir.path(), {}}, s);
        if (!db)
            state.SkipWithError(s.message.toStdString().c_str());
        benchmark::DoNotOptimize(db.get());
    }
}

// The first opening of one large file in a program that starts: its check for damage reads every page of the table
// and of its indexes. The competitors' file (100,000 rows), and a file of 2,000 photos of 50 kB each.
void openFirstTime(benchmark::State& state, const QTemporaryDir& dir, const std::string& table)
{
    const std::vector<std::string> tables{table};
    for (auto _ : state) {
        Status s;
        // A new Database every round makes the open below a first opening each time; naming one
        // table keeps the others' files out of it.
        auto db = Database::open(dictionary(), {dir.path(), dir.path(), tables}, s);
        if (!db) {
            state.SkipWithError(s.message.toStdString().c_str());
            return;
        }
        ThreadContext ctx(*db);
        if (!ctx.table(table).open().ok())
            state.SkipWithError("open failed");
    }
}

void Engine_FirstOpenOfTheCompetitorFile(benchmark::State& state)
{
    openFirstTime(state, fixture().dir, "Competidor");
}

void Engine_FirstOpenOfAPhotoFile(benchmark::State& state)
{
    // The lambda runs once, so the photos are written on the first call only, and the static
    // folder lasts until the program ends.
    static const QTemporaryDir& photos = []() -> const QTemporaryDir& {
        static QTemporaryDir dir;
        // The returned database is closed again at the end of this statement; it is opened only to
        // create the file that fillRaw needs.
        qv::bench::openDictionary(dir, {"Images"});
        const std::string picture(50000, 'p');
        qv::bench::fillRaw(dir, "Images", "INSERT INTO Images (IDIMAGE, IDCOMPETIDOR, PICTURE) VALUES (?1, ?1, ?2)",
                           2000, [&](sqlite3_stmt* st, int i) {
                               sqlite3_bind_int(st, 1, i);
                               // SQLITE_STATIC spares a copy of 50,000 bytes per row, and holds
                               // because `picture` outlives the whole fill.
                               sqlite3_bind_blob(st, 2, picture.data(), static_cast<int>(picture.size()),
                                                 SQLITE_STATIC);
                           });
        return dir;
    }();
    openFirstTime(state, photos, "Images");
}

// Each Bare/ twin is registered right after its Engine/ case, so the two lines stand together in
// the report.
BENCHMARK(Engine_FetchBoutByKey);
BENCHMARK(Bare_FetchBoutByKey);
BENCHMARK(Engine_UpdateOneBoutField);
BENCHMARK(Bare_UpdateOneBoutField);
BENCHMARK(Engine_DisplayTick);
BENCHMARK(Engine_ReadCompetitorsInKeyOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(Bare_ReadCompetitorsInKeyOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(Engine_OpenEveryTableInANewContext)->Unit(benchmark::kMillisecond);
BENCHMARK(Engine_OpenTheFilledDataFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(Engine_FirstOpenOfTheCompetitorFile)->Unit(benchmark::kMillisecond);
BENCHMARK(Engine_FirstOpenOfAPhotoFile)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
