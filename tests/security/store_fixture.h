// A store in a temporary folder with the fastest password cost, and three users: "boss" (supervisor),
// "judge" (active) and "retired" (disabled).
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "security/security_store.h"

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

inline std::unique_ptr<SecurityStore> openStore(const QString& folder, PasswordCost cost = PasswordCost::fastest())
{
    QString reason;
    auto store =
        SecurityStore::open({folder, QStringLiteral("QuorvixDemo2024"), QStringLiteral("Quorvane"), cost}, &reason);
    EXPECT_TRUE(store) << reason.toStdString();
    return store;
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        store = openStore(dir.path());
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

    QTemporaryDir dir;
    std::unique_ptr<SecurityStore> store;
    Session boss, judge;
    std::int64_t judgeId = 0, retiredId = 0;
};

} // namespace qv::sec::test
