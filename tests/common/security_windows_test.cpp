// The login flow and the security windows, driven through their widgets against a store in a temporary folder.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "common/security_layer.h"
#include "database/database.h"
#include "security/messages.h"
#include "support/runtime_calls.h"

using namespace qv;
using namespace qv::common;
using namespace qv::fw;

namespace {

// These passwords must be long enough for the store, which refuses a short one. The user-list test
// searches the recorded messages for a word that they share, so a new password there should
// contain it too.
constexpr char kBossPassword[] = "boss-Secret-4471";
constexpr char kJudgePassword[] = "judge-Secret-9032";
// Must equal the layer's message to the letter, since count() compares whole texts.
const QString kRestricted = QStringLiteral("Your access to this part of the program has been restricted.");

// A window of the program that the access strings guard.
class Plain : public Procedure {
public:
    // The smallest window the runtime can open. Its procedure name is also the name of the access
    // point under which rights to it are stored.
    Plain(Runtime& rt, db::ThreadContext& ctx) : Procedure(rt, ctx) {}
    QString name() const override { return QStringLiteral("BrowseThings"); }

protected:
    WindowDecl declaration() const override
    {
        WindowDecl w;
        w.caption = name();
        w.at = {0, 0, 100, 40};
        return w;
    }
};

class SecurityWindows : public ::testing::Test {
protected:
    void SetUp() override { reset(); }

    // A new store in a new folder, nobody signed in.
    void reset()
    {
        // Taken down from the top: the layer was built on the runtime, and the runtime on the
        // database. The old folder goes last, when nothing works in it any more.
        layer.reset();
        rt.reset();
        database.reset();
        messages.clear();
        answer = 0;
        boss = {};
        dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir->isValid());
        db::Status s;
        database = db::Database::open(schema, {dir->path(), dir->path(), {}}, s);
        ASSERT_TRUE(database);
        rt.open(*database, dir->filePath(QStringLiteral("Test.INI")));
        // Answers a message at once instead of showing it, and records it for count(). The result
        // is the position of the button, counted from 0.
        rt->setAnswerer([this](const Message& m) {
            messages.push_back(m);
            return answer;
        });
        rt->registerProcedure(QStringLiteral("BrowseThings"),
                              [](Runtime& r, db::ThreadContext& c) { return std::make_unique<Plain>(r, c); });
        // The cheapest password cost keeps the tests quick, as they create users and check
        // passwords many times over.
        layer = std::make_unique<SecurityLayer>(
            *rt, sec::SecurityOptions{dir->path(), QStringLiteral("QuorvixDemo2024"), QStringLiteral("Quorvane"),
                                      sec::PasswordCost::fastest()});
        // A fatal check in a helper leaves just that helper. GoogleTest skips the test body after
        // a failure in SetUp(), but a test that calls reset() itself runs on.
        ASSERT_TRUE(layer->isOpen()) << layer->error().toStdString();
        layer->install();
    }

    sec::SecurityStore& store() { return *layer->store(); }

    // "boss" (the first user, a supervisor) and "judge".
    void addUsers()
    {
        // The first user is created without a session, since nobody exists who could sign in;
        // adding the judge already needs the supervisor's session.
        ASSERT_TRUE(store().createFirstUser({QStringLiteral("boss"), {}, {}, true, true, {}}, kBossPassword));
        // This session belongs to the test and is not handed to the layer. With it a test can
        // prepare and inspect the store while somebody else, or nobody, is signed in to the
        // program.
        boss = store().login(QStringLiteral("boss"), kBossPassword).value;
        const auto j = store().addUser(boss, {QStringLiteral("judge"), {}, {}, false, true, {}}, kJudgePassword);
        ASSERT_TRUE(j);
        judgeId = j.value;
    }

    void signInAs(const char* login, const char* password)
    {
        // Signs in without the login window: the store checks the password, and the layer takes
        // over the session.
        const auto s = store().login(QString::fromLatin1(login), QString::fromLatin1(password));
        ASSERT_TRUE(s) << login;
        layer->adoptSession(s.value);
    }

