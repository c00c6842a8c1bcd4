// A program starting while a station saves a record that a killed program left new: the start's clean-up of the
// killed program's blank rows never takes a record that a station was told it saved.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "database/context.h"
#include "database/fields/ScoreBoard.h"
#include "database/postgres_backend.h"
#include "database/sqlite_backend.h"
#include "support/database_fixture.h"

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
        Status insert(Record& rec, std::int64_t version) override
        {
            return paused([&] { return s_->insert(rec, version); });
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

class CleanupRace : public ::testing::TestWithParam<qv::test::Store> {
protected:
    void SetUp() override
    {
        if (GetParam() == qv::test::Store::Postgres) {
            ASSERT_NO_FATAL_FAILURE(qv::test::useServer(serverSchema, server));
            if (IsSkipped())
                return;
        }
        ASSERT_NO_FATAL_FAILURE(qv::test::openDatabase(stationDb, dictionary(), dir, {"ScoreBoard"}, server));
        station = std::make_unique<ThreadContext>(*stationDb);
    }

    // A program that primed a bout and ended without saving it: its list names the bout for the next start.
    std::int64_t killedProgramsBlankBout()
    {
        std::unique_ptr<Database> killed;
        EXPECT_NO_FATAL_FAILURE(qv::test::openDatabase(killed, dictionary(), dir, {"ScoreBoard"}, server));
        ThreadContext ctx(*killed);
        EXPECT_TRUE(ctx.table(t::ScoreBoard).prime().ok());
        return ctx.table(t::ScoreBoard).rec().lng(f::SB::IDCOMBATE);
    }

    std::unique_ptr<Backend> store()
    {
        if (!server)
            return std::make_unique<SqliteBackend>();
        auto b = std::make_unique<PostgresBackend>(*server);
        EXPECT_TRUE(b->connect().ok());
        return b;
    }

    bool present(std::int64_t id)
    {
        Table& sb = station->table(t::ScoreBoard);
        sb.rec().clear();
        sb.rec().set(f::SB::IDCOMBATE, id);
        return sb.tryFetch(k::SB::KEYIDCOMBATE).ok();
    }

    QTemporaryDir dir;
    qv::test::ServerSchema serverSchema; // dropped after the databases are closed
    std::optional<ServerConnection> server;
    std::unique_ptr<Database> stationDb;
    std::unique_ptr<ThreadContext> station;
};

// The station opens the killed program's blank bout (a list shows it), scores on it and saves, the save timed before
// each statement the starting program's clean-up runs on the table, the start on a thread of its own. Whatever the
// timing, a save the station was told went through keeps its record and its points; a save that met the bout gone
// says so. Without a save the clean-up takes the blank bout.
TEST_P(CleanupRace, AStationsSaveAroundTheCleanUpIsNeverLost)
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
        ASSERT_TRUE(present(id));
        Table& sb = station->table(t::ScoreBoard);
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
            EXPECT_FALSE(present(id)) << "the blank bout goes";
        } else if (saved.ok()) {
            ASSERT_TRUE(present(id)) << "a saved bout was deleted";
            EXPECT_EQ(sb.rec().lng(f::SB::PUNTOAKA), 5);
        } else {
            EXPECT_EQ(saved.code, ErrorCode::RecordNotFound) << saved.message.toStdString();
            EXPECT_FALSE(present(id));
        }
        starting.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, CleanupRace, qv::test::bothStores(), qv::test::storeName);

} // namespace
