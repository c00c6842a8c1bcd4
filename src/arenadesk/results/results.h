// The results side of the tournament: the event pickers and queue lists, the manual results with their forms,
// displays and lists, the result reports and the semi-final result windows.
#pragma once

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk {

void registerResults(fw::Runtime& rt);

} // namespace qv::arenadesk
