// The results windows of the kata events of eight competitors.
#pragma once

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk::kata_results {

void registerFinalResults(fw::Runtime& rt); // PantallaJueces5Competitor8Finales, "Final Results"

} // namespace qv::arenadesk::kata_results
