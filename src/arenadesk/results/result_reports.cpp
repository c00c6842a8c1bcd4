/*
 * Joins the kata, team and waiver declarations into one list, and names, looks up and registers
 * reports from it. The list is built afresh at each call in the same order, so those three uses
 * agree. The shared parts are small builders that give the sheets a common footer, header, line
 * height and logo.
 */
#include "arenadesk/results/result_reports.h"

#include "framework/report_procedure.h"

namespace qv::arenadesk::results {

using namespace qv::fw;

namespace parts {

constexpr int kLine = 180;

ReportBand footer()
{
    const FontDecl arial{QStringLiteral("Arial"), 8};
    return bandAt({250, 10600, 8000, 250}, {textAt(QStringLiteral("Date:"), {0, 0, 400, 200}).withFont(arial),
                                            dateStampAt({420, 0, 1200, 200}).withFont(arial),
                                            textAt(QStringLiteral("Time:"), {1800, 0, 400, 200}).withFont(arial),
                                            timeStampAt({2220, 0, 800, 200}).withFont(arial),
                                            pageNumberAt({6800, 0, 1200, 200}).withFont(arial)});
}

// The title ends at 240 and the field runs from 260 to 460, so both fit the band's 500, which
// keeps its height when there is no field.
ReportBand header(const QString& title, const QString& under, const QString& underPicture)
{
    std::vector<ReportControl> controls = {
        textAt(title, {0, 0, 6000, 240}).withFont({QStringLiteral("Microsoft Sans Serif"), 12, 700})};
    if (!under.isEmpty())
        controls.push_back(fieldAt(under, underPicture, {0, 260, 4000, 200}));
    return bandAt({250, 200, 8000, 500}, std::move(controls));
}

ReportControl label(const QString& text, int x, int y, int w)
{
    return textAt(text, {x, y, w, kLine});
}

ReportControl value(const QString& use, const QString& picture, int x, int y, int w)
{
    return fieldAt(use, picture, {x, y, w, kLine});
}

ReportControl logo()
{
    return imageAt(QStringLiteral("qvnICON2.png"), {7292, 156, 625, 594});
}

} // namespace parts

namespace {

std::vector<NamedReport> all()
{
    std::vector<NamedReport> out = kataReports();
    for (NamedReport& r : teamReports())
        out.push_back(std::move(r));
    out.push_back({QString::fromLatin1(kWaiverReport), waiverReport});
    return out;
}

} // namespace

QStringList resultReports()
{
    QStringList names;
    for (const NamedReport& r : all())
        names << r.name;
    return names;
}

ReportDecl resultReport(const QString& name)
{
    // The first name that matches wins, whatever its letter case, and only that report's
    // declaration is built.
    for (const NamedReport& r : all())
        if (r.name.compare(name, Qt::CaseInsensitive) == 0)
            return r.declare();
    return {};
}

void registerResultReports(Runtime& rt)
{
    // The list is a fresh copy, so moving declare out of it takes nothing from later calls.
    for (NamedReport& r : all())
        registerReport(rt, r.name, std::move(r.declare));
}

} // namespace qv::arenadesk::results
