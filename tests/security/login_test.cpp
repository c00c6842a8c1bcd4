// First user, logins as the login window drives them, password and login changes, the stored hashes.
#include <sqlite3.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include "security/login_attempts.h"
#include "store_fixture.h"

using namespace qv::sec;
using namespace qv::sec::test;

namespace {

using FirstUser = StorePlace;

// Each step relies on the one before. The refused calls must leave the store empty, or the valid
// createFirstUser after them would fail with StoreNotEmpty.
TEST_P(FirstUser, AnEmptyStoreGetsOneSupervisorAndThenNoMore)
{
    auto store = openHere();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->userCount(), 0);
    EXPECT_EQ(store->mainAccessPoint(), "QuorvixDemo2024 | Main");
    EXPECT_EQ(store->login("admin", "admin").error, Error::InvalidLogin); // no built-in user

    // Each of these two calls has a single fault, so the error code shows which check refused it:
    // first a five-character password, then a login of blanks with a good password.
    EXPECT_EQ(store->createFirstUser(user("first"), "short").error, Error::PasswordTooShort);
    EXPECT_EQ(store->createFirstUser(user("  "), kBossPassword).error, Error::InvalidText);
    EXPECT_EQ(store->userCount(), 0);

    // Both flags are asked for as false, yet the session below must be a supervisor's. The login
    // succeeding at all shows the user was made active too, since a disabled user gets
    // InvalidLogin.
    const UserData asked = user("first", {.supervisor = false, .active = false}, "First User");
    ASSERT_TRUE(store->createFirstUser(asked, kBossPassword));
    EXPECT_EQ(store->userCount(), 1);
    const auto session = store->login("first", kBossPassword);
    ASSERT_TRUE(session);
    EXPECT_TRUE(session.value.supervisor());
    EXPECT_EQ(session.value.name(), "First User");

    // A second program on the same folder sees the user and cannot make another first user.
    auto other = openHere();
    ASSERT_TRUE(other);
    EXPECT_EQ(other->userCount(), 1);
    EXPECT_EQ(other->createFirstUser(user("second"), kJudgePassword).error, Error::StoreNotEmpty);
    EXPECT_TRUE(other->login("first", kBossPassword));
}

using LoginFlowTest = StoreTest;

// The login window's OK button, attempt after attempt, until the window closes or the attempts run out.
TEST_P(LoginFlowTest, AttemptsAsTheWindowMakesThem)
{
    // The attempts are what the user would type. attemptsMade can be lower than their number,
    // because the loop stops once the window closes, and closed is also true after a successful
    // login.
    struct Case {
        const char* what;
        std::uint32_t options;
        std::vector<std::pair<const char*, const char*>> attempts;
        int attemptsMade;
        int invalidShown;
        bool closed;
        const char* signedInAs; // nullptr: nobody
    };
    // Options 96 is 64 + 32, so bit 64 is set and the third failure closes the window. In "wrong
    // password three times" the fourth pair is correct but never tried: 3 attempts, 3 messages,
    // closed, nobody signed in. With 32 alone the same fourth attempt is reached and signs the
    // judge in.
    const Case cases[] = {
        {"correct login", 96, {{"judge", kJudgePassword}}, 1, 0, true, "judge"},
        {"login ignores case and blanks", 96, {{" JUDGE ", kJudgePassword}}, 1, 0, true, "judge"},
        {"wrong password three times",
         96,
         {{"judge", "nope-1234"}, {"judge", "nope-5678"}, {"judge", "nope-9012"}, {"judge", kJudgePassword}},
         3,
         3,
         true,
         nullptr},
        {"right at the third attempt",
         96,
         {{"judge", "nope-1234"}, {"nobody", kJudgePassword}, {"judge", kJudgePassword}},
         3,
         2,
         true,
         "judge"},
        {"without bit 64 the window stays open",
         32,
         {{"judge", "x"}, {"judge", "y"}, {"judge", "z"}, {"judge", kJudgePassword}},
         4,
         3,
         true,
         "judge"},
        {"disabled user", 96, {{"retired", kRetiredPassword}}, 1, 1, false, nullptr},
        {"unknown user", 96, {{"ghost", kJudgePassword}}, 1, 1, false, nullptr},
        {"password of another user", 96, {{"judge", kBossPassword}}, 1, 1, false, nullptr},
        {"empty password", 96, {{"judge", ""}}, 1, 1, false, nullptr},
    };
    for (const Case& c : cases) {
        // The counter and the session are new for each case, but the store is shared. Judge's
        // failures add up in it across the rows, so the later rows also need the store itself not
        // to lock a login out.
        LoginAttempts attempts(c.options);
        Session session;
        int invalid = 0;
        bool closed = false;
        for (const auto& [login, password] : c.attempts) {
            auto result = store->login(QString::fromUtf8(login), QString::fromUtf8(password));
            // A wrong login is an expected outcome here. Another error would mean the store
            // failed, and counting it as a bad attempt would hide that.
            EXPECT_TRUE(result.ok() || result.error == Error::InvalidLogin) << c.what;
            const auto step = attempts.record(result.ok());
            invalid += step.showInvalidLogin;
            if (result)
                session = result.value;
            // The assignment is intended: it keeps the last step's answer for the check after the
            // loop.
            if ((closed = step.closeWindow))
                break;
        }
        EXPECT_EQ(attempts.attempts(), c.attemptsMade) << c.what;
        EXPECT_EQ(invalid, c.invalidShown) << c.what;
        EXPECT_EQ(closed, c.closed) << c.what;
        if (c.signedInAs) {
            EXPECT_EQ(session.login(), c.signedInAs) << c.what;
            EXPECT_FALSE(session.supervisor()) << c.what;
        } else {
            EXPECT_FALSE(session.signedIn()) << c.what;
        }
    }
}

