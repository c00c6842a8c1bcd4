// Several processes on one data folder: nothing lost, nothing half-written, nothing broken by a kill.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "database/context.h"
#include "database/fields/ScoreBoard.h"
#include "database/postgres_backend.h"
#include "database/sqlite_backend.h"
#include "support/database_fixture.h"
#include "support/faulty_backend.h"

using namespace qv::db;

namespace {

// The store of a program, with a pause before each statement on ScoreBoard: `before(n)` runs before the n-th (from
// 1), on the thread that runs it.
class PausingBackend final : public Backend {
public:
    PausingBackend(std::unique_ptr<Backend> inner, std::function<void(int)> before)
        : inner_(std::move(inner)), before_(std::move(before))
    {
    }
    QString name() const override { return inner_->name(); }
    Status prepare(const TableDef& def, const QString& location) override { return inner_->prepare(def, location); }
    std::unique_ptr<TableStore> open(const TableDef& def, int tableIndex, const QString& location,
                                     Status& status) override
    {
        auto store = inner_->open(def, tableIndex, location, status);
        if (!store || def.name() != "ScoreBoard")
            return store;
        return std::make_unique<Pausing>(std::move(store), [this] { before_(++statements_); });
    }
    std::unique_ptr<ViewCursor> scanView(const Schema& schema, const ViewQuery& query,
                                         const std::vector<QString>& locations) override
    {
        return inner_->scanView(schema, query, locations);
    }

private:
    class Pausing final : public TableStore {
    public:
        Pausing(std::unique_ptr<TableStore> s, std::function<void()> pause) : s_(std::move(s)), pause_(std::move(pause))
        {
        }
        template <class F> Status paused(F f)
        {
            pause_();
            return f();
        }
        Status fetch(int key, const std::vector<Value>& v, Record& into) override
        {
            return paused([&] { return s_->fetch(key, v, into); });
        }
        Status fetchRow(std::int64_t rowId, Record& into) override
        {
            return paused([&] { return s_->fetchRow(rowId, into); });
        }
        Status storedVersion(std::int64_t rowId, std::int64_t& v) override
        {
            return paused([&] { return s_->storedVersion(rowId, v); });
        }
        Status insert(Record& rec, std::int64_t version, const BeforeCommit& beforeCommit) override
        {
            return paused([&] { return s_->insert(rec, version, beforeCommit); });
        }
        Status update(Record& rec, bool check) override
        {
            return paused([&] { return s_->update(rec, check); });
        }
        Status remove(Record& rec, bool check) override
        {
            return paused([&] { return s_->remove(rec, check); });
        }
        Status setExclusive(int field, std::int64_t rowId, const Value& on, const Value& off) override
        {
            return paused([&] { return s_->setExclusive(field, rowId, on, off); });
        }
        std::unique_ptr<RowCursor> scan(const ScanPlan& plan) override { return s_->scan(plan); }
        Status count(const std::vector<Condition>& c, std::int64_t& n) override { return s_->count(c, n); }

    private:
        std::unique_ptr<TableStore> s_;
        std::function<void()> pause_;
    };

    std::unique_ptr<Backend> inner_;
    std::function<void(int)> before_;
    int statements_ = 0;
};

// The store of a program on a line that is lost in a priming's commit: the insert is committed, and then answers that
// the server cannot be reached (its answer was lost).
class LosingBackend final : public Backend {
public:
    explicit LosingBackend(std::unique_ptr<Backend> inner) : inner_(std::move(inner)) {}
    QString name() const override { return inner_->name(); }
    Status prepare(const TableDef& def, const QString& location) override { return inner_->prepare(def, location); }
    std::unique_ptr<TableStore> open(const TableDef& def, int tableIndex, const QString& location,
                                     Status& status) override
    {
        auto store = inner_->open(def, tableIndex, location, status);
        return store ? std::make_unique<Losing>(std::move(store)) : nullptr;
    }
    std::unique_ptr<ViewCursor> scanView(const Schema& schema, const ViewQuery& query,
                                         const std::vector<QString>& locations) override
    {
        return inner_->scanView(schema, query, locations);
    }

private:
    class Losing final : public qv::test::ForwardingStore {
    public:
        using ForwardingStore::ForwardingStore;
        Status insert(Record& rec, std::int64_t version, const BeforeCommit& beforeCommit) override
        {
            const Status s = s_->insert(rec, version, beforeCommit);
            if (!s.ok() || !beforeCommit)
                return s;
            return {ErrorCode::ServerLost, QStringLiteral("The answer was lost."), {}};
        }
    };

