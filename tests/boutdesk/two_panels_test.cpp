// Two control panels of Boutdesk on one bout, on the data folder's files and on a PostgreSQL server: the close flag
// is the holder's, whichever way the other panel closes; each panel takes in the other's points on its heartbeat;
// and a press made while the server is away reaches the bout as the change it made once the server is back.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <QtTest/QTest>
#include <optional>
#include <tuple>

#include "bout/bout_form.h"
#include "boutdesk/console.h"
#include "common/security_layer.h"
#include "database/fields/ScoreBoard.h"
#include "framework/form.h"
#include "framework/list.h"
#include "security/security_store.h"
#include "support/database_fixture.h"
#include "support/own_cluster.h"
#include "support/runtime_calls.h"

using namespace qv;
using namespace qv::boutdesk;
namespace SB = db::f::SB;

namespace {

const QString kPanel = QStringLiteral("UpDatePantallaScoreBoardClasico");

// The console signed in by its supervisor, on the files (false) or on the test's own server (true).
class TwoPanels : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.isValid() && programs.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(data.path()); // the clocks keep their settings in the data folder
        if (GetParam()) {
            ASSERT_NO_FATAL_FAILURE(test::useServer(own, server));
            if (IsSkipped())
                return;
            test::nameServerInIni(QDir(data.path()).filePath(QStringLiteral("Boutdesk.INI")), *server);
        }
        program = std::make_unique<ConsoleProgram>(
            Console::Boutdesk, shell::StartOptions{data.path(), programs.path(), sec::PasswordCost::fastest(), false});
        QString failure;
        ASSERT_TRUE(program->prepare(failure)) << failure.toStdString();
        rt().setAnswerer([this](const fw::Message& m) {
            messages.push_back(m);
            return 0;
        });
        sec::SecurityStore& store = *program->security()->store();
        ASSERT_TRUE(store.createFirstUser({QStringLiteral("boss"), {}, {}, true, true, {}},
                                          QStringLiteral("boss-Secret-4471")));
        program->signIn();
        fw::Procedure* login = rt().find(QStringLiteral("SecwinLoginScreen"));
        ASSERT_TRUE(login);
        qobject_cast<QLineEdit*>(login->window()->control(QStringLiteral("?Login")))->setText(QStringLiteral("boss"));
        qobject_cast<QLineEdit*>(login->window()->control(QStringLiteral("?Password")))
            ->setText(QStringLiteral("boss-Secret-4471"));
        login->window()->post({fw::EventKind::Accepted, QStringLiteral("?OK")});
        ASSERT_TRUE(program->frame());
        reader = std::make_unique<db::ThreadContext>(*program->database());
    }
    void TearDown() override
    {
        pg.restore();
        reader.reset();
        if (program)
            program->shutDown();
        program.reset();
        QDir::setCurrent(previous);
    }

    test::RuntimeCalls rt() { return test::RuntimeCalls(*program->runtime()); }

    // The first panel, on a new bout from the panel's list.
    fw::FormProcedure* newBout()
    {
        auto* l = qobject_cast<fw::ListProcedure*>(rt().start(QStringLiteral("BrowseUpDatePantallaScoreBoardClasico")));
        if (!l)
            return nullptr;
        l->insertRecord();
        return panelBesides({});
    }
    // Another panel, opened by Change from a list of its own on the bout.
    fw::FormProcedure* changeBout(std::initializer_list<const fw::Procedure*> besides)
    {
        auto* l = qobject_cast<fw::ListProcedure*>(rt().start(QStringLiteral("BrowseUpDatePantallaScoreBoardClasico")));
        if (!l)
            return nullptr;
        l->reset();
        l->changeRecord();
        return panelBesides(besides);
    }
    fw::FormProcedure* panelBesides(std::initializer_list<const fw::Procedure*> besides)
    {
        for (fw::Procedure* p : rt().openProcedures())
            if (p->name() == kPanel && std::find(besides.begin(), besides.end(), p) == besides.end())
                return qobject_cast<fw::FormProcedure*>(p);
        return nullptr;
    }
    db::Record stored(std::int64_t id)
    {
        db::Table& t = reader->table(db::t::ScoreBoard);
        t.rec().clear();
        t.rec().set(SB::IDCOMBATE, id);
        EXPECT_TRUE(t.tryFetch(db::k::SB::KEYIDCOMBATE).ok());
        return t.rec();
    }
    static void press(fw::Procedure* p, const char* control) { p->window()->post({fw::EventKind::Accepted, control}); }
    static void tick(fw::Procedure* p) { p->window()->post({fw::EventKind::Timer, {}}); }
    static QString shows(fw::Procedure* p, const char* control)
    {
        return p->window()->displayedText(QString::fromLatin1(control));
    }
    static bool unsaved(fw::Procedure* p)
    {
        return p->frameWidget()->windowTitle().endsWith(fw::formtext::notSavedSuffix);
    }

    QString previous;
    QTemporaryDir data, programs;
    test::ServerSchema own;
    std::optional<db::ServerConnection> server;
    test::OwnCluster pg;
    std::unique_ptr<ConsoleProgram> program;
    std::unique_ptr<db::ThreadContext> reader;
    std::vector<fw::Message> messages;
};

