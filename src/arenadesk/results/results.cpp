/*
 * Gathers the five registrations of the results side into one call, which hands the same runtime
 * to each of them in turn.
 */
#include "arenadesk/results/results.h"

#include "arenadesk/results/manual_results.h"
#include "arenadesk/results/queues.h"
#include "arenadesk/results/result_reports.h"
#include "arenadesk/results/semi_finals.h"

namespace qv::arenadesk {

void registerResults(fw::Runtime& rt)
{
    results::registerResultReports(rt);
    results::registerEventPickers(rt);
    results::registerQueueLists(rt);
    results::registerManualResults(rt);
    results::registerSemiFinalWindows(rt);
}

} // namespace qv::arenadesk
