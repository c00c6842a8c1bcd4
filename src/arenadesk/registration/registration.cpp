/*
 * Registers the registration hub, the competitor list and the pass reports with the runtime
 * through one call, each from its own unit.
 */
#include "arenadesk/registration/registration.h"

#include "arenadesk/registration/hub.h"
#include "arenadesk/registration/passes.h"
#include "arenadesk/registration/registration_list.h"

namespace qv::arenadesk {

void registerRegistrationWindows(fw::Runtime& rt)
{
    registration::registerRegistrationHub(rt);
    registration::registerRegistrationList(rt);
    registration::registerPassReports(rt);
}

} // namespace qv::arenadesk
