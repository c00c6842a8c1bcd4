/*
 * Registers the competitor lists, form, tournament picker, history and league windows, and reports
 * through one call, which needs only the runtime.
 */
#include "arenadesk/register/competitor_windows.h"

#include "arenadesk/register/competitors_common.h"

namespace qv::arenadesk {

void registerCompetitorWindows(fw::Runtime& rt)
{
    competitors::registerCompetitorLists(rt);
    competitors::registerCompetitorForm(rt);
    competitors::registerTournamentPicker(rt);
    competitors::registerHistoryWindows(rt);
    competitors::registerLeagueWindows(rt);
    competitors::registerCompetitorReports(rt);
}

} // namespace qv::arenadesk
