// Boutdesk's control panel and Boutwall's classic display as two processes on one data folder: a point scored on
// the panel shows on the display within two ticks of the display's own timer. The display runs in qv_test_wall
// (wall_helper_main.cpp), which reports every tick, when it began and what it shows; the test counts the ticks
// that began after the panel stored the point, not milliseconds, so that a loaded machine only makes it slower.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <sqlite3.h>
#include <tuple>

#include "boutdesk/console.h"
#include "database/fields/ScoreBoard.h"
#include "framework/form.h"
#include "framework/list.h"
#include "framework/runtime.h"
#include "security/security_store.h"
#include "sign_in.h"
#include "support/runtime_calls.h"
#include "wall_process.h"

using namespace qv;
using namespace qv::boutdesk;
using qv::test::Tick;
using qv::test::Wall;

namespace {

class TwoProcesses : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.isValid() && programs.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(data.path());
        auto store = sec::SecurityStore::open({programs.path(), QString::fromLatin1(kApplicationName),
                                               QStringLiteral("Quorvane"), sec::PasswordCost::fastest()});
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->createFirstUser({QStringLiteral("boss"), {}, {}, true, true, {}},
                                           QStringLiteral("boss-Secret-4471")));
        store.reset();
        desk = std::make_unique<ConsoleProgram>(
            Console::Boutdesk, shell::StartOptions{data.path(), programs.path(), sec::PasswordCost::fastest(), false});
        QString failure;
        ASSERT_TRUE(desk->prepare(failure)) << failure.toStdString();
        rt().setAnswerer([](const fw::Message&) { return 0; });
        ASSERT_NO_FATAL_FAILURE(test::signInAs(*desk, QStringLiteral("boss"), QStringLiteral("boss-Secret-4471")));
        ASSERT_TRUE(desk->frame());
    }
    void TearDown() override
    {
        desk.reset();
        QDir::setCurrent(previous);
    }

    test::RuntimeCalls rt() { return test::RuntimeCalls(*desk->runtime()); }

    // A new bout through the panel's list, as the operator starts one: the panel that opens on it.
    fw::Procedure* newBout()
    {
        auto* list =
            qobject_cast<fw::ListProcedure*>(rt().start(QStringLiteral("BrowseUpDatePantallaScoreBoardClasico")));
        if (!list)
            return nullptr;
        list->insertRecord();
        return rt().find(QStringLiteral("UpDatePantallaScoreBoardClasico"));
    }

    QString previous;
    QTemporaryDir data, programs;
    std::unique_ptr<ConsoleProgram> desk;
};

TEST_F(TwoProcesses, APointScoredOnThePanelShowsOnTheDisplayWithinTwoTicks)
{
    fw::Procedure* panel = newBout();
    ASSERT_TRUE(panel);
    const std::int64_t id = qobject_cast<fw::FormProcedure*>(panel)->table().rec().lng(db::f::SB::IDCOMBATE);
    ASSERT_GT(id, 0);

    Wall wall(QStringLiteral(QV_TEST_WALL), data.path(), id);
    // the display has read the bout as the panel left it
    ASSERT_TRUE(wall.waitFor([](const Tick& t) { return t.ao == QLatin1String("0"); })) << wall.errors().toStdString();

    for (const auto& [button, ao, aka] : {std::tuple{"?SAVE:5", "3", "0"},    // AO Ippon
                                          std::tuple{"?SAVE:9", "3", "2"},    // AKA Waza-ari
                                          std::tuple{"?SAVE:2", "4", "2"}}) { // AO Yuko
        SCOPED_TRACE(button);
        const long long pressed = qv::test::steadyNow(); // ticks that began before this read the file before the point
        panel->window()->post({fw::EventKind::Accepted, QString::fromLatin1(button)});
        // the panel has stored the point now; on a loaded machine storing it may itself outlast a tick or two
        const long long stored = qv::test::steadyNow();
        const std::optional<Tick> shown = wall.waitFor([&](const Tick& t) {
            return t.start > pressed && t.ao == QLatin1String(ao) && t.aka == QLatin1String(aka);
        });
        ASSERT_TRUE(shown) << "the display never showed " << ao << "-" << aka << "; " << wall.errors().toStdString();
        EXPECT_LE(wall.ticksBetween(stored, *shown), 2) << "ticks from the stored point to the display";
    }
    panel->finish(db::Response::Cancelled);
}

// Two operators on one bout, each in a Boutdesk of their own, each with its own connection to the file, their
// messages on the screen as an operator sees them: the first runs the bout, the second opened it by Change. While
// another connection holds the file with BEGIN IMMEDIATE, each clicks Ao Yuko once; once the file is free both
// clicks are stored, and both panels show the total without NOT SAVED.
TEST_F(TwoProcesses, BothPanelsStoreTheirClickMadeWhileTheFileWasHeld)
{
    fw::Procedure* opened = newBout();
    ASSERT_TRUE(opened);
    const std::int64_t id = qobject_cast<fw::FormProcedure*>(opened)->table().rec().lng(db::f::SB::IDCOMBATE);
    opened->window()->post({fw::EventKind::Accepted, QStringLiteral("?OK")}); // the bout is stored, the panel closes
    QTest::qWait(500);
    const QStringList program{data.path(), programs.path(), QStringLiteral("boss"), QStringLiteral("boss-Secret-4471")};
    test::PanelProcess first(QStringLiteral(QV_TEST_PANEL), program);
    ASSERT_FALSE(first.waitFor(QStringLiteral("open")).isEmpty()) << first.errors().toStdString();
    QTest::qWait(1500); // its heartbeat is in the file: it runs the bout
    test::PanelProcess second(QStringLiteral(QV_TEST_PANEL), program);
    ASSERT_FALSE(second.waitFor(QStringLiteral("open")).isEmpty()) << second.errors().toStdString();
    second.send("ok"); // the bout is open on another panel: the operator has read it
    QTest::qWait(1500);

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(data.filePath(QStringLiteral("scoreboard"))).constData(), &holder),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    QTest::qWait(2000); // heartbeats meet the held file meanwhile
    first.send("click ?SAVE:2");
    second.send("click ?SAVE:2");
    QTest::qWait(10000);
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    // Each panel writes what it kept on its next heartbeat and takes in the other's: a loaded machine only makes
    // that later, so the test waits for it, up to half a minute.
    db::ThreadContext reader(desk->runtime()->database());
    db::Table& t = reader.table(db::t::ScoreBoard);
    auto storedAo = [&]() -> std::int64_t {
        t.rec().clear();
        t.rec().set(db::f::SB::IDCOMBATE, id);
        return t.tryFetch(db::k::SB::KEYIDCOMBATE).ok() ? t.rec().lng(db::f::SB::PUNTOAO) : -1;
    };
    QElapsedTimer waited;
    waited.start();
    while (storedAo() < 2 && waited.elapsed() < 30000)
        QTest::qWait(250);
    EXPECT_EQ(storedAo(), 2) << "a Yuko on each panel";
    for (test::PanelProcess* p : {&first, &second}) {
        const QStringList total{QStringLiteral("2"), QStringLiteral("0")};
        QStringList shown;
        for (waited.restart(); waited.elapsed() < 30000; QTest::qWait(500)) {
            p->send("show");
            if ((shown = p->waitFor(QStringLiteral("shown"))) == total)
                break;
        }
        EXPECT_EQ(shown, total) << "the total, saved; " << p->errors().toStdString();
    }
}

} // namespace
