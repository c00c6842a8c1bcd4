// Two control panels of Boutdesk on one bout, on the data folder's files and on a PostgreSQL server: the close flag
// is the holder's, whichever way the other panel closes, and each panel takes in the other's points on its
// heartbeat.
#include "two_panels.h"

using namespace qv;
using qv::test::TwoPanels;
namespace SB = db::f::SB;

namespace {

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

INSTANTIATE_TEST_SUITE_P(Stores, TwoPanels, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Server" : "Files"; });

} // namespace
