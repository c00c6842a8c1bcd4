// The windows around the bout operator window on a temporary data folder: the shikkaku notes (the caller's unsaved
// bout written with the note, OK with nothing changed, cancel, view, the Nota button), the bout sheets painted to
// PDF and read back by their text, and Arenadesk's next-up lists and screens against the result displays' ones.
#include <gtest/gtest.h>

#include <tuple>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <map>

#include "arenadesk/bout/bout_extras.h"
#include "arenadesk/bout/bout_window.h"
#include "bout/shikkaku_notes.h"
#include "database/fields/KumiteEquipo5.h"
#include "database/fields/KumiteIndividual.h"
#include "database/fields/ScoreBoard.h"
#include "displays/display_lists.h"
#include "framework/form.h"
#include "framework/list.h"
#include "framework/list_view.h"
#include "framework/report_engine.h"
#include "framework/report_procedure.h"
#include "support/pdf_text.h"
#include "support/app_fixture.h"
#include "support/wait.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;

namespace {

using test::waitUntil;

// Shared fixture. Two thread contexts work on one database: caller plays the operator's window,
// whose record buffer may hold unsaved values, and other plays a second station that reads and
// writes what is really stored. Comparing the two is how the tests tell a value that reached the
// database from one still in a buffer. Note windows run on caller and leave their answer in
// response.
class BoutExtras : public test::AppTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openApp(dictionary(), {}, QStringLiteral("Arenadesk.INI")));
        arenadesk::registerBoutExtras(*rt);
        bout::registerShikkakuNotes(*rt, bout::NotesOf::Console); // the console's twins of the same design
        caller = std::make_unique<ThreadContext>(*database);
        other = std::make_unique<ThreadContext>(*database);
    }

    // A bout stored with both sides, Aka the winner; left in the caller's buffer.
    std::int64_t addBout(const QString& aka, const QString& ao, int akaPoints = 7, int aoPoints = 0)
    {
        // The bout starts from a cleared record plus the table's defaults, so nothing of an
        // earlier bout leaks in when a test stores several. The ID is read from the buffer after
        // the insert, and the record stays current in caller, the state from which the notes and
        // the bout window start.
        Table& sb = caller->table(t::ScoreBoard);
        EXPECT_TRUE(sb.open().ok());
        sb.rec().clear();
        sb.rec().applyDefaults();
        sb.rec().set(f::SB::FULLNAMEAKA, aka);
        sb.rec().set(f::SB::FULLNAMEAO, ao);
        sb.rec().set(f::SB::DOJONAMEAKA, QStringLiteral("Red Dojo"));
        sb.rec().set(f::SB::DOJONAMEAO, QStringLiteral("Blue Dojo"));
        sb.rec().set(f::SB::NOMBREDELEVENTO, QStringLiteral("Copa Quorvane"));
        sb.rec().set(f::SB::PAISAKA, QStringLiteral("Aka WIN"));
        sb.rec().set(f::SB::PUNTOAKA, akaPoints);
        sb.rec().set(f::SB::PUNTOAO, aoPoints);
        sb.rec().set(f::SB::AKAWIN, 1);
        // The Ao note is preset, so a test can tell an untouched note from an overwritten one; the
        // sheets are expected to print it too.
        sb.rec().set(f::SB::SHIKAKUAOCK, 1);
        sb.rec().set(f::SB::SHIKAKUAOMO, QStringLiteral("Left the area four times"));
        EXPECT_TRUE(sb.insert().ok());
        return sb.rec().lng(f::SB::IDCOMBATE);
    }

    Record stored(std::int64_t bout)
    {
        // Reads through other, so the caller's unsaved buffer is not disturbed. The result is a
        // copy, but the fetched record also stays current in other's ScoreBoard buffer, where a
        // test may go on to change and update it.
        Table& t = other->table(t::ScoreBoard);
        t.rec().clear();
        t.rec().set(f::SB::IDCOMBATE, bout);
        EXPECT_TRUE(t.tryFetch(k::SB::KEYIDCOMBATE).ok());
        return t.rec();
    }

    FormProcedure* openNote(const char* name, Request r)
    {
        // The window works on the caller's buffer, so it starts from what the test has set there.
        // The callback stores the window's answer; until it runs, response keeps its former value,
        // so tests wait for the window to finish before they read it.
        auto* p = qobject_cast<FormProcedure*>(
            rt->call(QString::fromLatin1(name), *caller, r, nullptr, [this](Response x) { response = x; }));
        EXPECT_TRUE(p) << name;
        return p;
    }
    static QPlainTextEdit* memo(Procedure* p, const char* control)
    {
        return qobject_cast<QPlainTextEdit*>(p->window()->control(QString::fromLatin1(control)));
    }
    static void press(Procedure* p, const char* control)
    {
        // Posts the event a pressed button gives and lets the event loop handle it before
        // returning. Closing the window may take longer, hence the waits in the tests.
        p->window()->post({EventKind::Accepted, QString::fromLatin1(control)});
        QCoreApplication::processEvents();
    }

    std::unique_ptr<ThreadContext> caller, other;
    Response response = Response::None;
};

// ------------------------------------------------------------------------------------------------ shikkaku notes

struct NoteCase {
    // form is the procedure to call, control the memo on its window, memo the ScoreBoard field
    // behind it and caption the window title before the bout's ID.
    const char* form;
    const char* control;
    Field memo;
    const char* caption;
};
// The two forms with a 1 at the end expect the same control, field and caption as the two without,
// so one loop checks both sets.
const NoteCase kNotes[] = {
    {"NotaShikakuAo", "?SB:SHIKAKUAOMO:2", f::SB::SHIKAKUAOMO, "Nota Shikaku Ao"},
    {"NotaShikakuAka", "?SB:SHIKAKUAKAMO", f::SB::SHIKAKUAKAMO, "Nota Shikaku Aka"},
    {"NotaShikakuAo1", "?SB:SHIKAKUAOMO:2", f::SB::SHIKAKUAOMO, "Nota Shikaku Ao"},
    {"NotaShikakuAka1", "?SB:SHIKAKUAKAMO", f::SB::SHIKAKUAKAMO, "Nota Shikaku Aka"},
};

