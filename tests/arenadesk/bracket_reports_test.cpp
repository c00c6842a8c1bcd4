// The bracket reports painted to PDF on one small event and read back by their text: each report's own captions,
// the competitors of its slots, the places, points of 0 printed on the lists and left blank on the charts, the
// category's division information, and a print key of 0 or of a deleted event printing nothing.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "arenadesk/kumite/bracket_reports.h"
#include "arenadesk/kumite/kumite.h"
#include "database/fields/Categoria.h"
#include "database/fields/KumiteIndividual.h"
#include "framework/report_engine.h"
#include "support/pdf_text.h"
#include "support/app_fixture.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;

namespace {

using test::pdfText;

// Stores events through a thread context of its own, puts an event's ID into the global a report
// reads as its print key, runs the report into a PDF and hands back the extracted text for
// searching. The order matters: the event must be inserted first, because its ID is known only
// afterwards, and the key must be set before print(), which captures the globals at the moment of
// the call.
class BracketReports : public test::AppTest {
protected:
    void SetUp() override
    {
        // A fatal failure inside openApp only returns from openApp; the wrapper ends SetUp too, so
        // the next line does not dereference a database that failed to open.
        ASSERT_NO_FATAL_FAILURE(openApp(dictionary(), {"KumiteIndividual", "Categoria"}, QStringLiteral("a.INI")));
        writer = std::make_unique<ThreadContext>(*database);
    }
    void TearDown() override
    {
        // The context was built on the database, so it is released first, then the runtime.
        writer.reset();
        rt.reset();
    }

