// The database server stops and starts again while the programs run. The operation that meets the dead
// connection says so, naming the server; none crashes or reports a write that did not happen; once the server is
// back the next operation works again. Runs beside a cluster of its own (QV_TEST_PG_CONTROL stops and starts it),
// so that no other test loses its server.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUuid>
#include <QTemporaryDir>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>

#include "database/context.h"
#include "database/fields/ScoreBoard.h"
#include "security/security_store.h"
#include "support/database_fixture.h"
#include "support/own_cluster.h"

using namespace qv::db;

namespace {

class ServerRestart : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pg.fromEnvironment())
            GTEST_SKIP() << "PostgreSQL half skipped: QV_TEST_PG_CONTROL names no cluster of this test's own "
                            "(scripts/with-postgres.sh gives one)";
        ASSERT_NO_FATAL_FAILURE(qv::test::useServer(own, server));
        ASSERT_NO_FATAL_FAILURE(qv::test::openDatabase(db, dictionary(), dir, {"ScoreBoard"}, server));
        ctx = std::make_unique<ThreadContext>(*db);
        ctx->setErrorHandler([this](const ErrorReport& r) { reports.push_back(r); });
        Table& sb = ctx->table(t::ScoreBoard);
        ASSERT_TRUE(sb.prime().ok());
        sb.rec().set(f::SB::PUNTOAKA, std::int64_t(3));
        ASSERT_TRUE(sb.insert().ok());
    }

    void TearDown() override
    {
        pg.restore();
        qunsetenv("PGPASSFILE");
    }

    void cluster(const char* what) { pg.run(what); }
    void askForPasswords(bool ask) { pg.askForPasswords(ask); }

    Status fetchBout(Record& out)
    {
        Table& sb = ctx->table(t::ScoreBoard);
        sb.rec().set(f::SB::IDCOMBATE, std::int64_t(1));
        const Status s = sb.fetch(k::SB::KEYIDCOMBATE);
        out = sb.rec();
        return s;
    }

    Status writeAka(std::int64_t points)
    {
        Table& sb = ctx->table(t::ScoreBoard);
        Record r;
        if (Status s = fetchBout(r); !s.ok())
            return s;
        sb.rec().set(f::SB::PUNTOAKA, points);
        return sb.update();
    }

    qv::test::OwnCluster pg;
    QTemporaryDir dir;
    qv::test::ServerSchema own; // its connection dies with the server; the cluster goes with its schemas
    std::optional<ServerConnection> server;
    std::unique_ptr<Database> db;
    std::unique_ptr<ThreadContext> ctx;
    std::vector<ErrorReport> reports;
};

TEST_F(ServerRestart, WhileTheServerIsDownEveryOperationSaysSoAndAfterwardsTheyWorkAgain)
{
    cluster("stop");
    ASSERT_TRUE(pg.stopped());
    Record r;
    for (int attempt = 0; attempt < 2; ++attempt) { // the first meets the dead connection, the second no server
        const Status read = fetchBout(r);
        EXPECT_FALSE(read.ok()) << "a read without a server reported success";
        EXPECT_TRUE(read.message.contains(server->describe())) << read.message.toStdString();
        const Status write = writeAka(9);
        EXPECT_FALSE(write.ok()) << "a write without a server reported success";
    }
    cluster("start");

    ASSERT_TRUE(fetchBout(r).ok());
    EXPECT_EQ(r.lng(f::SB::PUNTOAKA), 3); // nothing of the refused writes got through
    ASSERT_TRUE(writeAka(5).ok());
    ASSERT_TRUE(fetchBout(r).ok());
    EXPECT_EQ(r.lng(f::SB::PUNTOAKA), 5);
}

// The connection died unseen while the server restarted between two operations: the first operation after it,
// a read or a write, connects again and goes through; nothing is written twice.
TEST_F(ServerRestart, TheFirstOperationAfterARestartGoesThrough)
{
    for (const bool readFirst : {true, false}) {
        SCOPED_TRACE(readFirst ? "a read first" : "a write first");
        ASSERT_TRUE(writeAka(4).ok());
        cluster("stop");
        cluster("start");
        reports.clear();
        Record r;
        if (readFirst) {
            const Status read = fetchBout(r);
            ASSERT_TRUE(read.ok()) << read.message.toStdString();
            EXPECT_EQ(r.lng(f::SB::PUNTOAKA), 4);
        }
        const Status write = writeAka(6);
        ASSERT_TRUE(write.ok()) << write.message.toStdString();
        EXPECT_TRUE(reports.empty()) << reports.front().text.toStdString();
        ASSERT_TRUE(fetchBout(r).ok());
        EXPECT_EQ(r.lng(f::SB::PUNTOAKA), 6);
    }
}

