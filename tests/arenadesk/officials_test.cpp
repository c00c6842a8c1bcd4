// The officials' windows, the administrative reports and the active tournament's switch against a temporary data
// folder: the registration total and mark, the form's own writes (an insert is final only once saved), the income
// reports' totals read back from real PDFs, and the switch that never leaves two tournaments flagged.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QCheckBox>
#include <QLineEdit>
#include <atomic>
#include <thread>
#include <tuple>

#include "arenadesk/officials/admin_reports.h"
#include "arenadesk/officials/officials.h"
#include "arenadesk/procedures.h"
#include "reference/active_tournament.h"
#include "reference/tournaments.h"
#include "database/fields/AfiliadosFederacion.h"
#include "database/fields/Competidor.h"
#include "database/fields/EquipoTecnico.h"
#include "database/fields/EquipoTecnicoHISTORICAL.h"
#include "database/fields/Globals.h"
#include "database/fields/LicenseTypes.h"
#include "database/fields/Positions.h"
#include "database/fields/TournamentList.h"
#include "framework/list.h"
#include "framework/report_engine.h"
#include "framework/report_render.h"
#include "program_fixture.h"
#include "support/declared_texts.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;

namespace {

// The parse result is dereferenced without a check, so the text has to be a well-formed decimal
// literal, as the amounts in these tests are. It keeps expected values in decimal form: "24999.99"
// is compared as written and not through a double.
DecimalValue money(const char* text)
{
    return *DecimalValue::parse(text);
}

// The tests on this fixture work from two sides: they drive windows through the runtime as a user
// does, and they read or prepare rows through `writer`, a context apart from the windows' own. A
// check through `writer` therefore sees what reached the table, not what a form still holds in its
// buffer.
class Officials : public test::ProgramTest {
protected:
    // A fatal failure inside openProgram returns from that function alone. The macro carries it
    // on, so SetUp stops too and googletest skips the test body instead of running it without an
    // open program.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(openProgram()); }

    // click() triggers the button from code: the focus stays where it was, and a disabled button
    // does nothing. Events are processed afterwards so that work the click queued is done before
    // the caller looks at the result. A missing control ends this helper with a fatal failure, but
    // the calling test runs on.
    static void press(Procedure* p, const QString& control)
    {
        auto* b = qobject_cast<QPushButton*>(p->window()->control(control));
        ASSERT_TRUE(b) << control.toStdString();
        b->click();
        QCoreApplication::processEvents();
    }

    // Counts all rows of the table, whoever wrote them, so the tests that expect 0 or 1 rely on
    // starting without officials. If the count fails, the expectation marks the test as failed and
    // the starting value is handed back.
    std::int64_t officials()
    {
        std::int64_t n = 0;
        EXPECT_TRUE(writer->table(t::EquipoTecnico).count(n).ok());
        return n;
    }
    // Looks the row up by its key: the buffer is cleared, the id is set, and fetch fills in the
    // rest. The record is returned by value, so a result kept by the caller does not change when a
    // later lookup reuses the same buffer. A failed fetch marks the test but still returns what
    // the buffer holds.
    Record official(std::int64_t id)
    {
        Table& t = writer->table(t::EquipoTecnico);
        t.rec().clear();
        t.rec().set(f::ET::IDEQUIPOTECNICO, id);
        EXPECT_TRUE(t.fetch(k::ET::KEYIDEQUIPOTECNICO).ok()) << id;
        return t.rec();
    }

    // The text of a report run to a PDF file, blanks squeezed.
    QString reportText(const QString& name)
    {
        const ReportDecl decl = arenadesk::officials::administrativeReport(name);
        EXPECT_EQ(decl.name, name);
        // The path is built from the report's name alone. reportWords builds the same one, which
        // is how it finds the PDF this run leaves behind.
        const QString path = dir.filePath(name + QStringLiteral(".pdf"));
        {
            // The sink lives in a block of its own so that it is destroyed before pdftotext opens
            // the path; the reader then meets no writer still at work on the file.
            PdfSink sink(path, decl.page, {decl.title, decl.creator, decl.documentName});
            // The globals are captured at this moment, so a test has to set the active
            // tournament's code before it asks for the text.
            const ReportOutcome out = runReport(*database, decl, ReportInputs::capture(database->globals()),
                                                ReportEnvironment::forDatabase(*database), sink);
            EXPECT_EQ(out.status, ReportStatus::Completed) << name.toStdString() << out.error.toStdString();
            lastRecords = out.records;
        }
        QProcess p;
        // in drawing order: each caption next to its value, whatever stands beside them
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")});
        // The wait is limited to 30 seconds. If the tool cannot be started or takes longer, the
        // text comes back empty or cut, and the callers' searches for expected captions fail
        // instead of the test hanging.
        p.waitForFinished(30000);
        // simplified() turns line breaks and runs of blanks into single blanks, so a caption and
        // the value drawn after it can be searched as one string even where the tool put them on
        // two lines.
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }

