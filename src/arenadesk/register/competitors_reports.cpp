/*
 * Builds the printed competitor lists from one table of rows and one function that turns a row
 * into a full report declaration. Each row is wrapped in a named function that makes its
 * declaration when called. The name list, the lookup by name and the registration with the runtime
 * all go through that same set of named functions, so they agree on which reports exist.
 */
#include "arenadesk/register/competitors_reports.h"

#include "arenadesk/named_reports.h"
#include "arenadesk/register/competitors_common.h"
#include "framework/report_procedure.h"
#include "database/fields/Competidor.h"
#include "database/fields/Globals.h"
#include "arenadesk/window_head.h"

namespace qv::arenadesk::competitors {

using namespace qv::fw;

namespace {

// The five reports differ only in the field they compare and the process-wide value they compare it with.
struct ListReport {
    const char* name;
    db::Field field;    // CM:DIVICION or CM:CATEGORIA
    const char* global; // the value the starting form sets
};
// The first two rows hold the same field and global, so they give the same list under two names. A
// further list of this kind needs only a row here.
const ListReport kReports[] = {
    {"ReportByCompetitorsList", db::f::CM::DIVICION, db::g::Glob_Divicion},
    {"ReportByCompetitorsList3", db::f::CM::DIVICION, db::g::Glob_Divicion},
    {"ReportByCompetitorsList2", db::f::CM::DIVICION, db::g::Glob_Divicion2},
    {"ReportByCompetitorsList3Cat", db::f::CM::CATEGORIA, db::g::Glob_Category},
    {"ReportByCompetitorsListJElite3Cat", db::f::CM::CATEGORIA, db::g::Glob_Category2},
};

ReportDecl declare(const ListReport& r)
{
    ReportDecl d;
    d.name = QString::fromLatin1(r.name);
    d.title = QStringLiteral("Dojo Report");
    d.documentName = QStringLiteral("ReportByCompetitors");
    d.progressCaption = QStringLiteral("Report Dojo");
    d.savePosition = false;
    // The body starts at 1000 and is 9200 high, so it ends at 10200. That keeps it below the
    // header band, which ends at 250 + 650 = 900, and above the footer at 10300.
    d.page.body = {250, 1000, 8000, 9200};

    d.source.table = QStringLiteral("Competidor");
    d.source.key = QStringLiteral("CM:KEYNUMERORECORDID");
    // The conditions carry the names of globals, not their values, so the form has to set its
    // division or category before it starts the report.
    d.source.conditions = {
        ReportCondition::equalsGlobal(fieldName(db::f::CM::CODIGODEEVENTO),
                                      QString::fromLatin1(db::g::ActiveTournamentCode)),
        ReportCondition::equalsGlobal(fieldName(r.field), QString::fromLatin1(r.global)),
        ReportCondition::compare(fieldName(db::f::CM::REGISTRACIONPAGOKATA), db::CompareOp::Eq, std::int64_t{1}),
    };

    std::vector<ReportControl> header = {textAt(QStringLiteral("Report Competitors file"), {0, 20, 4000, 250}),
                                         boxAt({0, 350, 8000, 260})};
    // Headings sit at 390 and are 180 high, ending at 570, inside the box that runs from 350 to
    // 610.
    const std::pair<const char*, int> headings[] = {
        {"ID ", 50}, {"Full Name", 2073}, {"Dojo Name", 4073}, {"Instructor Name", 6031}};
    for (const auto& [text, x] : headings)
        header.push_back(textAt(QString::fromLatin1(text), {x, 390, 1900, 180}));
    d.pageHeader = bandAt({250, 250, 8000, 650}, std::move(header));

    d.detail =
        flowingBand(290, {fieldAt(fieldName(db::f::CM::IDCOMPETIDOR), QStringLiteral("@N6"), {52, 31, 812, 170}),
                          fieldAt(fieldName(db::f::CM::FULLNAMEC), QStringLiteral("@s30"), {1125, 31, 1900, 170}),
                          fieldAt(fieldName(db::f::CM::DOJONAME), QStringLiteral("@S20"), {3323, 31, 1900, 170}),
                          fieldAt(fieldName(db::f::CM::NOMBREMAESTRO), QStringLiteral("@s45"), {5281, 31, 1900, 170}),
                          lineAt({0, 260, 8000, 0})});

    const FontDecl arial{QStringLiteral("Arial"), 8};
    d.pageFooter =
        bandAt({250, 10300, 8000, 250},
               {textAt(QStringLiteral("Date:"), {0, 0, 400, 200}).withFont(arial),
                dateStampAt({420, 0, 1200, 200}).withFont(arial),
                textAt(QStringLiteral("Time:"), {1800, 0, 400, 200}).withFont(arial),
                timeStampAt({2220, 0, 800, 200}).withFont(arial), pageNumberAt({6800, 0, 1200, 200}).withFont(arial)});
    return d;
}

// The five by name, each declared from its row.
const std::vector<NamedReport>& namedReports()
{
    // Built once, on the first call, and kept for the life of the program, so returning it by
    // reference is sound.
    static const std::vector<NamedReport> named = [] {
        std::vector<NamedReport> out;
        // The lambda's reference is to the element of kReports, which has static storage, and so
        // outlives the loop. Iterating by value here would leave it dangling.
        for (const ListReport& r : kReports)
            out.push_back({r.name, [&r] { return declare(r); }});
        return out;
    }();
    return named;
}

} // namespace

QStringList competitorListReports()
{
    return reportNames(namedReports());
}

ReportDecl competitorListReport(const QString& name)
{
    return declareReport(namedReports(), name);
}

void registerCompetitorReports(Runtime& rt)
{
    registerReports(rt, namedReports());
}

} // namespace qv::arenadesk::competitors
