#include "arenadesk/procedures.h"

#include "arenadesk/bout/bout_window.h"
#include "arenadesk/kata_five_judges/kata_five_judges.h"
#include "arenadesk/officials/license_types_positions.h"
#include "arenadesk/register/competitor_windows.h"
#include "arenadesk/register/reference_windows.h"
#include "arenadesk/score_cards/score_cards.h"

namespace qv::arenadesk {

void registerProcedures(fw::Runtime& rt)
{
    registerLicenseTypesAndPositions(rt);
    registerCompetitorWindows(rt);
    registerReferenceWindows(rt);
    registerScoreCards(rt);
    registerKataFiveJudges(rt);
    registerBoutWindows(rt);
}

} // namespace qv::arenadesk