// A read whose connection the server ends under it (an administrator ends the session) connects again and reads.
TEST_F(ServerRestart, AReadOnAConnectionTheServerEndedConnectsAgain)
{
    ASSERT_TRUE(writeAka(4).ok());
    own.run("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = 'Quorvane'");
    Record r;
    const Status read = fetchBout(r);
    ASSERT_TRUE(read.ok()) << read.message.toStdString();
    EXPECT_EQ(r.lng(f::SB::PUNTOAKA), 4);
}

// The server comes back asking for a password that the password file cannot give yet (others may read it): the
// operations say so, as a start would; once the file is mended the next one connects without a restart.
TEST_F(ServerRestart, AServerThatComesBackAskingForAPasswordIsReachedOnceThePasswordFileIsMended)
{
    QString reason;
    auto store = qv::sec::SecurityStore::open(
        {dir.path(), QStringLiteral("QuorvixDemo2024"), {}, qv::sec::PasswordCost::fastest(), server}, &reason);
    ASSERT_TRUE(store) << reason.toStdString();
    const QString password = QUuid::createUuid().toString(QUuid::Id128);
    own.run("ALTER ROLE CURRENT_USER PASSWORD '" + password.toStdString() + "'");
    const QString passFile = dir.filePath(QStringLiteral("pgpass"));
    {
        QFile f(passFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((server->host + QStringLiteral(":*:*:*:") + password + QLatin1Char('\n')).toUtf8());
    }
    ASSERT_EQ(::chmod(QFile::encodeName(passFile).constData(), 0644), 0);
    qputenv("PGPASSFILE", QFile::encodeName(passFile));
    ASSERT_NO_FATAL_FAILURE(askForPasswords(true));

    reports.clear();
    Status s = writeAka(5);
    EXPECT_FALSE(s.ok());
    ASSERT_FALSE(reports.empty());
    EXPECT_TRUE(s.message.contains(QStringLiteral("asks for the password"))) << s.message.toStdString();
    EXPECT_TRUE(s.message.contains(QStringLiteral("chmod 600 ") + passFile)) << s.message.toStdString();
    EXPECT_FALSE(s.message.contains(password));
    EXPECT_EQ(store->userCount(), -1);

    ASSERT_EQ(::chmod(QFile::encodeName(passFile).constData(), 0600), 0);
    s = writeAka(6);
    ASSERT_TRUE(s.ok()) << s.message.toStdString();
    Record r;
    ASSERT_TRUE(fetchBout(r).ok());
    EXPECT_EQ(r.lng(f::SB::PUNTOAKA), 6);
    EXPECT_EQ(store->userCount(), 0);
}

TEST_F(ServerRestart, TheUsersComeBackWithTheServer)
{
    QString reason;
    auto store = qv::sec::SecurityStore::open(
        {dir.path(), QStringLiteral("QuorvixDemo2024"), {}, qv::sec::PasswordCost::fastest(), server}, &reason);
    ASSERT_TRUE(store) << reason.toStdString();
    ASSERT_TRUE(
        store->createFirstUser({QStringLiteral("boss"), {}, {}, true, true, {}}, QStringLiteral("boss-Secret-1")));
    cluster("stop");
    EXPECT_EQ(store->login(QStringLiteral("boss"), QStringLiteral("boss-Secret-1")).error,
              qv::sec::Error::StoreFailure);
    EXPECT_EQ(store->userCount(), -1);
    cluster("start");
    EXPECT_EQ(store->userCount(), 1);
    EXPECT_TRUE(store->login(QStringLiteral("boss"), QStringLiteral("boss-Secret-1")));

    // a restart while the store is idle: the first login after it goes through
    cluster("stop");
    cluster("start");
    EXPECT_TRUE(store->login(QStringLiteral("boss"), QStringLiteral("boss-Secret-1")));
}

} // namespace
