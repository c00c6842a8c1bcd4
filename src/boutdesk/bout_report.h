// The console's bout report (ReportScoreBoardResolt1): the bout result sheet (scoreboards/bout_sheet.h) of every
// bout of the file, newest first, one page each, under the console's identification rows and title. It has no print
// key.
#pragma once

#include "framework/report_decl.h"

namespace qv::fw {
class Runtime;
}

namespace qv::boutdesk {

fw::ReportDecl boutReport();
void registerBoutReport(fw::Runtime& rt);

} // namespace qv::boutdesk
