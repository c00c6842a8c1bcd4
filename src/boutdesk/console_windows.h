// The console's smaller windows: its about window and the states picker and form that it takes over from the
// register.
#pragma once

namespace qv::fw {
class Runtime;
}

namespace qv::boutdesk {

void registerAboutWindow(fw::Runtime& rt);
void registerStates(fw::Runtime& rt);

} // namespace qv::boutdesk
