#include "arenadesk/bout/bout_extras.h"

#include "displays/display_lists.h"

namespace qv::arenadesk {

void registerBoutExtras(fw::Runtime& rt)
{
    registerShikkakuNotes(rt);
    registerBoutReports(rt);
    displays::registerNextUp(rt, displays::NextUpLists::Arenadesk);
}

} // namespace qv::arenadesk