    // One event: positions 1 to 16 named P1 … P16 with dojos, the later slots and places of both keys named after
    // their fields, a few winners and points.
    std::int64_t addEvent()
    {
        Table& t = writer->table(t::KumiteIndividual);
        t.rec().clear();
        // r is the table's own buffer, not a copy: what put writes is what insert stores, and the
        // new ID is read back from it.
        Record& r = t.rec();
        // Finds the field by name at run time and sets it from text, so points and flags can be
        // filled the same way as names.
        auto put = [&](const QString& field, const QString& text) { r.setText(r.indexOf(field.toStdString()), text); };
        put(QStringLiteral("CODIGODEEVENTO"), QStringLiteral("QV26"));
        put(QStringLiteral("NOMBREDELEVENTO"), QStringLiteral("Copa Kumite"));
        put(QStringLiteral("DIRECIONDELEVENTO"), QStringLiteral("Calle Sol 5"));
        put(QStringLiteral("CATEGORIA"), QStringLiteral("Cinturon Negro Avanzado Adulto Plus")); // 35: cut to 30
        put(QStringLiteral("DIVICION"), QStringLiteral("Varones"));
        put(QStringLiteral("MODALIDAD"), QStringLiteral("Kumite Individual 4 Especial")); // 28: cut to 20
        put(QStringLiteral("TATAMIMATSNO"), QStringLiteral("TATAMI MAT 3"));
        put(QStringLiteral("QUEUE"), QStringLiteral("2"));
        // The ending of each slot's field name: the first slot's ends in ROJOAZUL, the others
        // alternate AZUL and ROJO.
        const char* const sides[] = {"ROJOAZUL", "AZUL", "ROJO", "AZUL", "ROJO", "AZUL", "ROJO", "AZUL"};
        for (int n = 1; n <= 16; ++n) {
            // Maps 16 positions onto two keys of eight slots. Position 2 gives k = 2 and
            // COMPETIDOR2AZUL; position 9 gives k = 1 with the suffix, so COMPETIDOR1ROJOAZUL_B;
            // position 16 gives COMPETIDOR8AZUL_B.
            const int k = (n - 1) % 8 + 1;
            const QString sx = n > 8 ? QStringLiteral("_B") : QString();
            put(QStringLiteral("COMPETIDOR%1").arg(k) + QString::fromLatin1(n == 1 ? "ROJOAZUL" : sides[k - 1]) + sx,
                QStringLiteral("P%1").arg(n));
            put(QStringLiteral("COMPETIDOR%1DOJO").arg(k) + sx, QStringLiteral("Dojo%1").arg(n));
        }
        // The only first-round points set. Those of the other positions stay as clear() left them,
        // and the test of zero points depends on that.
        put(QStringLiteral("PUNTOSC1"), QStringLiteral("7"));
        put(QStringLiteral("RESULTADOC1B"), QStringLiteral("1"));
        // Each slot gets its field name without the leading C, in lower case: CREPECA1W_B holds
        // "repeca1w_b". Text found in a PDF therefore tells which field was printed.
        for (const char* c : {"CRONDAA2R", "CRONDAA2A", "CFINALA3R", "CFINALB3A", "CGANADOR", "CREPECA1A", "CREPECA1B",
                              "CREPECA1AA", "CREPECA1BB", "CREPECA1W", "CREPECA1W_B", "CGANADOR_B", "CRONDAB2R_B",
                              "CREPECAT1", "CREPECAT1_B", "CREPECAF", "CREPECA1AA_B"})
            put(QString::fromLatin1(c), QString::fromLatin1(c).mid(1).toLower());
        put(QStringLiteral("PRONDAA2R"), QStringLiteral("9"));
        put(QStringLiteral("PRIMERLUGARORO"), QStringLiteral("Oro Uno"));
        put(QStringLiteral("SEGUNDOLUGARPLATA"), QStringLiteral("Plata Dos"));
        put(QStringLiteral("SUPERTERCERLUGARBRONCE"), QStringLiteral("Bronce Tres"));
        put(QStringLiteral("CUARTOLUGARBRONCE"), QStringLiteral("Bronce Cuatro"));
        // Printed beside the gold name this reads "Oro Uno 11", which separates the chart that
        // shows place points from those that show the name alone.
        put(QStringLiteral("PRIMERLUGARPUNTOS"), QStringLiteral("11"));
        EXPECT_TRUE(t.insert().ok());
        // Read only after the insert, since nothing above sets the ID. The insert is checked with
        // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
        return r.lng(f::KE24::IDNUMERODEEVENTOKINDIVIDUAL);
    }
    // The name has to be the event's full, uncut category for the charts to find the row. The same
    // name may be added twice; the chart of eight test relies on it.
    void addCategory(const QString& name, const QString& info)
    {
        Table& t = writer->table(t::Categoria);
        t.rec().clear();
        t.rec().set(f::KAT::CATEGORIAS, name);
        t.rec().set(f::KAT::DIVICIONINFO, info);
        EXPECT_TRUE(t.insert().ok());
    }

    // Runs one report and checks its status itself, so a caller expecting no output can ignore the
    // result. The PDF is read only when completion is expected; otherwise the returned text is
    // empty.
    QString print(const QString& name, ReportStatus expected = ReportStatus::Completed)
    {
        const ReportDecl decl = arenadesk::kumite::bracketReport(name);
        // Guards against the lookup handing back a different report than the one asked for.
        EXPECT_EQ(decl.name, name);
        const QString path = dir.filePath(name + QStringLiteral(".pdf"));
        PdfSink sink(path, decl.page, pdfInfoOf(decl));
        // The globals are captured here, so a key changed between two calls takes effect on the
        // next one.
        const ReportOutcome out = runReport(*database, decl, ReportInputs::capture(database->globals()),
                                            ReportEnvironment::forDatabase(*database), sink);
        EXPECT_EQ(out.status, expected) << name.toStdString() << ": " << out.error.toStdString();
        return expected == ReportStatus::Completed ? pdfText(path) : QString();
    }

