// Every registered window of a program, opened, moved and closed: whether its settings file then holds its place,
// held against the program's table of kept places.
#pragma once

#include <QCoreApplication>
#include <QSettings>
#include <functional>

#include "framework/form.h"
#include "framework/list.h"
#include "framework/report_procedure.h"
#include "framework/runtime.h"
#include "shell/window_tables.h"
#include "support/wait.h"

namespace qv::test {

// Removes every section of `settings` named `name`, in any case.
inline void forgetSection(QSettings& settings, const QString& name)
{
    for (const QString& group : settings.childGroups())
        if (group.compare(name, Qt::CaseInsensitive) == 0)
            settings.remove(group);
}

inline bool holdsPlace(QSettings& settings, const QString& name)
{
    for (const QString& group : settings.childGroups())
        if (group.compare(name, Qt::CaseInsensitive) == 0)
            return settings.contains(group + QStringLiteral("/XPos")) ||
                   settings.contains(group + QStringLiteral("/Maximize"));
    return false;
}

inline bool hasKeptPlaceRow(const QString& name, shell::WindowPrograms program)
{
    for (const shell::KeptPlace& row : shell::keptPlaces())
        if ((row.programs & program) && name.compare(QLatin1String(row.procedure), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Opens each registered window of `rt` with `open` (nullptr: it did not open), moves it, closes it and reads the
// settings file; `closeAll` closes whatever else is open. A report is read to its end instead, through the "&OK" of its
// "Select the Order", which must keep no place. One line for each row of the table for `program` that the
// program does not hold to (not registered, not opened, or its place kept where the row says not, or the other way).
inline QStringList keptPlaceFaults(fw::Runtime& rt, shell::WindowPrograms program,
                                   const std::function<fw::Procedure*(const QString&)>& open,
                                   const std::function<void()>& closeAll)
{
    QHash<QString, bool> seen; // upper-cased procedure names
    QStringList faults;
    for (const QString& name : rt.registeredNames()) {
        fw::Procedure* p = open(name);
        forgetSection(rt.settings(), name); // a place the opening closed another window of its name with
        if (p && !p->isFinished() && p->frameWidget()) {
            QWidget* frame = p->frameWidget();
            frame->move(frame->pos() + QPoint(37, 23));
            auto* report = qobject_cast<fw::ReportProcedure*>(p);
            if (report && report->stage() == fw::ReportProcedure::Stage::ChoosingOrder) {
                // "Select the Order" keeps no place; the report's section is its progress window's, which the run
                // through "&OK" opens
                p->finish(db::Response::Cancelled);
                if (holdsPlace(rt.settings(), name))
                    faults << name + QStringLiteral(": \"Select the Order\" keeps its place");
                closeAll();
                forgetSection(rt.settings(), name);
                report = qobject_cast<fw::ReportProcedure*>(open(name));
                if (report)
                    report->window()->post({fw::EventKind::Accepted, QStringLiteral("?OK")});
            }
            if (report) {
                // read to its end: the progress window's place is saved when it closes
                waitUntil([run = QPointer<fw::ReportProcedure>(report)] {
                    return !run || run->isFinished() || run->stage() == fw::ReportProcedure::Stage::Previewing;
                });
                closeAll();
                if (!hasKeptPlaceRow(name, program))
                    faults << name + QStringLiteral(": a report without a row");
            } else {
                p->finish(db::Response::Cancelled);
            }
            seen.insert(name, holdsPlace(rt.settings(), name));
        }
        closeAll();
    }
    for (const shell::KeptPlace& row : shell::keptPlaces()) {
        if (!(row.programs & program))
            continue;
        const QString name = QString::fromLatin1(row.procedure);
        if (!rt.isRegistered(name))
            faults << name + QStringLiteral(": not registered");
        else if (!seen.contains(name.toUpper()))
            faults << name + QStringLiteral(": did not open");
        else if (seen.value(name.toUpper()) != row.keeps)
            faults << name + (row.keeps ? QStringLiteral(": keeps no place") : QStringLiteral(": keeps its place"));
    }
    return faults;
}

// Opens each registered window of `rt` with `open` (nullptr: it did not open) and reads the search entry of every list
// then open; `closeAll` closes whatever is open. No list's design gives its search entry a tooltip: one line for each
// list whose entry shows one.
inline QStringList searchTipFaults(fw::Runtime& rt, const std::function<fw::Procedure*(const QString&)>& open,
                                   const std::function<void()>& closeAll)
{
    QStringList faults;
    int read = 0;
    for (const QString& name : rt.registeredNames()) {
        open(name);
        for (fw::Procedure* p : rt.openProcedures()) {
            auto* list = qobject_cast<fw::ListProcedure*>(p);
            if (!list || list->isFinished() || !list->window() || !list->decl().search.enabled)
                continue;
            ++read;
            QWidget* entry = list->window()->control(list->decl().search.entry);
            if (!entry)
                faults << list->decl().name + QStringLiteral(": no search entry");
            else if (!entry->toolTip().isEmpty())
                faults << QStringLiteral("%1: tip \"%2\"").arg(list->decl().name, entry->toolTip());
        }
        closeAll();
    }
    if (read == 0)
        faults << QStringLiteral("no list with a search opened");
    faults.removeDuplicates();
    return faults;
}

// What a form's caption reads under insert by `rule`, with `designed` its designed caption.
inline QString insertCaption(fw::CaptionRule rule, const QString& designed)
{
    switch (rule) {
    case fw::CaptionRule::Action:
        return fw::formtext::insert;
    case fw::CaptionRule::ActionAndNumber:
        return fw::formtext::insert + fw::formtext::newSuffix;
    case fw::CaptionRule::DesignedAndNumber:
        break;
    }
    return designed + fw::formtext::newSuffix;
}

// Opens each registered form of `rt` to insert with `open` (nullptr: it did not open) and reads its caption; `closeAll`
// closes whatever is open. One line for each row of the table of caption rules for `program` that the program does
// not hold to (not registered, no form that opened, or another caption).
inline QStringList captionFaults(fw::Runtime& rt, shell::WindowPrograms program,
                                 const std::function<fw::Procedure*(const QString&)>& openToInsert,
                                 const std::function<void()>& closeAll)
{
    QStringList faults;
    for (const shell::FormCaption& row : shell::formCaptions()) {
        if (!(row.programs & program))
            continue;
        const QString name = QString::fromLatin1(row.procedure);
        auto* form = rt.isRegistered(name) ? qobject_cast<fw::FormProcedure*>(openToInsert(name)) : nullptr;
        if (!form || form->isFinished() || !form->frameWidget()) {
            faults << name + QStringLiteral(": no form opened to insert");
        } else {
            const QString shown = form->frameWidget()->windowTitle();
            const QString expected = insertCaption(row.rule, form->formDecl().window.caption);
            if (shown != expected)
                faults << QStringLiteral("%1: \"%2\" where \"%3\"").arg(name, shown, expected);
        }
        closeAll();
    }
    return faults;
}

inline void closeEveryWindow(fw::Runtime& rt)
{
    for (int round = 0; round < 5 && !rt.openProcedures().isEmpty(); ++round)
        for (fw::Procedure* p : rt.openProcedures())
            p->finish(db::Response::Cancelled);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// keptPlaceFaults over the windows as the program's menus start them.
inline QStringList keptPlaceFaults(fw::Runtime& rt, shell::WindowPrograms program)
{
    return keptPlaceFaults(
        rt, program, [&rt](const QString& name) { return rt.start(name); }, [&rt] { closeEveryWindow(rt); });
}

// searchTipFaults over the windows as the program's menus start them.
inline QStringList searchTipFaults(fw::Runtime& rt)
{
    return searchTipFaults(
        rt, [&rt](const QString& name) { return rt.start(name); }, [&rt] { closeEveryWindow(rt); });
}

// captionFaults over the forms called to insert, each on a thread context of its own.
inline QStringList captionFaults(fw::Runtime& rt, shell::WindowPrograms program)
{
    std::vector<std::unique_ptr<db::ThreadContext>> contexts;
    auto open = [&rt, &contexts](const QString& name) {
        contexts.push_back(std::make_unique<db::ThreadContext>(rt.database()));
        return rt.call(name, *contexts.back(), db::Request::Insert, nullptr, {});
    };
    QStringList faults = captionFaults(rt, program, open, [&rt] { closeEveryWindow(rt); });
    closeEveryWindow(rt);
    return faults;
}

} // namespace qv::test
