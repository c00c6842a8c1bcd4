#include "arenadesk/register/reference_windows.h"

#include "arenadesk/register/reference_flags.h"
#include "reference/forms.h"
#include "reference/lists.h"
#include "reference/tournaments.h"
#include "framework/runtime.h"

namespace qv::arenadesk {

void registerReferenceWindows(fw::Runtime& rt)
{
    reference::registerReferenceLists(rt);
    reference::registerPlainForms(rt);
    reference::registerTournamentForms(rt);
    // the bout displays look their flags up in the data folder; a picture missing in the package stays missing
    layOutFlags(rt.database().options().dataFolder);
}

} // namespace qv::arenadesk
