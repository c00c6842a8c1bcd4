#include "arenadesk/register/reference_windows.h"

#include "arenadesk/register/reference_flags.h"
#include "arenadesk/register/reference_forms.h"
#include "arenadesk/register/reference_lists.h"
#include "arenadesk/register/reference_tournaments.h"
#include "framework/runtime.h"

namespace qv::arenadesk {

void registerReferenceWindows(fw::Runtime& rt)
{
    registerReferenceLists(rt);
    registerPlainForms(rt);
    registerTournamentForms(rt);
    // the bout displays look their flags up in the data folder; a picture missing in the package stays missing
    layOutFlags(rt.database().options().dataFolder);
}

} // namespace qv::arenadesk
