// The result reports on one small tournament: every sheet painted to a PDF file and read back by its text (titles,
// names, scores, places, totals), the print key of 0, and two runs started back to back printing their own events.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>

#include "arenadesk/results/result_reports.h"
#include "database/fields/KataEvent.h"
#include "database/fields/KumiteEquipo5.h"
#include "framework/report_engine.h"
#include "framework/palette.h"
#include "framework/report_procedure.h"
#include "kata_rules/event_results.h"
#include "kata_rules/traditional.h"
#include "results_fixture.h"
#include "support/pdf_text.h"
#include "support/wait.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;

namespace {

using test::waitUntil;

using test::pdfText;

// Fixture shared by the painting tests. A test stores an event, team match or competitor, puts its
// number into the process-wide print key the report reads, calls print(), and looks for strings in
// the returned text. The record and the key must both be in place before the call, because the
// report takes its inputs when it starts. Tests of layout alone skip the painting and read the
// report's declaration instead.
class ResultReports : public test::ResultsTest {
protected:
    // Paints the report as started with the process-wide values now held, into `file`; returns its text.
    QString print(const QString& name, const QString& file, ReportStatus expected = ReportStatus::Completed)
    {
        // The declaration is fetched afresh by name, and its own name is compared with the one
        // asked for, so a lookup that answers with another report shows up here and not as
        // puzzling missing text later.
        const ReportDecl decl = arenadesk::results::resultReport(name);
        EXPECT_EQ(decl.name, name);
        const QString path = dir.filePath(file);
        // The sink gets the page and the document details from the same declaration that is run,
        // so the PDF has the report's own page and not a default chosen by the test.
        PdfSink sink(path, decl.page, pdfInfoOf(decl));
        // The print keys are captured at this point: a key set after print() is entered has no
        // effect on the sheet, and one left over from an earlier step still counts.
        const ReportOutcome out = runReport(*database, decl, ReportInputs::capture(database->globals()),
                                            ReportEnvironment::forDatabase(*database), sink);
        // This check does not stop the test, so after a failed run the PDF is still read and the
        // caller's text checks fail too. The first message, with the report's error, is the one to
        // follow.
        EXPECT_EQ(out.status, expected) << name.toStdString() << ": " << out.error.toStdString();
        // For a run that is expected not to complete there is no sheet to read, so the caller gets
        // an empty string and should only rely on the status check above.
        return expected == ReportStatus::Completed ? pdfText(path) : QString();
    }
};

TEST_F(ResultReports, EverySheetPrintsItsRecord)
{
    // The three records exist side by side, and every print key used below is set once before the
    // loop. Each report then has to pick the key that belongs to it; one reading a wrong key would
    // print another record or none.
    const std::int64_t kata = addKataEvent(QStringLiteral("Copa Alpha"), QStringLiteral("Ana"));
    const std::int64_t team = addTeamEvent(QStringLiteral("Copa Equipos"));
    const std::int64_t competitor = addCompetitor(QStringLiteral("Rosa Marin"));
    for (const char* key : {"GLO:PrintKataJ3", "GLO:PrintKataJ5", "GLO:PrintKataJ7", "GLO:PrintKataTradicional"})
        database->globals().set(key, kata);
    for (const char* key :
         {"GLO:PrintEquipo3", "GLO:PrintEquipo3Finales", "GLO:PrintEquipo4", "GLO:PrintEquipo4Finales"})
        database->globals().set(key, team);
    database->globals().set("GLO:PrintRelevo", competitor);

    // One row per report: the strings its text must contain and those it must not. `hides` may be
    // left out, as it starts as an empty list. The hidden strings mostly belong to neighbouring
    // sheets or to later competitors, so they show that a sheet keeps to its own part of the
    // record.
    struct Case {
        const char* report;
        QStringList shows;
        QStringList hides = {};
    };
    // The event block common to the individual kata sheets. It is kept out of the table and added
    // to `shows` in the loop, so a change to the stored event's data is made here once.
    const QStringList event = {"Copa Alpha", "TATAMI MAT 1", "Kata 5 Jueces", "Junior", "Azul"};
    // Strings are matched exactly as the sheets spell them, "Silvet:" and "First please" included,
    // so correcting a label in a report means correcting its row here. The total 21.30 stands
    // after three, five and seven scores alike, so it is the stored total and not a sum of the
    // scores beside it. "Competitor 1\n" carries a line end because a bare "Competitor 1" would
    // also be found inside "Competitor 16".
    const Case cases[] = {
        {"ReporteKataTradicional",
         {"Reporte de Katas con 5 Jueces", "Competidor 1", "Evaluation:", "Desempate:", "Tiebreaker:", "Ana", "Hugo",
          "41.25", "48.25", "7.10 7.20 7.30 7.40 7.50 21.30"},
         {"Ines", "Atlantic:"}},
        {"ReportKata7Jueces",
         {"Reports Katas 7 Judges", "Judge 6: Judge7:", "Judge6: Judge7:", "7.10 7.20 7.30 7.40 7.50 7.60 7.70 21.30",
          "8.70 24.60", "Hugo", "Total", "Final:"},
         {"Ines", "Total Final:"}},
        {"ReportKata3Jueces",
         {"Report Katas 3 Judges", "Resultados:", "Technical:", "Atlantic:", "Tecnico:", "Adletico:",
          "Competidor name:", "7.10 7.20 7.30 21.30"},
         {"Judge 4:"}},
        {"ReportKata5Jueces",
         {"Report Katas 5 Judge", "Competitor 8", "Ana", "Hugo", "Apellido8", "Kanku", "48.25",
          "Name Kata:", "Name Kata:", "Atlantic:", "8.10 8.20 8.30 8.40 8.50 24.60"},
         {"Ines", "Gold"}},
        {"ReportKata5JuecesWin1",
         {"Competitors Winners", "Final1", "Final4", "34.50", "First please Gold Metal: Gold Final 50.75",
          "Third place Bronze Metal: Copper Final 53.75"},
         {"Ana", "Gold Quarter"}},
        {"ReportKata5Jueces4ForFinalist16",
         {"Competitors Quarterfinals", "Gold Quarter", "Copper Quarter 53.75",
          "Second please Silver Metal:", "Technical:", "Atlantic:"},
         {"Ana", "Final1"}},
        {"ReportKata5JuecesWin16Competitors",
         {"Win1", "Win2", "32.50", "Bronze Win", "Copper Win", "First please Gold Metal: Gold Win"},
         {"Final1", "Win3"}},
        {"ReportKata3Jueces4ForFinalist16J3",
         {"Report Katas 3 Judges - Competitors Quarterfinals", "Gold Quarter", "Technical:", "Atlantic:"}},
        {"ReportKata3Jueces4ForFinalist16", {"Report Katas 3 Judges - Competitors Quarterfinals", "Silver Quarter"}},
        {"ReportKata3JuecesWin", {"Competitors Semi finals", "Final1", "Judge 3:", "Gold Final"}, {"Judge 4:", "9.30"}},
        {"ReportKata3JuecesWin1", {"Report Katas 3 Judges - Competitors Winners", "Final4", "9.30", "Gold Final"}},
        {"ReportKata3JuecesWin16Competitors", {"Win1", "9.30", "Bronze Win 52.75", "Gold Win"}},
        {"ReportKata5JuecesDraw",
         {"Report Katas 5 Judge Draw Winner", "Competitor 1", "Competitor 4", "Draw1", "Draw4",
          "First please: Gold Draw", "Third place: Copper Draw"},
         {"Gold Metal", "Competitor 5"}},
        {"ReportKata3JuecesDraw",
         {"Report Katas 3 Judges Draw Winner", "Draw1", "Draw4", "First please: Gold Draw", "Third place: Copper Draw"},
         {"Gold Metal"}},
        {"ReportKata5Jueces16",
         {"Report Katas 5 Judge", "Competitor 9", "Competitor 16", "Ines", "Pia", "56.25"},
         {"Ana", "Competitor 1\n", "Draw Winner"}},
        {"ReportKata3Jueces3",
         {"Report Katas 3 Judges", "Competitor 1", "Competitor 8", "Ana", "Hugo",
          "Name Kata:", "Judge 5:", "8.10 8.20 8.30 8.40 8.50 24.60"},
         {"Ines", "Competitor 9"}},
        {"ReportKata3Jueces16",
         {"Report Katas 3 Judges", "Competitor 9", "Competitor 16", "Ines", "Pia", "56.25"},
         {"Ana", "Competitor 1\n"}},
        {"ReportKata5JuecesWin",
         {"Report Katas 5 Judge - Competitors Semi finals", "Final1", "Final4", "34.50",
          "Name Kata:", "First please Gold Metal: Gold Final 50.75", "Third place Bronze Metal: Bronze Final 52.75",
          "Third place Bronze Metal: Copper Final 53.75"},
         {"Ana", "Competitors Winners", "Gold Quarter"}},
        // the bout sheets: slots 1 and 2 only
        {"ReportKata3Jueces2",
         {"Report Katas 3 Judges", "Competitor 1", "Competitor 2", "Ana", "Bea", "Resultados:", "Results:",
          "Technical:", "Tecnico:", "Atlantic:", "Adletico:", "Competidor name:", "7.10 7.20 7.30 21.30",
          "8.10 8.20 8.30 24.60", "41.25", "42.25", "Result: AO wins: Bea Apellido2"},
         {"Cruz", "Competitor 3", "Judge 4:"}},
        {"ReportKata7Jueces2",
         {"Reports Katas 7 Judges", "Judge 6: Judge7:", "Judge 6: Judge 7:", "Total",
          "Final:", "Competition ID number:", "Event ID code:", "7.10 7.20 7.30 7.40 7.50 7.60 7.70 21.30", "Bea",
          "42.25", "Result: AO wins: Bea Apellido2"},
         {"Cruz", "Competitor 3", "8.10", "24.60", "Total Final:"}},
        {"ReporteKataTradicional2",
         {"Reporte de Katas con 5 Jueces", "Competidor 1", "Competidor 2", "Evaluation:", "Desempate:", "Tiebreaker:",
          "Competitor name:", "City:", "7.10 7.20 7.30 7.40 7.50 21.30", "24.60", "Bea"},
         {"Cruz", "Competidor 3", "Judge 6:", "Competition ID number:", "Result:"}},
        {"ReportKata5Jueces2",
         {"Report Katas 5 Judge", "Competitor 1", "Competitor 2", "Ana", "Bea", "Apellido2", "Kanku", "Alto:", "Bajo:",
          "Tiebreaker", "7.10 7.20 7.30 7.40 7.50", "41.25", "42.25", "Result: AO wins: Bea Apellido2"},
         {"Cruz", "Competitor 3", "Final1", "Gold", "Semi finals", "Atlantic:"}},
        {"ReportKumiteEquipo4",
         {"Report Kumite de 4 Competition team", "Teen competition chart Round 1", "Tigres", "Leones", "Pumas", "Osos",
          "Tito Rey", "Gold: Tigres Oro", "Coach AO:", "Coach AKA:", "Hantey:", "Round 1:", "12", "20", "Team 4:"},
         {"Finalista"}},
        {"ReporteEquipo4Finales",
         {"Team competition report 4 teens", "Finalista Uno", "Finalista Dos", "Perdedor Uno",
          "Regent:", "Tiebreak:", "Posicion:", "chart 3rd round 9"},
         {"Tigres Oro Silver: Leones"}},
        {"ReporteKumiteEquipo3",
         {"Reporte de Kumite de Equipo 3", "Team competition chart round 2",
          "Resultado:", "Puntos:", "Silvet:", "Tigres"},
         {"Team 4:", "Tigres Oro"}},
        {"ReporteKumiteEquipo3Finales",
         {"Reporte de Kumite de Equipo 3", "Team competition chart 3rd round", "Finalista Uno", "Silver:", "7"},
         {"Team 4:"}},
        {"ReporteKataEquipo3",
         {"Reporte de Kata de Equipo 3", "Team competition chart round 2", "Silvet:", "Tigres", "3.00", "12.00"},
         {"Reporte de Kumite", "Team 4:", "Tigres Oro"}},
        {"ReporteKataEquipo3Finales",
         {"Reporte de Kata de Equipo 3", "Team competition chart 3rd round", "Finalista Uno", "Silver:", "9.00"},
         {"Team 4:", "Tigres Oro"}},
        {"ReporteRelevo",
         {"WAIVER", "Copa Quorvane", "Liga Central", "Rosa Marin", "Relevo De Responsabilidad",
          "FORMULARIO DE AUTORIZACIÓN MÉDICA", "No es diabético", "Estoy vacunado contra el COVID-19",
          "Nota: Pagado en efectivo"}},
    };
    QStringList printed;
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.report);
        printed << name;
        // The PDF is named after the report, so each case leaves its own file in the test's
        // directory and none is read back from an earlier case.
        const QString text = print(name, name + QStringLiteral(".pdf"));
        // Team sheets and the waiver lack the individual event's block, so they are told apart by
        // name. "ReporteKataEquipo3" is a team sheet in spite of its "Kata", which is why the test
        // looks for "Equipo" and not for "Kata".
        const bool kataSheet = !name.contains(QLatin1String("Equipo")) && name != QLatin1String("ReporteRelevo");
        for (const QString& s : c.shows + (kataSheet ? event : QStringList{}))
            EXPECT_TRUE(text.contains(s)) << c.report << " lacks \"" << s.toStdString() << "\"\n" << text.toStdString();
        for (const QString& s : c.hides)
            EXPECT_FALSE(text.contains(s)) << c.report << " shows \"" << s.toStdString() << '"';
        EXPECT_TRUE(text.contains(QStringLiteral("Page 1"))) << c.report;
    }
    // Both lists are sorted because the table is ordered by subject and not as the reports are
    // registered. Comparing whole lists catches a report without a case, a case for a report that
    // is gone, and a case entered twice; adding a report therefore means adding a row above.
    printed.sort();
    QStringList all = arenadesk::results::resultReports();
    all.sort();
    EXPECT_EQ(printed, all) << "every result report has its case";
}

