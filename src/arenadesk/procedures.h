// Every procedure of the tournament manager, registered by name with the runtime.
#pragma once

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk {
void registerProcedures(fw::Runtime& rt);
}