// Each form gets a bout of its own. The points are changed in the buffer alone, so finding 3 in
// the database shows that OK wrote the whole bout and not just the memo.
TEST_F(BoutExtras, ANoteShowsTheCallersUnsavedBoutAndOkWritesItWithTheNote)
{
    for (const NoteCase& c : kNotes) {
        SCOPED_TRACE(c.form);
        const std::int64_t bout = addBout(QStringLiteral("Rin"), QStringLiteral("Sora"));
        caller->table(t::ScoreBoard).rec().set(f::SB::PUNTOAO, 3); // the operator's, not written yet
        FormProcedure* p = openNote(c.form, Request::Change);
        ASSERT_TRUE(p);
        // The title joins the caption and the bout's ID: bout 5 would read "Nota Shikaku Ao  (5)".
        EXPECT_EQ(p->frameWidget()->windowTitle(), QStringLiteral("%1  (%2)").arg(QLatin1String(c.caption)).arg(bout));
        ASSERT_TRUE(memo(p, c.control));
        memo(p, c.control)->setPlainText(QStringLiteral("Hit after the call"));
        press(p, "?OK");
        ASSERT_TRUE(waitUntil([&] { return p == nullptr || p->isFinished(); }));
        EXPECT_EQ(response, Response::Completed);
        const Record r = stored(bout);
        EXPECT_EQ(r.str(c.memo), QStringLiteral("Hit after the call"));
        EXPECT_EQ(r.lng(f::SB::PUNTOAO), 3) << "the caller's unsaved points go with the note";
        // The note must be in both places: in the database for other stations, and in the caller's
        // buffer, from which the operator's window goes on working.
        EXPECT_EQ(caller->table(t::ScoreBoard).rec().str(c.memo), QStringLiteral("Hit after the call"));
    }
}

// The caller holds the bout as it was before the other station's change. If OK wrote that buffer
// back, the save would either raise a message or bring the old name back, so the test looks for no
// message and for the changed name.
TEST_F(BoutExtras, OkWithNothingChangedWritesNothingAndAnswersCancelled)
{
    const std::int64_t bout = addBout(QStringLiteral("Rin"), QStringLiteral("Sora"));
    {
        Table& t = other->table(t::ScoreBoard); // another station writes meanwhile: a save would meet it
        // stored fetches the bout into the same buffer t refers to; the update below needs that
        // current record to write.
        Record r = stored(bout);
        t.rec().set(f::SB::FULLNAMEAKA, QStringLiteral("Rin Changed"));
        ASSERT_TRUE(t.update().ok());
    }
    // A QPointer turns null when the window object is deleted, so the wait below can accept either
    // outcome: gone or finished.
    QPointer<FormProcedure> p = openNote("NotaShikakuAo", Request::Change);
    press(p, "?OK");
    ASSERT_TRUE(waitUntil([&] { return !p || p->isFinished(); }));
    EXPECT_EQ(response, Response::Cancelled);
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(stored(bout).str(f::SB::FULLNAMEAKA), QStringLiteral("Rin Changed"));
}

// Goes through both answers to the question. Answer 1 keeps the window open and answer 0 closes
// it; after that the caller's buffer and the database must both still show the note from addBout.
TEST_F(BoutExtras, CancelAfterTypingAsksAndGivesTheCallerTheNoteAsItWas)
{
    const std::int64_t bout = addBout(QStringLiteral("Rin"), QStringLiteral("Sora"));
    QPointer<FormProcedure> p = openNote("NotaShikakuAo", Request::Change);
    memo(p, "?SB:SHIKAKUAOMO:2")->setPlainText(QStringLiteral("Typed and dropped"));
    // The reply has to be in place before the press, because the question is asked while the press
    // is being handled.
    answers = {1}; // "No": the window stays
    press(p, "?CANCEL");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Are you sure you want to cancel?"));
    EXPECT_EQ(messages[0].title, QStringLiteral("Changes will be lost!"));
    ASSERT_TRUE(p && !p->isFinished());
    answers = {0};
    press(p, "?CANCEL");
    ASSERT_TRUE(waitUntil([&] { return !p || p->isFinished(); }));
    EXPECT_EQ(response, Response::Cancelled);
    EXPECT_EQ(caller->table(t::ScoreBoard).rec().str(f::SB::SHIKAKUAOMO), QStringLiteral("Left the area four times"));
    EXPECT_EQ(stored(bout).str(f::SB::SHIKAKUAOMO), QStringLiteral("Left the area four times"));
}

TEST_F(BoutExtras, ANoteOpenedToViewIsReadOnlyAndOkSavesNothing)
{
    const std::int64_t bout = addBout(QStringLiteral("Rin"), QStringLiteral("Sora"));
    QPointer<FormProcedure> p = openNote("NotaShikakuAo", Request::View);
    ASSERT_TRUE(p);
    EXPECT_TRUE(memo(p, "?SB:SHIKAKUAOMO:2")->isReadOnly());
    // Read-only stops the user's typing but not setPlainText, so the text does change in the
    // window. That gives the last check its meaning: OK has a different note at hand and still
    // must not store it.
    memo(p, "?SB:SHIKAKUAOMO:2")->setPlainText(QStringLiteral("Not kept"));
    press(p, "?OK");
    ASSERT_TRUE(waitUntil([&] { return !p || p->isFinished(); }));
    EXPECT_EQ(stored(bout).str(f::SB::SHIKAKUAOMO), QStringLiteral("Left the area four times"));
}