    std::unique_ptr<ThreadContext> writer;
};

TEST_F(BracketReports, EveryReportPrintsItsEventWithItsOwnCaptions)
{
    const std::int64_t id = addEvent();
    addEvent(); // another event, which no report prints
    addCategory(QStringLiteral("Cinturon Negro Avanzado Adulto Plus"), QStringLiteral("Info de la division"));
    // Every key holds the same ID, so the loop below need not know which report reads which key.
    for (const char* key :
         {"GLB:PrintIndividual16List", "GLO:PrintListaInd", "GLB:PrintIndividual4", "GLB:PrintIndividualRepeca4",
          "GLB:PrintIndividualListado4", "GLB:PrintIndividual8Repeca", "GLB:PrintIndividual16",
          "GLB:PrintIndividual16_B", "GLB:PrintIndividual16Repeca", "GLB:printkey"})
        database->globals().set(key, id);

    // Texts one report must show and must not show. The shared header texts are added to shows in
    // the loop.
    struct Case {
        const char* report;
        QStringList shows;
        QStringList hides = {};
    };
    // The category here is 29 characters, one less than the cut at 30, and the modality leaves out
    // the space that is its 20th character.
    const QStringList header = {
        "Cinturon Negro Avanzado Adult", "Kumite Individual 4", "Varones", "QV26", "TATAMI MAT 3", "Calle Sol 5"};
    // The texts are matched as substrings, so hiding "P1" also rules out P10 to P16. The chart of
    // the second key does show P10 to P16, which is why it hides "P1 " with a trailing space
    // instead.
    const Case cases[] = {
        {"ReporteListadoCompetidores16",
         {"Competition ID number Kumite o Kata:", "1)AKA", "16)AO", "P1", "P16", "Dojo9", "First place gold",
          "Second-place silver", "Third-place Bronze", "Oro Uno", "Bronce Cuatro", "7", "0"},
         {"rondaa2r"}},
        {"ReporteListadoCompetidores",
         {"Event competition ID Kumite o Kata:", "8)AO", "9)AKA", "10) AO", "P8", "repeca1a", "repeca1b",
          "Third-place bronze", "Plata Dos"},
         {"P9"}},
        {"ReporteListado4Competidores",
         {"Competition ID number Kumite o Kata:", "4)AO", "P4", "Dojo4", "Second place silver", "Bronce Tres"},
         {"P5", "5)AKA"}},
        {"ReportKataIndividual4",
         {"ID competition number Kumite o Kata:", "Modalidad:", "1st Round:", "Semi finals", "2nd Round:", "Finals",
          "RED", "BLUE", "P3", "rondaa2r", "rondaa2a", "finala3r", "Info de la division", "Second-place silver"},
         {"P5", "Modality:"}},
        {"ReporteKumiteIndividual4Repeca",
         {"Competition number of Kumite o Kata:", "Fecha:", "Third place Repechar", "1st Round Loser to A:",
          "2nd Round Loser to A:", "Finales A:", "repeca1w", "repeca1w_b", "ganador_b", "Third place Bronze"},
         {"P1", "RED"}},
        {"ReporteKumiteIndividual8Repeca",
         {"Competition number ID Kumite o Kata:", "Repechar Third Place Chart", "1st Round Loser to B:", "Finales B:",
          "repeca1a", "repeca1bb", "repeca1w_b", "ganador_b", "Third place bronze", "Third place Bronze"},
         {"P1"}},
        {"ReporteLlave16Competidores",
         {"Competition ID number Kumite o Kata:", "Semi finals", "Finals", "A:", "P1", "P8", "rondaa2r", "finalb3a",
          "ganador", "Info de la division", "Division:", "Oro Uno 11", "9"},
         {"P9", "Decision:"}},
        {"ReporteLlave16BCompetidores",
         {"Winner", "B:", "P9", "P16", "rondab2r_b", "Decision:", "Oro Uno"},
         {"P1 ", "rondaa2r", "Oro Uno 11", "Info de la division"}},
        {"ReporteRepeca16Competidores",
         {"Division report", "1st Round Lost A Key:", "2st Round Lost B Key:", "3st Round Lost A Key:",
          "Super third competition", "Primer Lugar Oro", "Tercero o Cuarto", "repeca1aa", "repeca1aa_b", "repecat1",
          "repecat1_b", "repecaf", "Event competition ID Kumite o Kata:", "Decision:"},
         {"P1"}},
        {"ReportKataIndividual8",
         {"Event ID number Kumite o Kata:",
          "Division",
          "Semi finals",
          "Finals",
          "Winner",
          "RED",
          "BLUE",
          "P1",
          "P8",
          "Dojo8",
          "rondaa2r",
          "rondaa2a",
          "finala3r",
          "finalb3a",
          "ganador",
          "Info de la division",
          "First place gold",
          "Second place silver",
          "Third-place Bronze",
          "Third-place bronze",
          "Oro Uno",
          "Bronce Cuatro",
          "Event director:",
          "9"},
         {"P9", "Oro Uno 11", "repeca1a", "Decision:"}},
    };
    QStringList printed;
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.report);
        printed << name;
        const QString text = print(name);
        // A joined copy, so the removal below leaves the case itself alone.
        QStringList shows = c.shows + header;
        if (name == QLatin1String("ReporteListadoCompetidores16"))
            shows.removeAll(QStringLiteral("Calle Sol 5")); // the 16 list's header stops short of the places
        for (const QString& s : shows)
            EXPECT_TRUE(text.contains(s)) << c.report << " lacks \"" << s.toStdString() << "\"\n" << text.toStdString();
        for (const QString& s : c.hides)
            EXPECT_FALSE(text.contains(s)) << c.report << " shows \"" << s.toStdString() << '"';
        // The first 30 characters end exactly after "Adulto", so finding "Adulto Plus" would mean
        // that the cut was not made.
        EXPECT_FALSE(text.contains(QLatin1String("Adulto Plus"))) << c.report << ": the category is cut to 30";
        EXPECT_FALSE(text.contains(QLatin1String("Especial"))) << c.report << ": the modality is cut to 20";
    }
    printed.sort();
    QStringList all = arenadesk::kumite::bracketReports();
    all.sort();
    // Both lists are sorted because the comparison depends on order. A report added to
    // bracketReports() without a case here fails, as does a case listed twice.
    EXPECT_EQ(printed, all) << "every bracket report has its case";
}

