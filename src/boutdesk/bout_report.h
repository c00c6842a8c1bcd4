// The console's bout report (ReportScoreBoardResolt1): every bout of the file, newest first, one page each with its
// identification box, the two sides (names, points, senshu, penalties, decisions, result text, shikkaku note) and
// the signatures. It has no print key.
#pragma once

#include "framework/report_decl.h"

namespace qv::fw {
class Runtime;
}

namespace qv::boutdesk {

fw::ReportDecl boutReport();
void registerBoutReport(fw::Runtime& rt);

} // namespace qv::boutdesk
