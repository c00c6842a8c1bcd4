// A second program on the shared shell: its own name, INI file, tables and menu table, with and without login.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include "common/security_layer.h"
#include "database/context.h"
#include "database/database.h"
#include "framework/outside_program.h"
#include "security/security_store.h"
#include "shell/frame.h"
#include "shell/program_shell.h"
#include "support/database_fixture.h"
#include "support/runtime_calls.h"

using namespace qv;

namespace {

QString q(const char* s)
{
    return QString::fromUtf8(s);
}

const std::vector<shell::MenuItem>& smallMenu()
{
    static const std::vector<shell::MenuItem> items = [] {
        std::vector<shell::MenuItem> rows;
        shell::MenuItem open;
        open.menu = q("&Board");
        open.text = q("&Open Board");
        open.target = q("BoardList");
        rows.push_back(open);
        shell::MenuItem exit;
        exit.menu = q("&Board");
        exit.text = q("E&xit");
        exit.run = shell::MenuRun::Command;
        exit.command = shell::FrameCommand::Exit;
        rows.push_back(exit);
        return rows;
    }();
    return items;
}

shell::ProgramProfile boardProfile(bool login)
{
    shell::ProgramProfile setup;
    setup.name = q("Testboard");
    setup.iniFile = q("Testboard.INI");
    setup.tables = {"ScoreBoard", "Competidor"};
    setup.menu = &smallMenu();
    setup.login = login;
    setup.applicationName = q("TestboardApp");
    setup.rightsList = q("Access");
    return setup;
}

class SecondProgram : public ::testing::Test {
protected:
    void start(bool login, shell::ProgramShell::Preparation preparation = shell::ProgramShell::Preparation::Now)
    {
        shell::ProgramProfile setup = boardProfile(login);
        setup.registerProcedures = [this](fw::Runtime&) { ++registered; };
        program = std::make_unique<shell::ProgramShell>(
            setup, shell::StartOptions{data.path(), programs.path(), sec::PasswordCost::fastest(), false});
        QString failure;
        ASSERT_TRUE(program->prepare(failure, preparation)) << failure.toStdString();
        registeredAtPrepare = registered;
        tablesAtPrepare = QFile::exists(QDir(data.path()).filePath(q("scoreboard")));
        QObject::connect(program.get(), &shell::ProgramShell::ended, [this] { ++ended; });
        program->signIn();
    }

    void createFirstUser()
    {
        QString reason;
        auto store = sec::SecurityStore::open(
            {programs.path(), q("TestboardApp"), q("Quorvane"), sec::PasswordCost::fastest()}, &reason);
        ASSERT_TRUE(store) << reason.toStdString();
        ASSERT_TRUE(store->createFirstUser({q("boss"), q("Boss"), {}, true, true, {}}, q("a long passphrase")));
    }

    void signInAsBoss()
    {
        fw::Procedure* login = test::RuntimeCalls(*program->runtime()).find(q("SecwinLoginScreen"));
        ASSERT_TRUE(login);
        qobject_cast<QLineEdit*>(login->window()->control(q("?Login")))->setText(q("boss"));
        qobject_cast<QLineEdit*>(login->window()->control(q("?Password")))->setText(q("a long passphrase"));
        login->window()->post({fw::EventKind::Accepted, q("?OK")});
    }

    void expectItsOwnFrame()
    {
        shell::Frame* frame = program->frame();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->windowTitle(), q("Testboard"));
        ASSERT_EQ(frame->menus().entries.size(), 2u);
        EXPECT_TRUE(frame->menus().menu(q("&Board")));
        // the program's tables, and only those, in its data folder; its settings in its own INI file
        EXPECT_TRUE(QFile::exists(QDir(data.path()).filePath(q("scoreboard"))));
        EXPECT_TRUE(QFile::exists(QDir(data.path()).filePath(q("Competidor"))));
        EXPECT_FALSE(QFile::exists(QDir(data.path()).filePath(q("KataEvent"))));
        EXPECT_TRUE(program->database()->declares(db::dictionary().tableIndex("ScoreBoard")));
        EXPECT_FALSE(program->database()->declares(db::dictionary().tableIndex("KataEvent")));
        frame->close();
        program->shutDown();
        EXPECT_EQ(ended, 1);
        EXPECT_TRUE(QSettings(QDir(data.path()).filePath(q("Testboard.INI")), QSettings::IniFormat)
                        .childGroups()
                        .contains(q("Main")));
    }

