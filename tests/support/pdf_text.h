// The text of a PDF file as pdftotext lays it out, runs of blanks folded to one space (empty when pdftotext does not
// answer within half a minute), for the report tests that read back what they printed.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>

namespace qv::test {

inline QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput())
        .replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

} // namespace qv::test
