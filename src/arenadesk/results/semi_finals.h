// The semi-final result windows of the sixteen-competitor kata forms.
#pragma once

#include "framework/runtime.h"

namespace qv::arenadesk::results {

void registerSemiFinalWindows(fw::Runtime& rt);

} // namespace qv::arenadesk::results
