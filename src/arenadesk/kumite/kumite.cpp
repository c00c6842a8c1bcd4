#include "arenadesk/kumite/kumite.h"

#include "arenadesk/kumite/advice_windows.h"
#include "arenadesk/kumite/bracket_list.h"
#include "arenadesk/kumite/bracket_reports.h"

namespace qv::arenadesk::kumite {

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
    registerAdviceWindows(rt);
}

} // namespace qv::arenadesk::kumite