    // Null unless a procedure of that name is open, which the tests use to see whether a window
    // has opened or closed.
    Procedure* window(const char* name) { return rt->find(QString::fromLatin1(name)); }

    static void type(Procedure* p, const char* control, const QString& text)
    {
        // Replaces the whole text of the field, so a test may type into it again after a failed
        // attempt.
        auto* e = qobject_cast<QLineEdit*>(p->window()->control(QString::fromLatin1(control)));
        ASSERT_TRUE(e) << control;
        e->setText(text);
    }

    static void press(Procedure* p, const char* control)
    {
        auto* b = qobject_cast<QPushButton*>(p->window()->control(QString::fromLatin1(control)));
        ASSERT_TRUE(b) << control;
        // The button's handler runs inside click(), so the results can be checked on the next
        // line. The window may have closed by then; look it up again with window() before using
        // it.
        b->click();
    }

    static QStandardItemModel* model(Procedure* p, const char* control)
    {
        auto* v = qobject_cast<QTableView*>(p->window()->control(QString::fromLatin1(control)));
        // Null when the control is not a table or its model is of another kind.
        return v ? qobject_cast<QStandardItemModel*>(v->model()) : nullptr;
    }

    // The row of a table whose first column reads `text`; -1 when none.
    static int rowOf(QStandardItemModel* m, const QString& text)
    {
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->item(r, 0)->text() == text)
                return r;
        return -1;
    }

    static void highlight(Procedure* p, const char* control, int row)
    {
        auto* v = qobject_cast<QTableView*>(p->window()->control(QString::fromLatin1(control)));
        // Makes the row the current one, as a click on it would; the list's change and delete
        // buttons and the grid of rights go by that row.
        v->setCurrentIndex(v->model()->index(row, 0));
    }

    int count(const QString& text) const
    {
        // Counts messages whose text and title both match, so a message of another window does not
        // pass for one of the security layer.
        return static_cast<int>(std::count_if(messages.begin(), messages.end(), [&](const Message& m) {
            return m.text == text && m.title == QLatin1String("Security");
        }));
    }

    // Declared in the order they are built on one another. Destruction runs the other way, layer,
    // runtime, database, folder, just as in reset().
    db::Schema schema;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<db::Database> database;
    test::OwnedRuntime rt;
    std::unique_ptr<SecurityLayer> layer;
    std::vector<Message> messages;
    int answer = 0;
    sec::Session boss;
    std::int64_t judgeId = 0;
};

