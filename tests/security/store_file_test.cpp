// The store's file holds password hashes: it and its side files are for the owner's account only.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "store_fixture.h"
#include "support/own_locks.h"

namespace qv::sec::test {
namespace {

// The permission bits of `file`; -1 when it is missing.
int modeOf(const QString& file)
{
    struct stat st {};
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// Runs with the usual umask, under which a file made without care is readable by everyone.
class StoreFileMode : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        saved = ::umask(022);
    }
    void TearDown() override { ::umask(saved); }

    QString file(const char* suffix = "") const
    {
        return QDir(dir.path()).filePath(QString::fromLatin1(kStoreFileName) + QString::fromLatin1(suffix));
    }

    QTemporaryDir dir;
    mode_t saved = 0;
};

TEST_F(StoreFileMode, ANewStoreAndItsSideFilesAreForTheOwnerOnly)
{
    auto store = openStore(dir.path());
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->createFirstUser(user("boss"), kBossPassword));
    // the store is open and has written: the write-ahead log and its index lie beside the file
    for (const char* suffix : {"", "-wal", "-shm"})
        EXPECT_EQ(modeOf(file(suffix)), 0600) << kStoreFileName << suffix;
}

TEST_F(StoreFileMode, AWiderStoreIsNarrowedWhenItIsOpened)
{
    auto first = openStore(dir.path());
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->createFirstUser(user("boss"), kBossPassword));
    // as an older version left them, while another program still has the store open
    for (const char* suffix : {"", "-wal", "-shm"})
        ASSERT_EQ(::chmod(QFile::encodeName(file(suffix)).constData(), 0644), 0) << suffix;

    auto second = openStore(dir.path());
    ASSERT_TRUE(second);
    for (const char* suffix : {"", "-wal", "-shm"})
        EXPECT_EQ(modeOf(file(suffix)), 0600) << kStoreFileName << suffix;
    EXPECT_TRUE(second->login(QStringLiteral("boss"), QString::fromLatin1(kBossPassword)));
}

// Making the file owner-only never opens a store file that is there already: closing that descriptor would drop
// the locks that the store already open in this process holds on it.
TEST_F(StoreFileMode, OpeningTheStoreAgainKeepsTheLocksOfTheOneOpen)
{
    auto first = openStore(dir.path());
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->createFirstUser(user("boss"), kBossPassword));
    const std::set<std::string> held = qv::test::ownLocks();
    ASSERT_FALSE(held.empty());
    auto second = openStore(dir.path());
    ASSERT_TRUE(second);
    EXPECT_EQ(qv::test::ownLocks(), held);
}

// A store that a build with fewer tables made is completed when it is opened; one that has them all opens without a
// write (its log stays empty).
TEST_F(StoreFileMode, AnOlderStoreIsCompletedAndACompleteOneOpensWithoutAWrite)
{
    {
        auto store = openStore(dir.path());
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->createFirstUser(user("boss"), kBossPassword));
    }
    auto run = [this](const char* sql) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(QFile::encodeName(file()).constData(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        std::string first;
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
            first = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return first;
    };
    run("DROP TABLE GroupAccess");
    run("DELETE FROM Settings WHERE Name = 'Schema'");
    ASSERT_TRUE(openStore(dir.path()));
    EXPECT_EQ(run("SELECT name FROM sqlite_master WHERE name = 'GroupAccess'"), "GroupAccess");

    auto again = openStore(dir.path());
    ASSERT_TRUE(again);
    EXPECT_EQ(QFileInfo(file("-wal")).size(), 0);
    EXPECT_EQ(again->userCount(), 1);
}

// A store whose pages are damaged is refused with what the check found, never with the library's last words.
TEST_F(StoreFileMode, ADamagedStoreSaysWhatIsDamaged)
{
    {
        auto store = openStore(dir.path());
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->createFirstUser(user("boss"), kBossPassword));
    }
    int root = 0, pageSize = 0;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(file()).constData(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master "
                           "WHERE type = 'table' AND name = 'Users'",
                           -1, &st, nullptr);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        root = sqlite3_column_int(st, 0);
        pageSize = sqlite3_column_int(st, 1);
        sqlite3_finalize(st);
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    ASSERT_GT(root, 1);
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(static_cast<qint64>(root - 1) * pageSize);
    f.write(QByteArray(pageSize, '\xA5'));
    f.close();

    QString reason;
    auto store = SecurityStore::open(
        {dir.path(), QStringLiteral("QuorvixDemo2024"), QStringLiteral("Quorvane"), PasswordCost::fastest(), {}},
        &reason);
    EXPECT_FALSE(store);
    EXPECT_TRUE(
        reason.startsWith(QStringLiteral("The security file %1 is damaged: ").arg(QDir::toNativeSeparators(file()))))
        << reason.toStdString();
    EXPECT_TRUE(reason.contains(QStringLiteral("page"), Qt::CaseInsensitive)) << reason.toStdString();
    EXPECT_FALSE(reason.contains(QStringLiteral("row available"))) << reason.toStdString();
}

} // namespace
} // namespace qv::sec::test
