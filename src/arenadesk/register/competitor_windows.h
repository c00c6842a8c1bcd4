// The competitor windows of the tournament register.
#pragma once

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk {

// Registers SelectCompetidor, BrowseCompetidor and UpdateCompetidor, BrowseTournamentListCompetitorRegister,
// BrowseHistorical and UpdateHistorical, BrowseAfiliadoLiga and UpdateAfiliadosLiga, and the competitor list reports.
void registerCompetitorWindows(fw::Runtime& rt);

} // namespace qv::arenadesk