TEST_F(SecurityWindows, SignInFlows)
{
    // One window of a flow: the window that must be open, the fields to fill, and the button that
    // ends the step.
    struct Step {
        const char* window;
        const char* button;
        std::vector<std::pair<const char*, const char*>> typed;
    };
    const QString wrong = QStringLiteral("not-the-password");
    const Step wrongJudge{kSecwinLoginScreen, "?OK", {{"?Login", "judge"}, {"?Password", "not-the-password"}}};
    const Step rightJudge{kSecwinLoginScreen, "?OK", {{"?Login", "judge"}, {"?Password", kJudgePassword}}};
    const std::vector<std::pair<const char*, const char*>> firstUser{
        {"?Login", "first"}, {"?Name", "First One"}, {"?Password", kBossPassword}, {"?Confirm", kBossPassword}};
    // Each case starts from a new store. `options` goes straight to signIn(): 96 is 64 + 32, and
    // the case with 32 alone shows what bit 64 changes, namely that the third failure ends the
    // login.
    struct Case {
        const char* what;
        bool withUsers;
        int options;
        std::vector<Step> steps;
        const char* signedInAs; // nullptr: done(false)
        int invalidLogins;      // "Invalid Login" messages
        int users;              // in the store afterwards
    };
    const Case cases[] = {
        {"no user: the first user, then the login",
         false,
         96,
         {{kSecwinFirstUser, "?OK", firstUser},
          {kSecwinLoginScreen, "?OK", {{"?Login", "first"}, {"?Password", kBossPassword}}}},
         "first",
         0,
         1},
        {"no user and the first-user window cancelled", false, 96, {{kSecwinFirstUser, "?Cancel", {}}}, nullptr, 0, 0},
        {"the first user's passwords differ: the window stays until cancelled",
         false,
         96,
         {{kSecwinFirstUser,
           "?OK",
           {{"?Login", "first"}, {"?Password", kBossPassword}, {"?Confirm", "other-password"}}},
          {kSecwinFirstUser, "?Cancel", {}}},
         nullptr,
         0,
         0},
        {"correct login", true, 96, {rightJudge}, "judge", 0, 2},
        {"wrong password three times with bit 64", true, 96, {wrongJudge, wrongJudge, wrongJudge}, nullptr, 3, 2},
        {"without bit 64 the window stays after three failures",
         true,
         32,
         {wrongJudge, wrongJudge, wrongJudge, rightJudge},
         "judge",
         3,
         2},
        {"a failure, then the right password", true, 96, {wrongJudge, rightJudge}, "judge", 1, 2},
        {"cancel", true, 96, {{kSecwinLoginScreen, "?Cancel", {}}}, nullptr, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        if (c.withUsers)
            addUsers();
        // signIn() returns while its window is still open and answers later through the callback,
        // so both the number of answers and the last one are kept.
        int answers = 0;
        bool signedIn = false;
        layer->signIn(c.options, [&](bool ok) {
            ++answers;
            signedIn = ok;
        });
        for (const Step& s : c.steps) {
            // No step but the last may bring the answer. Creating the first user, for instance,
            // leads on to the login window and does not sign anybody in.
            EXPECT_EQ(answers, 0);
            // Looked up anew for every step, because the step before may have closed its window
            // and opened the next.
            Procedure* p = window(s.window);
            ASSERT_TRUE(p) << s.window;
            EXPECT_FALSE(p->frameWidget()->isHidden());
            for (const auto& [control, text] : s.typed)
                type(p, control, QString::fromUtf8(text));
            press(p, s.button);
        }
        // Exactly one answer for the whole flow, however many attempts it took, and no window left
        // behind.
        EXPECT_EQ(answers, 1);
        EXPECT_TRUE(rt->openProcedures().empty());
        EXPECT_EQ(signedIn, c.signedInAs != nullptr);
        EXPECT_EQ(layer->session().login(), c.signedInAs ? QString::fromLatin1(c.signedInAs) : QString());
        EXPECT_EQ(count(QStringLiteral("Invalid Login")), c.invalidLogins);
        EXPECT_EQ(store().userCount(), c.users);
        for (const Message& m : messages) {
            // Neither the mistyped nor the right password may appear in any message shown to the
            // user.
            EXPECT_FALSE(m.text.contains(wrong));
            EXPECT_FALSE(m.text.contains(QLatin1String(kJudgePassword)));
        }
    }
    // the first user made through the window is a supervisor
    reset();
    layer->signIn(96, [](bool) {});
    Procedure* p = window(kSecwinFirstUser);
    ASSERT_TRUE(p);
    for (const auto& [control, text] : firstUser)
        type(p, control, QString::fromUtf8(text));
    press(p, "?OK");
    p = window(kSecwinLoginScreen);
    ASSERT_TRUE(p);
    type(p, "?Login", QStringLiteral("first"));
    type(p, "?Password", QString::fromLatin1(kBossPassword));
    press(p, "?OK");
    // Creating the user passes no choice of supervisor: the window has to set that right itself,
    // or nobody could manage the users afterwards.
    EXPECT_TRUE(layer->session().supervisor());
    EXPECT_TRUE(layer->isSupervisor());
}

TEST_F(SecurityWindows, TheFirstUserWindowOpensOnlyWhileTheStoreIsEmpty)
{
    addUsers();
    // Starts as true, so that false proves the callback ran. The refusal comes before open()
    // returns.
    bool answered = true;
    layer->open(QString::fromLatin1(kSecwinFirstUser), nullptr, [&](bool completed) { answered = completed; });
    EXPECT_FALSE(answered);
    EXPECT_FALSE(window(kSecwinFirstUser));
    EXPECT_EQ(count(sec::errorText(sec::Error::StoreNotEmpty)), 1);
}

TEST_F(SecurityWindows, OnlyASupervisorOpensTheUsersGroupsAndRightsWindows)
{
    addUsers();
    // The forms for a single user or group are listed beside the lists that normally open them:
    // they must refuse a direct call as well.
    const char* supervisorOnly[] = {kSecwinBrowseOperators, kSecwinBrowseUserGroups, kSecwinSetAllAccess,
                                    kSecwinSetAccess,       kSecwinUpdateOperator,   kSecwinUpdateUserGroup};
    signInAs("judge", kJudgePassword);
    for (const char* name : supervisorOnly) {
        SCOPED_TRACE(name);
        messages.clear();
        bool answered = true;
        layer->open(QString::fromLatin1(name), nullptr, [&](bool completed) { answered = completed; });
        EXPECT_FALSE(answered);
        EXPECT_FALSE(window(name));
        EXPECT_EQ(count(kRestricted), 1);
    }
    // Ctrl+F8 refused: the access point is not even declared
    layer->setAccess(QStringLiteral("UpdateThings"), QStringLiteral("Access|Print"));
    EXPECT_FALSE(window(kSecwinSetAccess));
    // Asked with the supervisor's own session, independent of the judge who is signed in to the
    // layer.
    const auto points = store().accessPoints(boss);
    ASSERT_TRUE(points);
    for (const auto& p : points.value)
        EXPECT_NE(p.name, "UpdateThings");

    // a supervisor may; one demoted since signing in no more
    signInAs("boss", kBossPassword);
    for (const char* name : {kSecwinBrowseOperators, kSecwinBrowseUserGroups, kSecwinSetAllAccess}) {
        layer->open(QString::fromLatin1(name));
        Procedure* p = window(name);
        ASSERT_TRUE(p) << name;
        // Closed before the next one opens, so that the following lookup finds a window this pass
        // has opened.
        p->finish(db::Response::Cancelled);
    }
    // The judge is promoted, signs in and is demoted again. The session still carries the flag
    // from sign-in, yet the window is refused, so the right must be looked up at the moment of
    // opening rather than taken from the session. The update carries no password, and the old one
    // stays valid.
    ASSERT_TRUE(store().updateUser(boss, judgeId, {QStringLiteral("judge"), {}, {}, true, true, {}}) ==
                sec::Error::None);
    signInAs("judge", kJudgePassword);
    ASSERT_TRUE(store().updateUser(boss, judgeId, {QStringLiteral("judge"), {}, {}, false, true, {}}) ==
                sec::Error::None);
    EXPECT_TRUE(layer->session().supervisor()) << "as at sign-in";
    messages.clear();
    layer->open(QString::fromLatin1(kSecwinBrowseOperators));
    EXPECT_FALSE(window(kSecwinBrowseOperators));
    EXPECT_EQ(count(kRestricted), 1);
}

TEST_F(SecurityWindows, TheAccessHookRefusesAWindowWithoutALeadingOne)
{
    addUsers();
    struct Case {
        const char* what;
        const char* login; // nullptr: nobody signed in
        const char* password;
        const char* ownAccess; // the user's own string for BrowseThings; nullptr: none
        bool opens;
    };
    // The first character of the access string decides: "1" opens the window, and "01" does not,
    // whatever follows the zero. A supervisor needs no string.
    const Case cases[] = {
        {"nobody signed in", nullptr, nullptr, nullptr, false},
        {"a user without rights", "judge", kJudgePassword, nullptr, false},
        {"a user whose string begins with 0", "judge", kJudgePassword, "01", false},
        {"a user whose string begins with 1", "judge", kJudgePassword, "1", true},
        {"a supervisor", "boss", kBossPassword, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        // Signs out whoever the case before left behind; a case without a login stays like this.
        layer->adoptSession(sec::Session());
        if (c.login)
            signInAs(c.login, c.password);
        // Sets the judge's string in every case. An empty one removes what the case before had
        // stored, so the cases do not depend on their order.
        ASSERT_EQ(store().setUserAccess(boss, judgeId, QStringLiteral("BrowseThings"),
                                        c.ownAccess ? QString::fromLatin1(c.ownAccess) : QString()),
                  sec::Error::None);
        Procedure* p = rt->start(QStringLiteral("BrowseThings"));
        EXPECT_EQ(p != nullptr, c.opens);
        // Asking with mayOpen() shows no message: the count on the next line still holds the
        // single refusal from start().
        EXPECT_EQ(layer->mayOpen(QStringLiteral("BrowseThings")), c.opens);
        EXPECT_EQ(count(kRestricted), c.opens ? 0 : 1);
        if (p)
            p->finish(db::Response::Cancelled);
        // called on a thread: a refused window answers Cancelled
        db::Response answered = db::Response::None;
        // A refused call still answers its caller, at once and with Cancelled. Without that, a
        // caller waiting for the window to finish would never go on.
        rt->call(QStringLiteral("BrowseThings"), layer->frameContext(), db::Request::View, nullptr,
                 [&](db::Response r) { answered = r; });
        if (c.opens) {
            window("BrowseThings")->finish(db::Response::Completed);
            EXPECT_EQ(answered, db::Response::Completed);
        } else {
            EXPECT_EQ(answered, db::Response::Cancelled);
        }
    }
}

TEST_F(SecurityWindows, ASupervisorManagesUsersThroughTheList)
{
    addUsers();
    const auto referees = store().addGroup(boss, {QStringLiteral("Referees"), {}});
    ASSERT_TRUE(referees);
    signInAs("boss", kBossPassword);
    layer->open(QString::fromLatin1(kSecwinBrowseOperators));
    Procedure* list = window(kSecwinBrowseOperators);
    ASSERT_TRUE(list);
    // The list refills this same model after each change, so the pointer holds for the whole test.
    // Row numbers do not: they are looked up by login each time.
    QStandardItemModel* rows = model(list, "?BROWSE:1");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->rowCount(), 2);

    // insert: passwords that differ write nothing; then a supervisor in the group
    press(list, "?INSERT:4");
    Procedure* form = window(kSecwinUpdateOperator);
    ASSERT_TRUE(form);
    EXPECT_FALSE(list->frameWidget()->isEnabled()) << "the list waits for its form";
    type(form, "?Login", QStringLiteral("timer"));
    type(form, "?Name", QStringLiteral("Time Keeper"));
    type(form, "?Password", QStringLiteral("timer-Secret-1234"));
    type(form, "?Confirm", QStringLiteral("timer-Secret-9999"));
    press(form, "?OK");
    // After the mismatch the form stays open with its password field emptied, while login and name
    // are kept. That is why just the two password fields are typed again below.
    EXPECT_EQ(count(QStringLiteral("The passwords do not match.")), 1);
    EXPECT_EQ(store().userCount(), 2);
    EXPECT_TRUE(qobject_cast<QLineEdit*>(form->window()->control(QStringLiteral("?Password")))->text().isEmpty());
    qobject_cast<QCheckBox*>(form->window()->control(QStringLiteral("?Supervisor")))->setChecked(true);
    QStandardItemModel* groups = model(form, "?Groups");
    ASSERT_EQ(groups->rowCount(), 1);
    // The store has one group, so it stands in the first row of the form's list.
    groups->item(0)->setCheckState(Qt::Checked);
    type(form, "?Password", QStringLiteral("timer-Secret-1234"));
    type(form, "?Confirm", QStringLiteral("timer-Secret-1234"));
    press(form, "?OK");
    EXPECT_FALSE(window(kSecwinUpdateOperator));
    EXPECT_EQ(rows->rowCount(), 3);
    const int timerRow = rowOf(rows, QStringLiteral("timer"));
    ASSERT_GE(timerRow, 0);
    EXPECT_EQ(rows->item(timerRow, 5)->text(), "Referees");
    // Signing in shows that the password stored is the one from the second attempt, and the
    // session tells whether the supervisor box was saved.
    const auto timer = store().login(QStringLiteral("timer"), QStringLiteral("timer-Secret-1234"));
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer.value.supervisor());

    // change the judge: a short new password writes nothing, a good one replaces the old
    highlight(list, "?BROWSE:1", rowOf(rows, QStringLiteral("judge")));
    press(list, "?CHANGE:4");
    form = window(kSecwinUpdateOperator);
    ASSERT_TRUE(form);
    EXPECT_EQ(qobject_cast<QLineEdit*>(form->window()->control(QStringLiteral("?Login")))->text(), "judge");
    type(form, "?Name", QStringLiteral("Renamed"));
    type(form, "?Password", QStringLiteral("short"));
    type(form, "?Confirm", QStringLiteral("short"));
    press(form, "?OK");
    EXPECT_EQ(count(sec::errorText(sec::Error::PasswordTooShort)), 1);
    // The new name was valid, but the refused password holds back the whole change: the list still
    // shows the empty name. The form keeps the name, and the second OK saves it together with the
    // longer password.
    EXPECT_EQ(rows->item(rowOf(rows, QStringLiteral("judge")), 1)->text(), "");
    type(form, "?Password", QStringLiteral("judge-New-Secret-77"));
    type(form, "?Confirm", QStringLiteral("judge-New-Secret-77"));
    press(form, "?OK");
    EXPECT_FALSE(window(kSecwinUpdateOperator));
    EXPECT_EQ(rows->item(rowOf(rows, QStringLiteral("judge")), 1)->text(), "Renamed");
    // Both halves matter: the old password has to stop working, and the new one has to work.
    EXPECT_FALSE(store().login(QStringLiteral("judge"), kJudgePassword));
    EXPECT_TRUE(store().login(QStringLiteral("judge"), QStringLiteral("judge-New-Secret-77")));

    // delete: not one's own account; the judge after "Yes"
    messages.clear();
    highlight(list, "?BROWSE:1", rowOf(rows, QStringLiteral("boss")));
    press(list, "?DELETE:4");
    // The signed-in supervisor cannot delete the own account, which also keeps at least one
    // supervisor in the store here.
    EXPECT_EQ(count(sec::errorText(sec::Error::OwnAccount)), 1);
    highlight(list, "?BROWSE:1", rowOf(rows, QStringLiteral("judge")));
    // With 1 the question is declined and the three rows stay. With 0, its first button, the same
    // press removes the judge.
    answer = 1; // "&No"
    press(list, "?DELETE:4");
    EXPECT_EQ(rows->rowCount(), 3);
    answer = 0;
    press(list, "?DELETE:4");
    EXPECT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rowOf(rows, QStringLiteral("judge")), -1);
    EXPECT_EQ(store().userCount(), 2);
    // Covers the messages since the last clear, the question and the refusal of the deletions. The
    // user names contain no such word, so a hit would mean a password.
    for (const Message& m : messages)
        EXPECT_FALSE(m.text.contains(QLatin1String("Secret")));
}

