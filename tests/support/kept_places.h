// Every registered window of a program, opened, moved and closed: whether its settings file then holds its place,
// held against the program's table of kept places.
#pragma once

#include <QCoreApplication>
#include <QSettings>
#include <functional>

#include "framework/runtime.h"
#include "shell/kept_places.h"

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

// Opens each registered window of `rt` with `open` (nullptr: it did not open), moves it, closes it and reads the
// settings file; `closeAll` closes whatever else is open. One line for each row of the table for `program` that the
// program does not hold to (not registered, not opened, or its place kept where the row says not, or the other way).
inline QStringList keptPlaceFaults(fw::Runtime& rt, shell::PlacePrograms program,
                                   const std::function<fw::Procedure*(const QString&)>& open,
                                   const std::function<void()>& closeAll)
{
    QHash<QString, bool> seen; // upper-cased procedure names
    for (const QString& name : rt.registeredNames()) {
        fw::Procedure* p = open(name);
        forgetSection(rt.settings(), name); // a place the opening closed another window of its name with
        if (p && !p->isFinished() && p->frameWidget()) {
            QWidget* frame = p->frameWidget();
            frame->move(frame->pos() + QPoint(37, 23));
            p->finish(db::Response::Cancelled);
            seen.insert(name, holdsPlace(rt.settings(), name));
        }
        closeAll();
    }
    QStringList faults;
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

// keptPlaceFaults over the windows as the program's menus start them.
inline QStringList keptPlaceFaults(fw::Runtime& rt, shell::PlacePrograms program)
{
    auto closeAll = [&rt] {
        for (int round = 0; round < 5 && !rt.openProcedures().isEmpty(); ++round)
            for (fw::Procedure* p : rt.openProcedures())
                p->finish(db::Response::Cancelled);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };
    return keptPlaceFaults(
        rt, program, [&rt](const QString& name) { return rt.start(name); }, closeAll);
}

} // namespace qv::test
