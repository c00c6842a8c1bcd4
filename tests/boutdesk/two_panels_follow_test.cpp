// Two control panels of Boutdesk on one bout, on the data folder's files and on a PostgreSQL server: the win, its
// buttons and boxes follow the totals as stored on both panels, a panel that opens a running bout shows its clock
// and writes none of it, and a holder that stopped is taken over after its mark's time, the new holder told.
#include "two_panels.h"

using namespace qv;
using qv::test::TwoPanels;
namespace SB = db::f::SB;

namespace {

// Ao 7 – Aka 6, points rule, 8 to win: the second panel's Aka Waza-ari brings up "AKA WIN"; while it is open the
// first takes an Aka point back; answered, the box leaves no winner at 7 – 7. Then a win box ticked on one panel and
// cleared on the other: each panel's boxes follow the flags it takes in.
TEST_P(TwoPanels, TheWinFollowsTheStoredTotalsOnEveryPanel)
{
    fw::FormProcedure* first = newBout();
    ASSERT_TRUE(first);
    const std::int64_t id = first->table().rec().lng(SB::IDCOMBATE);
    fw::FormProcedure* second = changeBout({first});
    ASSERT_TRUE(second);
    ASSERT_NO_FATAL_FAILURE(storeAs(id, [](db::Record& r) {
        r.set(SB::PUNTOAO, 7);
        r.set(SB::PUNTOAKA, 6);
    }));
    tickBoth(first, second, 1100);

    bool boxShown = false;
    rt().setAnswerer([&](const fw::Message& m) {
        messages.push_back(m);
        if (m.text == "AKA WIN" && !boxShown) {
            boxShown = true;
            EXPECT_EQ(stored(id).lng(SB::PUNTOAKA), 8) << "the points are stored with the box up";
            press(first, "?SAVE:6"); // Aka's take-back on the first panel
        }
        return 0;
    });
    press(second, "?SAVE:9"); // Aka Waza-ari
    ASSERT_TRUE(boxShown);
    tickBoth(first, second, 1100);
    db::Record r = stored(id);
    EXPECT_EQ(r.lng(SB::PUNTOAKA), 7);
    EXPECT_EQ(r.lng(SB::AKAWIN), 0);
    EXPECT_EQ(r.str(SB::PAISAKA).trimmed(), QString());
    for (fw::FormProcedure* p : {first, second}) {
        SCOPED_TRACE(p == first ? "first" : "second");
        EXPECT_FALSE(box(p, "?SB:AKAWIN")->isChecked());
        EXPECT_EQ(shows(p, "?SB:PAISAKA").trimmed(), QString());
        for (const char* ao : {"?SAVE:5", "?SAVE:4", "?SAVE:2"})
            EXPECT_TRUE(enabled(p, ao)) << ao;
    }

    ASSERT_NO_FATAL_FAILURE(storeAs(id, [](db::Record& r) {
        r.set(SB::AKAWIN, 0);
        r.set(SB::PAISAKA, QString());
    }));
    tickBoth(first, second, 1100);
    box(first, "?SB:AKAWIN")->click(); // ticked on the first: Ao's box locked there
    QCoreApplication::processEvents();
    ASSERT_EQ(stored(id).lng(SB::AKAWIN), 1);
    ASSERT_FALSE(enabled(first, "?SB:AOWIN"));
    tickBoth(first, second, 1100);
    EXPECT_TRUE(box(second, "?SB:AKAWIN")->isChecked());
    EXPECT_FALSE(enabled(second, "?SB:AOWIN")) << "the flag taken in locks Ao's box";
    box(second, "?SB:AKAWIN")->click(); // cleared on the second
    QCoreApplication::processEvents();
    ASSERT_EQ(stored(id).lng(SB::AKAWIN), 0);
    tickBoth(first, second, 1100);
    EXPECT_FALSE(box(first, "?SB:AKAWIN")->isChecked());
    EXPECT_TRUE(enabled(first, "?SB:AOWIN")) << "the cleared flag taken in frees Ao's box";
    second->finish(db::Response::Cancelled);
    first->finish(db::Response::Cancelled);
}

// The holder's clock runs; a second panel opens the bout: the stored clock stays running, and the second panel's own
// Stop stores the time the holder's clock had reached, not the second panel's opening time.
TEST_P(TwoPanels, ASecondPanelShowsTheHoldersClockAndWritesNoneOfIt)
{
    fw::FormProcedure* first = newBout();
    ASSERT_TRUE(first);
    const std::int64_t id = first->table().rec().lng(SB::IDCOMBATE);
    press(first, "?SAVE"); // Start
    QElapsedTimer running;
    running.start();
    const std::int64_t from = stored(id).lng(SB::STOPWATCHMI);
    ASSERT_GT(from, 1000);
    tickBoth(first, first, 2500); // the holder's clock runs a while before the second panel opens
    fw::FormProcedure* second = changeBout({first});
    ASSERT_TRUE(second);
    EXPECT_TRUE(told(QStringLiteral("Bout Open On Another Panel")));
    tickBoth(first, second, 1500);
    db::Record r = stored(id);
    EXPECT_EQ(r.lng(SB::STOPSTART), 0) << "the holder's clock runs on";
    press(second, "?SAVE:14"); // Stop on the second panel
    r = stored(id);
    EXPECT_EQ(r.lng(SB::STOPSTART), 1);
    // the time the holder's clock (and the displays) reached, within a heartbeat and the seconds shown: not its
    // opening time
    EXPECT_NEAR(double(r.lng(SB::STOPWATCHMI)), double(from - running.elapsed() / 10), 250.0);
    second->finish(db::Response::Cancelled);
    first->finish(db::Response::Cancelled);
}

// A bout whose holder was killed with its clock running (its mark and heartbeat stand still): a panel that opens it
// is told who holds it, takes it over after the mark's time, says so, and runs the stored clock on.
TEST_P(TwoPanels, AHolderThatStoppedIsTakenOverAfterItsMarksTimeTheNewHolderTold)
{
    fw::FormProcedure* first = newBout();
    ASSERT_TRUE(first);
    const std::int64_t id = first->table().rec().lng(SB::IDCOMBATE);
    first->finish(db::Response::Cancelled);
    const QString killed = QStringLiteral("Boutdesk on elsewhere (process 1, panel 1)");
    ASSERT_NO_FATAL_FAILURE(storeAs(id, [&](db::Record& r) {
        r.set(SB::HOLDER, killed);
        r.set(SB::HOLDERBEAT, QDateTime::currentSecsSinceEpoch());
        r.set(SB::STOPSTART, 0);
        r.set(SB::STOPWATCHMI, 6100); // started at 1:00
        r.set(SB::CERRAR, 0);
    }));
    QElapsedTimer since;
    since.start();
    fw::FormProcedure* second = changeBout({});
    ASSERT_TRUE(second);
    EXPECT_TRUE(told(QStringLiteral("Bout Open On Another Panel")));
    while (stored(id).str(SB::HOLDER) == killed && since.elapsed() < 12000) {
        QTest::qWait(100);
        tick(second);
    }
    const qint64 took = since.elapsed();
    EXPECT_NE(stored(id).str(SB::HOLDER), killed);
    EXPECT_GE(took, (bout::kHoldStaleSeconds - 1) * 1000);
    EXPECT_LE(took, (bout::kHoldStaleSeconds + 2) * 1000) << "the mark's time, as the README gives it";
    EXPECT_TRUE(told(QStringLiteral("Bout Taken Over")));
    EXPECT_EQ(stored(id).lng(SB::STOPSTART), 0) << "the clock runs on as the displays show it";
    press(second, "?SAVE:14"); // Stop
    EXPECT_LT(stored(id).lng(SB::STOPWATCHMI), 6100 - 100 * (bout::kHoldStaleSeconds - 1));
    second->finish(db::Response::Cancelled);
    EXPECT_EQ(stored(id).lng(SB::CERRAR), 1) << "the new holder closes the displays";
}

} // namespace
