// Arenadesk's windows start from the suite's window head (framework/window_head.h).
#pragma once

#include "framework/window_head.h"

namespace qv::arenadesk {

using fw::addOkCancel;
using fw::fieldName;
using fw::windowFont;
using fw::windowHead;

} // namespace qv::arenadesk
