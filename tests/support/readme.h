// What the README says is not built yet, for the tests that hold it to the programs: the names in backquotes on the
// line that begins "- `Program`:" under "## What it does not do" (the program's own name left out).
#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace qv::test {

inline QStringList notYetBuilt(const QString& readmePath, const QString& program)
{
    QFile f(readmePath);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {QStringLiteral("(README not found: %1)").arg(readmePath)};
    const QString text = QString::fromUtf8(f.readAll());
    const qsizetype from = text.indexOf(QLatin1String("\n## What it does not do"));
    if (from < 0)
        return {QStringLiteral("(no section \"What it does not do\")")};
    qsizetype to = text.indexOf(QLatin1String("\n## "), from + 1);
    if (to < 0)
        to = text.size();
    // the program's item: from its "- `Program`:" to the next item or the end of the paragraph
    const QString head = QStringLiteral("\n- `%1`:").arg(program);
    const qsizetype item = text.indexOf(head, from);
    if (item < 0 || item > to)
        return {};
    qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("\n(- |\n)")), item + head.size());
    if (end < 0 || end > to)
        end = to;
    QStringList names;
    static const QRegularExpression quoted(QStringLiteral("`([A-Za-z0-9_]+)`"));
    for (const auto& m : quoted.globalMatch(text.mid(item + head.size(), end - item - head.size())))
        if (!names.contains(m.captured(1)))
            names << m.captured(1);
    names.sort();
    return names;
}

} // namespace qv::test
