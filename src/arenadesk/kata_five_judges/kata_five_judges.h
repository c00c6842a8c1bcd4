// Kata events with five judges: the sixteen-competitor form "UpdateKataEventC16", its elite variant
// "UpdateKataEventEliteC16" and the advice window "Mas16".
#pragma once

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk {

void registerKataFiveJudges(fw::Runtime& rt);

} // namespace qv::arenadesk
