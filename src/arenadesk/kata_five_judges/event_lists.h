// The lists of kata events that open the sixteen-competitor five-judge forms: "BrowseKataEventC16" opens
// "UpdateKataEventC16", "BrowseKataEventEliteC16" opens "UpdateKataEventEliteC16".
#pragma once

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk::kata16 {

void registerKataEventLists(fw::Runtime& rt);

} // namespace qv::arenadesk::kata16