// The marker a tie puts into the place names (" Buscar Resultado Manual ", longer than a competitor's name) prints
// whole in every sheet that prints places, in a place's own block and in the places section alike.
TEST_F(ResultReports, TheManualResultMarkerPrintsWholeWhereverAPlaceIsPrinted)
{
    // The names are overwritten in the stored event, so that the sheets print the marker from the
    // record as they would any winner's name.
    const std::int64_t kata = addKataEvent(QStringLiteral("Copa Alpha"), QStringLiteral("Ana"));
    Table& t = writer->table(t::KataEvent);
    // The buffer is emptied and only the key field set before the fetch, so the record is found by
    // its competition number alone. The fetch has to succeed before the update, since the update
    // writes the record the fetch brought in.
    t.rec().clear();
    t.rec().set(f::KE::NUMERODECOMPETICION, kata);
    ASSERT_TRUE(t.tryFetch(k::KE::KEYNUMERODECOMPETENCIA).ok());
    // Field names are put together from place and group, sixteen in all: "PRIMERLUGAR" with
    // "FINAL" gives PRIMERLUGARNOMBREFINAL, and the empty group gives the plain PRIMERLUGARNOMBRE.
    // With every group filled, it does not matter which one a given sheet prints.
    for (const char* group : {"", "FINAL", "WIN", "DRAW"})
        for (const char* place : {"PRIMERLUGAR", "SEGUNDOLUGAR", "TERCERLUGAR", "CUARTOLUGAR"})
            put(t.rec(), std::string(place) + "NOMBRE" + group, QString::fromLatin1(kata::kManualResult));
    ASSERT_TRUE(t.update().ok());
    for (const char* key : {"GLO:PrintKataJ3", "GLO:PrintKataJ5"})
        database->globals().set(key, kata);
    // Matches a marker that breaks off inside its last word: in "Resultado Man" the letters after
    // "Ma" are not "nual", so it is found, while the full "Resultado Manual" is not.
    const QRegularExpression cut(QStringLiteral("Resultado Ma(?!nual)"));
    for (const char* report :
         {"ReportKata5Jueces4ForFinalist16", "ReportKata3Jueces4ForFinalist16J3", "ReportKata3Jueces4ForFinalist16",
          "ReportKata5JuecesWin1", "ReportKata5JuecesWin16Competitors", "ReportKata5JuecesWin", "ReportKata5JuecesDraw",
          "ReportKata3JuecesWin", "ReportKata3JuecesWin1", "ReportKata3JuecesWin16Competitors",
          "ReportKata3JuecesDraw"}) {
        SCOPED_TRACE(report);
        const QString text = print(QString::fromLatin1(report), QStringLiteral("marker.pdf"));
        // One whole marker satisfies this line even if another place on the sheet is cut short;
        // the next check covers the remaining ones. Both are needed, since a sheet without any
        // marker would pass the second alone.
        EXPECT_TRUE(text.contains(QStringLiteral("Buscar Resultado Manual")));
        EXPECT_FALSE(text.contains(cut)) << text.toStdString();
    }
}

