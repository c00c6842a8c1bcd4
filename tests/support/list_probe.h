// What a list shows, printed: its window, its orders, its columns (title, width, alignments, group, picture) and
// every control (kind, name, text, tip, picture, font, place, the tab it stands on), so that a list can be read
// against its design at a glance. The programs' every-window tests print it for every list when asked to.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QStringList>

#include "framework/list.h"
#include "framework/runtime.h"
#include "support/list_look.h"

namespace qv::test {

namespace detail {

inline const char* alignName(fw::Align a)
{
    return a == fw::Align::Left ? "L" : a == fw::Align::Right ? "R" : "C";
}

inline void probeControls(const std::vector<fw::ControlDecl>& controls, const QString& where, QStringList& out)
{
    for (const fw::ControlDecl& c : controls) {
        QStringList parts{QStringLiteral("  [%1] %2").arg(static_cast<int>(c.kind)).arg(c.name)};
        if (!c.text.isEmpty())
            parts << QStringLiteral("text \"%1\"").arg(c.text);
        if (!c.tip.isEmpty())
            parts << QStringLiteral("tip \"%1\"").arg(c.tip);
        if (!c.picture.isEmpty())
            parts << QStringLiteral("pic %1").arg(c.picture);
        if (!c.icon.isEmpty())
            parts << QStringLiteral("icon %1").arg(c.icon);
        if (!c.use.isEmpty())
            parts << QStringLiteral("use %1").arg(c.use);
        if (const QString f = fontText(c.font); !f.isEmpty())
            parts << QStringLiteral("font %1%2%3")
                         .arg(f, c.font.weight >= 700 ? QStringLiteral(" bold") : QString(),
                              c.font.italic ? QStringLiteral(" italic") : QString());
        parts << QStringLiteral("at %1,%2,%3,%4").arg(c.at.x).arg(c.at.y).arg(c.at.w).arg(c.at.h);
        if (!where.isEmpty())
            parts << QStringLiteral("on %1").arg(where);
        out << parts.join(QStringLiteral("; "));
        const QString inner = c.kind == fw::ControlKind::Tab ? c.text : where;
        probeControls(c.children, inner, out);
    }
}

} // namespace detail

inline QString probeList(const fw::ListDecl& d)
{
    QStringList out;
    const fw::WindowDecl& w = d.window;
    out << QStringLiteral("== %1 \"%2\" at %3,%4,%5,%6 font %7 keeps place %8")
               .arg(d.name, w.caption)
               .arg(w.at.x)
               .arg(w.at.y)
               .arg(w.at.w)
               .arg(w.at.h)
               .arg(fontText(w.font))
               .arg(w.savePosition);
    for (const fw::SortOrder& o : d.orders)
        out << QStringLiteral(" order \"%1\" tip \"%2\"").arg(o.caption, o.tip);
    for (const fw::ListColumn& c : d.columns)
        out << QStringLiteral(" col \"%1\" w %2 cell %3 head %4 pic %5%6%7%8")
                   .arg(c.title)
                   .arg(c.width)
                   .arg(QLatin1String(detail::alignName(c.align)), QLatin1String(detail::alignName(c.headerAlign)),
                        c.picture, c.group.isEmpty() ? QString() : QStringLiteral(" group \"%1\"").arg(c.group),
                        c.matchResult ? QStringLiteral(" (match)") : QString(),
                        c.tip.isEmpty() ? QString() : QStringLiteral(" tip \"%1\"").arg(c.tip));
    out << QStringLiteral(" look: %1").arg(QString::fromStdString(listLook(d).line()));
    detail::probeControls(w.controls, {}, out);
    return out.join(QLatin1Char('\n'));
}

// What a built window shows, printed as probeList prints a list's controls, each control with its state as built
// ("off" disabled, "ro" read-only, "hidden"): a form opened under each request reads against its design row by row.
inline QString probeWindow(const QString& name, const QString& request, fw::BuiltWindow& w)
{
    QStringList out;
    const fw::WindowDecl& d = w.decl();
    out << QStringLiteral("== %1 (%2) \"%3\" at %4,%5,%6,%7 font %8 keeps place %9")
               .arg(name, request, d.caption)
               .arg(d.at.x)
               .arg(d.at.y)
               .arg(d.at.w)
               .arg(d.at.h)
               .arg(fontText(d.font))
               .arg(d.savePosition);
    QStringList rows;
    detail::probeControls(d.controls, {}, rows);
    for (QString row : rows) {
        QString control = row.section(QLatin1Char(' '), 3, 3).remove(QLatin1Char(';'));
        if (const int use = row.indexOf(QLatin1String("use ")); control.isEmpty() && use > 0)
            control = QLatin1Char('?') + row.mid(use + 4).section(QLatin1Char(';'), 0, 0);
        if (QWidget* c = w.control(control)) {
            if (!c->isEnabled())
                row += QStringLiteral(" off");
            if (c->property("readOnly").toBool())
                row += QStringLiteral(" ro");
            if (c->isHidden())
                row += QStringLiteral(" hidden");
        }
        out << row;
    }
    return out.join(QLatin1Char('\n'));
}

// Adds the probe of every list open in `rt` to `lists`, then finishes every open window and lets them go.
inline void probeOpenListsAndClose(fw::Runtime& rt, QStringList& lists)
{
    for (fw::Procedure* p : rt.openProcedures())
        if (auto* list = qobject_cast<fw::ListProcedure*>(p); list && !p->isFinished())
            lists << probeList(list->decl());
    for (int round = 0; round < 5 && !rt.openProcedures().isEmpty(); ++round)
        for (fw::Procedure* p : rt.openProcedures())
            p->finish(db::Response::Cancelled);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Appends the probes, once each, to the file that QV_LIST_PROBE names (standard output without it).
inline bool writeProbes(QStringList lists)
{
    lists.removeDuplicates();
    QFile out(qEnvironmentVariable("QV_LIST_PROBE", QStringLiteral("/dev/stdout")));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    out.write(lists.join(QLatin1Char('\n')).toUtf8() + '\n');
    return true;
}

} // namespace qv::test
