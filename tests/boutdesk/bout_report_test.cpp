// The console's bout report: every bout of the file, newest first, one page each, a bout without competitors
// included; below its own identification rows and title it is Arenadesk's bout sheet of the same bout.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "arenadesk/bout/bout_extras.h"
#include "boutdesk/bout_report.h"
#include "database/fields/ScoreBoard.h"
#include "framework/report_engine.h"
#include "framework/report_render.h"
#include "support/app_fixture.h"
#include "support/pdf_text.h"

using namespace qv;
using namespace qv::fw;

namespace {

// Runs report declarations through runReport into a PDF sink and judges them by the text read back
// from the written file, so the tests see what is printed rather than what is declared. Tests that
// need bouts insert them first, and pages() then returns one string per printed page. A run that
// should print nothing calls runReport directly, because pages() expects the status Completed.
class BoutReport : public test::AppTest {
protected:
    void SetUp() override
    {
        // A fatal assertion inside openApp only leaves openApp; this wrapper turns it into a fatal
        // failure of SetUp, so no test body runs on a half-opened database.
        ASSERT_NO_FATAL_FAILURE(openApp(db::dictionary(), {"ScoreBoard"}, QStringLiteral("Boutdesk.INI")));
    }

    // The report painted to a PDF file, read back by its text, one page per entry.
    QStringList pages(const ReportDecl& decl)
    {
        // The file takes the declaration's name, so two reports printed in one test keep separate
        // files as long as their names differ.
        const QString path = dir.filePath(decl.name + QStringLiteral(".pdf"));
        PdfSink sink(path, decl.page, pdfInfoOf(decl));
        // The globals are captured here, at the call, so a test must set any global its report
        // reads before it calls pages().
        const ReportOutcome out = runReport(*database, decl, ReportInputs::capture(database->globals()),
                                            ReportEnvironment::forDatabase(*database), sink);
        EXPECT_EQ(out.status, ReportStatus::Completed) << out.error.toStdString();
        // Dropping empty parts keeps a closing form feed from counting as a page; a page without a
        // single character of text would drop out of the count too.
        return test::pdfText(path).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    }
};

TEST_F(BoutReport, AnEmptyFilePrintsNothing)
{
    const ReportDecl decl = boutdesk::boutReport();
    PdfSink sink(dir.filePath(QStringLiteral("none.pdf")), decl.page, pdfInfoOf(decl));
    EXPECT_EQ(runReport(*database, decl, ReportInputs::capture(database->globals()),
                        ReportEnvironment::forDatabase(*database), sink)
                  .status,
              ReportStatus::NoRecords);
}

TEST_F(BoutReport, PrintsEveryBoutNewestFirstOnePageEach)
{
    db::ThreadContext ctx(*database);
    db::Table& sb = ctx.table(db::t::ScoreBoard);
    // Inserted oldest first, so the pages come out reversed: Kai Ao is printed[0], the nameless
    // bout printed[1] and Sora Ao printed[2].
    for (const char* ao : {"Sora Ao", "", "Kai Ao"}) {
        sb.rec().applyDefaults();
        sb.rec().set(db::f::SB::FULLNAMEAO, QString::fromLatin1(ao));
        sb.rec().set(db::f::SB::SHIKAKUAOMO, QStringLiteral("Note of %1").arg(QString::fromLatin1(ao)));
        ASSERT_TRUE(sb.insert().ok());
    }
    const QStringList printed = pages(boutdesk::boutReport());
    // Fatal, because the lines below index three pages.
    ASSERT_EQ(printed.size(), 3);
    EXPECT_TRUE(printed[0].contains(QStringLiteral("Kai Ao")));
    EXPECT_TRUE(printed[0].contains(QStringLiteral("Note of Kai Ao")));
    // The nameless bout's note is just "Note of ", so neither name can appear here, while
    // SIGNATURES shows that the sheet itself was still printed.
    EXPECT_FALSE(printed[1].contains(QStringLiteral("Sora Ao"))) << "the bout without competitors has its page";
    EXPECT_TRUE(printed[1].contains(QStringLiteral("SIGNATURES")));
    EXPECT_TRUE(printed[2].contains(QStringLiteral("Sora Ao")));
    for (const QString& page : printed) {
        // the title stands alone above the identification box
        const QStringList lines = page.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.front().trimmed(), QStringLiteral("FINAL COMPETITION REPORT")) << page.toStdString();
        EXPECT_TRUE(lines.size() > 1 && lines[1].contains(QStringLiteral("ID Combate:"))) << page.toStdString();
    }
}

