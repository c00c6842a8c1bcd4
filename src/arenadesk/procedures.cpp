#include "arenadesk/procedures.h"

#include "arenadesk/officials/license_types_positions.h"

namespace qv::arenadesk {

void registerProcedures(fw::Runtime& rt)
{
    registerLicenseTypesAndPositions(rt);
}

}  // namespace qv::arenadesk
