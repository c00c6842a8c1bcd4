/*
 * Applies the scoring, penalty, clock and winner rules to a Bout the caller passes in, reading and
 * writing no storage or window itself. Scoring presses and box rules change points and flags, a
 * decision function turns those into a Verdict, and applyVerdict writes the verdict back as win
 * flags. Banners are text derived from the win flags, so code that changes a flag must refresh
 * them afterwards. Blanking for double flags comes last, because any later banner refresh would
 * write the text again.
 */
#include "bout/bout.h"

#include <cmath>

namespace qv::bout {

QString winMessage(Side s)
{
    return s == Side::Aka ? QStringLiteral("AKA WIN") : QStringLiteral("AO WIN");
}
QString winBanner(Side s)
{
    return s == Side::Aka ? QStringLiteral("Aka WIN") : QStringLiteral("Ao WIN");
}

void setBanners(Bout& b)
{
    for (Side s : {Side::Ao, Side::Aka}) {
        SideState& x = b.side(s);
        // A flag holding neither 0 nor 1 leaves the banner as it was.
        if (x.win == 1)
            x.banner = winBanner(s);
        else if (x.win == 0)
            x.banner.clear();
    }
}

ScoreOutcome score(Bout& b, Side s, int points)
{
    SideState& me = b.side(s);
    const SideState& them = b.side(other(s));
    ScoreOutcome out;
    if (b.pointsRule != 0 && b.pointsRule != 1) {
        // neither rule switched on: the press scores nothing and frees or locks no button
        out.otherSide = Buttons::Unchanged;
        setBanners(b);
        return out;
    }
    me.points += points;
    if (b.pointsRule == 0) {
        // Only the lead rule refreshes the stored lead, and only for the scoring side; the
        // opponent's stored lead keeps its old value. With threshold 8, going from 9 to 10 points
        // against 2 gives a lead of 8 and wins.
        me.lead = me.points - them.points;
        out.won = me.lead >= b.threshold;
    } else if (b.pointsRule == 1) {
        out.won = me.points >= b.threshold;
    }
    out.otherSide = out.won ? Buttons::Disable : Buttons::Enable;
    if (out.won)
        me.win = 1;
    setBanners(b);
    return out;
}

bool takeBack(Bout& b, Side s)
{
    SideState& me = b.side(s);
    me.points -= 1;
    me.lead -= 1;
    // Falling below on either count is enough. With threshold 8, 12 points and a lead of 9 become
    // 11 and 8, giving false; one more take-back leaves a lead of 7 and gives true.
    const bool enable = me.points < b.threshold || me.lead < b.threshold;
    for (SideState* x : {&b.aka, &b.ao}) {
        x->banner.clear();
        x->win = 0;
    }
    return enable;
}

bool reachesThreshold(const Bout& b, Side s)
{
    const SideState& me = b.side(s);
    if (b.pointsRule == 1)
        return me.points >= b.threshold;
    // Takes the difference from the current points, not from the stored lead, which may be out of
    // date once the other side has scored.
    if (b.pointsRule == 0)
        return me.points - b.side(other(s)).points >= b.threshold;
    return false;
}

void winByTotals(Bout& b)
{
    if (b.pointsRule != 0 && b.pointsRule != 1)
        return;
    const bool ao = reachesThreshold(b, Side::Ao), aka = reachesThreshold(b, Side::Aka);
    // Both sides can reach the threshold when presses from two panels are merged. Under the points
    // rule with threshold 8, 9 against 8 leaves one winner, while 8 against 8 clears both flags.
    b.ao.win = ao && (!aka || b.ao.points > b.aka.points) ? 1 : 0;
    b.aka.win = aka && (!ao || b.aka.points > b.ao.points) ? 1 : 0;
    setBanners(b);
}

void winBoxChanged(Bout& b, Side s)
{
    SideState& x = b.side(s);
    if (x.win == 1)
        x.banner = winBanner(s);
    else if (x.win == 0)
        x.banner.clear();
}

void overrideChanged(Bout& b, Side s)
{
    if (!isSet(b.side(s).override_))
        return;
    SideState& o = b.side(other(s));
    o.win = 0;
    o.override_ = 0;
}

const std::vector<Penalty>& penaltyLadder(Penalty p)
{
    // Indexed by the Penalty value, so the rows must keep the enum's order. The table is static,
    // which keeps the returned reference valid after the call.
    static const std::vector<Penalty> ladder[kPenalties] = {
        {},                // C1: no rule
        {C1, K1},          // K1
        {C1, K1, H1C},     // H1C
        {C1, K1, H1C, H1}, // H1
        {},                // C2: no rule
        {C2, K2},          // K2
        {C2, K2, HC2},     // HC2
        {C2, K2, HC2, H2}, // H2
    };
    return ladder[p];
}

bool penaltyRule(Bout& b, Side s, Penalty p, bool hansokuGivesWin)
{
    const auto& steps = penaltyLadder(p);
    if (steps.empty())
        return false;
    SideState& x = b.side(s);
    if (!isSet(x.penalty[p]))
        return true; // unticked: the lower steps stay
    for (Penalty step : steps)
        x.penalty[step] = 1;
    // The win flag is only raised here; the banners stay as they are until a caller refreshes
    // them.
    if (hansokuGivesWin && (p == H1 || p == H2))
        b.side(other(s)).win = 1;
    return true;
}

Buttons exclusiveRule(Bout& b, Side s, Exclusive which)
{
    // Returns a reference so that the assignments below reach the Bout's own field.
    auto flag = [which](SideState& x) -> std::int64_t& { return which == Exclusive::Senshu ? x.senshu : x.hantei; };
    std::int64_t& mine = flag(b.side(s));
    if (isSet(mine)) {
        flag(b.side(other(s))) = 0;
        return Buttons::Disable;
    }
    mine = 0;
    return Buttons::Enable;
}

void startClock(Bout& b)
{
    b.stopStart = 0;
    b.timeUpFlag = 0;
}

void stopClock(Bout& b, std::int64_t remaining)
{
    b.stopStart = 1;
    // A negative time is stored as 0. For example, 9001 gives timerMatch 90, 9000 gives 89, and
    // both 1 and 0 give 0.
    const std::int64_t v = std::max<std::int64_t>(remaining, 0);
    b.stopwatchMi = v;
    b.stopwatch = v;
    // the seconds shown: v − 1 hundredths, whole seconds; a clock at its end shows 0
    b.timerMatch = v <= 1 ? 0 : (v - 1) / 100;
}

void manualTimerRule(Bout& b)
{
    // stopClock also writes timerMatch, so applying this rule after a stop with the box ticked
    // makes the stopped time the new start time.
    if (isSet(b.manualTimer))
        b.startTime = b.timerMatch;
    else
        b.startTime = b.timer.trimmed().toLongLong();
}

PointsBlink::Show PointsBlink::step(bool qualifies)
{
    if (!qualifies)
        return Unchanged; // the counters wait, the colour stays
    if (toggles >= 500) {
        green = false;
        return Own;
    }
    if (++ticks <= 2)
        return Unchanged;
    // Restarting at 1 instead of 0 makes the first change come on the third qualifying tick and
    // later ones on the fifth, seventh and so on.
    ticks = 1;
    green = !green;
    ++toggles;
    return green ? Green : Own;
}

Verdict individualDecision(const Bout& b)
{
    const SideState& aka = b.aka;
    const SideState& ao = b.ao;
    // The last test that holds wins, so the order of the calls below is the order of precedence
    // and must not be rearranged.
    Verdict v = Verdict::NoRule;
    auto rule = [&v](bool holds, Verdict r) {
        if (holds)
            v = r;
    };
    // Senshu counts only as a tie-break: at 5 to 5 with Aka's senshu set, the totals are 6 and 5
    // and Aka leads. At 6 to 5 the points alone decide.
    const std::int64_t akaTotal = aka.points + aka.senshu;
    const std::int64_t aoTotal = ao.points + ao.senshu;
    rule(aka.points > ao.points, Verdict::Aka);
    rule(ao.points > aka.points, Verdict::Ao);
    rule(aka.points == ao.points && akaTotal > aoTotal, Verdict::Aka);
    rule(aka.points == ao.points && aoTotal > akaTotal, Verdict::Ao);
    rule(isSet(aka.hantei), Verdict::Aka);
    rule(isSet(ao.hantei), Verdict::Ao);
    rule(isSet(aka.penalty[H2]) || isSet(aka.penalty[H1]), Verdict::Ao);
    rule(isSet(ao.penalty[H2]) || isSet(ao.penalty[H1]), Verdict::Aka);
    rule(isSet(aka.kiken), Verdict::Ao);
    rule(isSet(ao.kiken), Verdict::Aka);
    rule(isSet(aka.kiken) && isSet(ao.kiken), Verdict::Nobody);
    rule(isSet(aka.shikkaku), Verdict::Ao);
    rule(isSet(ao.shikkaku), Verdict::Aka);
    rule(isSet(ao.shikkaku) && isSet(aka.shikkaku), Verdict::Nobody);
    rule(isSet(aka.override_), Verdict::Aka);
    rule(isSet(ao.override_), Verdict::Ao);
    return v;
}

Verdict consoleDecision(const Bout& b)
{
    Verdict v = individualDecision(b);
    // Nobody makes applyVerdict clear both win flags, where NoRule would leave earlier ones
    // standing.
    if (v == Verdict::NoRule)
        v = Verdict::Nobody;
    // Shikkaku is not tested here; it counts only through the individual rule, where an override
    // still outranks it.
    const auto out = [](const SideState& s) { return isSet(s.penalty[H1]) || isSet(s.penalty[H2]) || isSet(s.kiken); };
    const bool aoOut = out(b.ao), akaOut = out(b.aka);
    if (aoOut && akaOut)
        return Verdict::Nobody;
    if (aoOut)
        return Verdict::Aka;
    if (akaOut)
        return Verdict::Ao;
    return v;
}

void applyVerdict(Bout& b, Verdict v)
{
    switch (v) {
    case Verdict::Aka:
        b.aka.win = 1;
        b.ao.win = 0;
        break;
    case Verdict::Ao:
        b.ao.win = 1;
        b.aka.win = 0;
        break;
    case Verdict::Nobody:
        b.aka.win = 0;
        b.ao.win = 0;
        break;
    case Verdict::NoRule:
        break;
    }
    // Runs for NoRule too, so the banners are brought into line with the flags that stayed.
    setBanners(b);
}

bool sameFlagOnBothSides(const Bout& b)
{
    const SideState& ao = b.ao;
    const SideState& aka = b.aka;
    const bool aoH1 = isSet(ao.penalty[H1]), aoH2 = isSet(ao.penalty[H2]);
    const bool akaH1 = isSet(aka.penalty[H1]), akaH2 = isSet(aka.penalty[H2]);
    // Only matching kinds count: hansoku on one side and kiken on the other gives false.
    return ((aoH1 || aoH2) && (akaH1 || akaH2)) || (isSet(ao.hantei) && isSet(aka.hantei)) ||
           (isSet(ao.kiken) && isSet(aka.kiken)) || (isSet(ao.shikkaku) && isSet(aka.shikkaku));
}

// Clears only the text; the win flags remain, so slotResult can still report a winner.
void blankBannersOnDoubleFlags(Bout& b)
{
    if (sameFlagOnBothSides(b)) {
        b.aka.banner.clear();
        b.ao.banner.clear();
    }
}

bool slotResult(const Bout& b, SlotResult* out)
{
    // When neither flag is set, the caller's SlotResult is left untouched.
    const bool akaWon = isSet(b.aka.win), aoWon = isSet(b.ao.win);
    if (!akaWon && !aoWon)
        return false;
    out->akaPoints = b.aka.points;
    out->aoPoints = b.ao.points;
    out->akaMark = aoWon ? 0 : 1;
    out->aoMark = aoWon ? 1 : 0;
    return true;
}

} // namespace qv::bout
