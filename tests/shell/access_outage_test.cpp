// The users and their rights lie on the database server, and the server stops while a user works. Every check of a
// right that cannot read the rights says so, with the message the tables give during an outage, and lets nobody in;
// a real refusal keeps its own message; once the server is back the next press opens as the rights say. Runs beside a
// cluster of its own (QV_TEST_PG_CONTROL stops and starts it), so that no other test loses its server.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>

#include "common/security_layer.h"
#include "framework/runtime.h"
#include "security/access_string.h"
#include "security/security_store.h"
#include "shell/frame.h"
#include "shell/program_shell.h"
#include "support/database_fixture.h"
#include "support/own_cluster.h"
#include "support/runtime_calls.h"

using namespace qv;

namespace {

QString q(const char* s)
{
    return QString::fromUtf8(s);
}

const QString kRestricted = q("Your access to this part of the program has been restricted.");
const QString kMain = q("Main");

// A window of the program that the access strings guard.
class Plain : public fw::Procedure {
public:
    Plain(fw::Runtime& rt, db::ThreadContext& ctx, QString name) : Procedure(rt, ctx), name_(std::move(name)) {}
    QString name() const override { return name_; }

protected:
    fw::WindowDecl declaration() const override
    {
        fw::WindowDecl w;
        w.caption = name_;
        w.at = {0, 0, 100, 40};
        return w;
    }

private:
    QString name_;
};

shell::MenuItem item(const char* text, shell::MenuRun run, const char* target, int place, bool supervisor)
{
    shell::MenuItem i;
    i.menu = q("&Board");
    i.text = q(text);
    i.run = run;
    i.target = q(target);
    i.accessPlace = place;
    i.supervisor = supervisor;
    if (run == shell::MenuRun::Command)
        i.command = shell::FrameCommand::Tile;
    return i;
}

const std::vector<shell::MenuItem>& menu()
{
    static const std::vector<shell::MenuItem> items = {
        item("&Things", shell::MenuRun::Start, "BrowseThings", 0, false),
        item("&Tile", shell::MenuRun::Command, "", 2, false),              // the judge has place 2
        item("&Secrets", shell::MenuRun::Start, "SecretThings", 3, false), // the judge has not place 3
        item("&Users", shell::MenuRun::Security, "SecwinBrowseOperators", 0, true),
    };
    return items;
}

class AccessOutage : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pg.fromEnvironment())
            GTEST_SKIP() << "PostgreSQL half skipped: QV_TEST_PG_CONTROL names no cluster of this test's own "
                            "(scripts/with-postgres.sh gives one)";
        ASSERT_NO_FATAL_FAILURE(test::useServer(own, server));
        test::nameServerInIni(QDir(data.path()).filePath(q("Testboard.INI")), *server);
        shell::ProgramProfile setup;
        setup.name = q("Testboard");
        setup.iniFile = q("Testboard.INI");
        setup.tables = {"ScoreBoard"};
        setup.menu = &menu();
        setup.login = true;
        setup.applicationName = q("TestboardApp");
        setup.rightsList = q("Access|Tile|Secrets");
        setup.registerProcedures = [](fw::Runtime& rt) {
            for (const char* name : {"BrowseThings", "SecretThings"})
                test::RuntimeCalls(rt).registerProcedure(q(name), [name](fw::Runtime& r, db::ThreadContext& c) {
                    return std::make_unique<Plain>(r, c, q(name));
                });
        };
        program = std::make_unique<shell::ProgramShell>(
            setup, shell::StartOptions{data.path(), programs.path(), sec::PasswordCost::fastest(), false});
        QString failure;
        ASSERT_TRUE(program->prepare(failure)) << failure.toStdString();
        calls = test::RuntimeCalls(*program->runtime());
        calls.setAnswerer([this](const fw::Message& m) {
            messages.push_back(m);
            return 0;
        });

        sec::SecurityStore& store = *program->security()->store();
        ASSERT_TRUE(store.createFirstUser({q("boss"), {}, {}, true, true, {}}, q("a long passphrase")));
        const sec::Session boss = store.login(q("boss"), q("a long passphrase")).value;
        const auto judge = store.addUser(boss, {q("judge"), {}, {}, false, true, {}}, q("another passphrase"));
        ASSERT_TRUE(judge);
        ASSERT_EQ(store.setUserAccess(boss, judge.value, kMain, q("110")), sec::Error::None);
        ASSERT_EQ(store.setUserAccess(boss, judge.value, q("BrowseThings"), q("1")), sec::Error::None);
        ASSERT_EQ(store.setUserAccess(boss, judge.value, q("SecretThings"), q("0")), sec::Error::None);

        program->signIn();
        fw::Procedure* login = calls.find(q("SecwinLoginScreen"));
        ASSERT_TRUE(login);
        qobject_cast<QLineEdit*>(login->window()->control(q("?Login")))->setText(q("judge"));
        qobject_cast<QLineEdit*>(login->window()->control(q("?Password")))->setText(q("another passphrase"));
        login->window()->post({fw::EventKind::Accepted, q("?OK")});
        ASSERT_TRUE(program->frame()) << "the judge has the right to Main";
        messages.clear();
    }

    void TearDown() override
    {
        pg.restore();
        qunsetenv("PGPASSFILE");
        if (program)
            program->shutDown();
    }

    void cluster(const char* what) { pg.run(what); }
    void askForPasswords(bool ask) { pg.askForPasswords(ask); }

    QAction* action(const char* text) const { return program->frame()->menus().action(q("&Board"), q(text)); }

    // The messages since the last call, and none kept.
    std::vector<fw::Message> told()
    {
        std::vector<fw::Message> out;
        out.swap(messages);
        return out;
    }

    // One message: the failed read of the rights, naming the server, never the restricted one.
    void expectOutage(const char* step)
    {
        SCOPED_TRACE(step);
        const std::vector<fw::Message> m = told();
        ASSERT_EQ(m.size(), 1u);
        EXPECT_NE(m[0].text, kRestricted);
        EXPECT_TRUE(m[0].text.contains(q("database server ") + server->describe())) << m[0].text.toStdString();
        EXPECT_TRUE(m[0].text.contains(q("The access rights could not be read, so nothing was opened.")))
            << m[0].text.toStdString();
    }

    void expectRestricted(const char* step)
    {
        SCOPED_TRACE(step);
        const std::vector<fw::Message> m = told();
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].text, kRestricted);
    }

    test::OwnCluster pg;
    QTemporaryDir data, programs;
    test::ServerSchema own;
    std::optional<db::ServerConnection> server;
    std::unique_ptr<shell::ProgramShell> program;
    test::RuntimeCalls calls;
    std::vector<fw::Message> messages;
};

} // namespace