    std::unique_ptr<Backend> inner_;
};

class Processes : public ::testing::TestWithParam<qv::test::Store> {
protected:
    void SetUp() override
    {
        if (GetParam() == qv::test::Store::Postgres) {
            ASSERT_NO_FATAL_FAILURE(qv::test::useServer(serverSchema, server));
            if (IsSkipped())
                return;
        }
        ASSERT_NO_FATAL_FAILURE(qv::test::openDatabase(db, dictionary(), dir, {"ScoreBoard"}, server));
        ctx = std::make_unique<ThreadContext>(*db);
        Table& sb = ctx->table(t::ScoreBoard);
        ASSERT_TRUE(sb.prime().ok());
        ASSERT_TRUE(sb.insert().ok());
        ASSERT_EQ(sb.rec().lng(f::SB::IDCOMBATE), 1);
    }

    std::unique_ptr<QProcess> writer(const QString& fields, int count, int pauseMs)
    {
        auto p = std::make_unique<QProcess>();
        QStringList args{dir.path(), fields, QString::number(count), QString::number(pauseMs)};
        if (server)
            args << server->schema;
        p->start(QStringLiteral(QV_TEST_WRITER), args);
        EXPECT_TRUE(p->waitForStarted());
        return p;
    }

    // Whether `c` finds bout `id`.
    static bool present(ThreadContext& c, std::int64_t id)
    {
        Table& sb = c.table(t::ScoreBoard);
        sb.rec().clear();
        sb.rec().set(f::SB::IDCOMBATE, id);
        return sb.tryFetch(k::SB::KEYIDCOMBATE).ok();
    }

    // A program that primed a bout and ended without saving it: its list names the bout for the next start.
    std::int64_t killedProgramsBlankBout()
    {
        std::unique_ptr<Database> killed;
        EXPECT_NO_FATAL_FAILURE(qv::test::openDatabase(killed, dictionary(), dir, {"ScoreBoard"}, server));
        ThreadContext c(*killed);
        EXPECT_TRUE(c.table(t::ScoreBoard).prime().ok());
        return c.table(t::ScoreBoard).rec().lng(f::SB::IDCOMBATE);
    }

    // The backend of another program, connected on the calling thread.
    std::unique_ptr<Backend> store()
    {
        if (!server)
            return std::make_unique<SqliteBackend>();
        auto b = std::make_unique<PostgresBackend>(*server);
        EXPECT_TRUE(b->connect().ok());
        return b;
    }

    Record bout()
    {
        Table& sb = ctx->table(t::ScoreBoard);
        sb.rec().set(f::SB::IDCOMBATE, std::int64_t(1));
        EXPECT_TRUE(sb.fetch(k::SB::KEYIDCOMBATE).ok());
        return sb.rec();
    }

