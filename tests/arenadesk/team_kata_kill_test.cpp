// The team kata match form stores what an accepted control holds at once: a program killed right after the typing
// leaves the typed team number with what the register brought for it and the typed member with the dojo the
// register gave in the file, on both stores. The typing runs in a program of its own (this test binary, started on the
// parent's folder or schema), killed with SIGKILL once it says it has typed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "arenadesk/team_events/shape.h"
#include "arenadesk/team_events/team_events.h"
#include "database/context.h"
#include "database/database.h"
#include "database/fields/Competidor.h"
#include "database/fields/Equipos.h"
#include "database/fields/KumiteEquipo5.h"
#include "form_fixtures.h"
#include "framework/procedure.h"
#include "support/database_fixture.h"
#include "support/host_procedure.h"
#include "support/runtime_calls.h"
#include "team_rules/layout.h"

using namespace qv;
using namespace qv::db;
using arenadesk::team_events::controlOf;

namespace {

const QString kForm = QStringLiteral("UpdateEquipo3Kata");

// Team 3's panel in the match's first round of its own.
const team::PanelFields& teamThree()
{
    for (const arenadesk::team_events::RoundShape& r : arenadesk::team_events::threeTeamKata().rounds)
        for (int side = 0; side < 2; ++side)
            if (r.team[side] == 3)
                return team::TeamLayout::get().panel(r.side[side]);
    throw std::logic_error("no round of team 3");
}

// What the typing program is told: the folder, the event and the server's schema (none: the folder's files).
struct Where {
    QString folder;
    std::int64_t event = 0;
    std::optional<ServerConnection> server;
};

constexpr const char* kFolder = "QV_KILL_FOLDER";
constexpr const char* kEvent = "QV_KILL_EVENT";
constexpr const char* kServer[] = {"QV_KILL_HOST", "QV_KILL_PORT", "QV_KILL_DB", "QV_KILL_USER", "QV_KILL_SCHEMA"};

std::unique_ptr<Database> openOn(const Where& w)
{
    Status s;
    DatabaseOptions options{w.folder, w.folder, {}};
    options.server = w.server;
    auto database = Database::open(dictionary(), std::move(options), s);
    EXPECT_TRUE(database) << s.message.toStdString();
    return database;
}

class TeamKataKill : public ::testing::TestWithParam<test::Store> {};

// The typing program: opens the match in the form as a list would, types team 3's number (the register knows it) and
// its first member (the register gives the dojo), says so, and waits to be killed.
TEST(TeamKataKillProgram, DISABLED_TypesAndWaits)
{
    Where w;
    w.folder = qEnvironmentVariable(kFolder);
    w.event = qEnvironmentVariable(kEvent).toLongLong();
    if (!qEnvironmentVariable(kServer[4]).isEmpty())
        w.server = ServerConnection{qEnvironmentVariable(kServer[0]), qEnvironmentVariable(kServer[1]).toInt(),
                                    qEnvironmentVariable(kServer[2]), qEnvironmentVariable(kServer[3]),
                                    qEnvironmentVariable(kServer[4])};
    ASSERT_FALSE(w.folder.isEmpty());
    auto database = openOn(w);
    ASSERT_TRUE(database);
    test::OwnedRuntime rt(*database, w.folder + QStringLiteral("/Arenadesk.INI"));
    rt->setAnswerer([](const fw::Message& m) {
        ADD_FAILURE() << "a message: " << m.text.toStdString();
        return 0;
    });
    test::Host::registerIn(*rt);
    arenadesk::team_events::registerTeamEvents(*rt);
    test::registerStubPickers(*rt);
    ThreadContext ctx(*database);
    fw::Procedure* host = rt->call(QStringLiteral("Host"), ctx, Request::None, nullptr, {});
    ASSERT_TRUE(host);
    Table& t = ctx.table(t::KumiteEquipo5);
    t.rec().clear();
    t.rec().set(f::KE212::IDNUMERODEEVENTOEQUIPO, w.event);
    ASSERT_TRUE(t.tryFetch(k::KE212::KEYIDNUMERODEEVENTOEQUIPO).ok());
    host->call(kForm, Request::Change, [](Response) {});
    QApplication::processEvents();
    fw::Procedure* form = rt->find(kForm);
    ASSERT_TRUE(form);
    const team::PanelFields& p = teamThree();
    // nothing but the team and its member: a score or a box would store the whole buffer as well
    const std::pair<Field, const char*> typing[] = {{f::KE212::IDNUMERODEEQUIPO3, "7"},
                                                    {p.members[0].name, "Ana Lopez"}};
    for (const auto& [field, text] : typing) {
        auto* entry = qobject_cast<QLineEdit*>(form->window()->control(controlOf(field)));
        ASSERT_TRUE(entry) << controlOf(field).toStdString();
        entry->setText(QString::fromLatin1(text));
        emit entry->editingFinished();
        QApplication::processEvents();
    }
    for (fw::Procedure* open : rt->openProcedures())
        ASSERT_TRUE(open == host || open == form) << "left open: " << open->name().toStdString();
    std::fputs("TYPED\n", stdout);
    std::fflush(stdout);
    for (;;)
        QTest::qWait(1000); // until killed
}

TEST_P(TeamKataKill, WhatWasTypedSurvivesAKill)
{
    QTemporaryDir dir;
    test::ServerSchema own;
    Where w;
    w.folder = dir.path();
    if (GetParam() == test::Store::Postgres) {
        ASSERT_NO_FATAL_FAILURE(test::useServer(own, w.server));
        if (IsSkipped())
            return;
    }
    auto database = openOn(w);
    ASSERT_TRUE(database);
    {
        ThreadContext c(*database);
        Table& teams = c.table(t::Equipos);
        teams.rec().clear();
        teams.rec().set(f::EQU::IDNUMERODEEQUIPO, std::int64_t{7});
        teams.rec().set(f::EQU::NOMBREDEEQUIPO, QStringLiteral("Tigers"));
        teams.rec().set(f::EQU::ENTRENADO, QStringLiteral("Coach Kim"));
        ASSERT_TRUE(teams.insert().ok());
        Table& people = c.table(t::Competidor);
        people.rec().clear();
        people.rec().set(f::CM::FULLNAMEC, QStringLiteral("Ana Lopez"));
        people.rec().set(f::CM::DOJONAME, QStringLiteral("Shotokan"));
        ASSERT_TRUE(people.insert().ok());
        Table& t = c.table(t::KumiteEquipo5);
        t.rec().clear();
        t.rec().set(f::KE212::KEYDE34, DecimalValue::fromInt(static_cast<int>(team::EventKind::ThreeTeamKata)));
        ASSERT_TRUE(t.insert().ok());
        w.event = t.rec().lng(f::KE212::IDNUMERODEEVENTOEQUIPO);
    }

    QProcess typing;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kFolder), w.folder);
    env.insert(QString::fromLatin1(kEvent), QString::number(w.event));
    if (w.server) {
        const QString values[] = {w.server->host, QString::number(w.server->port), w.server->dbname, w.server->user,
                                  w.server->schema};
        for (int i = 0; i < 5; ++i)
            env.insert(QString::fromLatin1(kServer[i]), values[i]);
    }
    typing.setProcessEnvironment(env);
    typing.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    typing.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=TeamKataKillProgram.DISABLED_TypesAndWaits"),
                  QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(typing.waitForStarted());
    QByteArray said;
    QElapsedTimer clock;
    clock.start();
    while (!said.contains("TYPED") && typing.state() == QProcess::Running && clock.elapsed() < 60000) {
        typing.waitForReadyRead(500);
        said += typing.readAllStandardOutput();
    }
    ASSERT_TRUE(said.contains("TYPED")) << said.toStdString();
    typing.kill(); // SIGKILL: nothing more is written
    ASSERT_TRUE(typing.waitForFinished(10000));

    ThreadContext c(*database);
    Table& t = c.table(t::KumiteEquipo5);
    t.rec().clear();
    t.rec().set(f::KE212::IDNUMERODEEVENTOEQUIPO, w.event);
    ASSERT_TRUE(t.tryFetch(k::KE212::KEYIDNUMERODEEVENTOEQUIPO).ok());
    const Record& r = t.rec();
    const team::PanelFields& p = teamThree();
    EXPECT_EQ(r.lng(f::KE212::IDNUMERODEEQUIPO3), 7);
    EXPECT_EQ(r.str(p.team).trimmed(), QStringLiteral("Tigers"));
    EXPECT_EQ(r.str(p.coach).trimmed(), QStringLiteral("Coach Kim"));
    EXPECT_EQ(r.str(p.members[0].name).trimmed(), QStringLiteral("Ana Lopez"));
    EXPECT_EQ(r.str(p.members[0].dojo).trimmed(), QStringLiteral("Shotokan"));
}

INSTANTIATE_TEST_SUITE_P(Stores, TeamKataKill, test::bothStores(), test::storeName);

} // namespace
