/*
 * Fills the runtime with the tournament manager's windows and reports by handing the same `rt` to
 * one registering function per group, then applies the window tables to it. The code holds no
 * state of its own, so whatever a group registers lives in the runtime.
 */
#include "arenadesk/procedures.h"

#include "arenadesk/bout/bout_extras.h"
#include "arenadesk/bout/bout_window.h"
#include "arenadesk/bout_lists/bout_lists.h"
#include "arenadesk/draw/draw_form.h"
#include "arenadesk/kata_event_lists/event_lists.h"
#include "arenadesk/kata_forms/kata_forms.h"
#include "arenadesk/kata_results/final_results.h"
#include "arenadesk/officials/about_us.h"
#include "arenadesk/officials/admin_reports.h"
#include "arenadesk/kumite/kumite.h"
#include "arenadesk/officials/license_types_positions.h"
#include "arenadesk/officials/officials.h"
#include "arenadesk/officials/officials_history.h"
#include "arenadesk/register/competitor_windows.h"
#include "arenadesk/register/reference_windows.h"
#include "arenadesk/registration/registration.h"
#include "arenadesk/results/results.h"
#include "arenadesk/team_bout/team_bout_window.h"
#include "arenadesk/score_cards/score_cards.h"
#include "arenadesk/team_events/team_events.h"
#include "kata_boards/boards.h"
#include "scoreboards/boards.h"
#include "shell/window_tables.h"

namespace qv::arenadesk {

// A new group of windows needs its header included above and its call placed here, before the
// window tables are applied.
void registerProcedures(fw::Runtime& rt)
{
    registerLicenseTypesAndPositions(rt);
    officials::registerOfficials(rt);
    // The archive's list names its update form by a string, and this call registers both, so the
    // two names must stay equal.
    officials::registerOfficialsHistory(rt);
    officials::registerAdministrativeReports(rt);
    registerAboutUs(rt);
    registerCompetitorWindows(rt);
    registerReferenceWindows(rt);
    registerRegistrationWindows(rt);
    registerScoreCards(rt);
    registerKataForms(rt);
    draw::registerDrawForms(rt);
    kata_lists::registerKataEventLists(rt);
    kata_results::registerFinalResults(rt);
    registerResults(rt);
    kumite::registerKumiteBrackets(rt);
    registerBoutWindows(rt);
    registerTeamBoutWindows(rt);
    registerBoutExtras(rt);
    kata_boards::registerKataBoards(rt, kata_boards::Program::Arenadesk);
    boards::registerArenadeskScoreboards(rt);
    registerBoutLists(rt);
    team_events::registerTeamEvents(rt);
    // Runs last, once each group above has registered with `rt`.
    shell::applyWindowTables(rt, shell::ArenadeskWindows);
}

} // namespace qv::arenadesk
