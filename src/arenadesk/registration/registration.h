// Competitor registration: the hub RegisterMenuWin, the list BrowseRegisterCompetidores, and the four pass and
// receipt reports (the form RegisterCompetidores is registered with the competitor windows).
#pragma once

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk {

void registerRegistrationWindows(fw::Runtime& rt);

} // namespace qv::arenadesk