    QTemporaryDir dir;
    qv::test::ServerSchema serverSchema; // dropped after the database is closed
    std::optional<ServerConnection> server;
    std::unique_ptr<Database> db;
    std::unique_ptr<ThreadContext> ctx;
};

TEST_P(Processes, TwoWritersOfDifferentFieldsLoseNothing)
{
    // ten writes a second each, for two seconds, at once
    auto aka = writer(QStringLiteral("PUNTOAKA"), 20, 100);
    auto ao = writer(QStringLiteral("PUNTOAO,DOJONAMEAO"), 20, 100);
    ASSERT_TRUE(aka->waitForFinished(30000));
    ASSERT_TRUE(ao->waitForFinished(30000));
    EXPECT_EQ(aka->exitCode(), 0) << aka->readAllStandardError().toStdString();
    EXPECT_EQ(ao->exitCode(), 0) << ao->readAllStandardError().toStdString();
    const Record r = bout();
    EXPECT_EQ(r.lng(f::SB::PUNTOAKA), 20);
    EXPECT_EQ(r.lng(f::SB::PUNTOAO), 20);
    EXPECT_EQ(r.str(f::SB::DOJONAMEAO), "20");
}

TEST_P(Processes, AKilledWriterLeavesEveryFileReadableAndWhole)
{
    auto w = writer(QStringLiteral("PUNTOAKA,PUNTOAO"), 0, 0);
    // while it writes, every read sees both fields of one write
    int reads = 0;
    for (; reads < 200; ++reads) {
        const Record r = bout();
        ASSERT_EQ(r.lng(f::SB::PUNTOAKA), r.lng(f::SB::PUNTOAO)) << "half-written record seen";
    }
    // kill it only once it has written (a loaded machine may take a while to start it)
    for (int waited = 0; bout().lng(f::SB::PUNTOAKA) == 0 && waited < 20000; waited += 20)
        QThread::msleep(20);
    QThread::msleep(50);
    w->kill(); // SIGKILL, in the middle of whatever it was doing
    ASSERT_TRUE(w->waitForFinished(10000));
    ctx.reset();
    db.reset();

    if (!server) {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(QDir(dir.path()).filePath(QStringLiteral("scoreboard")).toUtf8().constData(), &raw),
                  SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
        sqlite3_finalize(st);
        sqlite3_close(raw);
    }

    ASSERT_NO_FATAL_FAILURE(qv::test::openDatabase(db, dictionary(), dir, {"ScoreBoard"}, server));
    ctx = std::make_unique<ThreadContext>(*db);
    const Record r = bout();
    EXPECT_GT(r.lng(f::SB::PUNTOAKA), 0);
    EXPECT_EQ(r.lng(f::SB::PUNTOAKA), r.lng(f::SB::PUNTOAO));
}

// The new records a killed program leaves, each in the state a form leaves it in: only one that nothing but its
// priming wrote goes at the next start. A running station's new record stays, also when it took the number (and on
// files the row) of one of the killed program's that the station deleted.
TEST_P(Processes, OnlyANewRecordNothingButItsPrimingWroteGoesWithTheKilledProgram)
{
    struct Case {
        const char* state;
        bool stays;
    };
    const Case cases[] = {{"saved", true},
                          {"written by a button of its form", true},
                          {"written by another station", true},
                          {"its opening defaults only", false},
                          {"written by a button that changed nothing", false},
                          {"blank", false},
                          {"deleted by a running station, which primed a new one", false}};
    auto w = writer(QStringLiteral("NEW"), 0, 0);
    ASSERT_TRUE(w->waitForReadyRead(30000)) << w->readAllStandardError().toStdString();
    const QList<QByteArray> printed = w->readLine().trimmed().split(' ');
    ASSERT_EQ(printed.size(), std::size(cases));
    std::vector<std::int64_t> ids;
    for (const QByteArray& id : printed)
        ids.push_back(id.toLongLong());
    // another program starting while it runs leaves its new records alone
    {
        std::unique_ptr<Database> second;
        ASSERT_NO_FATAL_FAILURE(qv::test::openDatabase(second, dictionary(), dir, {"ScoreBoard"}, server));
    }
    for (std::int64_t id : ids)
        EXPECT_TRUE(present(*ctx, id));
    Table& sb = ctx->table(t::ScoreBoard);
    ASSERT_TRUE(present(*ctx, ids[2]));
    sb.rec().set(f::SB::PUNTOAO, std::int64_t(4));
    ASSERT_TRUE(sb.update().ok());
    ASSERT_TRUE(present(*ctx, ids.back()));
    ASSERT_TRUE(sb.remove().ok());
    ASSERT_TRUE(sb.prime().ok()); // a row that may take the deleted one's row number, never its record number
    const std::int64_t primed = sb.rec().lng(f::SB::IDCOMBATE);
    ASSERT_GT(primed, ids.back()) << "a deleted record's number is not given again";
    w->kill();
    ASSERT_TRUE(w->waitForFinished(10000));

    std::unique_ptr<Database> next; // a program started after the kill, beside the running station
    ASSERT_NO_FATAL_FAILURE(qv::test::openDatabase(next, dictionary(), dir, {"ScoreBoard"}, server));
    ThreadContext reader(*next);
    EXPECT_TRUE(present(reader, 1));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(present(reader, ids[i]), cases[i].stays) << cases[i].state;
    EXPECT_TRUE(present(reader, primed)) << "the running station's new record";
    // the running station saves its record as it would have
    sb.rec().set(f::SB::PUNTOAKA, std::int64_t(2));
    EXPECT_TRUE(sb.insert().ok());
    // the list the killed program left is gone with its rows
    next.reset();
    ctx.reset();
    db.reset();
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("QVNewRows-*")}, QDir::Files).isEmpty());
}