    QTemporaryDir data, programs;
    std::unique_ptr<shell::ProgramShell> program;
    int ended = 0;
    int registered = 0, registeredAtPrepare = 0; // the program's procedures registered: how often, by prepare()
    bool tablesAtPrepare = false;                // a table's file made by prepare()
};

TEST_F(SecondProgram, WithoutLoginTheFrameOpensAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(start(false));
    EXPECT_FALSE(program->security());
    EXPECT_FALSE(QFile::exists(QDir(programs.path()).filePath(q("QvSecurity"))));
    expectItsOwnFrame();
}

TEST_F(SecondProgram, WithLoginTheFrameWaitsForAUserWithTheRight)
{
    ASSERT_NO_FATAL_FAILURE(createFirstUser());
    ASSERT_NO_FATAL_FAILURE(start(true));
    EXPECT_FALSE(program->frame());
    ASSERT_NO_FATAL_FAILURE(signInAsBoss());
    ASSERT_TRUE(program->security());
    expectItsOwnFrame();
}

// A program started to finish preparing before the frame: with a login its tables' files are made and its procedures
// registered after prepare() (the program's start has that happen once the login window is on the screen), at the
// latest when the frame opens, once; without a login, at once.
TEST_F(SecondProgram, WhatIsLeftForLaterIsDoneOnceBeforeTheFrame)
{
    ASSERT_NO_FATAL_FAILURE(createFirstUser());
    ASSERT_NO_FATAL_FAILURE(start(true, shell::ProgramShell::Preparation::BeforeFrame));
    EXPECT_FALSE(tablesAtPrepare);
    EXPECT_EQ(registeredAtPrepare, 0);
    EXPECT_EQ(registered, 0) << "the login window needs none of them";
    ASSERT_NO_FATAL_FAILURE(signInAsBoss());
    ASSERT_TRUE(program->frame());
    EXPECT_EQ(registered, 1);
    QString failure;
    EXPECT_TRUE(program->finishPreparing(failure));
    EXPECT_EQ(registered, 1);
    expectItsOwnFrame();
}

TEST_F(SecondProgram, WithoutLoginNothingIsLeftForLater)
{
    ASSERT_NO_FATAL_FAILURE(start(false, shell::ProgramShell::Preparation::BeforeFrame));
    EXPECT_TRUE(tablesAtPrepare);
    EXPECT_EQ(registeredAtPrepare, 1);
    expectItsOwnFrame();
}

// A table's file that cannot be used, found after the login window showed: the frame does not open, the message names
// the folder, and the program ends.
TEST_F(SecondProgram, ATableFileFoundUnusableLaterKeepsTheFrameShut)
{
    ASSERT_NO_FATAL_FAILURE(createFirstUser());
    {
        QFile damaged(QDir(data.path()).filePath(q("scoreboard")));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(4096, 'x'));
    }
    ASSERT_NO_FATAL_FAILURE(start(true, shell::ProgramShell::Preparation::BeforeFrame));
    for (int asked = 0; asked < 2; ++asked) { // and again: a sign-in meanwhile finds it still unusable
        QString failure;
        EXPECT_FALSE(program->finishPreparing(failure));
        EXPECT_TRUE(failure.contains(QDir::toNativeSeparators(QDir(data.path()).absolutePath())))
            << failure.toStdString();
    }
    EXPECT_EQ(registered, 0);
}

