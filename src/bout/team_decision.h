// The decision of a team bout, apart from any window: who won, and the points a side that is out of the bout
// (hansoku, kiken or shikkaku) leaves to the other. Both are applied before the bout's result goes into the team
// event, so the event never holds points without the shikkaku that set them.
#pragma once

#include "bout/bout.h"

namespace qv::bout {

// A side is out of the bout: hansoku in either penalty row, kiken (any non-zero value) or shikkaku.
bool sideOut(const Bout& b, Side s);

// The individual bout's tests in their order (points, senshu, hantei, hansoku, kiken, shikkaku, override); then a
// bout in which both sides are out has no winner, whatever else held.
Verdict teamDecision(const Bout& b);

// The points of a decided team bout: a side out of the bout scores 0 and its opponent 8; both out, both score 0.
// With `memberBout` false (a bout number without a place in the match) only shikkaku counts.
void teamPoints(Bout& b, bool memberBout);

// The whole decision as OK and "Resultado" take it: the verdict, the points, the banners (blanked when both sides
// carry the same flag).
void decideTeamBout(Bout& b, bool memberBout);

} // namespace qv::bout
