// The store's file holds password hashes: it and its side files are for the owner's account only.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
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

} // namespace
} // namespace qv::sec::test