// With the INI naming a server, everything the program keeps lies in the server's schema: its tables, the pictures
// table of the program folder and the users; neither folder gets a file of them.
TEST(ServerProgram, TablesPicturesAndUsersAllLieInTheSchema)
{
    test::ServerSchema own;
    std::optional<db::ServerConnection> server;
    ASSERT_NO_FATAL_FAILURE(test::useServer(own, server));
    if (!server)
        return;
    QTemporaryDir data, programs;
    test::nameServerInIni(QDir(data.path()).filePath(q("Testboard.INI")), *server);
    shell::ProgramProfile setup = boardProfile(true);
    setup.tables = {"ScoreBoard", "Images"};
    shell::ProgramShell program(setup,
                                shell::StartOptions{data.path(), programs.path(), sec::PasswordCost::fastest(), false});
    QString failure;
    ASSERT_TRUE(program.prepare(failure)) << failure.toStdString();
    ASSERT_TRUE(program.security());
    sec::SecurityStore* store = program.security()->store();
    EXPECT_EQ(store->userCount(), 0);
    ASSERT_TRUE(store->createFirstUser({q("boss"), q("Boss"), {}, true, true, {}}, q("a long passphrase")));

    EXPECT_EQ(QDir(programs.path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(QDir(data.path()).entryList(QDir::Files), QStringList(q("Testboard.INI")));
    const std::string inSchema = "SELECT string_agg(tablename, ',' ORDER BY tablename) FROM pg_tables WHERE "
                                 "schemaname = '" +
                                 own.name() + "' AND tablename IN ('Images', 'ScoreBoard', 'users')";
    EXPECT_EQ(own.value(inSchema), "Images,ScoreBoard,users");
    EXPECT_EQ(own.value("SELECT Login FROM \"" + own.name() + "\".users"), "boss");
    program.shutDown();
}

// Arenadesk works on a server; its data folder holds an INI of Formboard's own without a [Database] section. Formboard
// started from Arenadesk's "Display Programs" menu starts in that folder, told of Arenadesk's store, and reads the
// server's records; started there on its own it says that it would show none of them, and stops, making no file.
TEST(ServerProgram, ADisplayProgramStartedFromTheMenuWorksOnItsStartersServer)
{
    test::ServerSchema own;
    std::optional<db::ServerConnection> server;
    ASSERT_NO_FATAL_FAILURE(test::useServer(own, server));
    if (!server)
        return;
    QTemporaryDir data, programs, notes;
    test::nameServerInIni(QDir(data.path()).filePath(q("Arenadesk.INI")), *server);
    QSettings(QDir(data.path()).filePath(q("Formboard.INI")), QSettings::IniFormat).setValue(q("Main/Maximized"), 1);
    // the display program, a stand-in that writes down what it is told and where it starts
    const QString told = QDir(notes.path()).filePath(q("told"));
    {
        QFile program(QDir(programs.path()).filePath(q("formboard")));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.write(q("#!/bin/sh\nprintf '%s\\n%s\\n' \"$QV_STORE_INI\" \"$PWD\" > '%1.part' && mv '%1.part' '%1'\n")
                          .arg(told)
                          .toUtf8());
        program.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    static const std::vector<shell::MenuItem> menu = [] {
        shell::MenuRows rows;
        rows.in("Display &Programs");
        rows.program("Formboard Result Display", "Formboard.exe ");
        return rows.items;
    }();
    shell::ProgramProfile starter = boardProfile(false);
    starter.name = q("Arenadesk");
    starter.iniFile = q("Arenadesk.INI");
    starter.menu = &menu;
    const QString wasCurrent = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(data.path())); // a program runs in its data folder
    shell::ProgramShell arenadesk(
        starter, shell::StartOptions{data.path(), programs.path(), sec::PasswordCost::fastest(), false});
    QString failure;
    ASSERT_TRUE(arenadesk.prepare(failure)) << failure.toStdString();
    {
        db::ThreadContext c(*arenadesk.database());
        db::Table& bouts = c.table(db::dictionary().tableIndex("ScoreBoard"));
        ASSERT_TRUE(bouts.prime().ok());
        ASSERT_TRUE(bouts.insert().ok());
    }
    arenadesk.signIn();
    ASSERT_TRUE(arenadesk.frame());
    QAction* start = arenadesk.frame()->menus().action(q("Display &Programs"), q("Formboard Result Display"));
    ASSERT_TRUE(start);
    start->trigger();
    for (int waited = 0; !QFile::exists(told) && waited < 10000; waited += 20)
        QThread::msleep(20);
    QDir::setCurrent(wasCurrent);
    QFile heard(told);
    ASSERT_TRUE(heard.open(QIODevice::ReadOnly)) << "the display program was not started";
    const QStringList lines = QString::fromUtf8(heard.readAll()).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], QDir(data.path()).absoluteFilePath(q("Arenadesk.INI")));
    EXPECT_EQ(QDir(lines[1]).canonicalPath(), QDir(data.path()).canonicalPath());

    shell::ProgramProfile display = boardProfile(false);
    display.name = q("Formboard");
    display.iniFile = q("Formboard.INI");
    display.tables = {"ScoreBoard"};
    const QStringList before = QDir(data.path()).entryList(QDir::Files);
    {
        qputenv(fw::kStoreIniVariable, lines[0].toUtf8()); // as the display program is started
        shell::ProgramShell formboard(
            display, shell::StartOptions{lines[1], programs.path(), sec::PasswordCost::fastest(), false});
        ASSERT_TRUE(formboard.prepare(failure)) << failure.toStdString();
        qunsetenv(fw::kStoreIniVariable);
        ASSERT_TRUE(formboard.database()->options().server);
        EXPECT_EQ(formboard.database()->options().server->schema.toStdString(), own.name());
        db::ThreadContext c(*formboard.database());
        std::int64_t bouts = 0;
        ASSERT_TRUE(c.table(db::dictionary().tableIndex("ScoreBoard")).count(bouts).ok());
        EXPECT_EQ(bouts, 1) << "the server's bout";
    }
    EXPECT_EQ(QDir(data.path()).entryList(QDir::Files), before) << "no table file of its own";

    shell::ProgramShell alone(display,
                              shell::StartOptions{data.path(), programs.path(), sec::PasswordCost::fastest(), false});
    EXPECT_FALSE(alone.prepare(failure));
    EXPECT_TRUE(failure.contains(q("Arenadesk.INI")) && failure.contains(server->describe()) &&
                failure.contains(q("Formboard.INI")))
        << failure.toStdString();
    EXPECT_EQ(QDir(data.path()).entryList(QDir::Files), before) << "no table file of its own";
    arenadesk.shutDown();
}