// The second panel closed in each way leaves the close flag and the holder's mark as they are, so the bout's
// displays stay while the holder runs it; the holder closing sets the flag.
TEST_P(TwoPanels, TheSecondPanelClosingLeavesTheCloseFlagToTheHolder)
{
    fw::FormProcedure* first = newBout();
    ASSERT_TRUE(first);
    const std::int64_t id = first->table().rec().lng(SB::IDCOMBATE);
    const QString mark = stored(id).str(SB::HOLDER);
    ASSERT_FALSE(mark.isEmpty());
    const struct {
        const char* way;
        std::function<void(fw::FormProcedure*)> close;
    } ways[] = {
        {"Cancel, Yes", [](fw::FormProcedure* p) { press(p, "?CANCEL"); }},
        {"OK", [](fw::FormProcedure* p) { press(p, "?OK"); }},
        {"the close box",
         [](fw::FormProcedure* p) {
             p->window()->post({fw::EventKind::CloseWindow, {}});
         }},
        {"the frame closing it", [](fw::FormProcedure* p) { p->finish(db::Response::Cancelled); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        fw::FormProcedure* second = changeBout({first});
        ASSERT_TRUE(second);
        press(second, "?SAVE:8"); // Aka Yuko: a change, so that Cancel asks
        QTest::qWait(1100);       // a heartbeat of each
        tick(second);
        tick(first);
        EXPECT_EQ(stored(id).str(SB::HOLDER), mark) << "the first panel holds the bout";
        messages.clear();
        w.close(second);
        QCoreApplication::processEvents();
        ASSERT_FALSE(panelBesides({first})) << "the second panel closed";
        const db::Record r = stored(id);
        EXPECT_EQ(r.lng(SB::CERRAR), 0);
        EXPECT_EQ(r.str(SB::HOLDER), mark);
    }
    first->finish(db::Response::Cancelled);
    EXPECT_EQ(stored(id).lng(SB::CERRAR), 1);
    EXPECT_EQ(stored(id).str(SB::HOLDER), QString());
}

// Each panel shows the other's points by its next heartbeat, with what it has not written yet kept over them.
TEST_P(TwoPanels, EachPanelTakesInTheOthersPointsOnItsHeartbeat)
{
    fw::FormProcedure* first = newBout();
    ASSERT_TRUE(first);
    const std::int64_t id = first->table().rec().lng(SB::IDCOMBATE);
    fw::FormProcedure* second = changeBout({first});
    ASSERT_TRUE(second);
    press(first, "?SAVE:8");                                                          // Aka Yuko on the first panel
    press(second, "?SAVE:5");                                                         // Ao Ippon on the second
    second->table().rec().set(SB::FULLNAMEAO, QStringLiteral("Typed on the second")); // not written yet
    EXPECT_EQ(shows(first, "?SB:PUNTOAO"), "0");
    QTest::qWait(1100);
    tick(first);
    tick(second);
    for (fw::FormProcedure* p : {first, second}) {
        EXPECT_EQ(shows(p, "?SB:PUNTOAO"), "3");
        EXPECT_EQ(shows(p, "?SB:PUNTOAKA"), "1");
    }
    EXPECT_EQ(second->table().rec().str(SB::FULLNAMEAO), "Typed on the second");
    EXPECT_EQ(stored(id).str(SB::FULLNAMEAO), "Typed on the second");
    second->finish(db::Response::Cancelled);
    first->finish(db::Response::Cancelled);
}

// The server stops between the second panel's press and the first's, the first panel not having read the second's:
// once the server is back the bout holds every press of both, each press during the outage told once.
TEST_P(TwoPanels, APressDuringAServerOutageReachesTheBoutAsItsChange)
{
    if (!GetParam())
        GTEST_SKIP() << "a server's outage (the files' failures: tests/arenadesk/bout_window_test.cpp)";
    if (!pg.fromEnvironment())
        GTEST_SKIP() << "QV_TEST_PG_CONTROL names no cluster of this test's own (scripts/with-postgres.sh gives one)";
    fw::FormProcedure* first = newBout();
    ASSERT_TRUE(first);
    const std::int64_t id = first->table().rec().lng(SB::IDCOMBATE);
    const QString mark = stored(id).str(SB::HOLDER);
    fw::FormProcedure* second = changeBout({first});
    ASSERT_TRUE(second);
    press(first, "?SAVE:5");  // Ao Ippon: 3
    press(second, "?SAVE:3"); // Ao's take-back: 2
    ASSERT_EQ(stored(id).lng(SB::PUNTOAO), 2);
    ASSERT_EQ(shows(first, "?SB:PUNTOAO"), "3");

    ASSERT_NO_FATAL_FAILURE(pg.run("stop"));
    for (auto [p, control, ao, aka] : {std::tuple{first, "?SAVE:3", "2", "0"},    // Ao's take-back, from 3
                                       std::tuple{second, "?SAVE:9", "2", "2"},   // Aka Waza-ari
                                       std::tuple{first, "?SAVE:8", "2", "1"}}) { // Aka Yuko
        SCOPED_TRACE(control);
        messages.clear();
        press(p, control);
        EXPECT_EQ(messages.size(), 1u) << "one failure, one box";
        EXPECT_EQ(shows(p, "?SB:PUNTOAO"), ao);
        EXPECT_EQ(shows(p, "?SB:PUNTOAKA"), aka);
        EXPECT_TRUE(unsaved(p));
    }
    // an outage longer than a heartbeat stays fresh: the holder's mark is old when the server is back
    for (QElapsedTimer out; !out.isValid() || out.elapsed() < (bout::kHoldStaleSeconds + 1) * 1000;) {
        if (!out.isValid())
            out.start();
        QTest::qWait(500);
        tick(first);
        tick(second);
    }
    ASSERT_NO_FATAL_FAILURE(pg.run("start"));
    QElapsedTimer waited;
    waited.start();
    while ((unsaved(first) || unsaved(second)) && waited.elapsed() < 20000) {
        QTest::qWait(200);
        tick(first);
        tick(second);
    }
    for (waited.restart(); waited.elapsed() < 2500;) { // a few heartbeats of both
        QTest::qWait(200);
        tick(second);
        tick(first);
    }
    const db::Record r = stored(id);
    EXPECT_EQ(r.str(SB::HOLDER), mark) << "the holder cut off by the outage keeps the bout";
    EXPECT_EQ(r.lng(SB::PUNTOAO), 1) << "3, a take-back on each panel";
    EXPECT_EQ(r.lng(SB::PUNTOAKA), 3) << "the second's Waza-ari and the first's Yuko";
    EXPECT_FALSE(unsaved(first));
    EXPECT_FALSE(unsaved(second));
    second->finish(db::Response::Cancelled);
    first->finish(db::Response::Cancelled);
}

INSTANTIATE_TEST_SUITE_P(Stores, TwoPanels, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Server" : "Files"; });

} // namespace
