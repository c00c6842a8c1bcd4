#include "arenadesk/bout/bout_extras.h"

#include "arenadesk/named_reports.h"
#include "database/fields/Globals.h"
#include "scoreboards/bout_sheet.h"

namespace qv::arenadesk {

using namespace qv::fw;

namespace {

using boards::BoutSheet;
using boards::boutSheet;

// A team bout's result sheet: the team event's ID where the individual sheets print the individual event's.
constexpr BoutSheet teamSheet(const char* name, const char* printKey)
{
    return {name,
            printKey,
            "ID Combat:",
            "Team event ID:",
            "Date:",
            "Tournament name:",
            "Modality:",
            "@n-10",
            "SB:IDNUMERODEEVENTOEQUIPO"};
}

// A bout sheet per bracket round that prints one; each prints the bout whose ID its print key held when it started.
const BoutSheet kSheets[] = {
    {"ReportScoreBoardResolt14", db::g::GLO_PrintSBResult_14_232},
    {"ReportScoreBoardResolt13", db::g::GLO_PrintSBResult_13_231, "ID Combat"},
    {"ReportScoreBoardResolt12", db::g::GLO_PrintSBResult_12_23, "ID Combat"},
    {"ReportScoreBoardResolt112", db::g::GLO_PrintSBResult_112_22, "ID Combat"},
    {"ReportScoreBoardResolt111", db::g::GLO_PrintSBResult_111_2111, "ID Combat:", "Individual competition ID :"},
    {"ReportScoreBoardResolt11", db::g::GLO_PrintSBResult,
     "ID Combat:", "Individual competition ID:", "Date:", "Nombre Del Evento:", "Modalidad:", "@N20"},
    {"ReportScoreBoardResolt1", db::g::GLB_PrintSBResult, "ID Combat", "Individual competition ID:", "Date",
     "Event name:", "Modality:", "@N20"},
    // the team bout windows' result sheets: the bout's team event beside a label that says so
    teamSheet("ReportScoreBoardResolt1111", db::g::GLO_PrintSBResult21111),
    teamSheet("ReportScoreBoardResolt1121", db::g::GLO_PrintSBResult211111),
    teamSheet("ReportScoreBoardResolt1131", db::g::GLO_PrintSBResult2111131),
    teamSheet("ReportScoreBoardResolt121", db::g::GLO_PrintSBResult211112),
    teamSheet("ReportScoreBoardResolt131", db::g::GLO_PrintSBResult211115),
    teamSheet("ReportScoreBoardResolt141", db::g::GLO_PrintSBResult211114),
    teamSheet("ReportScoreBoardResolt151", db::g::GLO_PrintSBResult2111151),
};

const std::vector<NamedReport>& sheets()
{
    static const std::vector<NamedReport> all = [] {
        std::vector<NamedReport> out;
        for (const BoutSheet& s : kSheets)
            out.push_back({s.name, [&s] { return boutSheet(s); }});
        return out;
    }();
    return all;
}

} // namespace

QStringList boutReports()
{
    return reportNames(sheets());
}

ReportDecl boutReport(const QString& name)
{
    return declareReport(sheets(), name);
}

void registerBoutReports(Runtime& rt)
{
    registerReports(rt, sheets());
}

} // namespace qv::arenadesk
