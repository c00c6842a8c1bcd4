// The bracket reports of the individual kumite events: the competitor lists of the sixteen-, eight- and
// four-competitor brackets, the four-competitor chart, the repechage charts of four and eight, and the key A, key B
// and repechage charts of sixteen. One skeleton (the event read by its print key, one page per event) with the
// layout of each report as data.
#pragma once

#include <QStringList>

#include "framework/report_decl.h"

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk::kumite {

// The names of the bracket reports.
QStringList bracketReports();
// The declaration of one of them (an empty declaration for another name).
fw::ReportDecl bracketReport(const QString& name);
void registerBracketReports(fw::Runtime& rt);

} // namespace qv::arenadesk::kumite