// The reports with a sort choice offer the thirty orders, the first "KeyNumeroDeCompetencia"; whatever order is
// chosen, the one event of the print key prints the same sheet.
TEST_F(ResultReports, SortChoiceReportsPrintTheirEventInEveryOrder)
{
    // This event is the decoy. Its number is not kept and no print key points to it, so its name
    // on a sheet would mean that the chosen order had widened the selection beyond the print key.
    addKataEvent(QStringLiteral("Copa Bravo"), QStringLiteral("Zoe"));
    const std::int64_t kata = addKataEvent(QStringLiteral("Copa Alpha"), QStringLiteral("Ana"));
    database->globals().set("GLO:PrintKataJ5", kata);
    for (const char* report : {"ReportKata3Jueces3", "ReportKata5Jueces16", "ReportKata5JuecesDraw"}) {
        const ReportDecl decl = arenadesk::results::resultReport(QString::fromLatin1(report));
        // A fatal check, because the next line reads the first element and that would be undefined
        // on an empty list.
        ASSERT_EQ(decl.orderChoices.size(), 30u) << report;
        EXPECT_EQ(decl.orderChoices.front().name, "KeyNumeroDeCompetencia") << report;
        QStringList texts;
        for (const char* order : {"KeyNumeroDeCompetencia", "KeyResultados"}) {
            const QString path =
                dir.filePath(QString::fromLatin1(report) + QString::fromLatin1(order) + QStringLiteral(".pdf"));
            PdfSink sink(path, decl.page, pdfInfoOf(decl));
            // print() is not used here, as it captures the inputs without an order. The order's
            // name goes in as the second argument of the capture, in place of the choice a user
            // would make in the window.
            const ReportOutcome out =
                runReport(*database, decl, ReportInputs::capture(database->globals(), QString::fromLatin1(order)),
                          ReportEnvironment::forDatabase(*database), sink);
            ASSERT_EQ(out.status, ReportStatus::Completed) << report << ": " << out.error.toStdString();
            texts << pdfText(path);
            EXPECT_TRUE(texts.back().contains(QStringLiteral("Copa Alpha"))) << report;
            EXPECT_FALSE(texts.back().contains(QStringLiteral("Copa Bravo"))) << report;
        }
        // Only the text before the first "Date:" is compared. Whatever is printed from there on
        // may differ between the two runs without failing the test; the competitors and scores
        // ahead of it may not.
        EXPECT_EQ(texts[0].section(QStringLiteral("Date:"), 0, 0), texts[1].section(QStringLiteral("Date:"), 0, 0))
            << report;
    }
}

// The team sheets' fields stay inside their 8000-wide band, the right panel's team and tiebreak names included.
TEST(TeamSheetLayout, EveryFieldEndsInsideTheBand)
{
    for (const char* name :
         {"ReportKumiteEquipo4", "ReporteEquipo4Finales", "ReporteKumiteEquipo3", "ReporteKumiteEquipo3Finales"}) {
        const ReportDecl d = arenadesk::results::resultReport(QString::fromLatin1(name));
        // The right edge is the left edge plus the width, so a field at 7000 may be at most 1000
        // wide. Only the detail band's controls are looked at; the page header and footer have
        // frames of their own.
        for (const ReportControl& c : d.detail.controls)
            EXPECT_LE(c.at.x + c.at.w, 8000) << name << " " << c.use.toStdString() << c.text.toStdString();
    }
}