TEST_F(AccessOutage, AnUnreadableRightIsToldAsTheServersFailureAndOpensNothing)
{
    common::SecurityLayer& layer = *program->security();
    EXPECT_TRUE(action("&Tile")->isEnabled());
    EXPECT_FALSE(action("&Secrets")->isEnabled());
    EXPECT_FALSE(action("&Users")->isEnabled());

    ASSERT_NO_FATAL_FAILURE(cluster("stop"));
    // a window opened from anywhere (a menu, a list's Insert): the access hook the runtime asks
    EXPECT_FALSE(calls.start(q("BrowseThings")));
    expectOutage("a window the judge may open");
    EXPECT_FALSE(calls.find(q("BrowseThings")));
    action("&Things")->trigger();
    expectOutage("its menu item");
    // an item the frame enables by a place of the rights, asked again when chosen
    action("&Tile")->trigger();
    expectOutage("an item of a place of Main");
    // the menus keep what they last read: nothing the judge was refused comes to be enabled
    program->frame()->applyAccess();
    EXPECT_TRUE(told().empty()) << "the frame reads the rights whenever it is activated, and says nothing then";
    EXPECT_TRUE(action("&Tile")->isEnabled());
    EXPECT_FALSE(action("&Secrets")->isEnabled());
    EXPECT_FALSE(action("&Users")->isEnabled());
    // Ctrl+F8 and the security windows: whether the user is a supervisor cannot be read either
    EXPECT_EQ(layer.supervisor(), common::SecurityLayer::Verdict::Unreadable);
    EXPECT_FALSE(layer.isSupervisor());
    EXPECT_EQ(program->runtime()->isSupervisor(), std::nullopt) << "the tournament reset's check";
    expectOutage("the tournament reset");
    layer.setAccess(kMain);
    expectOutage("the access rights window");
    EXPECT_FALSE(calls.find(q("SecwinSetAccess")));
    // the check of Main after a login (the program ends, or the frame closes, on the same message)
    EXPECT_EQ(layer.access(kMain), common::SecurityLayer::Verdict::Unreadable);
    EXPECT_EQ(layer.accessString(kMain), sec::noAccess());
    layer.refuse(layer.access(kMain));
    expectOutage("Main");
    // a login meanwhile: the store's failure, not the security files' general words
    layer.changeLogin({});
    fw::Procedure* login = calls.find(q("SecwinChangeLogin"));
    ASSERT_TRUE(login);
    qobject_cast<QLineEdit*>(login->window()->control(q("?Login")))->setText(q("judge"));
    qobject_cast<QLineEdit*>(login->window()->control(q("?Password")))->setText(q("another passphrase"));
    login->window()->post({fw::EventKind::Accepted, q("?OK")});
    {
        const std::vector<fw::Message> m = told();
        ASSERT_EQ(m.size(), 1u);
        EXPECT_TRUE(m[0].text.startsWith(q("The connection to the database server ") + server->describe()))
            << m[0].text.toStdString();
    }
    login->finish(db::Response::Cancelled);

    ASSERT_NO_FATAL_FAILURE(cluster("start"));
    fw::Procedure* things = calls.start(q("BrowseThings"));
    EXPECT_TRUE(things);
    EXPECT_TRUE(told().empty());
    if (things)
        things->finish(db::Response::Cancelled);
    // a real refusal keeps its own message
    EXPECT_FALSE(calls.start(q("SecretThings")));
    expectRestricted("a window the judge is refused");
    layer.setAccess(kMain);
    expectRestricted("the access rights window for a judge");
    action("&Tile")->trigger();
    EXPECT_TRUE(told().empty());
}

// A server that came back asking for a password the station has none for: the refusal is what is told.
TEST_F(AccessOutage, AServerThatAsksForAPasswordIsToldAsTheReasonTheRightsWereNotRead)
{
    const QString passFile = data.filePath(q("pgpass"));
    qputenv("PGPASSFILE", QFile::encodeName(passFile));
    ASSERT_NO_FATAL_FAILURE(askForPasswords(true));
    EXPECT_FALSE(calls.start(q("BrowseThings")));
    const std::vector<fw::Message> m = told();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_TRUE(m[0].text.startsWith(q("The database server %1 asks for the password").arg(server->describe())))
        << m[0].text.toStdString();
    EXPECT_TRUE(m[0].text.contains(q("There is no file %1.").arg(passFile))) << m[0].text.toStdString();
    EXPECT_TRUE(m[0].text.endsWith(q("The access rights could not be read, so nothing was opened.")));
    EXPECT_FALSE(calls.find(q("BrowseThings")));

    ASSERT_NO_FATAL_FAILURE(askForPasswords(false));
    EXPECT_TRUE(calls.start(q("BrowseThings")));
    EXPECT_TRUE(told().empty());
}
