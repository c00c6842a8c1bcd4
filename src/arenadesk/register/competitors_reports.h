// The competitor list reports that the sixteen-competitor kata forms start from "List Divis." and "List Categ.": one
// line per competitor of the active tournament who is registered and paid for kata and belongs to the division or
// category the form left in its process-wide value (`Glob:Divicion`, `Glob:Category` …).
#pragma once

#include <QStringList>

#include "framework/report_decl.h"

namespace qv::arenadesk::competitors {

// The names of the reports, and the declaration of one of them (an empty name when `name` is none of them).
QStringList competitorListReports();
fw::ReportDecl competitorListReport(const QString& name);

} // namespace qv::arenadesk::competitors