// The seven-judge sheet heads its totals "Total" over "Final:" and spells "Name  Kata:" with two blanks but in blocks
// 6 and 8.
TEST(KataSheetLayout, TheSevenJudgeSheetsOwnSpellings)
{
    const ReportDecl d = arenadesk::results::resultReport(QStringLiteral("ReportKata7Jueces"));
    // Counts how often each fixed text is declared. Fields are left out, as their text comes from
    // the record. Looking up a text that never occurs gives 0, which is what the check on "Total
    // Final:" relies on.
    std::map<QString, int> n;
    for (const ReportControl& c : d.detail.controls)
        if (c.kind == ReportControlKind::Text)
            ++n[c.text];
    // Six with two blanks and two with one make the eight competitor blocks. "Total" and "Final:"
    // must come in equal numbers, and the check for more than zero keeps that equality from
    // holding merely because both are absent.
    EXPECT_EQ(n[QStringLiteral("Name  Kata:")], 6);
    EXPECT_EQ(n[QStringLiteral("Name Kata:")], 2);
    EXPECT_EQ(n[QStringLiteral("Total")], n[QStringLiteral("Final:")]);
    EXPECT_GT(n[QStringLiteral("Total")], 0);
    EXPECT_EQ(n[QStringLiteral("Total Final:")], 0);
}

// An event is stored first, so the answer NoRecords comes from the key and not from an empty
// table. 0 stands for nothing chosen and 99 for a number no record has; a report that took 0 to
// mean "no filter" would print the stored event and fail.
TEST_F(ResultReports, KeyOfZeroOrOfNoRecordPrintsNothing)
{
    addKataEvent(QStringLiteral("Copa Alpha"), QStringLiteral("Ana"));
    const char* const reports[][2] = {
        {"ReportKata5Jueces", "GLO:PrintKataJ5"},  {"ReportKata5JuecesWin", "GLO:PrintKataJ5"},
        {"ReportKata5Jueces2", "GLO:PrintKataJ5"}, {"ReportKata3Jueces2", "GLO:PrintKataJ3"},
        {"ReportKata7Jueces2", "GLO:PrintKataJ7"}, {"ReporteKataTradicional2", "GLO:PrintKataTradicional"}};
    for (const auto& [report, printKey] : reports)
        for (std::int64_t key : {0, 99}) {
            database->globals().set(printKey, key);
            print(QString::fromLatin1(report), QStringLiteral("none.pdf"), ReportStatus::NoRecords);
        }
}

// A score of 0 prints blank on the three- and seven-judge bout sheets and as a number on the traditional one; a
// negative score keeps its minus sign.
TEST_F(ResultReports, BoutSheetsPrintZeroAndNegativeScoresTheirOwnWay)
{
    // addKataEvent leaves the new record in the writer's buffer, so the scores can be changed and
    // updated straight away, without a fetch.
    const std::int64_t bout = addKataEvent(QStringLiteral("Copa Alpha"), QStringLiteral("Ana"));
    Table& t = writer->table(t::KataEvent);
    Record& r = t.rec();
    // All seven scores of both sides are replaced, so each sheet finds as many as it prints. The
    // pattern puts the judge's number before ".5": judge 3 gives "-3.5", which the sheet shows as
    // -3.50. The totals are left alone, hence the unchanged 21.30 at the end of the expected rows.
    for (int j = 1; j <= 7; ++j) {
        r.setText(r.indexOf("JUEZ" + std::to_string(j) + "TC1"), QStringLiteral("0"));
        r.setText(r.indexOf("JUEZ" + std::to_string(j) + "TC2"), QStringLiteral("-%1.5").arg(j));
    }
    ASSERT_TRUE(t.update().ok());
    for (const char* key : {"GLO:PrintKataJ3", "GLO:PrintKataJ7", "GLO:PrintKataTradicional"})
        database->globals().set(key, bout);
    struct Case {
        const char* report;
        QString shows, hides;
    };
    // The hidden strings are the opposite treatment. The blank-zero sheets must not show "0.00"
    // anywhere, so no other value on them may be zero with decimals either. The traditional sheet
    // has five judges, so the sixth judge's -6.50 is stored but must not appear.
    const Case cases[] = {
        {"ReportKata3Jueces2", QStringLiteral("-1.50 -2.50 -3.50 21.30"), QStringLiteral("0.00")},
        {"ReportKata7Jueces2", QStringLiteral("-1.50 -2.50 -3.50 -4.50 -5.50 -6.50 -7.50 21.30"),
         QStringLiteral("0.00")},
        {"ReporteKataTradicional2", QStringLiteral("0.00 0.00 0.00 0.00 0.00 21.30"), QStringLiteral("-6.50")},
    };
    for (const Case& c : cases) {
        const QString text = print(QString::fromLatin1(c.report), QString::fromLatin1(c.report) + ".pdf");
        EXPECT_TRUE(text.contains(c.shows)) << c.report << '\n' << text.toStdString();
        EXPECT_FALSE(text.contains(c.hides)) << c.report << '\n' << text.toStdString();
    }
}