TEST_F(SecurityWindows, ASupervisorManagesUserGroupsThroughTheList)
{
    addUsers();
    signInAs("boss", kBossPassword);
    layer->open(QString::fromLatin1(kSecwinBrowseUserGroups));
    Procedure* list = window(kSecwinBrowseUserGroups);
    ASSERT_TRUE(list);
    QStandardItemModel* rows = model(list, "?BROWSE:1");
    // The third name differs from the first in case alone and is refused as a duplicate. Its form
    // therefore stays open and has to be cancelled before the list can be used again.
    for (const char* name : {"Referees", "Timers", "referees"}) {
        press(list, "?INSERT:4");
        Procedure* form = window(kSecwinUpdateUserGroup);
        ASSERT_TRUE(form);
        type(form, "?Name", QString::fromLatin1(name));
        press(form, "?OK");
    }
    EXPECT_EQ(count(sec::errorText(sec::Error::DuplicateGroup)), 1);
    press(window(kSecwinUpdateUserGroup), "?Cancel");
    // Two of the three inserts reached the list; the cancelled form added nothing.
    ASSERT_EQ(rows->rowCount(), 2);

    highlight(list, "?BROWSE:1", rowOf(rows, QStringLiteral("Timers")));
    press(list, "?CHANGE:4");
    Procedure* form = window(kSecwinUpdateUserGroup);
    ASSERT_TRUE(form);
    type(form, "?Description", QStringLiteral("keep the clock"));
    press(form, "?OK");
    EXPECT_EQ(rows->item(rowOf(rows, QStringLiteral("Timers")), 1)->text(), "keep the clock");

    // The highlight from the change is still in place, and `answer` is 0, the first button, should
    // the deletion ask.
    press(list, "?DELETE:4");
    EXPECT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(store().groups(boss).value.size(), 1u);
}

