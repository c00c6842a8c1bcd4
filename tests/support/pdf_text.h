// The text of a PDF file as pdftotext lays it out, runs of blanks folded to one space (empty when pdftotext does not
// answer within half a minute), and its document information as pdfinfo reads it, for the report tests that read
// back what they printed.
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

// One entry of a PDF file's document information as pdfinfo reads it ("Title", "Producer" …); empty when absent.
inline QString pdfInfo(const QString& path, const QString& entry)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(30000))
        return {};
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpression re(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(entry)),
                                QRegularExpression::MultilineOption);
    const auto m = re.match(out);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

} // namespace qv::test