TEST_F(BracketReports, PointsOfZeroPrintOnTheListsAndStayBlankOnTheCharts)
{
    const std::int64_t id = addEvent();
    database->globals().set("GLB:PrintIndividualListado4", id);
    database->globals().set("GLB:PrintIndividual4", id);
    // The list: P2 to P4 show their 0 beside the dojo.
    const QString list = print(QStringLiteral("ReporteListado4Competidores"));
    // The dojo anchors the match, since a bare 0 can occur elsewhere on the page, and \b keeps a
    // longer number that starts with 0 from matching.
    EXPECT_TRUE(list.contains(QRegularExpression(QStringLiteral("Dojo2 0\\b")))) << list.toStdString();
    database->globals().set("GLB:printkey", id);
    for (const char* name : {"ReportKataIndividual4", "ReportKataIndividual8"}) {
        const QString chart = print(QString::fromLatin1(name));
        // Shows that the chart does print points beside the dojo, so the missing 0 below means a
        // blanked zero and not a missing points column.
        EXPECT_TRUE(chart.contains(QRegularExpression(QStringLiteral("Dojo1 7\\b")))) << chart.toStdString();
        EXPECT_FALSE(chart.contains(QRegularExpression(QStringLiteral("Dojo2 0\\b")))) << chart.toStdString();
        // Without a Categoria row of the event's category the chart prints with the information blank.
        EXPECT_FALSE(chart.contains(QLatin1String("Info de la division"))) << name;
    }
}