TEST_F(SecurityWindows, SetAccessRightsOfOneAccessPointAndOfAll)
{
    addUsers();
    const auto referees = store().addGroup(boss, {QStringLiteral("Referees"), {}});
    ASSERT_TRUE(referees);
    // Puts the judge into the group, so that the test can set a right of the group against the
    // judge's own.
    ASSERT_EQ(store().updateUser(boss, judgeId, {QStringLiteral("judge"), {}, {}, false, true, {referees.value}}),
              sec::Error::None);
    signInAs("boss", kBossPassword);

    // Ctrl+F8 in a window: its own procedure name is the access point
    Procedure* things = rt->start(QStringLiteral("BrowseThings"));
    ASSERT_TRUE(things);
    // The empty name makes the layer take the name of the procedure passed last. The second
    // argument names the rights, one column each, in the order in which their characters are
    // stored.
    layer->setAccess(QString(), QStringLiteral("Access|Print"), things);
    Procedure* rights = window(kSecwinSetAccess);
    ASSERT_TRUE(rights);
    EXPECT_EQ(rights->frameWidget()->windowTitle(), "Set Access Rights");
    EXPECT_EQ(rights->window()->displayedText(QStringLiteral("?AccessPoint")), "BrowseThings");
    QStandardItemModel* grid = model(rights, "?Rights");
    ASSERT_TRUE(grid);
    // One column for the user or group, then Access and Print.
    ASSERT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Access");
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), "Print");
    const int bossRow = rowOf(grid, QStringLiteral("User: boss"));
    const int judgeRow = rowOf(grid, QStringLiteral("User: judge"));
    const int groupRow = rowOf(grid, QStringLiteral("Group: Referees"));
    ASSERT_TRUE(bossRow >= 0 && judgeRow >= 0 && groupRow >= 0);
    EXPECT_FALSE(grid->item(bossRow, 1)->isEnabled()) << "a supervisor has every right";
    // Three states for a user: ticked and unticked are the user's own 1 and 0, and partly ticked
    // means nothing of one's own is set, so the groups decide. A group without the right is simply
    // unticked.
    EXPECT_EQ(grid->item(judgeRow, 1)->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(grid->item(groupRow, 1)->checkState(), Qt::Unchecked);
    // the space bar ticks the highlighted right, as a click in its box does
    auto* view = qobject_cast<QTableView*>(rights->window()->control(QStringLiteral("?Rights")));
    // The current cell must be in the column of the right, not in the one with the names, as the
    // key acts on that cell.
    view->setCurrentIndex(grid->index(groupRow, 1));
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(grid->item(groupRow, 1)->checkState(), Qt::Checked);
    press(rights, "?OK");
    EXPECT_FALSE(window(kSecwinSetAccess));
    EXPECT_TRUE(things->frameWidget()->isEnabled());
    // "10" is Access granted and Print not, in the order of the columns. Only the first two
    // characters are compared, since just two rights are declared here.
    EXPECT_EQ(store().groupAccess(boss, referees.value, QStringLiteral("BrowseThings")).value.left(2), "10");

    // all access points: the point is listed with its rights; the judge's own '0' takes the group's right away
    layer->open(QString::fromLatin1(kSecwinSetAllAccess));
    rights = window(kSecwinSetAllAccess);
    ASSERT_TRUE(rights);
    QStandardItemModel* points = model(rights, "?Points");
    const int point = rowOf(points, QStringLiteral("BrowseThings"));
    ASSERT_GE(point, 0);
    // Choosing a point fills the grid on the right with the rights stored for it, here the tick
    // the group got in the first window.
    highlight(rights, "?Points", point);
    grid = model(rights, "?Rights");
    ASSERT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(grid->item(rowOf(grid, QStringLiteral("Group: Referees")), 1)->checkState(), Qt::Checked);
    grid->item(rowOf(grid, QStringLiteral("User: judge")), 1)->setCheckState(Qt::Unchecked);
    // another point and back: the edit is kept
    highlight(rights, "?Points", point == 0 ? 1 : 0);
    highlight(rights, "?Points", point);
    EXPECT_EQ(grid->item(rowOf(grid, QStringLiteral("User: judge")), 1)->checkState(), Qt::Unchecked);
    press(rights, "?OK");
    EXPECT_FALSE(window(kSecwinSetAllAccess));
    // '0' is the refusal just set for Access; '-' marks Print, which was left undecided for this
    // user.
    EXPECT_EQ(store().userAccess(boss, judgeId, QStringLiteral("BrowseThings")).value.left(2), "0-");

    signInAs("judge", kJudgePassword);
    // The group grants Access with its 1, but the judge's own 0 goes before it.
    EXPECT_FALSE(layer->mayOpen(QStringLiteral("BrowseThings")));
    things->finish(db::Response::Cancelled);
}

