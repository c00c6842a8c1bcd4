#include "arenadesk/bout/bout_extras.h"

#include "arenadesk/named_reports.h"
#include "database/fields/Globals.h"
#include "scoreboards/bout_sheet.h"

namespace qv::arenadesk {

using namespace qv::fw;

namespace {

using boards::BoutSheet;
using boards::boutSheet;
using boards::BracketHead;
using boards::HeadEntry;
using boards::SheetNotes;

// The team bouts' result sheets lay out their identification rows each in its own way: the model's
// (ReportScoreBoardResolt151) and a table of what each other sheet moves or relabels.
enum Entry { Id, Date, Event, Code, Tatami, Category, Division, Modality, Tournament, Stop };

constexpr BracketHead kTeamModel{
    -10,
    21,
    {{"ID Combat:", 108, 108, "SB:IDCOMBATE", "@n-10", 825, 108, 700},
     {"Date:", 1542, 104, "SB:FECHAEVENTO", "@d17", 1937, 104, 900},
     {"Individual competition ID:", 3125, 104, "SB:IDNUMERODEEVENTOEQUIPO", "@n-14", 4708, 104, 742},
     {"Event code:", 5775, 108, "SB:CODIGODEEVENTO", "@s20", 6933, 108, 992},
     {"Tatami Mats No:", 108, 325, "SB:TATAMIMATSNO", "@s30", 1125, 325, 1842},
     {"Category:", 3021, 323, "SB:CATEGORIA", "@s45", 3719, 323, 1425},
     {"Division:", 5292, 325, "SB:DIVICION", "@s45", 5858, 325, 2067},
     {"Modality:", 108, 600, "SB:MODALIDAD", "@s45", 775, 600, 1550},
     {"Tournament name:", 2375, 600, "SB:NOMBREDELEVENTO", "@s50", 3475, 600, 2992},
     {"Stop Time:", 6500, 600, "SB:STOPWATCH", "@T4", 7075, 600, 767}}};

// One change of a sheet from the model: an entry's label text, its label's or its field's corner (-1 keeps a value).
struct HeadChange {
    Entry entry;
    const char* label = nullptr;
    int labelX = -1, labelY = -1, x = -1, y = -1;
};

constexpr BracketHead changed(std::initializer_list<HeadChange> changes)
{
    BracketHead h = kTeamModel;
    h.boxX = -8; // every other sheet's box stands a little lower
    h.boxY = 25;
    for (const HeadChange& c : changes) {
        HeadEntry& e = h.entries[c.entry];
        if (c.label)
            e.label = c.label;
        e.labelX = c.labelX >= 0 ? c.labelX : e.labelX;
        e.labelY = c.labelY >= 0 ? c.labelY : e.labelY;
        e.x = c.x >= 0 ? c.x : e.x;
        e.y = c.y >= 0 ? c.y : e.y;
    }
    return h;
}

constexpr BracketHead kTeam141 =
    changed({{Division, "Decision:"}, {Event, nullptr, -1, -1, 4687}, {Date, nullptr, -1, -1, 1927}});
constexpr BracketHead kTeam131 =
    changed({{Id, "ID Combate:", -1, -1, 875, 104}, {Event, nullptr, -1, -1, 4740}, {Date, nullptr, 1583, -1, 2000}});
constexpr BracketHead kTeam121 = changed({{Event, nullptr, -1, -1, 4687}, {Date, nullptr, 1521, -1, 1969}});
constexpr BracketHead kTeam1121 = changed({{Id, "ID Combat"},
                                           {Code, "Event code"},
                                           {Tournament, "Tournament name"},
                                           {Event, nullptr, -1, -1, 4750},
                                           {Date, nullptr, 1510, -1, 1917},
                                           {Tatami, nullptr, -1, -1, 1135, 323},
                                           {Category, nullptr, 3042, -1, 3750},
                                           {Division, nullptr, 5240, 323, 5823, 323}});
constexpr BracketHead kTeam1111 = changed({{Tournament, "Event ID:", 2771, 604},
                                           {Event, nullptr, -1, -1, 4992, 108},
                                           {Date, nullptr, -1, -1, 1958},
                                           {Category, nullptr, -1, 333, 3715, 333}});
// the first and second rounds' sheets place the notes lower and wider
constexpr SheetNotes kRoundNotes{194, 4562, 1264, 4562, 6562, 1819, 160, 6674, 1264, 6639, 6562, 1694};

constexpr BoutSheet teamSheet(const char* name, const char* printKey, const BracketHead& head,
                              const SheetNotes* notes = nullptr)
{
    BoutSheet s{name, printKey};
    s.bracket = &head;
    s.notes = notes;
    s.underlined = true;
    s.nameAo = 3000;
    s.nameAka = 2800;
    s.dojoAo = 2733;
    s.dojoAka = 2692;
    s.timer = 533;
    s.detailY = -257; // the sheet's top a quarter inch below the page's edge
    return s;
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
    // the team bout windows' result sheets, each with its own identification rows
    teamSheet("ReportScoreBoardResolt1111", db::g::GLO_PrintSBResult21111, kTeam1111, &kRoundNotes),
    teamSheet("ReportScoreBoardResolt1121", db::g::GLO_PrintSBResult211111, kTeam1121, &kRoundNotes),
    teamSheet("ReportScoreBoardResolt1131", db::g::GLO_PrintSBResult2111131, kTeam1121, &kRoundNotes),
    teamSheet("ReportScoreBoardResolt121", db::g::GLO_PrintSBResult211112, kTeam121),
    teamSheet("ReportScoreBoardResolt131", db::g::GLO_PrintSBResult211115, kTeam131),
    teamSheet("ReportScoreBoardResolt141", db::g::GLO_PrintSBResult211114, kTeam141),
    teamSheet("ReportScoreBoardResolt151", db::g::GLO_PrintSBResult2111151, kTeamModel),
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
