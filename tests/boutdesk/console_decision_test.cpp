// The console's decision, apart from the bracket rounds' rule: the same order of rules, nobody when none holds,
// then hansoku and kiken over the override, and no winner when both sides are out.
#include <gtest/gtest.h>

#include "bout/bout.h"

using namespace qv::bout;

namespace {

enum Flag { None, HansokuAka, HansokuAo, KikenAka, KikenAo, OverrideAka, OverrideAo, ShikkakuAka, ShikkakuAo };

void set(Bout& b, Flag f)
{
    switch (f) {
    case HansokuAka:
        b.aka.penalty[H1] = 1;
        break;
    case HansokuAo:
        b.ao.penalty[H2] = 1;
        break;
    case KikenAka:
        b.aka.kiken = 1;
        break;
    case KikenAo:
        b.ao.kiken = 1;
        break;
    case OverrideAka:
        b.aka.override_ = 1;
        break;
    case OverrideAo:
        b.ao.override_ = 1;
        break;
    case ShikkakuAka:
        b.aka.shikkaku = 1;
        break;
    case ShikkakuAo:
        b.ao.shikkaku = 1;
        break;
    case None:
        break;
    }
}

TEST(ConsoleDecision, CaseTable)
{
    struct Case {
        int aka, ao;
        int akaSenshu;
        Flag f1, f2;
        Verdict v;
        const char* why;
    };
    const Case cases[] = {
        {5, 3, 0, None, None, Verdict::Aka, "more points"},
        {2, 4, 0, None, None, Verdict::Ao, "more points"},
        {5, 5, 1, None, None, Verdict::Aka, "senshu decides a tie"},
        {5, 5, 0, None, None, Verdict::Nobody, "a tie without senshu has no winner"},
        {0, 0, 0, None, None, Verdict::Nobody, "nothing holds"},
        {6, 2, 0, HansokuAo, None, Verdict::Aka, "hansoku beats the points"},
        {6, 2, 0, HansokuAo, OverrideAo, Verdict::Aka, "hansoku beats the override"},
        {1, 6, 0, KikenAo, OverrideAo, Verdict::Aka, "kiken beats the override"},
        {1, 6, 0, OverrideAka, None, Verdict::Aka, "the override beats the points"},
        {6, 1, 0, ShikkakuAka, None, Verdict::Ao, "shikkaku"},
        {6, 1, 0, ShikkakuAka, ShikkakuAo, Verdict::Nobody, "double shikkaku"},
        {6, 1, 0, KikenAka, KikenAo, Verdict::Nobody, "double kiken"},
        {6, 1, 0, HansokuAka, HansokuAo, Verdict::Nobody, "double hansoku"},
        {6, 1, 0, HansokuAka, KikenAo, Verdict::Nobody, "both sides out"},
        {6, 1, 0, KikenAka, KikenAo, Verdict::Nobody, "double kiken even with an override"},
    };
    for (const Case& c : cases) {
        Bout b;
        b.aka.points = c.aka;
        b.ao.points = c.ao;
        b.aka.senshu = c.akaSenshu;
        set(b, c.f1);
        set(b, c.f2);
        EXPECT_EQ(consoleDecision(b), c.v) << c.why;
    }
}

TEST(ConsoleDecision, DoubleFlagsLeaveNoWinnerAndNoResultTexts)
{
    for (Flag pair : {KikenAka, HansokuAka}) {
        Bout b;
        b.ao.win = 1; // decided earlier
        b.ao.banner = QStringLiteral("Ao Wins");
        set(b, pair);
        set(b, pair == KikenAka ? KikenAo : HansokuAo);
        applyVerdict(b, consoleDecision(b));
        blankBannersOnDoubleFlags(b);
        EXPECT_EQ(b.ao.win, 0);
        EXPECT_EQ(b.aka.win, 0);
        EXPECT_TRUE(b.ao.banner.isEmpty() && b.aka.banner.isEmpty());
    }
}

} // namespace
