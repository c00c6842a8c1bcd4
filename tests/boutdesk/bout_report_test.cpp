// The console's bout report: every bout of the file, newest first, one page each, a bout without competitors
// included.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

#include "boutdesk/bout_report.h"
#include "database/fields/ScoreBoard.h"
#include "framework/report_engine.h"
#include "framework/report_render.h"
#include "support/app_fixture.h"

using namespace qv;
using namespace qv::fw;

namespace {

class BoutReport : public test::AppTest {};

TEST_F(BoutReport, PrintsEveryBoutNewestFirstOnePageEach)
{
    ASSERT_NO_FATAL_FAILURE(openApp(db::dictionary(), {"ScoreBoard"}, QStringLiteral("Boutdesk.INI")));
    db::ThreadContext ctx(*database);
    db::Table& sb = ctx.table(db::t::ScoreBoard);
    for (const char* ao : {"Sora Ao", "", "Kai Ao"}) {
        sb.rec().applyDefaults();
        sb.rec().set(db::f::SB::FULLNAMEAO, QString::fromLatin1(ao));
        sb.rec().set(db::f::SB::SHIKAKUAOMO, QStringLiteral("Note of %1").arg(QString::fromLatin1(ao)));
        ASSERT_TRUE(sb.insert().ok());
    }
    const ReportDecl decl = boutdesk::boutReport();
    const QString path = dir.filePath(QStringLiteral("bouts.pdf"));
    PdfSink sink(path, decl.page, pdfInfoOf(decl));
    const ReportOutcome out = runReport(*database, decl, ReportInputs::capture(database->globals()),
                                        ReportEnvironment::forDatabase(*database), sink);
    ASSERT_EQ(out.status, ReportStatus::Completed) << out.error.toStdString();

    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Kai Ao")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Note of Kai Ao")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("Sora Ao"))) << "the bout without competitors has its page";
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Sora Ao")));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(pages[i].contains(QStringLiteral("FINAL COMPETITION REPORT"))) << i;
}

} // namespace
