// A store in a temporary folder, or in a schema of the test server, with the fastest password cost, and three
// users: "boss" (supervisor), "judge" (active) and "retired" (disabled).
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "security/security_store.h"
#include "support/database_fixture.h"

namespace qv::sec::test {

inline constexpr char kBossPassword[] = "boss-Secret-4471";
inline constexpr char kJudgePassword[] = "judge-Secret-9032";
inline constexpr char kRetiredPassword[] = "retired-Secret-5518";

struct UserFlags {
    bool supervisor = false;
    bool active = true;
    std::vector<std::int64_t> groups = {};
};

inline UserData user(const char* login, UserFlags flags = {}, const char* name = "")
{
    return {QString::fromUtf8(login), QString::fromUtf8(name), QString(), flags.supervisor, flags.active, flags.groups};
}

inline std::unique_ptr<SecurityStore> openStore(const QString& folder, PasswordCost cost = PasswordCost::fastest(),
                                                const std::optional<db::ServerConnection>& server = std::nullopt)
{
    QString reason;
    auto store = SecurityStore::open(
        {folder, QStringLiteral("QuorvixDemo2024"), QStringLiteral("Quorvane"), cost, server}, &reason);
    EXPECT_TRUE(store) << reason.toStdString();
    return store;
}

// Where the store lies: a file in a temporary folder, or a schema of its own on the test server (the server half
// is skipped, visibly, when no server is given).
class StorePlace : public ::testing::TestWithParam<qv::test::Store> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        if (GetParam() != qv::test::Store::Postgres)
            return;
        ASSERT_NO_FATAL_FAILURE(qv::test::useServer(serverSchema, server));
        if (server) // the test's own statements name the store's tables as the store does
            serverSchema.run("SET search_path = \"" + serverSchema.name() + "\"");
    }

    std::unique_ptr<SecurityStore> openHere(PasswordCost cost = PasswordCost::fastest())
    {
        return openStore(dir.path(), cost, server);
    }

    // A value as the store keeps it, read past the store: the first column of the first row of `sql`.
    std::string stored(const std::string& sql)
    {
        if (server)
            return serverSchema.value(sql);
        sqlite3* db = nullptr;
        std::string out;
        const QByteArray file = QDir(dir.path()).filePath(kStoreFileName).toUtf8();
        if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
            if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
                out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out;
    }

    // Every byte the store keeps: its files, or every row of its tables on the server as text.
    QByteArray everythingStored()
    {
        QByteArray all;
        if (server) {
            for (const char* table :
                 {"settings", "users", "usergroups", "groupmembers", "accesspoints", "useraccess", "groupaccess"})
                all += QByteArray::fromStdString(
                    stored(std::string("SELECT coalesce(string_agg(t::text, '|'), '') FROM ") + table + " t"));
            return all;
        }
        QDirIterator files(dir.path(), QDir::Files);
        while (files.hasNext()) {
            QFile f(files.next());
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
            all += f.readAll();
        }
        return all;
    }

    QTemporaryDir dir;
    qv::test::ServerSchema serverSchema; // dropped after the stores below are closed
    std::optional<db::ServerConnection> server;
};

class StoreTest : public StorePlace {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StorePlace::SetUp());
        if (IsSkipped())
            return;
        store = openHere();
        ASSERT_TRUE(store);
        const auto bossId = store->createFirstUser(user("boss", {}, "Head Referee"), kBossPassword);
        ASSERT_TRUE(bossId);
        boss = signIn("boss", kBossPassword);
        const auto j = store->addUser(boss, user("judge"), kJudgePassword);
        const auto r = store->addUser(boss, user("retired", {.active = false}), kRetiredPassword);
        ASSERT_TRUE(j && r);
        judgeId = j.value;
        retiredId = r.value;
        judge = signIn("judge", kJudgePassword);
    }

    Session signIn(const char* login, const char* password)
    {
        auto s = store->login(QString::fromUtf8(login), QString::fromUtf8(password));
        EXPECT_TRUE(s) << login;
        return s.value;
    }

    std::unique_ptr<SecurityStore> store;
    Session boss, judge;
    std::int64_t judgeId = 0, retiredId = 0;
};

} // namespace qv::sec::test
