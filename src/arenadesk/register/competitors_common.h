// The competitor windows of the register: they stand in the framework's list and form frames; the registration of
// each group of windows.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "arenadesk/window_head.h"
#include "framework/frames.h"

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk::competitors {

// ------------------------------------------------------------------------------------------------ registration

void registerCompetitorLists(fw::Runtime& rt);   // SelectCompetidor, BrowseCompetidor
void registerCompetitorForm(fw::Runtime& rt);    // UpdateCompetidor
void registerHistoryWindows(fw::Runtime& rt);    // BrowseHistorical, UpdateHistorical
void registerLeagueWindows(fw::Runtime& rt);     // BrowseAfiliadoLiga, BrowseFederacion and their forms
void registerTournamentPicker(fw::Runtime& rt);  // BrowseTournamentListCompetitorRegister
void registerCompetitorReports(fw::Runtime& rt); // the competitor list reports

} // namespace qv::arenadesk::competitors
