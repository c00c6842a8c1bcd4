/*
 * Settles a team bout in the caller's Bout, first the verdict, then the points when a side is out,
 * then the banners; the verdict itself is taken on a copy, so its 0-or-1 kiken never reaches the
 * caller.
 */
#include "bout/team_decision.h"

namespace qv::bout {

namespace {

bool hansoku(const SideState& s)
{
    return isSet(s.penalty[H1]) || isSet(s.penalty[H2]);
}

} // namespace

bool sideOut(const Bout& b, Side s)
{
    const SideState& side = b.side(s);
    return hansoku(side) || side.kiken != 0 || isSet(side.shikkaku);
}

Verdict teamDecision(const Bout& b)
{
    // kiken is set whenever it is non-zero, here as in the team event forms and the displays
    Bout normal = b;
    for (Side s : {Side::Aka, Side::Ao})
        normal.side(s).kiken = b.side(s).kiken != 0 ? 1 : 0;
    if (sideOut(normal, Side::Aka) && sideOut(normal, Side::Ao))
        return Verdict::Nobody;
    return individualDecision(normal);
}

void teamPoints(Bout& b, bool memberBout)
{
    // With memberBout false, a hansoku or kiken alone leaves both sides' points as they stand.
    auto out = [&](Side s) { return memberBout ? sideOut(b, s) : isSet(b.side(s).shikkaku); };
    const bool aoOut = out(Side::Ao), akaOut = out(Side::Aka);
    if (aoOut && akaOut) {
        b.ao.points = 0;
        b.aka.points = 0;
    } else if (aoOut) {
        b.aka.points = 8;
        b.ao.points = 0;
    } else if (akaOut) {
        b.ao.points = 8;
        b.aka.points = 0;
    }
}

void decideTeamBout(Bout& b, bool memberBout)
{
    // The verdict has to read the points as scored, before teamPoints puts 8 and 0 over them.
    applyVerdict(b, teamDecision(b));
    teamPoints(b, memberBout);
    blankBannersOnDoubleFlags(b);
}

} // namespace qv::bout
