// The windows around the bout operator window: the shikkaku notes it opens, the bout sheets it prints, and the
// "Next Competitor Up" lists and screens that call the next pair to the mat.
#pragma once

#include <QStringList>

#include "framework/report_decl.h"

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk {

// ReportScoreBoardResolt14, …13, …12, …112, …111, …11 and …1: one bout on a page, the bout whose ID the report's
// print key held when it started.
QStringList boutReports();
fw::ReportDecl boutReport(const QString& name); // an empty declaration for another name
void registerBoutReports(fw::Runtime& rt);

// All of the above and Arenadesk's next-up lists and screens.
void registerBoutExtras(fw::Runtime& rt);

} // namespace qv::arenadesk