TEST_P(LoginFlowTest, ChangePasswordNeedsTheOldOne)
{
    // Each refusal has one thing wrong: the old password, the new one's length, then a session
    // nobody signed in to.
    EXPECT_EQ(store->changePassword(judge, "wrong-old-pass", "new-Secret-1"), Error::WrongPassword);
    EXPECT_EQ(store->changePassword(judge, kJudgePassword, "short"), Error::PasswordTooShort);
    EXPECT_EQ(store->changePassword(Session(), kJudgePassword, "new-Secret-1"), Error::NotSignedIn);
    EXPECT_TRUE(store->login("judge", kJudgePassword)); // nothing changed so far

    EXPECT_EQ(store->changePassword(judge, kJudgePassword, "new-Secret-1"), Error::None);
    EXPECT_EQ(store->login("judge", kJudgePassword).error, Error::InvalidLogin);
    EXPECT_TRUE(store->login("judge", "new-Secret-1"));
}

TEST_P(LoginFlowTest, ChangeLoginReplacesTheSessionOnlyOnSuccess)
{
    // Works on a copy, because changeLogin replaces the session passed to it.
    Session session = judge;
    EXPECT_EQ(store->changeLogin(session, "boss", "not-the-password"), Error::InvalidLogin);
    EXPECT_EQ(session.login(), "judge");
    // The password is right here, so the refusal comes from the user being disabled, and it gives
    // the same error as a wrong password.
    EXPECT_EQ(store->changeLogin(session, "retired", kRetiredPassword), Error::InvalidLogin);
    EXPECT_EQ(session.login(), "judge");

    EXPECT_EQ(store->changeLogin(session, "boss", kBossPassword), Error::None);
    EXPECT_EQ(session.login(), "boss");
    EXPECT_TRUE(session.supervisor());

    SecurityStore::logout(session);
    EXPECT_FALSE(session.signedIn());
    EXPECT_EQ(session.userId(), 0);
}

// Every byte the store keeps, searched for every password it was given.
TEST_P(LoginFlowTest, TheStoreHoldsNoPasswordInClear)
{
    // Covers both ways a password is replaced, by its owner and by a supervisor, so the search
    // below has five passwords to look for.
    ASSERT_EQ(store->changePassword(judge, kJudgePassword, "judge-Changed-7781"), Error::None);
    ASSERT_EQ(store->setPassword(boss, retiredId, "retired-Reset-3390"), Error::None);
    // Closes the store before its files are read as raw bytes.
    store.reset();

    const QByteArray everything = everythingStored();
    // Without this, an empty read would let every search below pass.
    ASSERT_FALSE(everything.isEmpty());
    for (const char* password :
         {kBossPassword, kJudgePassword, kRetiredPassword, "judge-Changed-7781", "retired-Reset-3390"}) {
        EXPECT_FALSE(everything.contains(password)) << password;
        EXPECT_FALSE(everything.contains(QString::fromUtf8(password).toUtf8().toBase64())) << password;
    }
    // Proves that the bytes searched do include the password hashes.
    EXPECT_TRUE(everything.contains("$argon2id$"));
}