TEST_F(BoutExtras, TheNotaButtonOfTheBoutWindowOpensTheNoteOnTheBoutsBuffer)
{
    // SetUp registers the extras and the notes but not the bout windows, so this test adds them.
    arenadesk::registerBoutWindows(*rt);
    const std::int64_t bout = addBout(QStringLiteral("Rin"), QStringLiteral("Sora"));
    Procedure* w = rt->call(QStringLiteral("UpDateScoreBoard2"), *caller, Request::Change, nullptr, {});
    ASSERT_TRUE(w);
    press(w, "?BUTTON4");
    // The button opens the note itself, so the test has no pointer to it and looks it up by name
    // in the runtime.
    auto* note = qobject_cast<FormProcedure*>(rt->find(QStringLiteral("NotaShikakuAka")));
    ASSERT_TRUE(note);
    // The same context object means the same record buffers, which is what lets the note write the
    // operator's unsaved bout.
    EXPECT_EQ(&note->ctx(), caller.get());
    EXPECT_TRUE(note->frameWidget()->windowTitle().endsWith(QStringLiteral("  (%1)").arg(bout)));
    note->finish(Response::Cancelled);
    w->finish(Response::Cancelled);
}

// ------------------------------------------------------------------------------------------------ bout sheets

using test::pdfText;

// key is the global from which the report takes its bout ID; shows and hides are texts that must
// and must not be on the page.
struct SheetCase {
    const char* report;
    const char* key;
    QStringList shows;
    QStringList hides = {};
};

TEST_F(BoutExtras, EverySheetPrintsTheBoutOfItsKey)
{
    const std::int64_t bout = addBout(QStringLiteral("Rin Aka"), QStringLiteral("Sora Ao"));
    // A second bout makes the key matter: a sheet that ignored it could print Other Aka, which is
    // checked for below.
    addBout(QStringLiteral("Other Aka"), QStringLiteral("Other Ao"));
    // Punctuation counts in these labels: "ID Combat " with a space does not match "ID Combat:",
    // so a sheet that took over another sheet's labels fails. The hides lists check the same from
    // the other side.
    const SheetCase cases[] = {
        {"ReportScoreBoardResolt14", "GLO:PrintSBResult_14_232", {"ID Combat:", "Tournament name:", "Modality:"}},
        {"ReportScoreBoardResolt13", "GLO:PrintSBResult_13_231", {"ID Combat "}},
        {"ReportScoreBoardResolt12", "GLO:PrintSBResult_12_23", {"ID Combat "}},
        {"ReportScoreBoardResolt112", "GLO:PrintSBResult_112_22", {"ID Combat "}},
        {"ReportScoreBoardResolt111", "GLO:PrintSBResult_111_2111", {"Individual competition ID :"}},
        {"ReportScoreBoardResolt11", "GLO:PrintSBResult", {"Nombre Del Evento:", "Modalidad:"}},
        {"ReportScoreBoardResolt1", "GLB:PrintSBResult", {"ID Combat ", "Date ", "Event name:"}},
        // the team bout windows' sheets, each on its window's own key and with its own labels
        {"ReportScoreBoardResolt1111",
         "GLO:PrintSBResult21111",
         {"ID Combat:", "Event ID:", "Division:"},
         {"Tournament name", "Team event"}},
        {"ReportScoreBoardResolt1121",
         "GLO:PrintSBResult211111",
         {"ID Combat ", "Event code", "Tournament name ", "Individual competition ID:"},
         {"ID Combat:", "Event code:", "Tournament name:"}},
        {"ReportScoreBoardResolt1131",
         "GLO:PrintSBResult2111131",
         {"ID Combat ", "Event code", "Tournament name "},
         {"ID Combat:"}},
        {"ReportScoreBoardResolt121", "GLO:PrintSBResult211112", {"ID Combat:", "Tournament name:", "Division:"}},
        {"ReportScoreBoardResolt131", "GLO:PrintSBResult211115", {"ID Combate:", "Division:"}},
        {"ReportScoreBoardResolt141", "GLO:PrintSBResult211114", {"ID Combat:", "Decision:"}, {"Division:"}},
        {"ReportScoreBoardResolt151",
         "GLO:PrintSBResult2111151",
         {"ID Combat:", "Individual competition ID:", "Tournament name:", "Division:"}},
    };
    QStringList printed;
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.report);
        const QString name = QString::fromLatin1(c.report);
        printed << name;
        // Set before the globals are captured below, because the report gets that snapshot as its
        // input.
        database->globals().set(c.key, bout);
        const ReportDecl decl = arenadesk::boutReport(name);
        ASSERT_EQ(decl.name, name);
        const QString path = dir.filePath(name + QStringLiteral(".pdf"));
        PdfSink sink(path, decl.page, pdfInfoOf(decl));
        const ReportOutcome out = runReport(*database, decl, ReportInputs::capture(database->globals()),
                                            ReportEnvironment::forDatabase(*database), sink);
        ASSERT_EQ(out.status, ReportStatus::Completed) << out.error.toStdString();
        const QString text = pdfText(path);
        for (const QString& s :
             c.shows + QStringList{"Rin Aka", "Sora Ao", "Red Dojo", "Blue Dojo", "Aka WIN", "Copa Quorvane",
                                   "Left the area four times", "SIGNATURES", "Page 1"})
            EXPECT_TRUE(text.contains(s)) << "lacks \"" << s.toStdString() << "\"\n" << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("Other Aka")));
        for (const QString& s : c.hides)
            EXPECT_FALSE(text.contains(s)) << "prints \"" << s.toStdString() << "\"";
        // the big points above their labels: the winner's 7, the loser's 0 blank
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\n\\s*7\\s*\\n\\s*Punto Ao:"))))
            << text.toStdString();
    }
    // Sorted, since the cases and boutReports may list the sheets in different orders. Comparing
    // the lists whole catches a sheet with no case as well as a case given twice.
    printed.sort();
    QStringList all = arenadesk::boutReports();
    all.sort();
    EXPECT_EQ(printed, all) << "every bout sheet has its case";
}

