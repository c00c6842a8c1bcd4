// The console's smaller windows: the shikkaku notes of its panels, its about window, and the states picker and
// form that it takes over from the register.
#pragma once

namespace qv::fw {
class Runtime;
}

namespace qv::boutdesk {

void registerShikkakuNotes(fw::Runtime& rt);
void registerAboutWindow(fw::Runtime& rt);
void registerStates(fw::Runtime& rt);

} // namespace qv::boutdesk
