// The ID passes and receipts of one competitor or official each: ReporteIDPass and ReporteIDPassReceipt over the
// competitor that GLO:PrintIDPass names, ReportPrintIDOfficialPass and ReportPrintIDOfficialPassReceipt over the
// official that GLO:PrintIDOfficialPass names. The barcodes are Code 128, drawn by the report engine itself.
#pragma once

#include <QStringList>

#include "framework/report_decl.h"

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk::registration {

QStringList passReports();
fw::ReportDecl passReport(const QString& name); // empty name when there is no such report
void registerPassReports(fw::Runtime& rt);

} // namespace qv::arenadesk::registration