TEST_P(LoginFlowTest, ALoginRehashesAPasswordMadeWithAnOlderCost)
{
    // One query serves both stores: PostgreSQL folds the unquoted names to lower case, and the
    // fixture has set the search path to the test's schema.
    const std::string hashOfJudge = "SELECT PasswordHash FROM Users WHERE Login = 'judge'";
    const std::string before = stored(hashOfJudge);
    EXPECT_NE(before.find("$argon2id$v=19$m=8,t=1,"), std::string::npos) << before;
    store.reset();

    // Two passes and 16384 bytes. The hash text gives memory in KiB, so 16384 / 1024 appears as
    // m=16 with t=2, against m=8,t=1 before.
    const PasswordCost dearer{2, 16384};
    store = openHere(dearer);
    ASSERT_TRUE(store);
    // Goes before the correct login, since a new hash can only be made from the right password and
    // that login replaces the old one.
    EXPECT_EQ(store->login("judge", "wrong-Secret-0000").error, Error::InvalidLogin);
    EXPECT_EQ(stored(hashOfJudge), before); // a failed login changes nothing

    ASSERT_TRUE(store->login("judge", kJudgePassword));
    const std::string after = stored(hashOfJudge);
    EXPECT_NE(after.find("$argon2id$v=19$m=16,t=2,"), std::string::npos) << after;
    EXPECT_TRUE(store->login("judge", kJudgePassword));
}

TEST(StoreFile, AFileThatIsNoDatabaseIsReportedAndLeftAlone)
{
    QTemporaryDir dir;
    QFile f(QDir(dir.path()).filePath(kStoreFileName));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The content is kept so that the file can be compared byte for byte after the refused open.
    const QByteArray junk(8192, 'x');
    f.write(junk);
    f.close();

    QString reason;
    EXPECT_FALSE(SecurityStore::open({dir.path(), "QuorvixDemo2024", "", PasswordCost::fastest()}, &reason));
    EXPECT_TRUE(reason.contains(kStoreFileName)) << reason.toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), junk);
}

TEST(ServerStore, AnotherProgramsUsersTableIsRefusedByNameAndLeftAlone)
{
    qv::test::ServerSchema own;
    std::optional<qv::db::ServerConnection> server;
    ASSERT_NO_FATAL_FAILURE(qv::test::useServer(own, server));
    // useServer can leave the server empty without a fatal failure, so the macro above does not
    // end the test in that case.
    if (!server)
        return;
    // The schema name is quoted to keep its exact spelling. The table takes a name the store uses
    // itself, but with a foreign column.
    const std::string table = "\"" + own.name() + "\".users";
    own.run("CREATE TABLE " + table + " (who TEXT)");
    own.run("INSERT INTO " + table + " VALUES ('someone else')");

    QString reason;
    EXPECT_FALSE(SecurityStore::open({{}, "QuorvixDemo2024", "", PasswordCost::fastest(), server}, &reason));
    EXPECT_TRUE(reason.contains("users") && reason.contains("another program")) << reason.toStdString();
    EXPECT_EQ(own.value("SELECT string_agg(who, ',') FROM " + table), "someone else");
    // A count of 1 means the refused open left none of the store's own tables behind.
    EXPECT_EQ(own.value("SELECT count(*) FROM pg_tables WHERE schemaname = '" + own.name() + "'"), "1");
}

// Runs every test of the fixture once for each kind of store. The two plain TESTs above stay out,
// as each concerns one kind only.
INSTANTIATE_TEST_SUITE_P(Stores, FirstUser, qv::test::bothStores(), qv::test::storeName);
INSTANTIATE_TEST_SUITE_P(Stores, LoginFlowTest, qv::test::bothStores(), qv::test::storeName);

} // namespace