// Two categories named as the event's category: the chart of eight prints the event once, on one page.
TEST_F(BracketReports, ChartOfEightPrintsOnePagePerEventWhateverCategoriesShareItsName)
{
    const std::int64_t id = addEvent();
    addCategory(QStringLiteral("Cinturon Negro Avanzado Adulto Plus"), QStringLiteral("Info de la division"));
    addCategory(QStringLiteral("Cinturon Negro Avanzado Adulto Plus"), QStringLiteral("Info de la division"));
    database->globals().set("GLB:printkey", id);
    const QString text = print(QStringLiteral("ReportKataIndividual8"));
    // The caption is counted because a second matching category that produced another record would
    // repeat it. Both categories carry the same information text, so the count below would also
    // catch the second one being printed.
    EXPECT_EQ(text.count(QLatin1String("Event ID number Kumite o Kata:")), 1) << text.toStdString();
    EXPECT_EQ(text.count(QLatin1String("Info de la division")), 1);
}

TEST_F(BracketReports, AKeyOfZeroOrOfADeletedEventPrintsNothing)
{
    const std::int64_t id = addEvent();
    // Keeps a row in the table after the deletion, so that NoRecords comes from the key and not
    // from an empty table.
    addEvent();
    Table& t = writer->table(t::KumiteIndividual);
    // The buffer still holds the second event at this point. The first one has to be fetched by
    // its ID before remove(), and the ASSERT stops the test if that fails, so the wrong event is
    // not deleted.
    t.rec().set(f::KE24::IDNUMERODEEVENTOKINDIVIDUAL, id);
    ASSERT_TRUE(t.fetch(k::KE24::KEYIDNUMERODEEVENTOKINDIVIDUAL).ok());
    ASSERT_TRUE(t.remove().ok());
    for (std::int64_t key : {std::int64_t{0}, id}) {
        database->globals().set("GLB:PrintIndividualRepeca4", key);
        print(QStringLiteral("ReporteKumiteIndividual4Repeca"), ReportStatus::NoRecords);
    }
}

} // namespace

namespace {

// The sixteen-competitor repechage chart: each set's boxes at their own heights, the second set's winner clear of the
// gold box, and no box over another.
TEST(BracketReportLayout, TheSixteenRepechageSetsStandAtTheirHeightsAndOverlapNothing)
{
    // Only the declaration is examined; nothing is printed and no database is opened.
    const ReportDecl decl = arenadesk::kumite::bracketReport(QStringLiteral("ReporteRepeca16Competidores"));
    std::vector<PrintRect> boxes; // the white slot and place boxes
    // Width and height together pick out the boxes; lower boxes of the same width are left out.
    for (const ReportControl& c : decl.detail.controls)
        if (c.kind == ReportControlKind::Box && c.at.w == 2594 && c.at.h > 400)
            boxes.push_back(c.at);
    // The tops of the boxes whose left edge is exactly x, sorted so that the order of declaration
    // does not matter.
    auto topsAt = [&](int x) {
        std::vector<int> tops;
        for (const PrintRect& r : boxes)
            if (r.x == x)
                tops.push_back(r.y);
        std::sort(tops.begin(), tops.end());
        return tops;
    };
    EXPECT_EQ(topsAt(104), (std::vector<int>{292, 1042, 3365, 4135}));
    EXPECT_EQ(topsAt(3073), (std::vector<int>{937, 2219, 3646, 5385}));
    // These boxes span x 6208 to 8802 and the medals 6250 to 8844, so only height separates them:
    // from 4437 to the gold box at 5219 there is room for 782.
    EXPECT_EQ(topsAt(6208), (std::vector<int>{1531, 4437}));
    EXPECT_EQ(topsAt(7187), (std::vector<int>{2906}));
    EXPECT_EQ(topsAt(6250), (std::vector<int>{5219, 5833, 6479, 7115})) << "the medals";
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const PrintRect &a = boxes[i], &b = boxes[j];
            // Two boxes overlap only if they do so in both directions. The comparisons are strict,
            // so boxes that merely share an edge pass. The first column ends at 104 + 2594 = 2698,
            // short of the second at 3073, so those two can never collide.
            EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
                << "(" << a.x << ", " << a.y << ") and (" << b.x << ", " << b.y << ")";
        }
}

} // namespace
