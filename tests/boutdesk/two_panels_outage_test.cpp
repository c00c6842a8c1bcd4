// Two control panels of Boutdesk on one bout while the store takes no write (on the files a second connection holds
// the scoreboard file's write lock; on a server of the test's own it stops): the win goes by the totals as stored
// once both panels' presses are in, whichever panel's copy said otherwise. Built into the console's tests on the
// files and into the outage tests on a cluster of their own.
#include <chrono>
#include <thread>

#include "two_panels.h"

using namespace qv;
namespace SB = db::f::SB;

namespace {

class StoreOutage : public qv::test::TwoPanels {};

// Ao 6 – Aka 6, points rule, 8 to win. In the outage the second panel's Aka Waza-ari wins by its copy (its box
// answered), the first takes an Aka point back, and each adds an Ao Yuko: stored 8 – 7, Ao wins, not Aka. The
// outage lasts longer than a killed holder's mark: the holder, cut off as the second panel is, keeps its bout.
TEST_P(StoreOutage, TheWinFollowsTheStoredTotalsOnceBothPanelsPressesAreIn)
{
    if (GetParam() && !pg.fromEnvironment())
        GTEST_SKIP() << "QV_TEST_PG_CONTROL names no cluster of this test's own (scripts/with-postgres.sh gives one)";
    fw::FormProcedure* first = newBout();
    ASSERT_TRUE(first);
    const std::int64_t id = first->table().rec().lng(SB::IDCOMBATE);
    const QString mark = stored(id).str(SB::HOLDER);
    fw::FormProcedure* second = changeBout({first});
    ASSERT_TRUE(second);
    ASSERT_NO_FATAL_FAILURE(storeAs(id, [](db::Record& r) {
        r.set(SB::PUNTOAO, 6);
        r.set(SB::PUNTOAKA, 6);
    }));
    tickBoth(first, second, 1100);

    ASSERT_NO_FATAL_FAILURE(storeOut());
    press(second, "?SAVE:9"); // Aka Waza-ari: 8, "AKA WIN" answered
    EXPECT_TRUE(box(second, "?SB:AKAWIN")->isChecked()) << "the win by the second panel's copy";
    press(first, "?SAVE:6"); // Aka's take-back
    press(first, "?SAVE:2"); // Ao Yuko
    press(second, "?SAVE:2");
    tickBoth(first, second, (2 * bout::kHoldStaleSeconds + 2) * 1000);
    ASSERT_NO_FATAL_FAILURE(storeBack());
    tick(second); // the second panel's write first: it took nothing over while it could not write
    EXPECT_EQ(stored(id).str(SB::HOLDER).toStdString(), mark.toStdString());
    tick(first);
    QElapsedTimer waited;
    waited.start();
    while ((unsaved(first) || unsaved(second)) && waited.elapsed() < 20000)
        tickBoth(first, second, 200);
    tickBoth(first, second, 2500); // a few heartbeats of both

    const db::Record r = stored(id);
    EXPECT_EQ(r.lng(SB::PUNTOAO), 8);
    EXPECT_EQ(r.lng(SB::PUNTOAKA), 7);
    EXPECT_EQ(r.lng(SB::AOWIN), 1);
    EXPECT_EQ(r.lng(SB::AKAWIN), 0);
    EXPECT_EQ(r.str(SB::PAISAO), "Ao WIN");
    EXPECT_EQ(r.str(SB::PAISAKA).trimmed(), QString());
    EXPECT_EQ(r.str(SB::HOLDER).toStdString(), mark.toStdString()) << "the holder cut off by the outage keeps the bout";
    EXPECT_FALSE(told(QStringLiteral("Bout Taken Over")));
    for (fw::FormProcedure* p : {first, second}) {
        SCOPED_TRACE(p == first ? "first" : "second");
        EXPECT_FALSE(unsaved(p));
        EXPECT_TRUE(box(p, "?SB:AOWIN")->isChecked());
        EXPECT_FALSE(box(p, "?SB:AKAWIN")->isChecked());
        EXPECT_FALSE(enabled(p, "?SB:AKAWIN")) << "Ao's win locks Aka's box";
        for (const char* aka : {"?SAVE:13", "?SAVE:9", "?SAVE:8"})
            EXPECT_FALSE(enabled(p, aka)) << aka;
        for (const char* ao : {"?SAVE:5", "?SAVE:4", "?SAVE:2"})
            EXPECT_TRUE(enabled(p, ao)) << ao;
    }
    second->finish(db::Response::Cancelled);
    first->finish(db::Response::Cancelled);
}

#ifndef QV_OWN_CLUSTER
// A holder stops beating while another program holds the scoreboard file: the other panel's takeover waits for the
// file, and once it goes through it gives the mark back (the holder's writes waited as well); with the file free the
// mark ages again and the takeover goes through.
TEST_P(StoreOutage, ATakeoverThatWaitedForTheFileGivesTheMarkBack)
{
    fw::FormProcedure* first = newBout();
    ASSERT_TRUE(first);
    const std::int64_t id = first->table().rec().lng(SB::IDCOMBATE);
    first->finish(db::Response::Cancelled);
    const QString held = QStringLiteral("Boutdesk on elsewhere (process 1, panel 1)");
    ASSERT_NO_FATAL_FAILURE(storeAs(id, [&](db::Record& r) {
        r.set(SB::HOLDER, held);
        r.set(SB::HOLDERBEAT, QDateTime::currentSecsSinceEpoch());
    }));
    fw::FormProcedure* second = changeBout({});
    ASSERT_TRUE(second);
    tickBoth(second, second, 4000);
    ASSERT_NO_FATAL_FAILURE(storeOut());
    db::SqliteBackend::setBusyTimeout(4000); // the takeover waits for the file
    std::thread release([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(3500));
        sqlite3_exec(lockHolder, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    tickBoth(second, second, 4500);
    release.join();
    EXPECT_EQ(stored(id).str(SB::HOLDER).toStdString(), held.toStdString()) << "the mark given back";
    EXPECT_FALSE(told(QStringLiteral("Bout Taken Over")));
    ASSERT_NO_FATAL_FAILURE(storeBack());
    // the first try with the file free only shows that writes go through; the mark then ages its full time
    tickBoth(second, second, (2 * bout::kHoldStaleSeconds + 2) * 1000);
    EXPECT_NE(stored(id).str(SB::HOLDER).toStdString(), held.toStdString()) << "taken over with the file free";
    EXPECT_TRUE(told(QStringLiteral("Bout Taken Over")));
    second->finish(db::Response::Cancelled);
}

// While another program holds the scoreboard file the holder's heartbeat stands still and the other panel's takeover
// is refused; once the file is free that panel tries again before the holder has beaten (its retry comes later): the
// holder keeps its bout, and nobody is told of a takeover.
TEST_P(StoreOutage, AHolderHeldUpByALockedFileKeepsItsBoutOnceTheFileIsFree)
{
    fw::FormProcedure* first = newBout();
    ASSERT_TRUE(first);
    const std::int64_t id = first->table().rec().lng(SB::IDCOMBATE);
    const QString mark = stored(id).str(SB::HOLDER);
    fw::FormProcedure* second = changeBout({first});
    ASSERT_TRUE(second);
    tickBoth(first, second, 1100);
    ASSERT_NO_FATAL_FAILURE(storeOut());
    tickBoth(second, second, (bout::kHoldStaleSeconds + 3) * 1000); // a takeover refused by the lock
    ASSERT_NO_FATAL_FAILURE(storeBack());
    tickBoth(second, second, bout::kHoldStaleSeconds * 1000); // its next try, the holder not yet beating
    EXPECT_EQ(stored(id).str(SB::HOLDER).toStdString(), mark.toStdString());
    tickBoth(first, second, 2000);
    EXPECT_EQ(stored(id).str(SB::HOLDER).toStdString(), mark.toStdString()) << "the holder keeps its bout";
    EXPECT_FALSE(told(QStringLiteral("Bout Taken Over")));
    second->finish(db::Response::Cancelled);
    first->finish(db::Response::Cancelled);
}
#endif // a lock of the scoreboard file, on the files only

#ifdef QV_OWN_CLUSTER
INSTANTIATE_TEST_SUITE_P(Stores, StoreOutage, ::testing::Values(true),
                         [](const ::testing::TestParamInfo<bool>&) { return "Server"; });
#else
INSTANTIATE_TEST_SUITE_P(Stores, StoreOutage, ::testing::Values(false),
                         [](const ::testing::TestParamInfo<bool>&) { return "Files"; });
#endif

} // namespace