TEST_F(BoutReport, BelowItsIdentificationRowsItIsArenadesksSheetOfTheSameBout)
{
    db::ThreadContext ctx(*database);
    db::Table& sb = ctx.table(db::t::ScoreBoard);
    sb.rec().applyDefaults();
    const std::pair<db::Field, QString> texts[] = {
        {db::f::SB::FULLNAMEAO, "Sora Ao"},
        {db::f::SB::FULLNAMEAKA, "Rin Aka"},
        {db::f::SB::DOJONAMEAO, "Blue Dojo"},
        {db::f::SB::DOJONAMEAKA, "Red Dojo"},
        {db::f::SB::PAISAKA, "Aka WIN"},
        {db::f::SB::CODIGODEEVENTO, "NATS-25"},
        {db::f::SB::TATAMIMATSNO, "Tatami 3"},
        {db::f::SB::CATEGORIA, "Seniors"},
        {db::f::SB::DIVICION, "Under 75"},
        {db::f::SB::MODALIDAD, "Kumite"},
        {db::f::SB::NOMBREDELEVENTO, "Copa Quorvane"},
        {db::f::SB::SHIKAKUAKAMO, "Left the area four times"},
    };
    for (const auto& [field, text] : texts)
        sb.rec().set(field, text);
    sb.rec().set(db::f::SB::PUNTOAKA, 7);
    sb.rec().set(db::f::SB::AKAWIN, 1);
    sb.rec().set(db::f::SB::TIMERMATCH, 120);
    sb.rec().set(db::f::SB::IDNUMERODEEVENTOKINDIVIDUAL, 4321);
    ASSERT_TRUE(sb.insert().ok());
    // The bout's number is read from the record after the insert and stored before either pages()
    // call, since a global set later would miss the captured inputs.
    database->globals().set("GLO:PrintSBResult_14_232", sb.rec().lng(db::f::SB::IDCOMBATE));

    const QStringList console = pages(boutdesk::boutReport());
    const QStringList arenadesk = pages(arenadesk::boutReport(QStringLiteral("ReportScoreBoardResolt14")));
    ASSERT_EQ(console.size(), 1);
    ASSERT_EQ(arenadesk.size(), 1);
    const QString& page = console.front();
    for (const char* s : {"FINAL COMPETITION REPORT", "ID Combate:", "Event Code:", "NATS-25", "Tatami Mats No:",
                          "Tatami 3", "CATEGORY", "Seniors", "DIVISION", "Under 75", "Kumite", "Stop Time:"})
        EXPECT_TRUE(page.contains(QLatin1String(s))) << "lacks \"" << s << "\"\n" << page.toStdString();
    // The tournament name and 4321 are stored in the record above, so their absence shows that the
    // console's sheet omits them, not that the fields were blank.
    for (const char* s : {"Tournament name:", "Copa Quorvane", "Individual competition", "4321", "Modality:"})
        EXPECT_FALSE(page.contains(QLatin1String(s))) << "holds \"" << s << "\"\n" << page.toStdString();

    // from the sides' titles to the footer the two sheets print the same lines
    auto sheetBody = [](const QString& text) {
        // The dot does not match a line break, so both titles must stand on one line. Without a
        // match indexOf gives -1, and mid(-1) keeps the whole page, heading included.
        return text.mid(text.indexOf(QRegularExpression(QStringLiteral("Ao: .*Aka:")))).trimmed();
    };
    const QString body = sheetBody(page);
    ASSERT_FALSE(body.isEmpty());
    EXPECT_EQ(body, sheetBody(arenadesk.front()));
    for (const char* s : {"Name Aka: Rin Aka", "TimerMatch: 120", "SIGNATURES", "DATE", "Date:", "Time:", "Page 1"})
        EXPECT_TRUE(body.contains(QLatin1String(s))) << "lacks \"" << s << "\"\n" << body.toStdString();
    // The 7 is the PUNTOAKA stored above; the pattern wants it alone on its line, with only white
    // space between it and "Punto Ao:".
    EXPECT_TRUE(body.contains(QRegularExpression(QStringLiteral("\\n\\s*7\\s*\\n\\s*Punto Ao:")))) << "the big points";
}

} // namespace