// The team result sheets place their identification rows each as its own layout gives: the black box, the date's
// label and field, the team event's field, the division's label, and the shikkaku notes (thousandths of an inch).
TEST(TeamSheets, EachSheetPlacesItsOwnIdentificationRows)
{
    // Layout alone is checked, so no fixture is needed: the declarations are built and read, and
    // nothing is printed or stored.
    struct Case {
        const char* report;
        int boxX, boxY, dateLabelX, dateX, eventX, divisionLabelX, divisionLabelY, akaNoteY;
    };
    const Case cases[] = {
        {"ReportScoreBoardResolt151", -10, 21, 1542, 1937, 4708, 5292, 325, 4493},
        {"ReportScoreBoardResolt141", -8, 25, 1542, 1927, 4687, 5292, 325, 4493},
        {"ReportScoreBoardResolt131", -8, 25, 1583, 2000, 4740, 5292, 325, 4493},
        {"ReportScoreBoardResolt121", -8, 25, 1521, 1969, 4687, 5292, 325, 4493},
        {"ReportScoreBoardResolt1121", -8, 25, 1510, 1917, 4750, 5240, 323, 4562},
        {"ReportScoreBoardResolt1131", -8, 25, 1510, 1917, 4750, 5240, 323, 4562},
        {"ReportScoreBoardResolt1111", -8, 25, 1542, 1958, 4992, 5292, 325, 4562},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        const ReportDecl d = arenadesk::boutReport(QString::fromLatin1(c.report));
        // Gives the first matching control of the detail band, or null. The pointer leads into d,
        // so it is good for this turn of the loop.
        auto find = [&](auto&& is) -> const ReportControl* {
            for (const ReportControl& k : d.detail.controls)
                if (is(k))
                    return &k;
            return nullptr;
        };
        const ReportControl* box = find([](const ReportControl& k) { return k.kind == ReportControlKind::Box; });
        const ReportControl* dateLabel =
            find([](const ReportControl& k) { return k.kind == ReportControlKind::Text && k.text == "Date:"; });
        const ReportControl* date = find([](const ReportControl& k) { return k.use == "SB:FECHAEVENTO"; });
        const ReportControl* event = find([](const ReportControl& k) { return k.use == "SB:IDNUMERODEEVENTOEQUIPO"; });
        // ReportScoreBoardResolt141 has "Decision:" in place of "Division:", so the position is
        // taken from whichever of the two labels the sheet carries first.
        const ReportControl* division = find([](const ReportControl& k) {
            return k.kind == ReportControlKind::Text && (k.text == "Division:" || k.text == "Decision:");
        });
        const ReportControl* note = find([](const ReportControl& k) { return k.use == "SB:SHIKAKUAKAMO"; });
        ASSERT_TRUE(box && dateLabel && date && event && division && note);
        EXPECT_EQ(box->at.x, c.boxX);
        EXPECT_EQ(box->at.y, c.boxY);
        EXPECT_EQ(dateLabel->at.x, c.dateLabelX);
        EXPECT_EQ(date->at.x, c.dateX);
        EXPECT_EQ(event->at.x, c.eventX);
        EXPECT_EQ(division->at.x, c.divisionLabelX);
        EXPECT_EQ(division->at.y, c.divisionLabelY);
        EXPECT_EQ(note->at.y, c.akaNoteY);
    }
}

// The team result sheets give the side headings and the footer's print date and time their own sizes (thousandths of
// an inch).
TEST(TeamSheets, TheHeadingsAndTheFooterStampsTakeTheirSizes)
{
    const ReportDecl d = arenadesk::boutReport(QStringLiteral("ReportScoreBoardResolt151"));
    // Returns x, y, width and height of the first match. A missing control gives -1 four times, so
    // it shows up as a plain mismatch with the expected numbers and no pointer has to be tested.
    auto at = [](const std::vector<ReportControl>& controls, auto&& is) {
        for (const ReportControl& k : controls)
            if (is(k))
                return std::tuple{k.at.x, k.at.y, k.at.w, k.at.h};
        return std::tuple{-1, -1, -1, -1};
    };
    auto text = [](const char* t) { return [t](const ReportControl& k) { return k.text == QLatin1String(t); }; };
    auto kind = [](ReportControlKind x) { return [x](const ReportControl& k) { return k.kind == x; }; };
    EXPECT_EQ(at(d.detail.controls, text("Ao:")), std::tuple(1758, 892, 300, 217));
    EXPECT_EQ(at(d.detail.controls, text("Aka:")), std::tuple(5858, 892, 408, 233));
    // Element 2 of the tuple is the width; the position and height of the stamps are left open.
    EXPECT_EQ(std::get<2>(at(d.pageFooter.controls, kind(ReportControlKind::DateStamp))), 927);
    EXPECT_EQ(std::get<2>(at(d.pageFooter.controls, kind(ReportControlKind::TimeStamp))), 927);
}

