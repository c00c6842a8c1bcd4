// The two lookup lists of the officials: license types and positions, each a list and its form.
#pragma once

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk {

// Registers BrowseLICENSETYPE, UpdateLicenseTypes, BrowsePOSITION and UpdatePositions.
void registerLicenseTypesAndPositions(fw::Runtime& rt);

} // namespace qv::arenadesk