// The team kata match's sheets print every points value with two decimals (a member's 24.50, the side's 94.50, the
// final's whole 25 as 25.00) and every results value whole; nothing stands beside "Gold:", "Silvet:" ("Silver:")
// and "Bronze 3:", whatever places the record holds.
TEST_F(ResultReports, TheTeamKataSheetsPrintTwoDecimalsAndNoPlaceNames)
{
    const std::int64_t team = addTeamEvent(QStringLiteral("Copa Kata"));
    Table& t = writer->table(t::KumiteEquipo5);
    // Four members at 24.5 make 98, yet the side's points are set to 94.5. The difference is
    // useful: a sheet that added up the members instead of printing the side's own field would
    // show 98.00.
    for (int m = 1; m <= 4; ++m)
        put(t.rec(), "PUNTOSC" + std::to_string(m) + "E1R1A", QStringLiteral("24.5"));
    put(t.rec(), "EQUIPO1R1PU", QStringLiteral("94.5"));
    put(t.rec(), "EQUIPO1R1RE", QStringLiteral("3"));
    put(t.rec(), "PUNTOSFINALESEW1R3R", QStringLiteral("25"));
    // Second and third place are filled so that their absence from the sheets means something;
    // with empty fields the checks on the names would pass whatever the layout prints.
    t.rec().set(f::KE212::SEGUNDOLUGARPLATA, QStringLiteral("Leones Plata"));
    t.rec().set(f::KE212::SUPERTERCERLUGARBRONCE, QStringLiteral("Pumas Bronce"));
    ASSERT_TRUE(t.update().ok());
    database->globals().set("GLO:PrintEquipo3", team);
    database->globals().set("GLO:PrintEquipo3Finales", team);
    const struct {
        const char* report;
        QStringList shows, hides;
    } cases[] = {
        {"ReporteKataEquipo3",
         {"Tito Rey 0 24.50", " 0 24.50", "Hantey: 3 94.50", "Round 1: 3 94.50", "Gold:", "Silvet:", "Bronze 3:"},
         {"25 ", "95", "3.00", "Tigres Oro", "Leones Plata", "Pumas Bronce"}},
        {"ReporteKataEquipo3Finales",
         {"25.00", "9.00", "Gold:", "Silver:", "Bronze 3:"},
         {"Tigres Oro", "Leones Plata", "Pumas Bronce", "7.00"}},
    };
    for (const auto& c : cases) {
        const QString text = print(QString::fromLatin1(c.report), QString::fromLatin1(c.report) + ".pdf");
        for (const QString& shown : c.shows)
            EXPECT_TRUE(text.contains(shown)) << c.report << " lacks \"" << shown.toStdString() << "\"\n"
                                              << text.toStdString();
        for (const QString& hidden : c.hides)
            EXPECT_FALSE(text.contains(hidden)) << c.report << " shows \"" << hidden.toStdString() << '"';
    }
    // their own title line (bold, underlined), footer line, logo and event block
    int sheets = 0;
    // The sheets are picked by the start of their names, so the loop could quietly run over
    // nothing after a renaming. The count checked after the loop, 2, guards against that.
    for (const arenadesk::results::NamedReport& r : arenadesk::results::teamReports()) {
        if (!r.name.startsWith(QLatin1String("ReporteKata")))
            continue;
        ++sheets;
        const ReportDecl d = r.declare();
        // Position and size are compared as one tuple, so a failure shows all four numbers
        // together. Lengths here and below are in thousandths of an inch: the header is 8.217
        // inches wide.
        EXPECT_EQ(std::tie(d.pageHeader.x, d.pageHeader.y, d.pageHeader.width, d.pageHeader.height),
                  std::tuple(208, 31, 8217, 225));
        EXPECT_TRUE(d.pageHeader.controls.front().font.underline);
        EXPECT_EQ(std::tie(d.pageFooter.x, d.pageFooter.y, d.pageFooter.width, d.pageFooter.height),
                  std::tuple(250, 10458, 8177, 292));
        const auto logo = std::find_if(d.detail.controls.begin(), d.detail.controls.end(),
                                       [](const ReportControl& rc) { return rc.text == "qvnICON2.png"; });
        ASSERT_NE(logo, d.detail.controls.end());
        EXPECT_EQ(std::tie(logo->at.x, logo->at.y, logo->at.w, logo->at.h), std::tuple(6925, 158, 950, 808));
        // The body begins exactly where the header ends, 31 + 225 = 256. With a detail height of
        // 10100 it ends at 10356, above the footer at 10458; making the header or the detail
        // taller means checking these sums again.
        EXPECT_EQ(std::tie(d.page.body.y, d.detail.height), std::tuple(256, 10100)) << "under the title line";
        // the event block's four lines: "Organization name:" on the last, at the left
        const auto organisation = std::find_if(d.detail.controls.begin(), d.detail.controls.end(), [](const auto& rc) {
            return rc.text.startsWith(QLatin1String("Organization "));
        });
        ASSERT_NE(organisation, d.detail.controls.end());
        EXPECT_EQ(std::tie(organisation->at.x, organisation->at.y), std::tuple(325, 800));
        // the charts' frames, each under its black title strip, and the summary's frame
        std::vector<std::tuple<int, int, int, int, int>> frames;
        // The width of 7625 is what marks out the frames and title strips from other boxes. A new
        // box of that width, or a frame made wider, changes this list and fails the comparison
        // below.
        for (const ReportControl& rc : d.detail.controls)
            if (rc.kind == ReportControlKind::Box && rc.at.w == 7625)
                frames.emplace_back(rc.at.x, rc.at.y, rc.at.w, rc.at.h, rc.fill);
        const bool final = r.name.endsWith(QLatin1String("Finales"));
        using Frame = std::tuple<int, int, int, int, int>;
        // The corners of the charts: one on the final's sheet, two on the round sheet. A chart is
        // 3683 high, so the first on the round sheet ends at 1042 + 3683 = 4725, before the second
        // at 4792, and the second ends at 8475, before the summary at 8525.
        const std::vector<std::pair<int, int>> charts =
            final ? std::vector<std::pair<int, int>>{{250, 1300}}
                  : std::vector<std::pair<int, int>>{{267, 1042}, {258, 4792}};
        std::vector<Frame> want;
        // The order matters as well as the numbers, since the vectors are compared element by
        // element: each unfilled frame is declared before the black strip that shares its corner,
        // and the summary's frame comes last.
        for (const auto& [x0, y0] : charts) {
            want.emplace_back(x0, y0, 7625, 3683, kNoColor);
            want.emplace_back(x0, y0, 7625, 300, kBlack);
        }
        want.push_back(final ? Frame{242, 5033, 7625, 1467, kNoColor} : Frame{250, 8525, 7625, 1467, kNoColor});
        EXPECT_EQ(frames, want) << r.name.toStdString();
        // the summary's team 1 heading: "Team  1:" on the round sheet, "Team 1:" (as the final chart's label) on the
        // final
        const QString teamOne = final ? QStringLiteral("Team 1:") : QStringLiteral("Team  1:");
        EXPECT_EQ(std::count_if(d.detail.controls.begin(), d.detail.controls.end(),
                                [&](const ReportControl& rc) { return rc.text == teamOne && rc.color == kWhite; }),
                  final ? 2 : 1)
            << r.name.toStdString();
        // inside each chart: the column rules and the rows' texts at their offsets from the frame
        for (const auto& [x0, y0] : charts) {
            // A column rule may be drawn in several pieces, one under another; the set keeps each
            // horizontal offset once. Only vertical lines starting inside this chart count, with
            // the lower bound exclusive, so the other chart's rules stay out. Offsets are taken
            // from the frame because the two charts start at different x, 267 and 258.
            std::set<int> rules;
            for (const ReportControl& rc : d.detail.controls)
                if (rc.kind == ReportControlKind::Line && rc.at.w == 0 && rc.at.y >= y0 && rc.at.y < y0 + 3683)
                    rules.insert(rc.at.x - x0);
            EXPECT_EQ(rules, (std::set<int>{2556, 3181, 3795, 4431, 4941})) << r.name.toStdString();
            const struct {
                const char* text;
                // Distance of the row's text from the top of its chart. "Dojo:" at 591 stands at
                // 1042 + 591 = 1633 in the first chart and at 4792 + 591 = 5383 in the second.
                int dy;
            } rows[] = {{"Region:", 333},  {"Dojo:", 591},     {"1:", 1200},       {"2:", 1525},
                        {"3:", 1858},      {"4:", 2175},       {"5:", 2458},       {"Tiebreaker:", 3091},
                        {"Hantey:", 3400}, {"Coach AO:", 333}, {"Coach AKA:", 333}};
            for (const auto& row : rows) {
                std::set<int> at;
                for (const ReportControl& rc : d.detail.controls)
                    if (rc.kind == ReportControlKind::Text && rc.text == row.text && rc.at.y == y0 + row.dy)
                        at.insert(rc.at.x - x0);
                // The row labels stand twice, at 66 in the left panel and at 5000 in the right
                // one, just past the last column rule at 4941. The two coach labels are different
                // texts and appear once each, so only their number is checked and not their
                // offset.
                const bool coach = QByteArray(row.text).startsWith("Coach");
                EXPECT_TRUE(coach ? at.size() == 1 : at == (std::set<int>{66, 5000}))
                    << r.name.toStdString() << " " << row.text << " at " << row.dy;
            }
        }
    }
    EXPECT_EQ(sheets, 2);

    // On the printed pages: the strips black, the first-named team's label on blue and the second's on red, "Coach AO:"
    // on dark blue, the summary's team headings blue, red, blue and its medals' heading black.
    constexpr int kDpi = 100;
    // Sample points are written as the corner of a chart or summary plus an offset, so they can be
    // followed when a frame moves. In {267 + 7400, 1042 + 150}, 150 is half the title strip's
    // height of 300. The summary's headings lie 2300 apart, which gives the three points blue,
    // red, blue.
    const struct {
        const char* report;
        std::vector<std::tuple<int, int, QRgb>> spots; // in the detail band, thousandths of an inch
    } pages[] = {
        {"ReporteKataEquipo3",
         {{267 + 7400, 1042 + 150, qRgb(0, 0, 0)},
          {267 + 2400, 1042 + 2850, qRgb(0, 0, 255)},
          {267 + 7500, 1042 + 2850, qRgb(255, 0, 0)},
          {267 + 3000, 1042 + 2850, qRgb(0, 0, 0)},
          {267 + 3650, 1042 + 420, qRgb(0, 0, 192)},
          {258 + 2400, 4792 + 2850, qRgb(0, 0, 255)},
          {250 + 820, 8525 + 250, qRgb(0, 0, 255)},
          {250 + 2300 + 820, 8525 + 250, qRgb(255, 0, 0)},
          {250 + 4600 + 820, 8525 + 250, qRgb(0, 0, 255)},
          {250 + 7550, 8525 + 250, qRgb(0, 0, 0)},
          {250 + 1500, 8525 + 500, qRgb(255, 255, 255)}}},
        {"ReporteKataEquipo3Finales",
         {{250 + 7400, 1300 + 150, qRgb(0, 0, 0)},
          {250 + 2400, 1300 + 2850, qRgb(0, 0, 255)},
          {250 + 7500, 1300 + 2850, qRgb(255, 0, 0)},
          {242 + 2300 + 820, 5033 + 250, qRgb(255, 0, 0)}}},
    };
    for (const auto& pg : pages) {
        const QString name = QString::fromLatin1(pg.report);
        // The returned text is not needed; the call is made for the PDF file it leaves behind,
        // which is drawn as a picture next.
        print(name, name + QStringLiteral(".pdf"));
        // Needs the pdftoppm program on the path. With -singlefile it adds only ".png" to the
        // given name, without a page number, and that is the name loaded below. If the program
        // cannot be run or fails, no picture appears and the check for a null image stops the
        // test.
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"),
                           QStringLiteral("-singlefile"), dir.filePath(name + QStringLiteral(".pdf")),
                           dir.filePath(name)});
        const QImage page(dir.filePath(name + QStringLiteral(".png")));
        ASSERT_FALSE(page.isNull()) << pg.report;
        const ReportDecl d = arenadesk::results::resultReport(name);
        for (const auto& [x, y, colour] : pg.spots) {
            // Turns thousandths of an inch into pixels after adding the body's corner, since the
            // points are relative to the detail band. At 100 dots per inch, y = 1042 + 150 with
            // the body at 256 gives 1448 * 100 / 1000 = 144, rounded down.
            const QRgb seen = page.pixel((d.page.body.x + x) * kDpi / 1000, (d.page.body.y + y) * kDpi / 1000);
            // The differences of the three channels are added up and may reach 30, which leaves
            // room for small shifts in drawing. It still separates the two blues in the table,
            // which differ by 255 - 192 = 63.
            EXPECT_LE(std::abs(qRed(seen) - qRed(colour)) + std::abs(qGreen(seen) - qGreen(colour)) +
                          std::abs(qBlue(seen) - qBlue(colour)),
                      30)
                << pg.report << " at " << x << "," << y << ": " << std::hex << seen;
        }
    }
}

