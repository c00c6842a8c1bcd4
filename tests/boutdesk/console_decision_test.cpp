// The console's decision, apart from the bracket rounds' rule: the same order of rules, nobody when none holds,
// then hansoku and kiken over the override, and no winner when both sides are out.
#include <gtest/gtest.h>

#include "bout/bout.h"
#include "support/bout_flags.h"

using namespace qv::bout;
using namespace bout_flags;

namespace {

// Checks the console's verdict on bouts held in memory, without a window or a file. The table sets
// points, Aka's senshu and up to two flags, then compares what consoleDecision returns. The second
// test goes on to write the verdict into a bout that already had a winner.
TEST(ConsoleDecision, CaseTable)
{
    struct Case {
        int aka, ao;
        int akaSenshu;
        Flag f1, f2;
        Verdict v;
        const char* why;
    };
    // For example, {1, 6, 0, KikenAo, OverAo} gives Ao both the higher score and the override, yet
    // Aka wins because Ao's kiken comes first.
    const Case cases[] = {
        {5, 3, 0, NoFlag, NoFlag, Verdict::Aka, "more points"},
        {2, 4, 0, NoFlag, NoFlag, Verdict::Ao, "more points"},
        {5, 5, 1, NoFlag, NoFlag, Verdict::Aka, "senshu decides a tie"},
        {5, 5, 0, NoFlag, NoFlag, Verdict::Nobody, "a tie without senshu has no winner"},
        {0, 0, 0, NoFlag, NoFlag, Verdict::Nobody, "nothing holds"},
        {6, 2, 0, H2Ao, NoFlag, Verdict::Aka, "hansoku beats the points"},
        {6, 2, 0, H2Ao, OverAo, Verdict::Aka, "hansoku beats the override"},
        {1, 6, 0, KikenAo, OverAo, Verdict::Aka, "kiken beats the override"},
        {1, 6, 0, OverAka, NoFlag, Verdict::Aka, "the override beats the points"},
        {6, 1, 0, ShikAka, NoFlag, Verdict::Ao, "shikkaku"},
        {6, 1, 0, ShikAka, ShikAo, Verdict::Nobody, "double shikkaku"},
        {6, 1, 0, KikenAka, KikenAo, Verdict::Nobody, "double kiken"},
        {6, 1, 0, H1Aka, H2Ao, Verdict::Nobody, "double hansoku"},
        {6, 1, 0, H1Aka, KikenAo, Verdict::Nobody, "both sides out"},
        {6, 1, 0, KikenAka, KikenAo, Verdict::Nobody, "double kiken even with an override"},
    };
    for (const Case& c : cases) {
        // A fresh bout per row keeps flags raised for one case out of the next.
        Bout b;
        b.aka.points = c.aka;
        b.ao.points = c.ao;
        b.aka.senshu = c.akaSenshu;
        raise(b, c.f1);
        raise(b, c.f2);
        EXPECT_EQ(consoleDecision(b), c.v) << c.why;
    }
}

TEST(ConsoleDecision, DoubleFlagsLeaveNoWinnerAndNoResultTexts)
{
    for (Flag pair : {KikenAka, H1Aka}) {
        Bout b;
        // The earlier win and banner must be there, or the checks below could pass without
        // anything having been cleared.
        b.ao.win = 1; // decided earlier
        b.ao.banner = QStringLiteral("Ao Wins");
        raise(b, pair);
        // Adds Ao's half of the pair: KikenAo beside KikenAka, otherwise H2Ao beside H1Aka, so the
        // double hansoku mixes the two penalty rows.
        raise(b, pair == KikenAka ? KikenAo : H2Ao);
        applyVerdict(b, consoleDecision(b));
        blankBannersOnDoubleFlags(b);
        EXPECT_EQ(b.ao.win, 0);
        EXPECT_EQ(b.aka.win, 0);
        EXPECT_TRUE(b.ao.banner.isEmpty() && b.aka.banner.isEmpty());
    }
}

} // namespace
