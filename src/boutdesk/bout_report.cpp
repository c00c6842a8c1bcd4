#include "boutdesk/bout_report.h"

#include "framework/report_procedure.h"
#include "scoreboards/bout_sheet.h"

namespace qv::boutdesk {

using namespace qv::fw;

namespace {

// No print key: every bout of the file; no PDF output of its own, so the program names the PDF's creator.
constexpr boards::BoutSheet kConsoleSheet{.name = "ReportScoreBoardResolt1",
                                          .printKey = nullptr,
                                          .idLabel = "ID Combate:",
                                          .timerPicture = "@N20",
                                          .head = boards::SheetHead::Console,
                                          .creator = nullptr};

} // namespace

ReportDecl boutReport()
{
    return boards::boutSheet(kConsoleSheet);
}

void registerBoutReport(Runtime& rt)
{
    registerReport(rt, QStringLiteral("ReportScoreBoardResolt1"), [] { return boutReport(); });
}

} // namespace qv::boutdesk
