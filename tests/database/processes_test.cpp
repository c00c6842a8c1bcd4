// Several processes on one data folder: nothing lost, nothing half-written, nothing broken by a kill.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "database/context.h"
#include "database/fields/ScoreBoard.h"
#include "support/database_fixture.h"

using namespace qv::db;

namespace {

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
                          {"deleted, and primed again by a running station", true}};
    auto w = writer(QStringLiteral("NEW"), 0, 0);
    ASSERT_TRUE(w->waitForReadyRead(30000)) << w->readAllStandardError().toStdString();
    const QList<QByteArray> printed = w->readLine().trimmed().split(' ');
    ASSERT_EQ(printed.size(), std::size(cases));
    std::vector<std::int64_t> ids;
    for (const QByteArray& id : printed)
        ids.push_back(id.toLongLong());
    auto present = [](ThreadContext& c, std::int64_t id) {
        Table& sb = c.table(t::ScoreBoard);
        sb.rec().set(f::SB::IDCOMBATE, id);
        return sb.tryFetch(k::SB::KEYIDCOMBATE).ok();
    };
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
    ASSERT_TRUE(sb.prime().ok());
    ASSERT_EQ(sb.rec().lng(f::SB::IDCOMBATE), ids.back()) << "the station's record takes the deleted one's number";
    w->kill();
    ASSERT_TRUE(w->waitForFinished(10000));

    std::unique_ptr<Database> next; // a program started after the kill, beside the running station
    ASSERT_NO_FATAL_FAILURE(qv::test::openDatabase(next, dictionary(), dir, {"ScoreBoard"}, server));
    ThreadContext reader(*next);
    EXPECT_TRUE(present(reader, 1));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(present(reader, ids[i]), cases[i].stays) << cases[i].state;
    // the running station saves its record as it would have
    sb.rec().set(f::SB::PUNTOAKA, std::int64_t(2));
    EXPECT_TRUE(sb.insert().ok());
    // the list the killed program left is gone with its rows
    next.reset();
    ctx.reset();
    db.reset();
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("QVNewRows-*")}, QDir::Files).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Stores, Processes, qv::test::bothStores(), qv::test::storeName);

} // namespace