TEST_F(SecurityWindows, OwnPasswordAndChangeOfLogin)
{
    addUsers();
    signInAs("judge", kJudgePassword);
    int changes = 0;
    // Connected after the judge has signed in, so it counts the changes of session that follow.
    QObject::connect(layer.get(), &SecurityLayer::sessionChanged, [&] { ++changes; });

    layer->open(QString::fromLatin1(kSecwinChangePassword));
    Procedure* p = window(kSecwinChangePassword);
    ASSERT_TRUE(p);
    type(p, "?OldPassword", QStringLiteral("not-the-password"));
    type(p, "?Password", QStringLiteral("judge-Newer-Secret-1"));
    type(p, "?Confirm", QStringLiteral("judge-Newer-Secret-1"));
    press(p, "?OK");
    // The wrong old password leaves the window open and the password unchanged; the next attempt
    // fills in all three fields again.
    EXPECT_EQ(count(sec::errorText(sec::Error::WrongPassword)), 1);
    type(p, "?OldPassword", QString::fromLatin1(kJudgePassword));
    type(p, "?Password", QStringLiteral("judge-Newer-Secret-1"));
    type(p, "?Confirm", QStringLiteral("judge-Newer-Secret-1"));
    press(p, "?OK");
    EXPECT_FALSE(window(kSecwinChangePassword));
    EXPECT_TRUE(store().login(QStringLiteral("judge"), QStringLiteral("judge-Newer-Secret-1")));

    // Starts as true, so that the false after Cancel can come only from the callback.
    bool changed = true;
    layer->changeLogin([&](bool c) { changed = c; });
    p = window(kSecwinChangeLogin);
    ASSERT_TRUE(p);
    type(p, "?Login", QStringLiteral("boss"));
    type(p, "?Password", QStringLiteral("wrong-password"));
    press(p, "?OK");
    EXPECT_EQ(count(QStringLiteral("Invalid Login")), 1);
    // A failed attempt does not sign the judge out. The session is replaced once the new login
    // succeeds, and sessionChanged is sent then, not for the failure or the cancel.
    EXPECT_EQ(layer->session().login(), "judge");
    press(p, "?Cancel");
    EXPECT_FALSE(changed);
    EXPECT_EQ(changes, 0);

    layer->changeLogin([&](bool c) { changed = c; });
    p = window(kSecwinChangeLogin);
    ASSERT_TRUE(p);
    type(p, "?Login", QStringLiteral("boss"));
    type(p, "?Password", QString::fromLatin1(kBossPassword));
    press(p, "?OK");
    EXPECT_TRUE(changed);
    // A single signal for the whole change, without an extra one for signing the judge out first.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(layer->session().login(), "boss");

    // nobody signed in: neither window opens
    layer->adoptSession(sec::Session());
    messages.clear();
    layer->open(QString::fromLatin1(kSecwinChangePassword));
    // An empty callback is accepted. Both windows need somebody signed in, and both refusals show
    // the same message, hence the count of two.
    layer->changeLogin({});
    EXPECT_TRUE(rt->openProcedures().empty());
    EXPECT_EQ(count(kRestricted), 2);
}

} // namespace
