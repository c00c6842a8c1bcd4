// The semi-final result windows of the sixteen-competitor kata forms.
#pragma once

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk::results {

void registerSemiFinalWindows(fw::Runtime& rt);

} // namespace qv::arenadesk::results
