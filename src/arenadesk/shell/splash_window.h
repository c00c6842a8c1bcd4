// Arenadesk's splash window is the shell's (shell/splash_window.h).
#pragma once

#include "shell/splash_window.h"

namespace qv::arenadesk {

using shell::SplashWindow;

} // namespace qv::arenadesk