// The team result sheets underline the values of the event rows (white on the bar), the names, the dojos and the
// match times; the labels and the winner texts are not; the individual sheets underline nothing.
TEST(TeamSheets, TheValuesPrintUnderlined)
{
    // use names the field a control prints. The cases mix underlined values with a winner text and
    // with values of an individual sheet, which must stay plain.
    struct Case {
        const char* report;
        const char* use;
        bool underlined;
    };
    const Case cases[] = {
        {"ReportScoreBoardResolt131", "SB:IDCOMBATE", true},   {"ReportScoreBoardResolt131", "SB:MODALIDAD", true},
        {"ReportScoreBoardResolt131", "SB:FULLNAMEAKA", true}, {"ReportScoreBoardResolt131", "SB:DOJONAMEAO", true},
        {"ReportScoreBoardResolt131", "SB:TIMERMATCH", true},  {"ReportScoreBoardResolt131", "SB:PAISAO", false},
        {"ReportScoreBoardResolt1111", "SB:STOPWATCH", true},  {"ReportScoreBoardResolt11", "SB:FULLNAMEAO", false},
        {"ReportScoreBoardResolt11", "SB:IDCOMBATE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.report) + " " + c.use);
        const ReportDecl d = arenadesk::boutReport(QString::fromLatin1(c.report));
        // A field may stand on the sheet more than once, so each control that prints it is
        // checked. The count guards against a case whose field is not on the sheet, which would
        // otherwise pass without a check.
        int seen = 0;
        for (const ReportControl& k : d.detail.controls)
            if (k.use == QLatin1String(c.use)) {
                ++seen;
                EXPECT_EQ(k.font.underline, c.underlined);
            }
        EXPECT_GT(seen, 0);
    }
    // The other half of the rule: fixed texts on a team sheet carry no underline.
    const ReportDecl team = arenadesk::boutReport(QStringLiteral("ReportScoreBoardResolt151"));
    for (const ReportControl& k : team.detail.controls)
        if (k.kind == ReportControlKind::Text) {
            EXPECT_FALSE(k.font.underline) << k.text.toStdString();
        }
}

// On the printed page the team result sheets stand a quarter inch from the page's top edge, above the page body
// where the individual sheets start; their names, dojos and match times take their own widths.
TEST_F(BoutExtras, TheTeamSheetsStandAtTheTopOfThePage)
{
    const std::int64_t bout = addBout(QStringLiteral("Rin Aka"), QStringLiteral("Sora Ao"));
    struct Case {
        const char* report;
        const char* key;
        int barTop;    // the black event bar's top edge, thousandths of an inch from the page's top
        int widths[6]; // name ao, name aka, dojo ao, dojo aka, the two match times
    };
    // barTop is the height at which the detail starts plus the box's own y: 250 + 21 = 271 for the
    // first sheet, where 21 is its boxY in the layout test above. The individual sheet starts at
    // 507.
    const Case cases[] = {
        {"ReportScoreBoardResolt151", "GLO:PrintSBResult2111151", 250 + 21, {3000, 2800, 2733, 2692, 533, 533}},
        {"ReportScoreBoardResolt141", "GLO:PrintSBResult211114", 250 + 25, {3000, 2800, 2733, 2692, 533, 533}},
        {"ReportScoreBoardResolt11", "GLO:PrintSBResult", 507 + 25, {3250, 2900, 3000, 2800, 900, 900}},
    };
    // One pixel is 1000 / 100 = 10 thousandths of an inch, fine enough to tell a bar at 271 from
    // one at 532.
    constexpr int kDpi = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        const QString name = QString::fromLatin1(c.report);
        database->globals().set(c.key, bout);
        const ReportDecl decl = arenadesk::boutReport(name);
        std::vector<int> widths;
        // The order of the names sets the order of the widths, and SB:TIMERMATCH is expected
        // twice, which gives the last two numbers. A missing or extra control changes the length
        // of the list and fails the comparison.
        for (const char* use : {"SB:FULLNAMEAO", "SB:FULLNAMEAKA", "SB:DOJONAMEAO", "SB:DOJONAMEAKA", "SB:TIMERMATCH"})
            for (const ReportControl& k : decl.detail.controls)
                if (k.use == QLatin1String(use))
                    widths.push_back(k.at.w);
        EXPECT_EQ(widths, std::vector<int>(std::begin(c.widths), std::end(c.widths)));

        const QString path = dir.filePath(name + QStringLiteral(".pdf"));
        PdfSink sink(path, decl.page, pdfInfoOf(decl));
        ASSERT_EQ(runReport(*database, decl, ReportInputs::capture(database->globals()),
                            ReportEnvironment::forDatabase(*database), sink)
                      .status,
                  ReportStatus::Completed);
        // pdftoppm, a Poppler tool, turns the page into an image; with -singlefile it adds .png to
        // the given name but no page number. If the tool is absent or fails, no image is written
        // and the null check below stops the test.
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"),
                           QStringLiteral("-singlefile"), path, dir.filePath(name)});
        const QImage page(dir.filePath(name + QStringLiteral(".png")));
        ASSERT_FALSE(page.isNull());
        // down the page's middle (clear of the side lines) to the first dark pixel: the bar's top
        int top = -1;
        // Stops at the first pixel with a grey value under 64, which passes over light tints. If
        // no pixel is that dark, top stays -1 and the check below fails with -10.
        for (int y = 0; y < page.height() && top < 0; ++y)
            if (qGray(page.pixel(page.width() / 2 - 30, y)) < 64)
                top = y;
        // Pixel 27 stands for 270, which is 1 off the expected 271. The allowance of 11 is one
        // pixel plus one for rounding.
        EXPECT_NEAR(top * 1000 / kDpi, c.barTop, 1000 / kDpi + 1);
    }
}

TEST_F(BoutExtras, ASheetWhoseKeyNamesNoBoutPrintsNothing)
{
    addBout(QStringLiteral("Rin"), QStringLiteral("Sora"));
    // Zero and an ID that no bout here has. One bout is in the table, so the empty result comes
    // from the key and not from an empty table.
    for (std::int64_t key : {std::int64_t{0}, std::int64_t{9999}}) {
        database->globals().set("GLO:PrintSBResult", key);
        const ReportDecl decl = arenadesk::boutReport(QStringLiteral("ReportScoreBoardResolt11"));
        PdfSink sink(dir.filePath(QStringLiteral("none.pdf")), decl.page, pdfInfoOf(decl));
        EXPECT_EQ(runReport(*database, decl, ReportInputs::capture(database->globals()),
                            ReportEnvironment::forDatabase(*database), sink)
                      .status,
                  ReportStatus::NoRecords)
            << key;
    }
}

