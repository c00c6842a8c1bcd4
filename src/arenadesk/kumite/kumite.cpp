/*
 * Registers everything for the individual kumite brackets through one call: the three bracket
 * sizes, then their lists, their reports and the size advice windows.
 */
#include "arenadesk/kumite/kumite.h"

#include "arenadesk/size_advice/size_advice.h"
#include "arenadesk/kumite/bracket_list.h"
#include "arenadesk/kumite/bracket_reports.h"

namespace qv::arenadesk::kumite {

// Declared by hand, so a signature changed in a form's file shows up at link time.
void registerEightForm(fw::Runtime& rt);
void registerSixteenForm(fw::Runtime& rt);
void registerFourForm(fw::Runtime& rt);

void registerKumiteBrackets(fw::Runtime& rt)
{
    registerEightForm(rt);
    registerSixteenForm(rt);
    registerFourForm(rt);
    registerBracketLists(rt);
    registerBracketReports(rt);
    advice::registerAdviceWindows(rt);
}

} // namespace qv::arenadesk::kumite
