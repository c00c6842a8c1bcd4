// Access strings through the store, and the rule that only an active supervisor manages users and rights.
#include "security/messages.h"
#include "store_fixture.h"

using namespace qv::sec;
using namespace qv::sec::test;

namespace {

using AccessTest = StoreTest;

TEST_P(AccessTest, NobodyHasAccessUntilGivenIt)
{
    EXPECT_FALSE(store->mayOpen(judge, "Main"));
    EXPECT_EQ(store->accessString(judge, "Main"), noAccess());
    // A default-constructed Session is not signed in, and gets the same refusal string as a user
    // who has been given nothing.
    EXPECT_EQ(store->accessString(Session(), "Main"), noAccess());
    EXPECT_EQ(store->accessString(boss, "Main"), fullAccess()); // a supervisor has every right

    ASSERT_EQ(store->setUserAccess(boss, judgeId, "Main", "0111"), Error::None);
    EXPECT_FALSE(store->mayOpen(judge, "Main")); // the later places do not open the window
    ASSERT_EQ(store->setUserAccess(boss, judgeId, "Main", "101"), Error::None);
    EXPECT_TRUE(store->mayOpen(judge, "Main"));
    EXPECT_TRUE(store->mayOpen(judge, "main")); // procedure names ignore case
    // Only "101" was set. The remaining places follow the groups, and as no group grants them they
    // read '0'.
    EXPECT_TRUE(store->accessString(judge, "Main").startsWith("101000"));
    EXPECT_FALSE(store->mayOpen(judge, "AboutUs"));

    // A disabled or removed user's session opens nothing any more.
    UserData data = user("judge", {.active = false});
    // The judge session is never renewed in this test, so these checks pass only if the store
    // consults the user's current record on every call instead of what held at login.
    ASSERT_EQ(store->updateUser(boss, judgeId, data), Error::None);
    EXPECT_FALSE(store->mayOpen(judge, "Main"));
    data.active = true;
    ASSERT_EQ(store->updateUser(boss, judgeId, data), Error::None);
    // Access returns without another setUserAccess, so disabling a user must leave the stored
    // access strings in place.
    EXPECT_TRUE(store->mayOpen(judge, "Main"));
    ASSERT_EQ(store->removeUser(boss, judgeId), Error::None);
    EXPECT_FALSE(store->mayOpen(judge, "Main"));
}

TEST_P(AccessTest, GroupsGrantAndAUsersOwnRefusalWins)
{
    const auto referees = store->addGroup(boss, {"Referees", "Mat referees"});
    // The steps below use referees.value as the group's id, so the test stops here if the group
    // was not created.
    ASSERT_TRUE(referees);
    ASSERT_EQ(store->setGroupAccess(boss, referees.value, "UpDatePantallaScoreBoardClasico", "11"), Error::None);
    EXPECT_FALSE(store->mayOpen(judge, "UpDatePantallaScoreBoardClasico")); // not a member yet

    // Membership is set through the whole user record, and the session opened earlier picks it up
    // without a new login.
    ASSERT_EQ(store->updateUser(boss, judgeId, user("judge", {.groups = {referees.value}})), Error::None);
    EXPECT_TRUE(store->accessString(judge, "UpDatePantallaScoreBoardClasico").startsWith("110"));

    // The first place follows the group's '1' and the second is refused, so "11" from the group
    // becomes "100" in effect.
    ASSERT_EQ(store->setUserAccess(boss, judgeId, "UpDatePantallaScoreBoardClasico", "-0"), Error::None);
    EXPECT_TRUE(store->accessString(judge, "UpDatePantallaScoreBoardClasico").startsWith("100"));
    // Now the first place itself is refused, and that place alone decides mayOpen, so the group's
    // grant no longer helps.
    ASSERT_EQ(store->setUserAccess(boss, judgeId, "UpDatePantallaScoreBoardClasico", "0"), Error::None);
    EXPECT_FALSE(store->mayOpen(judge, "UpDatePantallaScoreBoardClasico"));

    // Back to "as the groups say": the user's own string is gone.
    ASSERT_EQ(store->setUserAccess(boss, judgeId, "UpDatePantallaScoreBoardClasico", ""), Error::None);
    EXPECT_EQ(store->userAccess(boss, judgeId, "UpDatePantallaScoreBoardClasico").value, inheritedAccess());
    EXPECT_TRUE(store->mayOpen(judge, "UpDatePantallaScoreBoardClasico"));

    // Removing a group must also take its id out of every user's list, otherwise users would keep
    // pointing at a group that is gone. The loop below checks this for each user, not only for
    // judge.
    ASSERT_EQ(store->removeGroup(boss, referees.value), Error::None);
    EXPECT_FALSE(store->mayOpen(judge, "UpDatePantallaScoreBoardClasico"));
    const auto users = store->users(boss);
    ASSERT_TRUE(users);
    for (const auto& u : users.value)
        EXPECT_TRUE(u.data.groups.empty()) << u.data.login.toStdString();
}

TEST_P(AccessTest, AccessPointsAreRecordedForTheRightsWindows)
{
    // The result is ignored on purpose: asking for an access string is what records the procedure
    // name, without a declareAccessPoint call.
    store->accessString(judge, "NotaShikakuAo1");
    // The declared list has 250 bars after its single name, yet it is read back as just "Access",
    // so the store keeps or returns the compact form.
    ASSERT_EQ(store->declareAccessPoint("Main", QStringLiteral("Access") + QString(250, u'|')), Error::None);
    const auto points = store->accessPoints(boss);
    ASSERT_TRUE(points);
    std::map<QString, QString> byName;
    for (const auto& p : points.value)
        byName[p.name] = p.rights;
    // count() is used because operator[] would insert a missing name and hide its absence.
    EXPECT_EQ(byName.count("NotaShikakuAo1"), 1u);
    EXPECT_EQ(byName["Main"], "Access");
    EXPECT_EQ(store->declareAccessPoint("", "Access"), Error::InvalidText);
}

TEST_P(AccessTest, OnlyAnActiveSupervisorManages)
{
    const UserData newcomer = user("newcomer");
    const QString password = QStringLiteral("newcomer-Secret-1");
    // The two sessions fail for different reasons: judge is signed in without being a supervisor,
    // and Session() is not signed in at all. Every managing call must report the matching error,
    // reads included.
    for (const Session& acting : {judge, Session()}) {
        const Error expected = acting.signedIn() ? Error::NotSupervisor : Error::NotSignedIn;
        EXPECT_EQ(store->addUser(acting, newcomer, password).error, expected);
        EXPECT_EQ(store->users(acting).error, expected);
        // Here judge tries to promote itself, and further down to grant itself Main. The checks
        // after the loop confirm that neither the user count nor its access changed.
        EXPECT_EQ(store->updateUser(acting, judgeId, user("judge", {.supervisor = true})), expected);
        EXPECT_EQ(store->setPassword(acting, retiredId, password), expected);
        EXPECT_EQ(store->removeUser(acting, retiredId), expected);
        EXPECT_EQ(store->addGroup(acting, {"Mine", ""}).error, expected);
        EXPECT_EQ(store->groups(acting).error, expected);
        EXPECT_EQ(store->setUserAccess(acting, judgeId, "Main", "1"), expected);
        EXPECT_EQ(store->userAccess(acting, judgeId, "Main").error, expected);
        EXPECT_EQ(store->accessPoints(acting).error, expected);
    }
    EXPECT_EQ(store->userCount(), 3);
    EXPECT_FALSE(store->mayOpen(judge, "Main"));

    // A supervisor who has been demoted keeps the session but loses the right to manage.
    ASSERT_EQ(store->updateUser(boss, judgeId, user("judge", {.supervisor = true})), Error::None);
    // A fresh login is needed because supervisor() is read from the session, and the judge session
    // dates from before the promotion.
    const Session promoted = store->login("judge", kJudgePassword).value;
    ASSERT_TRUE(promoted.supervisor());
    EXPECT_TRUE(store->users(promoted));
    ASSERT_EQ(store->updateUser(boss, judgeId, user("judge")), Error::None);
    EXPECT_EQ(store->users(promoted).error, Error::NotSupervisor);
    // The full access of a supervisor goes with the demotion too. judge has no access string of
    // its own for Main, so nothing is left to open it.
    EXPECT_FALSE(store->mayOpen(promoted, "Main"));
}

TEST_P(AccessTest, OneActiveSupervisorAlwaysRemains)
{
    // user("boss") without options leaves supervisor off, so this is a demotion, refused while
    // boss is the only active supervisor.
    EXPECT_EQ(store->updateUser(boss, boss.userId(), user("boss")), Error::LastSupervisor);
    // This change keeps the supervisor flag but disables the acting user's own account, which is
    // reported as OwnAccount even though boss is also the last supervisor.
    EXPECT_EQ(store->updateUser(boss, boss.userId(), user("boss", {.supervisor = true, .active = false})),
              Error::OwnAccount);
    EXPECT_EQ(store->removeUser(boss, boss.userId()), Error::OwnAccount);
    EXPECT_TRUE(store->login("boss", kBossPassword).value.supervisor()); // refused changes left no trace

    // With judge as a second active supervisor, the same demotion that failed above succeeds. The
    // rule protects the existence of one supervisor, not a particular user, and boss can still log
    // in afterwards.
    ASSERT_EQ(store->updateUser(boss, judgeId, user("judge", {.supervisor = true})), Error::None);
    EXPECT_EQ(store->updateUser(boss, boss.userId(), user("boss")), Error::None);
    EXPECT_EQ(store->login("boss", kBossPassword).value.supervisor(), false);
}

TEST_P(AccessTest, RefusedInputChangesNothing)
{
    // Logins are compared without regard to case, both when adding a user and when renaming one.
    EXPECT_EQ(store->addUser(boss, user("JUDGE"), "another-Secret-1").error, Error::DuplicateLogin);
    EXPECT_EQ(store->updateUser(boss, retiredId, user("Judge")), Error::DuplicateLogin);
    EXPECT_EQ(store->addUser(boss, user("tab\tname"), "another-Secret-1").error, Error::InvalidText);
    // This is the one call here that succeeds, showing that a single character is enough for a
    // login. It also accounts for the count below: three users from the fixture plus this one make
    // 4.
    EXPECT_EQ(store->addUser(boss, user("x"), "another-Secret-1").error, Error::None);
    EXPECT_EQ(store->addUser(boss, user("y", {.groups = {999}}), "another-Secret-1").error, Error::NoSuchGroup);
    EXPECT_EQ(store->setUserAccess(boss, judgeId, "Main", "1x"), Error::InvalidAccessString);
    EXPECT_EQ(store->setGroupAccess(boss, 999, "Main", "1"), Error::NoSuchGroup);
    EXPECT_EQ(store->setUserAccess(boss, 999, "Main", "1"), Error::NoSuchUser);
    EXPECT_EQ(store->removeUser(boss, 999), Error::NoSuchUser);
    EXPECT_EQ(store->userCount(), 4);
    // The unknown group must refuse the whole addition, not leave a user behind without groups.
    EXPECT_FALSE(store->login("y", "another-Secret-1"));
}

// Each TEST_P above runs once for every store that bothStores() supplies, so expectations must
// hold for all of them and not rely on the behaviour of one.
INSTANTIATE_TEST_SUITE_P(Stores, AccessTest, qv::test::bothStores(), qv::test::storeName);

} // namespace