TEST_F(BoutExtras, TwoSheetsStartedBackToBackPrintTheirOwnBouts)
{
    // The two runs share one global, which is overwritten after each start and ends at 0. A sheet
    // comes out right if its run took the key when it was started, and wrong if it reads the
    // global while printing.
    const std::int64_t first = addBout(QStringLiteral("First Aka"), QStringLiteral("First Ao"));
    const std::int64_t second = addBout(QStringLiteral("Second Aka"), QStringLiteral("Second Ao"));
    std::vector<QPointer<ReportProcedure>> runs;
    for (std::int64_t id : {first, second}) {
        database->globals().set("GLO:PrintSBResult", id); // as the operator window's print button does
        runs.push_back(static_cast<ReportProcedure*>(rt->start(QStringLiteral("ReportScoreBoardResolt11"))));
        ASSERT_TRUE(runs.back());
    }
    database->globals().set("GLO:PrintSBResult", std::int64_t{0});
    const char* const expected[] = {"First Aka", "Second Aka"};
    for (size_t i = 0; i < runs.size(); ++i) {
        ReportProcedure* p = runs[i];
        // The test has to wait for each report to reach its preview, because the PDF is saved from
        // there.
        ASSERT_TRUE(waitUntil([&] { return p->stage() == ReportProcedure::Stage::Previewing; }));
        const QString path = dir.filePath(QStringLiteral("run%1.pdf").arg(i));
        p->preview()->savePdf(path);
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(path); }));
        // The file can exist before its last bytes are written, so the test pauses before reading
        // it.
        QThread::msleep(50);
        const QString text = pdfText(path);
        EXPECT_TRUE(text.contains(QLatin1String(expected[i]))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String(expected[1 - i])));
    }
}

// ------------------------------------------------------------------------------------------------ next up

std::int64_t addEvent(ThreadContext& c, TableId table, Field id, Field code, const QString& codeText, Field aka,
                      const QString& akaName)
{
    // Stores an event with its code and its Aka competitor. The fields come in as arguments
    // because individual and team events keep them in different tables. The ID is read from the
    // buffer after the insert.
    Table& t = c.table(table);
    t.rec().clear();
    t.rec().applyDefaults();
    t.rec().set(code, codeText);
    t.rec().set(aka, akaName);
    EXPECT_TRUE(t.insert().ok());
    return t.rec().lng(id);
}