// A program killed in the middle of priming a bout, at each of its steps (before the bout is listed as new, between
// the listing and the commit, once committed): the next start leaves no blank bout behind, nor the program's list.
TEST_P(Processes, APrimeKilledAtAnyStepLeavesNoBlankRowAfterTheNextStart)
{
    for (const char* step : {"0", "1", "2"}) {
        SCOPED_TRACE(step);
        QProcess killed;
        QStringList args{dir.path(), QStringLiteral("PRIME"), QString::fromLatin1(step), QStringLiteral("0")};
        if (server)
            args << server->schema;
        killed.start(QStringLiteral(QV_TEST_WRITER), args);
        ASSERT_TRUE(killed.waitForStarted());
        const QString itsLists = QStringLiteral("QVNewRows-%1-*").arg(killed.processId());
        ASSERT_TRUE(killed.waitForFinished(30000));
        ASSERT_EQ(killed.exitCode(), 3) << killed.readAllStandardError().toStdString();

        std::unique_ptr<Database> next;
        ASSERT_NO_FATAL_FAILURE(qv::test::openDatabase(next, dictionary(), dir, {"ScoreBoard"}, server));
        ThreadContext reader(*next);
        std::int64_t rows = 0;
        ASSERT_TRUE(reader.table(t::ScoreBoard).count(rows).ok());
        EXPECT_EQ(rows, 1) << "only the bout the test saved";
        EXPECT_TRUE(QDir(dir.path()).entryList({itsLists}, QDir::Files).isEmpty());
    }
}

// A priming whose commit landed but whose answer was lost: the program was told it failed, yet the blank bout is
// stored. It stays listed, so the next start after the program removes it, and the list.
TEST_P(Processes, APrimingWhoseAnswerWasLostLeavesNoBlankRowAfterTheNextStart)
{
    {
        std::unique_ptr<Database> lost;
        ASSERT_NO_FATAL_FAILURE(qv::test::openDatabase(lost, dictionary(), dir, {"ScoreBoard"}, server,
                                                       std::make_unique<LosingBackend>(store())));
        ThreadContext c(*lost);
        EXPECT_EQ(c.table(t::ScoreBoard).prime().code, ErrorCode::ServerLost);
    }
    std::int64_t rows = 0;
    ASSERT_TRUE(ctx->table(t::ScoreBoard).count(rows).ok());
    ASSERT_EQ(rows, 2) << "the commit landed";

    std::unique_ptr<Database> next;
    ASSERT_NO_FATAL_FAILURE(qv::test::openDatabase(next, dictionary(), dir, {"ScoreBoard"}, server));
    ThreadContext reader(*next);
    ASSERT_TRUE(reader.table(t::ScoreBoard).count(rows).ok());
    EXPECT_EQ(rows, 1) << "only the bout the test saved";
    next.reset();
    ctx.reset();
    db.reset(); // the fixture's own list goes with it
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("QVNewRows-*")}, QDir::Files).isEmpty());
}