    // The words of the last report's PDF with their boxes (points), as pdftotext places them.
    struct Word {
        QString text;
        // The bottom edge is left out because nothing needs it: two words count as one row by
        // their upper edges, and an overlap along the row shows from the left and right edges.
        double xMin, yMin, xMax;
    };
    // Runs no report itself. It reads the PDF that reportText wrote for the same name, so
    // reportText has to come first in the test.
    std::vector<Word> reportWords(const QString& name)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-bbox"), dir.filePath(name + QStringLiteral(".pdf")), QStringLiteral("-")});
        p.waitForFinished(30000);
        const QString html = QString::fromUtf8(p.readAllStandardOutput());
        // The expression is compiled once and kept. Its groups follow the order of the attributes
        // (left, top, right) with the text last, which is why group 4 goes first into Word below;
        // the bottom edge is matched but not captured.
        static const QRegularExpression word(QStringLiteral(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
        std::vector<Word> out;
        for (auto m = word.globalMatch(html); m.hasNext();) {
            const auto w = m.next();
            out.push_back(
                {w.captured(4), w.captured(1).toDouble(), w.captured(2).toDouble(), w.captured(3).toDouble()});
        }
        return out;
    }

    // Number of records the latest reportText run printed. The next run overwrites it, so it has
    // to be read before another report is asked for.
    int lastRecords = 0;
};

// ------------------------------------------------------------------------------------------------ total and mark

TEST(OfficialRegistration, TotalAddsTheFourAmountsAndTheMarkBecomesFiveFromOne)
{
    // One row of the table: `set` names just the fields given a value, the others stay as a new
    // record has them. Total and mark are the two results expected from that input.
    struct Case {
        const char* what;
        std::vector<std::pair<Field, const char*>> set;
        const char* total;
        const char* mark;
    };
    // The cases sit around the point where the mark changes: 0.50 paid is marked 0.50, while 1.00
    // paid is marked 5. A tick without payment also gives 5 but leaves the total at 0. The last
    // case checks the width of the total: 3 x 25000 + 24999.99 = 99999.99.
    const Case cases[] = {
        {"nothing entered", {}, "0", "0"},
        {"judge ticked, nothing paid", {{f::ET::REGISTRATIOJUDGE, "1"}}, "0", "5"},
        {"half a unit paid", {{f::ET::PAYREGISTRATIOREFEREE, "0.50"}}, "0.50", "0.50"},
        {"one unit paid", {{f::ET::PAYREGISTRATIOOFFICIAL, "1.00"}}, "1.00", "5"},
        {"the further amount counts only in the mark", {{f::ET::REGISTRACIONPAGOOTROS, "30"}}, "0", "5"},
        {"four amounts at their largest",
         {{f::ET::PAYREGISTRATIOJUDGE, "25000"},
          {f::ET::PAYREGISTRATIOREFEREE, "25000"},
          {f::ET::PAYREGISTRATIOOFFICIAL, "25000"},
          {f::ET::PAYOTHERREGISTRATIONFEES, "24999.99"}},
         "99999.99",
         "5"},
    };
    for (const Case& c : cases) {
        // The record is laid out straight from the dictionary's table definition, so the
        // calculation is tested without opening a database. A new one is built for each case,
        // which keeps amounts of one case out of the next.
        Record r(&dictionary().tables()[static_cast<size_t>(t::EquipoTecnico.index)], t::EquipoTecnico.index);
        for (const auto& [field, value] : c.set)
            r.set(field, money(value));
        arenadesk::officials::computeRegistration(r);
        EXPECT_EQ(r.dec(f::ET::TOTAL), money(c.total)) << c.what;
        EXPECT_EQ(r.dec(f::ET::REGISTRAACTIVA1), money(c.mark)) << c.what;
    }
    // The trailing blanks of the first name are dropped, one blank joins the parts, and the result
    // is cut to 30 characters: 11 for "Maximiliano", 1 for the blank, then the first 18 of the
    // last name, ending in "To".
    EXPECT_EQ(arenadesk::officials::officialFullName(QStringLiteral("Maximiliano   "),
                                                     QStringLiteral("Fernandez de la Torre")),
              QStringLiteral("Maximiliano Fernandez de la To"));
}

// Three passes over one list: an insert that is written by the button and then cancelled, an
// insert that is saved, and a view of the saved row. The order matters, since the row count goes
// from 0 to 1 and the view needs the row the second pass left.
TEST_F(Officials, AnInsertedOfficialIsFinalOnlyOnceSaved)
{
    auto* list = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseEquipoTecnico")));
    ASSERT_TRUE(list);

    // "Total and Register" writes the new row with its total and mark, and the full name is composed; Cancel still
    // takes the insert back
    list->insertRecord();
    // The form is looked up by name after insertRecord, and again in each later pass, because the
    // pointer of an earlier pass belongs to a form that has been closed.
    auto* form = qobject_cast<arenadesk::officials::OfficialForm*>(rt->find(QStringLiteral("UpdateEquipoTecnico")));
    ASSERT_TRUE(form);
    keyIn(form, QStringLiteral("?ET:NOMBRE"), QStringLiteral("Rosa"));
    keyIn(form, QStringLiteral("?ET:APELLIDO"), QStringLiteral("Marquez"));
    keyIn(form, QStringLiteral("?ET:FULLNAMEC"), QStringLiteral("typed by hand"));
    keyIn(form, QStringLiteral("?ET:PAYREGISTRATIOJUDGE"), QStringLiteral("40"));
    keyIn(form, QStringLiteral("?ET:PAYREGISTRATIOREFEREE"), QStringLiteral("35.5"));
    press(form, QStringLiteral("?TotalAndRegister"));
    // The id is taken from the form's own buffer after the button has written the row, and before
    // cancel() closes the form and removes that row.
    const std::int64_t id = form->table().rec().lng(f::ET::IDEQUIPOTECNICO);
    Record stored = official(id);
    // 40 + 35.5 gives the total of 75.50. As that is not below one, the mark is 5.
    EXPECT_EQ(stored.dec(f::ET::TOTAL), money("75.50"));
    EXPECT_EQ(stored.dec(f::ET::REGISTRAACTIVA1), money("5"));
    form->cancel();
    QCoreApplication::processEvents();
    EXPECT_EQ(officials(), 0) << "Cancel removes the new official";

    // OK saves the composed name over what was typed
    list->insertRecord();
    form = qobject_cast<arenadesk::officials::OfficialForm*>(rt->find(QStringLiteral("UpdateEquipoTecnico")));
    ASSERT_TRUE(form);
    keyIn(form, QStringLiteral("?ET:NOMBRE"), QStringLiteral("Rosa"));
    keyIn(form, QStringLiteral("?ET:APELLIDO"), QStringLiteral("Marquez"));
    keyIn(form, QStringLiteral("?ET:FULLNAMEC"), QStringLiteral("typed by hand"));
    form->save(false);
    QCoreApplication::processEvents();
    ASSERT_EQ(officials(), 1);
    EXPECT_FALSE(rt->find(QStringLiteral("UpdateEquipoTecnico")));
    // Moves the list onto its first row, here the sole official in the table. currentRow() below
    // and viewRecord() further down both work on that position.
    list->first();
    stored = official(list->currentRow()->primary().lng(f::ET::IDEQUIPOTECNICO));
    EXPECT_EQ(stored.str(f::ET::FULLNAMEC), QStringLiteral("Rosa Marquez"));
    // Nobody typed this field; the value shows that an insert through the form starts from
    // filled-in defaults and stores them.
    EXPECT_EQ(stored.str(f::ET::SEXO), QStringLiteral("ND"));

    // under view "Print Receipt" prints but writes nothing
    list->viewRecord();
    form = qobject_cast<arenadesk::officials::OfficialForm*>(rt->find(QStringLiteral("UpdateEquipoTecnico")));
    ASSERT_TRUE(form);
    // The payment is put into the form's buffer directly, not typed. If the button wrote the row
    // as it does during an insert, the stored total would become 10; the check after the press
    // expects it untouched.
    form->table().rec().set(f::ET::PAYREGISTRATIOJUDGE, money("10"));
    press(form, QStringLiteral("?PrintReceipt"));
    EXPECT_EQ(official(stored.lng(f::ET::IDEQUIPOTECNICO)).dec(f::ET::TOTAL), DecimalValue{});
    // The global holds the official's id after the press, which proves that the button did its
    // work and that the unchanged row is not just the result of a click without effect.
    EXPECT_EQ(database->globals().lng("GLO:PrintIDOfficialPass"), stored.lng(f::ET::IDEQUIPOTECNICO));
}

// Each refresh of either officials form brings the rows of the official's position and licence type into the form's
// buffers (no control shows them).
TEST_F(Officials, ARefreshReadsThePositionAndLicenceTypeRows)
{
    // The position and the licence type are stored before the official who refers to them. The
    // official's row carries their texts, "Chief Referee" and "WKF A", and the refresh has to find
    // the two rows by those.
    Table& positions = writer->table(t::Positions);
    positions.rec().clear();
    positions.rec().set(f::PSI::POSITIONS, QStringLiteral("Chief Referee"));
    ASSERT_TRUE(positions.insert().ok());
    Table& licences = writer->table(t::LicenseTypes);
    licences.rec().clear();
    licences.rec().set(f::LY::LICENSETYPE, QStringLiteral("WKF A"));
    ASSERT_TRUE(licences.insert().ok());
    Table& t = writer->table(t::EquipoTecnico);
    t.rec().clear();
    t.rec().set(f::ET::FULLNAMEC, QStringLiteral("Oscar Vega"));
    t.rec().set(f::ET::POSITION, QStringLiteral("Chief Referee"));
    t.rec().set(f::ET::LICENSETYPE, QStringLiteral("WKF A"));
    ASSERT_TRUE(t.insert().ok());
    for (const char* name : {"BrowseEquipoTecnico", "BrowseEquipoTecnicoEdit"}) {
        SCOPED_TRACE(name);
        auto* list = qobject_cast<ListProcedure*>(rt->start(QString::fromLatin1(name)));
        ASSERT_TRUE(list);
        list->first();
        list->changeRecord();
        // The form is searched by type among the open procedures, not by name, so the same code
        // serves both lists whichever form they open. If several matched, the last would be taken,
        // so a form left open by the first pass could be mistaken for the second's.
        FormProcedure* form = nullptr;
        for (Procedure* p : rt->openProcedures())
            if (auto* f = qobject_cast<arenadesk::officials::OfficialForm*>(p))
                form = f;
        ASSERT_TRUE(form);
        // the photo: a panel of 200 by 200 without a caption over it; the edit form's photo editor, without a tip,
        // below "Picture Browse..."
        const WindowDecl& w = form->formDecl().window;
        const ControlDecl* photo = test::declaredControl(w.controls, QStringLiteral("?PhotoPanel"));
        const ControlDecl* browse = test::declaredControl(w.controls, QStringLiteral("?XPBBTN"));
        ASSERT_TRUE(photo && browse);
        EXPECT_EQ(std::pair(photo->at.w, photo->at.h), std::pair(200, 200));
        for (const test::DeclaredText& t : test::declaredTexts(w))
            EXPECT_NE(t.text, "Technical officials");
        const ControlDecl* editor = test::declaredControl(w.controls, QStringLiteral("?PhotoEditor"));
        // Checked in both directions: the edit list's form must have the photo editor and the
        // other must not. The position and tip checks below then apply to the edit form alone.
        ASSERT_EQ(editor != nullptr, QLatin1String(name) == QLatin1String("BrowseEquipoTecnicoEdit"));
        if (editor) {
            // Vertical positions grow downwards, so the editor has to start beyond the button's
            // top plus its height, not merely beyond its top.
            EXPECT_GT(editor->at.y, browse->at.y + browse->at.h);
            EXPECT_TRUE(editor->tip.isEmpty());
        }
        form->refresh();
        // Read from the form's own context. The rows inserted above went through `writer`, so
        // finding the texts here means the refresh fetched them into the form's buffers.
        EXPECT_EQ(form->ctx().table(t::Positions).rec().str(f::PSI::POSITIONS).trimmed(), "Chief Referee");
        EXPECT_EQ(form->ctx().table(t::LicenseTypes).rec().str(f::LY::LICENSETYPE).trimmed(), "WKF A");
        // The form is finished before the list that opened it, and events are processed, so the
        // next pass starts without either of them.
        form->finish(Response::Cancelled);
        list->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
}

// ------------------------------------------------------------------------------------------------ income reports

TEST_F(Officials, CompetitorsIncomeTotalsHoldLargeSumsAndEachCompetitorsOwnFee)
{
    // `kata`, `kumite` and `other` say whether the competitor is registered, and the matching fee
    // is stored whether or not that is so. The report must therefore look at the registration
    // before adding a fee. The last two members have defaults, so rows that don't use them can
    // leave them out.
    struct Competitor {
        const char* name;
        const char* event;
        int kata, kumite;
        const char* kataFee;
        const char* kumiteFee;
        const char* total;
        int other = 0;
        const char* otherFee = "0";
    };
    // "other": Ana and Bo at 15.00; Cy, printed last, not registered for it at 20.00
    const Competitor competitors[] = {
        {"Ana Lopez", "QV26", 1, 1, "25.00", "40.00", "60000.00", 1, "15.00"},
        {"Bo Diaz", "QV26", 1, 0, "30.00", "40.00", "45000.50", 1, "15.00"},
        {"Cy Ruiz", "QV26", 0, 1, "25.00", "45.00", "1.25", 0, "20.00"},
        {"Di Vega", "QV25", 1, 1, "99.00", "99.00", "99999.99"}, // another tournament
        {"Ed Sosa", "QV26", 0, 0, "25.00", "40.00", "0"},        // not registered
    };
    Table& t = writer->table(t::Competidor);
    for (const Competitor& c : competitors) {
        t.rec().clear();
        t.rec().set(f::CM::FULLNAMEC, QString::fromLatin1(c.name));
        t.rec().set(f::CM::CODIGODEEVENTO, QString::fromLatin1(c.event));
        t.rec().set(f::CM::REGISTRACIONPAGOKATA, std::int64_t{c.kata});
        t.rec().set(f::CM::REGISTRACIONPAGOKUMITE, std::int64_t{c.kumite});
        t.rec().set(f::CM::PAGOKATA, money(c.kataFee));
        t.rec().set(f::CM::PAGOKUMITE, money(c.kumiteFee));
        // The competitor's total is stored in EXTRA9 and deliberately does not match the fees:
        // Ana's fees come to 80.00 but her total is 60000.00. The income in the report can then be
        // told apart from a sum of fees.
        t.rec().set(f::CM::EXTRA9, money(c.total));
        t.rec().set(f::CM::REGISTRACIONPAGOOTROS, std::int64_t{c.other});
        t.rec().set(f::CM::PAGOOTRO, money(c.otherFee));
        ASSERT_TRUE(t.insert().ok());
    }
    // Has to be set before reportText, which captures the globals for the run. It is what limits
    // the report to the rows of QV26.
    database->globals().set(g::ActiveTournamentCode, QStringLiteral("QV26"));

    const QString text = reportText(QStringLiteral("ReportByCompetitors1"));
    // Ana, Bo and Cy. Di belongs to QV25 and Ed is registered for nothing, so neither is printed.
    EXPECT_EQ(lastRecords, 3);
    // 60000.00 + 45000.50 + 1.25, in full
    EXPECT_TRUE(text.contains(QStringLiteral("Tournament total Income $: $105001.75"))) << text.toStdString();
    // kata: 25.00 + 30.00 (each its own fee, not twice the first one's); kumite: 40.00 + 45.00; a cost only where
    // every participant's fee is the same
    const char* footer[] = {
        "Tournament total income Kata $: $55.00",
        "Tournament total income Kumite $: $85.00",
        "Tournament total income Other $: $15.00 $30.00",
        "Tournament total income Team $: $0.00",
    };
    // Kata adds Ana's 25.00 and Bo's 30.00, kumite Ana's 40.00 and Cy's 45.00. Those fees differ,
    // so no single cost stands before the sum. For "other" both participants pay 15.00, so the
    // cost appears before the 30.00; Cy's 20.00 must not disturb it, although he is printed last.
    for (const char* e : footer)
        EXPECT_TRUE(text.contains(QString::fromLatin1(e))) << e << "\n" << text.toStdString();
    // The 6 agrees with the registrations and not with the three people listed: Ana has three, Bo
    // two and Cy one.
    EXPECT_TRUE(text.contains(QStringLiteral("Tournament total Competition : 6"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Total competitors"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Di Vega")));
    EXPECT_FALSE(text.contains(QStringLiteral("Ed Sosa")));
}

TEST_F(Officials, OfficialsIncomeCountsRolesAndAddsOnlyPaidOfficials)
{
    // Ticks, payments and total are separate inputs, so a row can hold a payment without a total.
    // `further` and `payOther` go to two different fields, and neither may show up in the income.
    struct Official {
        const char* name;
        const char* event;
        int judge, referee;
        const char* payJudge;
        const char* payReferee;
        const char* further;
        const char* total;
        const char* payOther = "0";
    };
    const Official list[] = {
        {"Judge And Referee", "QV26", 1, 1, "60000.00", "39999.99", "0", "99999.99"},
        {"Paid No Total", "QV26", 0, 0, "50.00", "0", "0", "0"},            // listed, counted, adds no income
        {"Further Only", "QV26", 0, 0, "0", "0", "12.00", "0", "99999.99"}, // listed, counted, adds nothing else
        {"Big Referee", "QV26", 0, 1, "0", "80000.00", "0", "80000.00"},
        {"Elsewhere", "QV25", 1, 0, "10.00", "0", "0", "10.00"},
    };
    Table& t = writer->table(t::EquipoTecnico);
    for (const Official& o : list) {
        t.rec().clear();
        t.rec().set(f::ET::FULLNAMEC, QString::fromLatin1(o.name));
        t.rec().set(f::ET::CODIGODEEVENTO, QString::fromLatin1(o.event));
        t.rec().set(f::ET::REGISTRATIOJUDGE, std::int64_t{o.judge});
        t.rec().set(f::ET::REGISTRATIOREFEREE, std::int64_t{o.referee});
        t.rec().set(f::ET::PAYREGISTRATIOJUDGE, money(o.payJudge));
        t.rec().set(f::ET::PAYREGISTRATIOREFEREE, money(o.payReferee));
        t.rec().set(f::ET::REGISTRACIONPAGOOTROS, money(o.further));
        // The total is stored as given, without the form's calculation. That makes "Paid No Total"
        // possible: 50.00 paid as judge, total 0, which the report lists but leaves out of the
        // judges' income.
        t.rec().set(f::ET::TOTAL, money(o.total));
        t.rec().set(f::ET::PAYOTHERREGISTRATIONFEES, money(o.payOther));
        ASSERT_TRUE(t.insert().ok());
    }
    database->globals().set(g::ActiveTournamentCode, QStringLiteral("QV26"));

    const QString text = reportText(QStringLiteral("ReportByTechnicalAndOfficials"));
    // The four officials of QV26. "Elsewhere" is a paid judge of another tournament and would
    // raise the judge count to 2 if it slipped in.
    EXPECT_EQ(lastRecords, 4);
    const char* expected[] = {
        "Tournament total income Judge $: $60000.00",    // the 50.00 without a total adds nothing
        "Tournament total income Referee $: $119999.99", // 39999.99 + 80000.00
        "Tournament total income $: $179999.99",         // 99999.99 + 80000.00
        "Tournament total Technicians Judge: 1",
        "Tournament total Technical Referees: 2",
        "Tournament total Competition : 4",
    };
    for (const char* e : expected)
        EXPECT_TRUE(text.contains(QString::fromLatin1(e))) << e << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Elsewhere")));

    // the longest caption ends before its line's amount, the largest one included
    const std::vector<Word> words = reportWords(QStringLiteral("ReportByTechnicalAndOfficials"));
    int captions = 0;
    bool largest = false;
    for (const Word& caption : words) {
        // The captions are found by their last word. The same word in the footer is told apart by
        // its place: anything starting left of 300 points is skipped.
        if (caption.text != QStringLiteral("Feeds") || caption.xMin < 300)
            continue; // the footer's "Other Feeds" stands at the left
        ++captions;
        // The amount of a caption is a word starting with "$" on the same row, to the right of the
        // caption's start. Rows match when the upper edges differ by less than 2 points, since
        // words on one line need not have exactly equal boxes.
        for (const Word& w : words)
            if (std::abs(w.yMin - caption.yMin) < 2 && w.xMin > caption.xMin && w.text.startsWith(QLatin1Char('$'))) {
                EXPECT_GT(w.xMin, caption.xMax) << w.text.toStdString();
                // Remembers whether the widest amount was among those compared. It comes from
                // "Further Only", whose 99999.99 is in the other-fees field.
                largest = largest || w.text == QStringLiteral("$99999.99");
            }
    }
    // One caption for each official listed. Without this count and the check after it, a layout in
    // which no caption or large amount was found would pass, as the loop would have compared
    // nothing.
    EXPECT_EQ(captions, 4);
    EXPECT_TRUE(largest);
}

// ------------------------------------------------------------------------------------------------ active tournament

class ActiveTournament : public Officials {
protected:
    // The id is chosen by the caller instead of assigned, so the tests can name rows by number.
    // The active flag is written directly, without going through the switch under test.
    void addTournament(std::int64_t id, const char* code, int active = 0)
    {
        Table& t = writer->table(t::TournamentList);
        t.rec().clear();
        t.rec().set(f::TOL::TLID, id);
        t.rec().set(f::TOL::CODIGODEEVENTO, QString::fromLatin1(code));
        t.rec().set(f::TOL::ACTIVETOURNAMENT, std::int64_t{active});
        ASSERT_TRUE(t.insert().ok());
    }
    // Reads through the context it is given, so a second thread can use it with buffers and a
    // position of its own. Earlier conditions are cleared first, or rows could be missed, and the
    // sorted ids can be compared with an expected list.
    std::vector<std::int64_t> flagged(ThreadContext& ctx)
    {
        std::vector<std::int64_t> ids;
        Table& t = ctx.table(t::TournamentList);
        t.clearConditions();
        t.set(k::TOL::KEYTLID);
        while (t.next().ok())
            if (!t.rec().dec(f::TOL::ACTIVETOURNAMENT).isZero())
                ids.push_back(t.rec().lng(f::TOL::TLID));
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST_F(ActiveTournament, TwoStationsSwitchingAtOnceNeverLeaveTwoFlagged)
{
    // Tournament 1 starts out as the active one, and neither station switches to it. The byte
    // array behind constData() lasts until the call has returned, long enough for addTournament to
    // make its own string from it.
    for (int i = 1; i <= 6; ++i)
        addTournament(i, QStringLiteral("T%1").arg(i).toLatin1().constData(), i == 1);

    // two stations switch back and forth while a third keeps looking at the flags
    std::atomic<bool> stop{false};
    // Both counters are atomic because they are raised on other threads and read here. The threads
    // count what goes wrong, and the expectations are checked on the test's own thread after the
    // joins.
    std::atomic<int> seenTwo{0}, failed{0};
    // Switches 60 times, to b on even n and to a on odd n. The last n is 59, so a station ends on
    // its first argument: 2 for the one started with (2, 3), 4 for the one started with (4, 5).
    auto station = [&](std::int64_t a, std::int64_t b) {
        for (int n = 0; n < 60; ++n)
            if (!reference::activateTournament(*database, n % 2 ? a : b).status.ok())
                ++failed;
    };
    std::thread watcher([&] {
        // The context is created on the watcher's own thread, so its reading shares no buffer or
        // table position with `writer`.
        ThreadContext ctx(*database);
        ctx.table(t::TournamentList).open();
        while (!stop)
            if (flagged(ctx).size() > 1)
                ++seenTwo;
    });
    std::thread one(station, 2, 3);
    std::thread two(station, 4, 5);
    one.join();
    two.join();
    // Set after both stations have been joined, so the watcher looks on for as long as switching
    // goes on. All three threads are joined before the locals they refer to go out of scope.
    stop = true;
    watcher.join();

    EXPECT_EQ(seenTwo, 0) << "no reader ever saw two rows flagged";
    EXPECT_EQ(failed, 0);
    const std::vector<std::int64_t> last = flagged(*writer);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_TRUE(last.front() == 2 || last.front() == 4) << last.front(); // each station's last switch
    // The flag in the table and the code in the globals have to name the same winner. If row 4 was
    // switched last, the code must be "T4", even though two stations were setting it at once.
    EXPECT_EQ(database->globals().str(g::ActiveTournamentCode), QStringLiteral("T%1").arg(last.front()));

    EXPECT_EQ(reference::activateTournament(*database, 99).status.code, ErrorCode::RecordNotFound);
    EXPECT_EQ(flagged(*writer), last) << "a row that is gone changes nothing";
}

// One form goes through a refused switch, a successful one and then OK. After each step both
// places that hold the active tournament are compared, the flag in the table and the code in the
// globals, except after OK, where the flag is checked.
TEST_F(ActiveTournament, TheFormSavesFirstOrRefuses)
{
    addTournament(1, "OPEN-24", 1);
    addTournament(2, "CUP-25");
    database->globals().set(g::ActiveTournamentCode, QStringLiteral("OPEN-24"));
    auto* list = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseTournamentList")));
    ASSERT_TRUE(list);
    list->chooseTab(7); // newest first
    list->first();
    list->changeRecord();
    auto* form = qobject_cast<reference::TournamentForm*>(rt->find(QStringLiteral("UpdateTournamentList")));
    ASSERT_TRUE(form);

    // another station changes the row meanwhile: the save is refused, and so is the switch; the save's message
    // says why, and no second one tells the consequence over it
    Table& other = writer->table(t::TournamentList);
    other.rec().clear();
    other.rec().set(f::TOL::TLID, std::int64_t{2});
    ASSERT_TRUE(other.fetch(k::TOL::KEYTLID).ok());
    other.rec().set(f::TOL::NOMBRETORNEO, QStringLiteral("Cup of the other station"));
    ASSERT_TRUE(other.update().ok());
    keyIn(form, QStringLiteral("?TOL:CODIGODEEVENTO"), QStringLiteral("CUP-26"));
    // Emptied just before the switch, so that the count of one below covers the messages of
    // makeActive() alone.
    messages.clear();
    form->makeActive();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().title, formtext::changedTitle);
    EXPECT_EQ(flagged(*writer), std::vector<std::int64_t>{1});
    EXPECT_EQ(database->globals().str(g::ActiveTournamentCode), QStringLiteral("OPEN-24"));

    // with the other station's change shown, the edit is saved first and its code becomes the active one
    keyIn(form, QStringLiteral("?TOL:CODIGODEEVENTO"), QStringLiteral("CUP-26"));
    messages.clear();
    form->makeActive();
    // The text after << is evaluated only when the expectation fails, that is, when there is a
    // message to show. front() is therefore not called on an empty container when the check
    // passes.
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(flagged(*writer), std::vector<std::int64_t>{2});
    EXPECT_EQ(database->globals().str(g::ActiveTournamentCode), QStringLiteral("CUP-26"));
    other.rec().set(f::TOL::TLID, std::int64_t{2});
    // Fetched again by key, so the code compared below comes from the stored row and not from what
    // this buffer held since the other station's update.
    ASSERT_TRUE(other.fetch(k::TOL::KEYTLID).ok());
    EXPECT_EQ(other.rec().str(f::TOL::CODIGODEEVENTO), QStringLiteral("CUP-26"));
    // isHidden() tells whether the control itself was hidden, whatever the state of the windows
    // around it.
    EXPECT_FALSE(form->window()->control(QStringLiteral("?ACTIVE"))->isHidden());

    // OK after the switch saves without a complaint, and the flag stays
    form->save(false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_FALSE(rt->find(QStringLiteral("UpdateTournamentList")));
    EXPECT_EQ(flagged(*writer), std::vector<std::int64_t>{2});
}

// The reports that share one job name ("Dojo Report", "Categoria Report") have previews titled apart, by their own
// titles.
TEST(AdministrativeReports, EachPreviewIsTitledByItsOwnReport)
{
    // Report name, shared job name, own preview title. The declarations can be examined without an
    // open program, so this test needs no fixture.
    const std::tuple<const char*, const char*, const char*> reports[] = {
        {"ReportByCompetitors1", "Dojo Report", "Tournament Income Report"},
        {"ReportByCompetitors", "Dojo Report", "Report Competitors file"},
        {"ReportByIDKata", "Categoria Report", "Report Kata file"},
        {"ReportByIDDivision", "Categoria Report", "Report Division file"},
    };
    for (const auto& [name, job, preview] : reports) {
        const ReportDecl d = arenadesk::officials::administrativeReport(QString::fromLatin1(name));
        EXPECT_EQ(d.title, job) << name;
        EXPECT_EQ(d.previewTitle, preview) << name;
    }
}

// ------------------------------------------------------------------------------------------------ the menus' windows

TEST_F(Officials, EveryWindowOpensWithItsCaption)
{
    const std::pair<const char*, const char*> windows[] = {
        {"BrowseEquipoTecnico", "Technical officials"},
        {"BrowseEquipoTecnicoEdit", "Browse the Technical officials"},
        {"BrowseEquipoTecnicoHistory", "Browse the Equipo Tecnico HISTORICAL"},
        {"BrowseFederacion", "Federacion affiliated"},
        {"BrowseAfiliadoLiga", "League Affiliated"},
        {"AboutUs", "About us"},
    };
    for (const auto& [name, caption] : windows) {
        Procedure* p = rt->start(QString::fromLatin1(name));
        ASSERT_TRUE(p) << name;
        EXPECT_EQ(p->frameWidget()->windowTitle(), caption) << name;
        // the lists show the columns they list, no "Match Result" beside them; the affiliates keep no place
        if (auto* l = qobject_cast<ListProcedure*>(p)) {
            for (const ListColumn& c : l->decl().columns)
                EXPECT_FALSE(c.matchResult) << name;
            if (QLatin1String(name).contains(QLatin1String("Afiliado")) ||
                QLatin1String(name).contains(QLatin1String("Federacion"))) {
                EXPECT_FALSE(l->decl().window.savePosition) << name;
            }
        }
        p->finish(Response::Cancelled);
    }
    // Checked once after the loop, so a complaint raised by any of the six windows fails the test.
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();

    // the archive's "Search All" shows only with its first order
    auto* history = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseEquipoTecnicoHistory")));
    ASSERT_TRUE(history);
    QWidget* search = history->window()->control(QStringLiteral("?FUZZYQUERY"));
    ASSERT_TRUE(search);
    // isVisibleTo() asks whether the control would show if the frame did, so the answer depends on
    // the tab chosen and not on whether the frame is on the screen. Going back to tab 0 below
    // proves that the control returns as well.
    EXPECT_TRUE(search->isVisibleTo(history->frameWidget()));
    history->chooseTab(2);
    EXPECT_FALSE(search->isVisibleTo(history->frameWidget()));
    history->chooseTab(0);
    EXPECT_TRUE(search->isVisibleTo(history->frameWidget()));
}

// The federation's form keeps no place and takes 45 characters in every entry, of which the record keeps its 20.
TEST_F(Officials, TheFederationFormTakesFortyFiveCharactersAndKeepsTwenty)
{
    auto* list = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseFederacion")));
    ASSERT_TRUE(list);
    list->insertRecord();
    auto* form = qobject_cast<FormProcedure*>(rt->find(QStringLiteral("UpdateFederacion")));
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->formDecl().window.savePosition);
    auto* dojo = qobject_cast<QLineEdit*>(form->window()->control(QStringLiteral("?AF:NOMBREDEDOJO")));
    ASSERT_TRUE(dojo);
    EXPECT_EQ(dojo->maxLength(), 45);
    // The text has 42 characters, so it fits the entry's 45 but not the field's 20. The entry must
    // show all of it, while the stored name ends as "Dojo Shotokan Centra".
    const QString typed = QStringLiteral("Dojo Shotokan Central de la Ciudad Capital");
    ASSERT_GT(typed.size(), 40);
    keyIn(form, QStringLiteral("?AF:NOMBREDEDOJO"), typed);
    EXPECT_EQ(dojo->text(), typed);
    form->save(false);
    QCoreApplication::processEvents();
    ASSERT_FALSE(rt->find(QStringLiteral("UpdateFederacion")));
    // A new context with a table of its own, which has to be opened first. What it reads comes
    // from the stored row and not from a buffer filled earlier.
    ThreadContext reader(*database);
    Table& t = reader.table(t::AfiliadosFederacion);
    ASSERT_TRUE(t.open().ok());
    t.set(-1);
    ASSERT_TRUE(t.next().ok());
    EXPECT_EQ(t.rec().str(f::AF::NOMBREDEDOJO).trimmed(), typed.left(20).trimmed());
}

// ------------------------------------------------------------------------------------------------ the archive

// The archive's form in the blocks of the live registration form, with its own prompts; an official's archived
// registration typed and saved through it lands in the archive's fields as typed (nothing computed).
TEST_F(Officials, TheArchiveFormStandsInItsBlocksAndStoresWhatIsTyped)
{
    auto* list = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseEquipoTecnicoHistory")));
    ASSERT_TRUE(list);
    list->insertRecord();
    auto* form = qobject_cast<FormProcedure*>(rt->find(QStringLiteral("UpdateEquipoTecnicoHISTORICAL")));
    ASSERT_TRUE(form);
    const WindowDecl& w = form->formDecl().window;
    EXPECT_EQ(w.at.w, 743);
    EXPECT_EQ(w.at.h, 451);
    EXPECT_EQ(test::groupTitles(w), QStringList({"OFFICIAL INFORMATION", "ADDRESS INFORMATION"}));
    const std::vector<ControlKind> prompts = {ControlKind::Prompt};
    // The lists are compared in full, so the order, the spelling and the "&" that marks an access
    // key all belong to the expectation. An added or renamed prompt fails here.
    EXPECT_EQ(test::textsIn(w, QStringLiteral("OFFICIAL INFORMATION"), {ControlKind::Prompt, ControlKind::String}),
              QStringList({"&Name:", "&Last name:", "Full Name:", "Title:", "Position", "Licensia:", "License Type:",
                           "Job Description:", "&Peso:", "&Edad:", "&Sexo:", "&Estatura:"}));
    EXPECT_EQ(test::textsIn(w, QStringLiteral("ADDRESS INFORMATION"), prompts),
              QStringList({"&Address:", "&Citi:", "&Country:", "&Zip:", "&Cellular", "&Phone",
                           "&Email 1:", "&Email 2:", "Pagina Web:"}));
    // For the texts outside the two groups only their presence is checked; the order is free and
    // further texts would not fail the test.
    const QStringList outside = test::textsIn(w, {}, {ControlKind::Prompt, ControlKind::String, ControlKind::Check});
    for (const char* text : {"Equipo Tecnico:",
                             "ID M Equipo Tecnico:",
                             "ADDRESS INFORMATION",
                             "RISTRACTION PAYMENT",
                             "Pay Registratio Judge:",
                             "Registratio Judge",
                             "Pay Registratio Referee:",
                             "Registratio Referee",
                             "Pay Registratio Official:",
                             "Registratio Official",
                             "Pay Other Registration Fees:",
                             "Other Registration Fees",
                             "Total:",
                             "TOURNAMENT INFORMATION",
                             "Codigo De Evento:",
                             "&Nombre Torneo:",
                             "&Nombre Organizacion:",
                             "&Nombre Empresa:",
                             "&Fecha Evento:",
                             "Nombre Del Director Evento:",
                             "Nobre Director Tecnico:",
                             "Nota ID :",
                             "Comments:",
                             "Memo 1:"})
        EXPECT_TRUE(outside.contains(QString::fromLatin1(text))) << text;
    // each check box beside its amount, on the amount's row
    for (const auto& [amount, flag] : {std::pair{"?ET2:PAYREGISTRATIOJUDGE", "?ET2:REGISTRATIOJUDGE"},
                                       std::pair{"?ET2:PAYOTHERREGISTRATIONFEES", "?ET2:OTHERREGISTRATIONFEES"}}) {
        const ControlDecl* a = test::declaredControl(w.controls, QString::fromLatin1(amount));
        const ControlDecl* b = test::declaredControl(w.controls, QString::fromLatin1(flag));
        ASSERT_TRUE(a && b) << amount;
        // The check box may start at the amount's right edge or beyond it: with an amount at x 100
        // and 50 wide, 150 passes and 149 does not. The rows may differ by up to 2 units in
        // height.
        EXPECT_GT(b->at.x, a->at.x + a->at.w - 1) << flag;
        EXPECT_LE(std::abs(b->at.y - a->at.y), 2) << flag;
    }
    for (const auto& [name, icon] : {std::pair{"?OK", "WAOK.ICO"}, std::pair{"?Cancel", "WACANCEL.ICO"}}) {
        const ControlDecl* b = test::declaredControl(w.controls, QString::fromLatin1(name));
        ASSERT_TRUE(b) << name;
        EXPECT_EQ(b->icon, icon) << name;
    }
    // Buttons of the live registration form that the archive's form must not have. Without
    // "?TotalAndRegister" there is no button here that would work out a total.
    for (const char* absent : {"?TotalAndRegister", "?PrintIDPass", "?XPBBTN", "?ET:POSITIONPick"})
        EXPECT_FALSE(form->window()->control(QString::fromLatin1(absent))) << absent;

    keyIn(form, QStringLiteral("?ET2:NOMBRE"), QStringLiteral("Rosa"));
    keyIn(form, QStringLiteral("?ET2:IDMEQUIPOTECNICO"), QStringLiteral("42"));
    keyIn(form, QStringLiteral("?ET2:PAYREGISTRATIOJUDGE"), QStringLiteral("30"));
    // Chosen to disagree with the payment of 30 typed above. A form that computed the total would
    // store 30 or more, so finding 12 in the row shows that the entry was kept as typed.
    keyIn(form, QStringLiteral("?ET2:TOTAL"), QStringLiteral("12"));
    keyIn(form, QStringLiteral("?ET2:CODIGODEEVENTO"), QStringLiteral("QV25"));
    auto* judge = qobject_cast<QCheckBox*>(form->window()->control(QStringLiteral("?ET2:REGISTRATIOJUDGE")));
    ASSERT_TRUE(judge);
    // The tick has to arrive in the record as the number 1, next to the amount in its separate
    // field.
    judge->click();
    form->save(false);
    QCoreApplication::processEvents();
    ASSERT_FALSE(rt->find(QStringLiteral("UpdateEquipoTecnicoHISTORICAL")));
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    Table& t = writer->table(t::EquipoTecnicoHISTORICAL);
    // Clears conditions left on the writer's table before the walk, so that next() can reach the
    // archived row, the one this test has saved.
    t.clearConditions();
    t.set(-1);
    ASSERT_TRUE(t.next().ok());
    EXPECT_EQ(t.rec().str(f::ET2::Nombre), "Rosa");
    EXPECT_EQ(t.rec().lng(f::ET2::IDMEquipoTecnico), 42);
    EXPECT_EQ(t.rec().dec(f::ET2::PAYREGISTRATIOJUDGE), DecimalValue::fromInt(30));
    EXPECT_EQ(t.rec().dec(f::ET2::REGISTRATIOJUDGE), DecimalValue::fromInt(1));
    EXPECT_EQ(t.rec().dec(f::ET2::Total), DecimalValue::fromInt(12)) << "as typed, not computed";
    EXPECT_EQ(t.rec().str(f::ET2::CodigoDeEvento), "QV25");
    list->finish(Response::Cancelled);
}

} // namespace
