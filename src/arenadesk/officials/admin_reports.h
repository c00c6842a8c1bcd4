// The administrative reports: the officials' and the competitors' income of the active tournament
// (ReportByTechnicalAndOfficials, ReportByCompetitors1) and the lists of competitors, katas and divisions
// (ReportByCompetitors, ReportByIDKata, ReportByIDDivision).
#pragma once

#include <QString>

#include "framework/report_decl.h"

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk::officials {

// The declaration of one of the five by its name; an empty declaration for another name.
fw::ReportDecl administrativeReport(const QString& name);

void registerAdministrativeReports(fw::Runtime& rt);

} // namespace qv::arenadesk::officials