// A program that ended abnormally left its lists under its process number, and a later program gets the same number
// (after a restart, in a container): its own list never takes the place of one of them. The later program declares
// another table, so the blank bouts wait in the lists for the next start that declares theirs.
TEST_P(Processes, ALaterProgramOfTheSameProcessNumberKeepsTheEndedOnesList)
{
    constexpr int kLists = 64; // every name the process could give its next list
    std::vector<std::int64_t> blank;
    {
        std::unique_ptr<Database> killed;
        ASSERT_NO_FATAL_FAILURE(qv::test::openDatabase(killed, dictionary(), dir, {"ScoreBoard"}, server));
        ThreadContext c(*killed);
        for (int i = 0; i < kLists; ++i) {
            ASSERT_TRUE(c.table(t::ScoreBoard).prime().ok());
            blank.push_back(c.table(t::ScoreBoard).rec().lng(f::SB::IDCOMBATE));
        }
    }
    // its list, one line a list under each number beside this process's: as one left before a restart
    const QStringList left = QDir(dir.path()).entryList({QStringLiteral("QVNewRows-*")}, QDir::Files);
    QStringList lines;
    for (const QString& name : left) {
        QFile f(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        if (text.isEmpty())
            continue; // the fixture's own list, held by it
        lines = QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        f.close();
        ASSERT_TRUE(QFile::remove(f.fileName()));
    }
    ASSERT_EQ(lines.size(), kLists);
    for (int n = 0, line = 0; line < kLists; ++n) {
        QFile f(QDir(dir.path())
                    .filePath(QStringLiteral("QVNewRows-%1-%2.lst").arg(QCoreApplication::applicationPid()).arg(n)));
        if (f.exists())
            continue; // the fixture's own list
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((lines[line++] + QLatin1Char('\n')).toUtf8());
    }
    {
        std::unique_ptr<Database> later;
        ASSERT_NO_FATAL_FAILURE(qv::test::openDatabase(later, dictionary(), dir, {"Competidor"}, server));
        ThreadContext c(*later);
        Table& competitor = c.table(dictionary().tableIndex("Competidor"));
        ASSERT_TRUE(competitor.prime().ok());
        ASSERT_TRUE(competitor.insert().ok()) << "saved: its list ends empty";
    }
    std::unique_ptr<Database> next;
    ASSERT_NO_FATAL_FAILURE(qv::test::openDatabase(next, dictionary(), dir, {"ScoreBoard"}, server));
    ThreadContext reader(*next);
    for (std::int64_t id : blank)
        EXPECT_FALSE(present(reader, id)) << "blank bout " << id << " stays";
    EXPECT_TRUE(present(reader, 1));
}

// A running program rewrites its list of new rows over and over (primes and withdraws bouts) while other programs
// start and clean up after ended ones: its new bout is never taken for a leftover, however a start meets the list
// between two of its files.
TEST_P(Processes, ARunningProgramsNewRowStaysWhileItsListIsRewritten)
{
    Table& sb = ctx->table(t::ScoreBoard);
    ASSERT_TRUE(sb.prime().ok());
    const std::int64_t id = sb.rec().lng(f::SB::IDCOMBATE);
    std::atomic<bool> done{false};
    std::thread rewriting([&] {
        ThreadContext own(*db);
        Table& other = own.table(t::ScoreBoard);
        while (!done.load())
            if (!other.prime().ok() || !other.cancelPrime().ok())
                return;
    });
    for (int i = 0; i < 20; ++i) {
        std::unique_ptr<Database> starting;
        ASSERT_NO_FATAL_FAILURE(qv::test::openDatabase(starting, dictionary(), dir, {"ScoreBoard"}, server));
    }
    done.store(true);
    rewriting.join();
    EXPECT_TRUE(present(*ctx, id));
    EXPECT_TRUE(sb.insert().ok()) << "the form saves it";
}

// The station opens the killed program's blank bout (a list shows it), scores on it and saves, the save timed before
// each statement the starting program's clean-up runs on the table, the start on a thread of its own. Whatever the
// timing, a save the station was told went through keeps its record and its points; a save that met the bout gone
// says so. Without a save the clean-up takes the blank bout.
TEST_P(Processes, AStationsSaveAroundTheCleanUpIsNeverLost)
{
    struct Case {
        const char* save;
        Status (Table::*write)();
        int before; // the clean-up's statement the save goes just before (0: no save)
    };
    const Case cases[] = {
        {"none", nullptr, 0},
        {"update, before the clean-up's first statement", &Table::update, 1},
        {"update, before its second", &Table::update, 2},
        {"update, before its third", &Table::update, 3},
        {"checked save, before its first", &Table::updateIfUnchanged, 1},
        {"checked save, before its second", &Table::updateIfUnchanged, 2},
        {"checked save, before its third", &Table::updateIfUnchanged, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save);
        const std::int64_t id = killedProgramsBlankBout();
        ASSERT_TRUE(present(*ctx, id));
        Table& sb = ctx->table(t::ScoreBoard);
        sb.rec().set(f::SB::PUNTOAKA, std::int64_t(5));

        std::mutex m;
        std::condition_variable cv;
        int paused = 0;     // the statement the clean-up waits before
        bool going = false; // the station has saved: the clean-up goes on
        auto before = [&](int n) {
            if (n != c.before)
                return;
            std::unique_lock lock(m);
            paused = n;
            cv.notify_all();
            cv.wait(lock, [&] { return going; });
        };
        std::unique_ptr<Database> starting;
        Status opened;
        std::thread start([&] {
            DatabaseOptions options{dir.path(), dir.path(), {"ScoreBoard"}};
            options.server = server;
            starting = Database::open(dictionary(), std::move(options), opened,
                                      std::make_unique<PausingBackend>(store(), before));
            std::lock_guard lock(m);
            going = true;
            paused = -1; // done
            cv.notify_all();
        });
        Status saved;
        if (c.write) {
            {
                std::unique_lock lock(m);
                cv.wait(lock, [&] { return paused != 0; });
            }
            saved = (sb.*c.write)();
            std::lock_guard lock(m);
            going = true;
            cv.notify_all();
        }
        start.join();
        ASSERT_TRUE(starting) << opened.message.toStdString();
        if (!c.write) {
            EXPECT_FALSE(present(*ctx, id)) << "the blank bout goes";
        } else if (saved.ok()) {
            ASSERT_TRUE(present(*ctx, id)) << "a saved bout was deleted";
            EXPECT_EQ(sb.rec().lng(f::SB::PUNTOAKA), 5);
        } else {
            EXPECT_EQ(saved.code, ErrorCode::RecordNotFound) << saved.message.toStdString();
            EXPECT_FALSE(present(*ctx, id));
        }
        starting.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, Processes, qv::test::bothStores(), qv::test::storeName);

} // namespace
