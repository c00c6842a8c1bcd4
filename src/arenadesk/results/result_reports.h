// The result reports of the events and the registration form: the single-event kata and team sheets and the waiver,
// the five-judge and three-judge kata result sheets. Each is a declared report (framework/report_decl.h) that prints
// the record whose ID its print key held when it was started.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "framework/report_decl.h"

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk::results {

// The names of every result report, in registration order.
QStringList resultReports();
// The declaration of one of them (an empty declaration for another name).
fw::ReportDecl resultReport(const QString& name);
void registerResultReports(fw::Runtime& rt);

// The parts the result reports share.
namespace parts {
// "Date:", the date stamp, "Time:", the time stamp and the page number along the bottom of a letter page.
fw::ReportBand footer();
// The title at the top left and, when given, a field printed under it (the tatami mat of the kata sheets).
fw::ReportBand header(const QString& title, const QString& under = {}, const QString& underPicture = {});
// A text in the report's font, one line high.
fw::ReportControl label(const QString& text, int x, int y, int w);
// A field with its picture, one line high.
fw::ReportControl value(const QString& use, const QString& picture, int x, int y, int w);
// The logo at the top right of a sheet.
fw::ReportControl logo();
} // namespace parts

// A result report's name and what declares it (when the report is started).
struct NamedReport {
    QString name;
    std::function<fw::ReportDecl()> declare;
};

// Declarations by family (kata_reports.cpp, team_reports.cpp, waiver_report.cpp).
std::vector<NamedReport> kataReports();
std::vector<NamedReport> teamReports();
inline constexpr char kWaiverReport[] = "ReporteRelevo";
fw::ReportDecl waiverReport();

} // namespace qv::arenadesk::results
