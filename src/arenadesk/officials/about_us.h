// AboutUs "About us": who makes the program and how to reach them. It reads and writes nothing.
#pragma once

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk {

void registerAboutUs(fw::Runtime& rt);

} // namespace qv::arenadesk
