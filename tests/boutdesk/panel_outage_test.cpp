// Two control panels of Boutdesk on one bout on a PostgreSQL server that stops between the second panel's press and
// the first's: once the server is back the bout holds every press of both. Runs beside a cluster of its own
// (QV_TEST_PG_CONTROL stops and starts it), so that no other test loses its server.
#include "bout/bout_form.h"
#include "two_panels.h"

using namespace qv;
using qv::test::TwoPanels;
namespace SB = db::f::SB;

namespace {

// The server stops between the second panel's press and the first's, the first panel not having read the second's:
// once the server is back the bout holds every press of both, each press during the outage told once.
TEST_P(TwoPanels, APressDuringAServerOutageReachesTheBoutAsItsChange)
{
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

INSTANTIATE_TEST_SUITE_P(Stores, TwoPanels, ::testing::Values(true),
                         [](const ::testing::TestParamInfo<bool>&) { return "Server"; });

} // namespace