// On the four-team sheet the label "Nombre Competidor:" runs under the team name beside it: the name's white ground
// hides the colon, seen on the page drawn from the PDF file (the round-1 team left without a name, so that only the
// colon could show there), while the rest of the label stays.
TEST_F(ResultReports, TheFourTeamSheetsTeamNameHidesTheColonOfItsLabel)
{
    const std::int64_t team = addTeamEvent(QStringLiteral("Copa Equipos"));
    Table& t = writer->table(t::KumiteEquipo5);
    // With the name emptied, any dark pixel found in its area has to come from the label
    // underneath; the letters of a name would hide the answer.
    put(t.rec(), "NOMBREDEEQUIPOE1R1A", QString());
    ASSERT_TRUE(t.update().ok());
    database->globals().set("GLO:PrintEquipo4", team);
    const QString text = print(QStringLiteral("ReportKumiteEquipo4"), QStringLiteral("four.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Nombre Competidor"))) << text.toStdString();

    const ReportDecl d = arenadesk::results::resultReport(QStringLiteral("ReportKumiteEquipo4"));
    const auto label = std::find_if(d.detail.controls.begin(), d.detail.controls.end(), [](const ReportControl& c) {
        return c.text == QLatin1String("Nombre Competidor:");
    });
    ASSERT_NE(label, d.detail.controls.end());
    // Relies on the team name being declared directly after its label. A control put between the
    // two would be taken for the name, so the next two checks make sure that it is a field and
    // that it starts before the label ends.
    const ReportControl& name = *std::next(label);
    ASSERT_EQ(name.kind, ReportControlKind::Field);
    ASSERT_LT(name.at.x,
              label->at.x + 1030); // "Nombre Competidor:" is 1030 wide in 8-point Arial, its colon the last 31

    constexpr int kDpi = 200;
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"), QStringLiteral("-f"),
                       QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                       dir.filePath(QStringLiteral("four.pdf")), dir.filePath(QStringLiteral("four"))});
    const QImage page(dir.filePath(QStringLiteral("four.png")));
    ASSERT_FALSE(page.isNull());
    // the dark pixels of a stretch of the label's line, in thousandths of an inch across the page
    auto inkBetween = [&](int from, int to) {
        const int top = (d.page.body.y + label->at.y) * kDpi / 1000, bottom = top + label->at.h * kDpi / 1000;
        int ink = 0;
        for (int x = (d.page.body.x + from) * kDpi / 1000; x < (d.page.body.x + to) * kDpi / 1000; ++x)
            for (int y = top; y < bottom; ++y)
                ink += qGray(page.pixel(x, y)) < 128;
        return ink;
    };
    // This check gives the next one its worth: finding ink in the first 400 shows that the strip
    // lies on the label's line, so no ink further right means a hidden colon and not a strip that
    // missed the text.
    EXPECT_GT(inkBetween(label->at.x, label->at.x + 400), 0); // "Nombre"
    // The strip runs from the name's left edge to 30 past the label's width of 1030, so it takes
    // in the whole colon, which lies between 999 and 1030, with a little to spare.
    EXPECT_EQ(inkBetween(name.at.x, label->at.x + 1060), 0);  // where the colon was
}