// A station whose INI spells the section and its keys its own way, naming a server that is not running: the
// program says it cannot reach that server, by name, and keeps no tables nor users in files of its own.
TEST(ServerProgram, AStoppedServerIsNamedWhateverTheIniSpellingAndNoFileIsMade)
{
    for (const char* spelling : {"[database]\nhost=%1\nport=5999\ndatabase=tournament\nuser=desk\n",
                                 "[DATABASE]\nHOST=%1\nPORT=5999\nDATABASE=tournament\nUSER=desk\n",
                                 "[Database]\nHost=%1\nPort=5999\nDatabase=tournament\nUser=desk\n"}) {
        SCOPED_TRACE(spelling);
        QTemporaryDir data, programs, noServer; // a socket folder where no server listens
        {
            QFile ini(QDir(data.path()).filePath(q("Testboard.INI")));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write(QString::fromLatin1(spelling).arg(noServer.path()).toUtf8());
        }
        shell::ProgramShell program(
            boardProfile(true), shell::StartOptions{data.path(), programs.path(), sec::PasswordCost::fastest(), false});
        QString failure;
        EXPECT_FALSE(program.prepare(failure));
        EXPECT_TRUE(failure.contains(
            q("Could not connect to the database server desk@%1:5999/tournament").arg(noServer.path())))
            << failure.toStdString();
        EXPECT_FALSE(program.security()) << "no user store, so no first-user window";
        EXPECT_EQ(QDir(data.path()).entryList(QDir::Files), QStringList(q("Testboard.INI")));
        EXPECT_EQ(QDir(programs.path()).entryList(QDir::Files), QStringList());
    }
}

} // namespace