// Arenadesk's members and the result displays' ones: the same list and screen design, a row per member.
TEST_F(BoutExtras, NextUpMembersOfArenadeskAgainstTheResultDisplays)
{
    // One row describes one next-up list: the list and screen to open, the table behind them with
    // the fields the checks need, and the places of the bands in both programs. A null
    // shownElsewhere means that the result displays must not have the list.
    struct Member {
        const char* list;
        const char* screen;
        TableId table;
        Field id;
        Key key;
        Field code, aka, queue;
        int activeTab;              // the tab that shows the active tournament alone
        const char* shownElsewhere; // the same name in the result displays (or null)
        std::vector<int> bands;     // the screen's red and blue bands (y, height), and the result displays' copy's
        std::vector<int> theirBands;
    };
    // the y and height of each box of a screen, top to bottom
    auto bands = [](const WindowDecl& w) {
        // Flattens the boxes into one list, so {119, 177, 295, 158} is a box at y 119 of height
        // 177 followed by one at y 295 of height 158. Adding or reordering a box changes the list.
        std::vector<int> out;
        for (const ControlDecl& c : w.controls)
            if (c.kind == ControlKind::Box)
                out.insert(out.end(), {c.at.y, c.at.h});
        return out;
    };
    const Member members[] = {
        {"BrowseReadUpKumiteScreen42",
         "ReadUpKumiteScreen4C",
         t::KumiteIndividual,
         f::KE24::IDNUMERODEEVENTOKINDIVIDUAL,
         k::KE24::KEYIDNUMERODEEVENTOKINDIVIDUAL,
         f::KE24::CODIGODEEVENTO,
         f::KE24::READYCOMPETITORAKA,
         f::KE24::QUEUE,
         1,
         nullptr,
         {119, 177, 295, 158},
         {}},
        {"BrowseReadUpKumiteScreen41",
         "ReadUpKumiteScreen4C1",
         t::KumiteIndividual,
         f::KE24::IDNUMERODEEVENTOKINDIVIDUAL,
         k::KE24::KEYIDNUMERODEEVENTOKINDIVIDUAL,
         f::KE24::CODIGODEEVENTO,
         f::KE24::READYCOMPETITORAKA,
         f::KE24::QUEUE,
         1,
         "ReadUpKumiteScreen4C1",
         {116, 167, 284, 169},
         {126, 164, 292, 161}},
        {"BrowseReadUpTEAMScreen4",
         "ReadUpTEAMScreen4",
         t::KumiteEquipo5,
         f::KE212::IDNUMERODEEVENTOEQUIPO,
         k::KE212::KEYIDNUMERODEEVENTOEQUIPO,
         f::KE212::CODIGODEEVENTO,
         f::KE212::READYCOMPETITORAKA,
         f::KE212::QUEUE,
         2,
         "ReadUpTEAMScreen4",
         {114, 172, 286, 170},
         {114, 173, 287, 169}},
    };
    // A second runtime on the same database plays the result displays, so both programs see the
    // events added below.
    test::OwnedRuntime displays(*database, dir.filePath(QStringLiteral("Formboard.INI")));
    displays::registerNextUp(*displays);
    database->globals().set("ActiveTournamentCode", QStringLiteral("OPEN-24"));
    std::map<int, size_t> events; // by table: the events stored so far, half of them of the active tournament
    for (const Member& m : members) {
        SCOPED_TRACE(m.list);
        // The two individual lists share a table, and the events of the first turn stay in it. The
        // totals are therefore 2 and then 4, with 1 and then 2 of the active tournament; the team
        // table starts again at 2.
        events[m.table.index] += 2;
        addEvent(*other, m.table, m.id, m.code, QStringLiteral("OPEN-24"), m.aka, "Rin");
        addEvent(*other, m.table, m.id, m.code, QStringLiteral("OTHER"), m.aka, "Kai");

        auto* list = qobject_cast<ListProcedure*>(rt->start(QString::fromLatin1(m.list)));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->decl().form, QString::fromLatin1(m.screen));
        EXPECT_FALSE(list->decl().viewOnly);
        EXPECT_EQ(list->pager().rows().size(), events[m.table.index]) << "the first tab shows every tournament";
        const auto date = std::ranges::find(list->decl().columns, QStringLiteral("Event Date"), &ListColumn::title);
        ASSERT_NE(date, list->decl().columns.end());
        EXPECT_EQ(date->align, Align::Right) << "the event's date at the column's right edge";
        if (m.table == t::KumiteIndividual) {
            // the columns at their widths, and the first tab finds the event whose ID is typed into its entry
            const int widths[] = {48, 45, 45, 60, 45, 45, 45, 80};
            ASSERT_EQ(list->decl().columns.size(), std::size(widths));
            for (size_t i = 0; i < std::size(widths); ++i)
                EXPECT_EQ(list->decl().columns[i].width, widths[i]) << list->decl().columns[i].title.toStdString();
            // The last row is the target and is checked to differ from the current one, so a
            // locator that does nothing cannot pass.
            const std::int64_t wanted = list->pager().rows().back().primary().lng(m.id);
            ASSERT_NE(list->currentRow()->primary().lng(m.id), wanted);
            const QString entry = QStringLiteral("?KE24:IDNUMERODEEVENTOKINDIVIDUAL");
            keyIn(list, entry, QString::number(wanted));
            list->window()->post({EventKind::Accepted, entry});
            EXPECT_EQ(list->currentRow()->primary().lng(m.id), wanted);
        }
        list->chooseTab(m.activeTab);
        ASSERT_EQ(list->pager().rows().size(), events[m.table.index] / 2) << "the active tournament's events alone";
        for (const ListRow& r : list->pager().rows())
            EXPECT_EQ(r.primary().str(m.code).trimmed(), QStringLiteral("OPEN-24"));
        const std::int64_t ours = list->currentRow()->primary().lng(m.id);

        // "Queue:" shows the highlighted event's state and takes no choice: even a choice forced into it stores
        // nothing
        Table& t = other->table(m.table);
        // Fetches the event afresh on each call and returns a copy. It also leaves the event's ID
        // in t's buffer, which the fetch after each closed screen relies on for its key.
        const auto stored = [&] {
            t.rec().clear();
            t.rec().set(m.id, ours);
            EXPECT_TRUE(t.tryFetch(m.key).ok());
            return t.rec();
        };
        const Record before = stored();
        auto* states = qobject_cast<QComboBox*>(list->window()->control(QStringLiteral("?QUEUESTATE")));
        ASSERT_TRUE(states);
        EXPECT_FALSE(states->isEnabled());
        // A disabled box can still be changed from code, so this puts in a choice the user could
        // not make and then reports it as accepted.
        states->setCurrentIndex(states->findText(QStringLiteral("QueueDone")));
        list->window()->post({EventKind::Accepted, QStringLiteral("?QUEUESTATE")});
        QCoreApplication::processEvents();
        EXPECT_EQ(stored().str(m.queue), before.str(m.queue));
        // The version is compared as well, to catch a write that left the queue field alone.
        EXPECT_EQ(stored().version(), before.version());

        // the screen under each request: its caption, and nothing written or deleted on closing
        const std::pair<Request, QString> captions[] = {
            {Request::View, QStringLiteral("View Record")},
            {Request::Change, QStringLiteral("Record Will Be Changed  (%1)").arg(ours)},
            {Request::Delete, QStringLiteral("  (%1)").arg(ours)},
        };
        for (const auto& [request, caption] : captions) {
            // The screen is called on the list's context, so the highlighted row is copied into
            // that context's buffer before each call; ours in the expected caption is that row's
            // ID.
            list->ctx().table(m.table).rec() = list->currentRow()->primary();
            Procedure* screen = rt->call(QString::fromLatin1(m.screen), list->ctx(), request, nullptr, [](Response) {});
            ASSERT_TRUE(screen);
            EXPECT_EQ(screen->frameWidget()->windowTitle(), caption);
            if (request == Request::View) { // the red and blue bands where this program's screen has them
                EXPECT_EQ(bands(screen->window()->decl()), m.bands);
            }
            screen->finish(Response::Cancelled);
            QCoreApplication::processEvents();
            // The key is still in t's buffer from the last stored call. The check matters most
            // under Delete: leaving the screen with Cancelled must not remove the event.
            ASSERT_TRUE(t.tryFetch(m.key).ok()) << "closing leaves the event in place";
        }
        list->finish(Response::Cancelled);
        QCoreApplication::processEvents();

        // the result displays' list of the same name (if any) only looks
        if (m.shownElsewhere) {
            EXPECT_TRUE(displays->isRegistered(QString::fromLatin1(m.shownElsewhere)));
            auto* theirs = qobject_cast<ListProcedure*>(displays->start(QString::fromLatin1(m.list)));
            ASSERT_TRUE(theirs);
            EXPECT_TRUE(theirs->decl().viewOnly);
            theirs->chooseTab(m.activeTab);
            EXPECT_EQ(theirs->pager().rows().size(), events[m.table.index]) << "no tab of theirs is limited";
            theirs->ctx().table(m.table).rec() = theirs->currentRow()->primary();
            Procedure* screen =
                displays->call(QString::fromLatin1(m.screen), theirs->ctx(), Request::View, nullptr, [](Response) {});
            ASSERT_TRUE(screen);
            EXPECT_EQ(bands(screen->window()->decl()), m.theirBands) << "the result displays' copy at its own places";
            screen->finish(Response::Cancelled);
            QCoreApplication::processEvents();
            theirs->finish(Response::Cancelled);
        } else {
            EXPECT_FALSE(displays->isRegistered(QString::fromLatin1(m.list)));
        }
        QCoreApplication::processEvents();
    }
}

} // namespace

