// A database in a temporary folder for the tests: the data and the program files both lie in the folder.
#pragma once

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <QSettings>
#include <QTemporaryDir>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "database/context.h"
#include "database/database.h"

namespace qv::test {

// Where a test's tables lie: files in a temporary folder, or a schema of the test server.
enum class Store { Sqlite, Postgres };

inline void PrintTo(Store s, std::ostream* os)
{
    *os << (s == Store::Sqlite ? "SQLite" : "PostgreSQL");
}

inline std::string storeName(const ::testing::TestParamInfo<Store>& info)
{
    return info.param == Store::Sqlite ? "Sqlite" : "Postgres";
}

// The PostgreSQL server the tests may use: QV_TEST_PG, a libpq connection string ("host=/tmp/x dbname=… user=…");
// empty when it is not set.
inline std::string testServerInfo()
{
    const char* env = std::getenv("QV_TEST_PG");
    return env ? env : "";
}

// A schema of its own on the test server, made for one test and dropped with everything in it at the end.
class ServerSchema {
public:
    ServerSchema() = default;
    ServerSchema(const ServerSchema&) = delete;
    ServerSchema& operator=(const ServerSchema&) = delete;
    ~ServerSchema() { drop(); }

    // Makes the schema; fills `server` to open the database on it. Call under ASSERT_NO_FATAL_FAILURE.
    void make(db::ServerConnection& server)
    {
        static std::atomic<int> counter{0};
        name_ = "qv_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
        conn_ = PQconnectdb(testServerInfo().c_str());
        ASSERT_EQ(PQstatus(conn_), CONNECTION_OK) << "QV_TEST_PG: " << PQerrorMessage(conn_);
        run("SET client_min_messages = warning");
        run("CREATE SCHEMA \"" + name_ + "\"");
        server.host = QString::fromUtf8(PQhost(conn_));
        server.port = QByteArray(PQport(conn_)).toInt();
        server.dbname = QString::fromUtf8(PQdb(conn_));
        server.user = QString::fromUtf8(PQuser(conn_));
        server.schema = QString::fromStdString(name_);
    }

    // Runs a statement of the test's own on the server (no values to bind).
    void run(const std::string& sql)
    {
        PGresult* r = PQexec(conn_, sql.c_str());
        const ExecStatusType st = PQresultStatus(r);
        EXPECT_TRUE(st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) << sql << ": " << PQresultErrorMessage(r);
        PQclear(r);
    }

    // The first value of a query of the test's own ("" when it gives no row).
    std::string value(const std::string& sql)
    {
        PGresult* r = PQexec(conn_, sql.c_str());
        EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << sql << ": " << PQresultErrorMessage(r);
        std::string v = PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
        PQclear(r);
        return v;
    }

    const std::string& name() const { return name_; }

    void drop()
    {
        if (conn_ && !name_.empty())
            PQclear(PQexec(conn_, ("DROP SCHEMA IF EXISTS \"" + name_ + "\" CASCADE").c_str()));
        PQfinish(conn_);
        conn_ = nullptr;
        name_.clear();
    }

private:
    PGconn* conn_ = nullptr;
    std::string name_;
};

// Opens `schema` in `dir` with the files of `tables` made ({}: every table's), or on `server` when it is given.
// `schema` must outlive the database. A failure fails the test with the reason: call it under
// ASSERT_NO_FATAL_FAILURE.
inline void openDatabase(std::unique_ptr<db::Database>& database, const db::Schema& schema, const QTemporaryDir& dir,
                         std::vector<std::string> tables = {},
                         const std::optional<db::ServerConnection>& server = std::nullopt,
                         std::unique_ptr<db::Backend> backend = nullptr)
{
    ASSERT_TRUE(dir.isValid());
    db::Status s;
    db::DatabaseOptions options{dir.path(), dir.path(), std::move(tables)};
    options.server = server;
    database = db::Database::open(schema, std::move(options), s, std::move(backend));
    ASSERT_TRUE(database) << s.message.toStdString();
}

// The server half of a test run on both stores: makes the test's schema, or skips the test, visibly, when no
// server is given. Call under ASSERT_NO_FATAL_FAILURE and return when the test was skipped.
inline void useServer(ServerSchema& own, std::optional<db::ServerConnection>& server)
{
    if (testServerInfo().empty())
        GTEST_SKIP() << "PostgreSQL half skipped: QV_TEST_PG names no server (scripts/with-postgres.sh starts one)";
    db::ServerConnection c;
    ASSERT_NO_FATAL_FAILURE(own.make(c));
    server = c;
}

// A program's INI in a data folder naming the test's server and schema, as a station's INI does.
inline void nameServerInIni(const QString& iniPath, const db::ServerConnection& s)
{
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Database"));
    ini.setValue(QStringLiteral("Host"), s.host);
    ini.setValue(QStringLiteral("Port"), s.port);
    ini.setValue(QStringLiteral("Database"), s.dbname);
    ini.setValue(QStringLiteral("User"), s.user);
    ini.setValue(QStringLiteral("Schema"), s.schema);
}

// A test's own schema opened in a temporary folder, with one thread context whose error reports are collected.
class DatabaseTest : public ::testing::Test {
protected:
    // The store this test's tables lie in (the tests run on both stores say which).
    virtual Store store() const { return Store::Sqlite; }

    void open(db::Schema own)
    {
        schema = std::move(own);
        if (store() == Store::Postgres) {
            ASSERT_NO_FATAL_FAILURE(useServer(serverSchema, server));
            if (IsSkipped())
                return;
        }
        ASSERT_NO_FATAL_FAILURE(openDatabase(db, schema, dir, {}, server));
        ctx = std::make_unique<db::ThreadContext>(*db);
        ctx->setErrorHandler([this](const db::ErrorReport& r) { reports.push_back(r); });
    }

    db::Schema schema;
    QTemporaryDir dir;
    ServerSchema serverSchema; // dropped after the database and the contexts below are closed
    std::optional<db::ServerConnection> server;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<db::ThreadContext> ctx;
    std::vector<db::ErrorReport> reports;
};

// A test of the engine run on both stores: TEST_P, with INSTANTIATE_TEST_SUITE_P(Stores, Suite, bothStores(),
// storeName).
class StoreTest : public DatabaseTest, public ::testing::WithParamInterface<Store> {
protected:
    Store store() const override { return GetParam(); }
};

inline auto bothStores()
{
    return ::testing::Values(Store::Sqlite, Store::Postgres);
}

} // namespace qv::test