// The waiver's medical items stand in three columns of four with lines for the explanation at the right: an item
// longer than its column goes on below itself instead of running into the next column or over the lines.
TEST_F(ResultReports, TheWaiversMedicalItemsKeepToTheirColumns)
{
    database->globals().set("GLO:PrintRelevo", addCompetitor(QStringLiteral("Rosa Marin")));
    print(QStringLiteral("ReporteRelevo"), QStringLiteral("waiver.pdf"));
    QProcess p;
    // With -bbox, pdftotext gives each word with its box in points, measured from the top left of
    // the page, and "-" sends the result to standard output, where it is read once the process has
    // finished.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), dir.filePath(QStringLiteral("waiver.pdf")), "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    struct Word {
        QString text;
        double x0, y0, x1;
    };
    std::vector<Word> words;
    // Captures left, top and right edge and then the word itself; the bottom edge is matched but
    // not kept. The pattern depends on the order of the attributes in the tool's output.
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
    bool inForm = false;
    for (auto m = word.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); m.hasNext();) {
        const auto w = m.next();
        // A switch that goes on at the word "apliquen", which ends the heading of the medical
        // items, and off at "Me", which begins the text after them. The opening word is itself
        // left out by the next condition. Rewording the waiver around either word changes what is
        // measured.
        inForm = inForm ? w.captured(4) != QLatin1String("Me") : w.captured(4) == QLatin1String("apliquen");
        if (inForm && w.captured(4) != QLatin1String("apliquen"))
            words.push_back(
                {w.captured(4), w.captured(1).toDouble(), w.captured(2).toDouble(), w.captured(3).toDouble()});
    }
    // Guards the loops below, which would pass without checking anything if the words marking the
    // start were not found.
    ASSERT_GE(words.size(), 50u);
    // The lines begin at 6500 in the detail band, whose left edge is taken as 250. With 72 points
    // to the inch that is 6750 * 72 / 1000 = 486 points.
    const double lines = (250 + 6500) * 72.0 / 1000; // where the explanation lines begin, in points
    for (const Word& a : words) {
        EXPECT_LT(a.x1, lines) << a.text.toStdString() << " runs over the lines for the explanation";
        for (const Word& b : words) {
            // Words whose tops differ by less than 2 points count as standing on one line. Of such
            // a pair, the second may not begin before the first ends; half a point of overlap is
            // allowed for rounding. Each pair comes up in both orders, so it is enough to test
            // with `a` as the word on the left.
            if (&a != &b && std::abs(a.y0 - b.y0) < 2) {
                EXPECT_FALSE(a.x0 < b.x0 && b.x0 < a.x1 - 0.5)
                    << a.text.toStdString() << " runs into " << b.text.toStdString();
            }
        }
    }
}