namespace {

// Arenadesk's individual next-up lists open their screen through their buttons alone: no editing key, a popup menu
// of one item "Button" (the hidden button, enabled while a row shows), and the locators their orders give. The team
// list keeps the framework's keys and popup, and its own size, widths and team-name entries.
TEST_F(BoutExtras, NextUpListsTakeTheirOwnKeysPopupsAndLocators)
{
    // Both lists read the same table and the "no row" checks need it empty, so each turn removes
    // its event at the end.
    for (const char* name : {"BrowseReadUpKumiteScreen42", "BrowseReadUpKumiteScreen41"}) {
        SCOPED_TRACE(name);
        auto* list = qobject_cast<ListProcedure*>(rt->start(QString::fromLatin1(name)));
        ASSERT_TRUE(list);
        QWidget* hidden = list->window()->control(QStringLiteral("?Button"));
        ASSERT_TRUE(hidden);
        EXPECT_FALSE(hidden->isVisible());
        EXPECT_FALSE(hidden->isEnabled()) << "no row";
        QList<QAction*> items = list->popupActions();
        ASSERT_EQ(items.size(), 1);
        EXPECT_EQ(items[0]->text(), "Button");
        EXPECT_FALSE(items[0]->isEnabled());

        addEvent(*other, t::KumiteIndividual, f::KE24::IDNUMERODEEVENTOKINDIVIDUAL, f::KE24::CODIGODEEVENTO,
                 QStringLiteral("OPEN-24"), f::KE24::READYCOMPETITORAKA, "Rin");
        // The event was stored through other, so the open list has to load its rows again before
        // it can show it.
        list->reset();
        ASSERT_TRUE(list->currentRow());
        EXPECT_TRUE(hidden->isEnabled());
        items = list->popupActions();
        ASSERT_EQ(items.size(), 1);
        EXPECT_TRUE(items[0]->isEnabled());
        items[0]->trigger(); // presses the hidden button: nothing opens, the row stays
        QCoreApplication::processEvents();
        // The one open procedure is the list itself; a screen opened by the button would make it
        // two.
        EXPECT_EQ(rt->openProcedures().size(), 1);

        for (auto [key, mods] :
             {std::pair{Qt::Key_Insert, Qt::NoModifier}, std::pair{Qt::Key_Delete, Qt::NoModifier},
              std::pair{Qt::Key_Return, Qt::ControlModifier}, std::pair{Qt::Key_Return, Qt::ShiftModifier}}) {
            // The event can live on the stack because sendEvent delivers it before returning and
            // takes no ownership.
            QKeyEvent press(QEvent::KeyPress, key, mods);
            QCoreApplication::sendEvent(list->view(), &press);
            QCoreApplication::processEvents();
            EXPECT_EQ(rt->openProcedures().size(), 1) << "key " << key << " opens nothing";
        }

        // locators: the ID entry on the first tab, typing on the date, category and state tabs, none elsewhere
        const LocatorKind kinds[] = {LocatorKind::Entry, LocatorKind::None, LocatorKind::Step, LocatorKind::Step,
                                     LocatorKind::None,  LocatorKind::None, LocatorKind::None, LocatorKind::Step};
        // The sizes are compared first, so that one counter can index both lists. Counting from 1,
        // tabs 3, 4 and 8 are the ones with typing.
        ASSERT_EQ(list->decl().orders.size(), std::size(kinds));
        for (size_t i = 0; i < std::size(kinds); ++i)
            EXPECT_EQ(list->decl().orders[i].locator.kind, kinds[i]) << "tab " << i + 1;
        list->finish(Response::Cancelled);
        QCoreApplication::processEvents();
        // Clears the events for the next turn. The loop ends when next finds no further record,
        // and a failed removal stops the test instead of leaving a row behind.
        Table& t = other->table(t::KumiteIndividual);
        t.set(-1);
        while (t.next().ok())
            ASSERT_TRUE(t.remove().ok());
    }

    // No team event is stored in this test: the checks read the list's declaration and its popup,
    // which need no row.
    auto* team = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseReadUpTEAMScreen4")));
    ASSERT_TRUE(team);
    const ListDecl& d = team->decl();
    EXPECT_EQ(d.window.at.w, 526);
    EXPECT_EQ(d.window.at.h, 295);
    // Joining the widths into one text checks their number, order and values at once, and a
    // failure prints the whole row.
    QStringList widths;
    for (const ListColumn& c : d.columns)
        widths << QString::number(c.width);
    EXPECT_EQ(widths.join(QLatin1Char(' ')), "48 55 45 45 80 44 80 80 80 45 45");
    EXPECT_EQ(d.columns[6].title, "Event Director");
    EXPECT_EQ(d.columns[6].align, Align::Right) << "decimal-aligned";
    // The count makes sure that the picture check ran: with no matching control the loop would
    // pass in silence.
    int names = 0;
    for (const ControlDecl& c : d.window.controls)
        if (c.use.startsWith(QLatin1String("KE212:NOMBREDEEQUIPO"))) {
            ++names;
            EXPECT_EQ(c.picture, "@s35");
        }
    EXPECT_EQ(names, 4);
    QStringList items;
    for (QAction* a : team->popupActions())
        items << a->text();
    EXPECT_EQ(items.join(QLatin1Char('|')), "&Insert|&Change|&Delete|&View");
}

} // namespace
