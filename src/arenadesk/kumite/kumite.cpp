#include "arenadesk/kumite/kumite.h"

namespace qv::arenadesk::kumite {

void registerEightForm(fw::Runtime& rt);
void registerEightList(fw::Runtime& rt);
void registerSixteenForm(fw::Runtime& rt);
void registerSixteenList(fw::Runtime& rt);
void registerAdviceWindows(fw::Runtime& rt);

void registerKumiteBrackets(fw::Runtime& rt)
{
    registerEightForm(rt);
    registerSixteenForm(rt);
    registerEightList(rt);
    registerAdviceWindows(rt);
    registerSixteenList(rt);
}

} // namespace qv::arenadesk::kumite
