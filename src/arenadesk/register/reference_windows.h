// The windows of the register's reference tables: tournaments, tournament info, dojos, teams, states,
// categories, divisions, modalities, katas and kata types, colours, tatami mats and result lists.
#pragma once

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk {

// Registers every list, picker and form of the reference tables, and lays the flag pictures out in the data
// folder ("Flag") where they are missing.
void registerReferenceWindows(fw::Runtime& rt);

} // namespace qv::arenadesk