// The five-judge bout's sheet prints what "Save Results" left in the record: each side's scores, its highest and
// lowest, its total with the ticked tiebreaker boxes, and who won.
TEST_F(ResultReports, FiveJudgeBoutSheetPrintsTheSidesAndTheResult)
{
    const std::int64_t bout = addKataEvent(QStringLiteral("Copa Alpha"), QStringLiteral("Ana"));
    Table& t = writer->table(t::KataEvent);
    Record& r = t.rec();
    put(r, "COLORROJO", QStringLiteral("AKA"));
    put(r, "COLORAZUL", QStringLiteral("AO"));
    put(r, "NOMBRECOMPETIDOR1", QStringLiteral("Norte"));
    put(r, "APPELIDOCOMPETIDOR1", QStringLiteral("Uno"));
    put(r, "DOJONOMBRE1", QStringLiteral("Dojo Rojo"));
    put(r, "NOMBRECOMPETIDOR2", QStringLiteral("Sur"));
    put(r, "APPELIDOCOMPETIDOR2", QStringLiteral("Dos"));
    put(r, "DOJONOMBRE2", QStringLiteral("Dojo Azul"));
    // The stored event comes with further competitors, so their names are emptied to leave the
    // record as a bout would have it.
    for (int k = 3; k <= 8; ++k) { // a bout has two sides only
        put(r, "NOMBRECOMPETIDOR" + std::to_string(k), QString());
        put(r, "APPELIDOCOMPETIDOR" + std::to_string(k), QString());
    }
    database->globals().set("GLO:PrintKataJ5", bout);
    struct Case {
        const char* name;
        QStringList aka, ao;
        const char* boxBajo1; // Aka's box beside "Bajo:"
        QStringList shows;
        // Most cases have a winner, so "Draw" is hidden unless a case says otherwise. The draw
        // case has to replace the list, as it expects that very word.
        QStringList hides = {QStringLiteral("Draw")};
    };
    // The highest and the lowest score are dropped: without 8.20 and 7.50 there remain 8.00 + 7.80
    // + 7.90 = 23.70. The other side's scores lose 8.00 and 7.70 and leave 7.80 + 7.80 + 7.90 =
    // 23.50, so Aka wins the first case and, with the scores exchanged, Ao the second.
    const QStringList aka = {"8.00", "7.50", "7.80", "8.20", "7.90"};
    // "settled" is the draw again with Aka's box beside the lowest score ticked: 23.70 + 7.50 =
    // 31.20, which decides the bout. "unscored" must name neither a winner nor a draw, although
    // both sides are equally without scores.
    const Case cases[] = {
        {"aka",
         aka,
         {"7.80", "7.80", "7.90", "8.00", "7.70"},
         "0",
         {"Technical: 8.00 7.50 7.80 8.20 7.90 8.20 7.50 23.70", "7.80 7.80 7.90 8.00 7.70 8.00 7.70 23.50",
          "Result: AKA wins: Norte Uno", "Dojo Rojo", "Dojo Azul"}},
        {"ao", {"7.80", "7.80", "7.90", "8.00", "7.70"}, aka, "0", {"Result: AO wins: Sur Dos"}},
        {"draw",
         aka,
         aka,
         "0",
         {"8.20 7.50 23.70 Last name: Uno", "8.20 7.50 23.70 Last name: Dos", "Result: Draw"},
         {"wins"}},
        {"settled", aka, aka, "1", {"8.20 7.50 31.20", "Result: AKA wins: Norte Uno"}},
        {"unscored",
         {"", "", "", "", ""},
         {"", "", "", "", ""},
         "0",
         {"Competitor 1 AKA", "Competitor 2 AO"},
         {"wins", "Draw"}},
    };
    // All cases run on the same record, so every round writes all ten scores and the box anew. A
    // value left out here would carry over from the case before.
    for (const Case& c : cases) {
        for (int j = 1; j <= 5; ++j) {
            put(r, "JUEZ" + std::to_string(j) + "TC1", c.aka[j - 1]);
            put(r, "JUEZ" + std::to_string(j) + "TC2", c.ao[j - 1]);
        }
        put(r, "KTDBOXBC1", QString::fromLatin1(c.boxBajo1));
        kata::BoutWinner winner{};
        // Works out highest, lowest, total and result in the record, from the scores just put
        // there. It has to run after them and before the update, as the sheet prints the stored
        // outcome; a true answer here ends the test.
        ASSERT_FALSE(kata::applyBout(r, winner, kata::BoutPanel::Five));
        ASSERT_TRUE(t.update().ok());
        const QString text = print(QStringLiteral("ReportKata5Jueces2"), QString::fromLatin1(c.name) + ".pdf");
        for (const QString& s : c.shows)
            EXPECT_TRUE(text.contains(s)) << c.name << " lacks \"" << s.toStdString() << "\"\n" << text.toStdString();
        for (const QString& h : c.hides)
            EXPECT_FALSE(text.contains(h)) << c.name << " shows \"" << h.toStdString() << '"';
    }
}

TEST_F(ResultReports, TwoRunsStartedBackToBackPrintTheirOwnEvents)
{
    const std::int64_t alpha = addKataEvent(QStringLiteral("Copa Alpha"), QStringLiteral("Ana"));
    const std::int64_t bravo = addKataEvent(QStringLiteral("Copa Bravo"), QStringLiteral("Zoe"));
    // QPointer turns null when the object it watches is deleted, so a run that closed itself at
    // once shows up as a failed check and not as a dangling pointer.
    std::vector<QPointer<ReportProcedure>> runs;
    for (std::int64_t id : {alpha, bravo}) {
        // The second round overwrites the key while the first run is still waiting for its order.
        // Each run therefore has to hold the number it was started with; runs that read the shared
        // key later would both miss their events.
        database->globals().set("GLO:PrintKataJ5", id); // as the form's print button does, then starts the report
        runs.push_back(static_cast<ReportProcedure*>(rt->start(QStringLiteral("ReportKata5Jueces"))));
        ASSERT_TRUE(runs.back());
    }
    database->globals().set("GLO:PrintKataJ5", std::int64_t{0}); // and another form prints nothing meanwhile
    for (auto& p : runs) {
        // Both runs must still be waiting here, after the key has gone to 0. Only now is each
        // window told to go on, so the reading of the records falls after the last change of the
        // key.
        ASSERT_EQ(p->stage(), ReportProcedure::Stage::ChoosingOrder);
        p->window()->post({EventKind::Accepted, QStringLiteral("?OK")});
    }
    const char* const expected[][2] = {{"Copa Alpha", "Ana"}, {"Copa Bravo", "Zoe"}};
    for (size_t i = 0; i < runs.size(); ++i) {
        ReportProcedure* p = runs[i];
        // The waiting is done step by step per run: first until the preview stands, as it is what
        // saves the PDF, then until the file is there.
        ASSERT_TRUE(waitUntil([&] { return p->stage() == ReportProcedure::Stage::Previewing; }));
        const QString path = dir.filePath(QStringLiteral("run%1.pdf").arg(i));
        p->preview()->savePdf(path);
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(path); }));
        // A file can exist before all of it is written, so a short pause comes before the reading.
        QThread::msleep(50);
        const QString text = pdfText(path);
        EXPECT_TRUE(text.contains(QLatin1String(expected[i][0]))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(expected[i][1])));
        // 1 - i is the index of the other run: 0 looks for the second event's name and 1 for the
        // first's. Each sheet must show its own event and not the other's.
        EXPECT_FALSE(text.contains(QLatin1String(expected[1 - i][0])));
    }
}

TEST_F(ResultReports, UndefinedReportsOfTheThreeJudgeFormAnswerError30)
{
    // Only the registry is asked and nothing is started. Registering a report under one of these
    // names would make it startable and fail the test.
    for (const char* name : {"ReportKata5JuecesWin2", "ReportKata5JuecesDraw1", "PantallaJueces5UpdateSemiFinal1"})
        EXPECT_FALSE(rt->isRegistered(QString::fromLatin1(name))) << name;
}

} // namespace

// The seven-judge bout sheet labels its kata "Name  Kata:" (two blanks) in both boxes, the other bout sheets
// "Name Kata:" in the first (the PDF's text runs the two blanks into one, so the declaration is read).
TEST(ResultReportDecls, TheKataLabelOfEachBoutSheetsBoxes)
{
    const struct {
        const char* report;
        QStringList labels;
    } cases[] = {{"ReportKata7Jueces2", {"Name  Kata:", "Name  Kata:"}},
                 {"ReportKata3Jueces2", {"Name Kata:", "Name Kata:"}}};
    for (const auto& c : cases) {
        QStringList labels;
        // Picked by beginning and end, so labels with one blank or two are both caught and any
        // other spacing reaches the comparison too. The list keeps the order of declaration, one
        // entry per box, so a missing or additional label fails as well.
        for (const ReportControl& r : arenadesk::results::resultReport(QString::fromLatin1(c.report)).detail.controls)
            if (r.text.startsWith(QStringLiteral("Name")) && r.text.endsWith(QStringLiteral("Kata:")))
                labels << r.text;
        EXPECT_EQ(labels, c.labels) << c.report;
    }
}
