// A table of declared reports by name: their names, the one declared under a name (the case does not matter; an
// unknown name gives an empty declaration) and their registration with the runtime.
#pragma once

#include <QStringList>
#include <functional>
#include <span>

#include "framework/report_procedure.h"

namespace qv::arenadesk {

struct NamedReport {
    const char* name;
    std::function<fw::ReportDecl()> declare;
};

inline QStringList reportNames(std::span<const NamedReport> reports)
{
    QStringList out;
    for (const NamedReport& r : reports)
        out << QString::fromLatin1(r.name);
    return out;
}

inline fw::ReportDecl declareReport(std::span<const NamedReport> reports, const QString& name)
{
    for (const NamedReport& r : reports)
        if (name.compare(QString::fromLatin1(r.name), Qt::CaseInsensitive) == 0)
            return r.declare();
    return {};
}

inline void registerReports(fw::Runtime& rt, std::span<const NamedReport> reports)
{
    for (const NamedReport& r : reports)
        fw::registerReport(rt, QString::fromLatin1(r.name), r.declare);
}

} // namespace qv::arenadesk
