// The kata final-results boards: what each layout variant shows of the event record, and the tick (the stored
// event shown as it changes, formatted by the entry's picture; the close flag; a deleted event; nothing written).
#include <gtest/gtest.h>

#include <QScrollArea>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QtTest/QTest>
#include <algorithm>
#include <set>

#include "database/fields/KataEvent.h"
#include "framework/display.h"
#include "kata_boards/layouts.h"
#include "support/app_fixture.h"
#include "support/faulty_backend.h"
#include "support/wait.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;
using kata_boards::Board;
using kata_boards::Program;

namespace {

// Upper bound handed to test::waitUntil where a test waits for a board to change. Checks that
// nothing changes have no condition to wait for and use a short fixed pause instead.
constexpr int kWait = 5000;

// Looks a board up by exact name in one program's list and gives null when there is none, so the
// tests assert on the result before reading it. The program is needed because some names, such as
// PantallaJueces5UpdateDraw, stand in both lists. The pointer leads into the list that boards(p)
// returns, so that list has to outlive this call.
const Board* find(Program p, const char* name)
{
    for (const Board& b : kata_boards::boards(p))
        if (b.name == QLatin1String(name))
            return &b;
    return nullptr;
}

// Compares whole field names, so RESULTADOC1 is not found through RESULTADOC1_9. The list is kept
// in a local because begin() and end() must come from the same container.
bool shows(const Board& b, const std::string& field)
{
    const auto f = kata_boards::shownFields(b);
    return std::find(f.begin(), f.end(), field) != f.end();
}

// A misspelt field in a layout would have no index in the event's table definition, so each shown
// name is looked up there, for both programs.
TEST(KataBoardLayouts, EveryBoardShowsFieldsOfTheEventOnly)
{
    // The definition is picked by position, which needs the dictionary's tables to stand in the
    // order of their indexes.
    const TableDef& events = dictionary().tables()[static_cast<size_t>(t::KataEvent.index)];
    for (Program p : {Program::Formboard, Program::Arenadesk})
        for (const Board& b : kata_boards::boards(p)) {
            SCOPED_TRACE(b.name.toStdString());
            const auto fields = kata_boards::shownFields(b);
            // Without this, a board that shows no field would pass, since the loop below would
            // have nothing to check.
            EXPECT_FALSE(fields.empty());
            for (const std::string& f : fields)
                EXPECT_GE(events.fieldIndex(f), 0) << f;
        }
}

// The names come from two calls, boardNames for registration and boards for the built layouts, and
// the two must not drift apart. They are first compared with each other and then with the
// written-out lists, without regard to order.
TEST(KataBoardLayouts, EachProgramCarriesItsBoards)
{
    auto names = [](Program p) {
        std::set<std::string> out;
        for (const Board& b : kata_boards::boards(p))
            out.insert(b.name.toStdString());
        return out;
    };
    // the names the boards are registered by, before any is built
    for (Program p : {Program::Formboard, Program::Arenadesk}) {
        const auto listed = kata_boards::boardNames(p);
        EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), names(p));
        // A set drops duplicates, so a name listed twice on one side would slip past the
        // comparison above; the sizes catch it.
        EXPECT_EQ(listed.size(), kata_boards::boards(p).size());
    }
    EXPECT_EQ(
        names(Program::Formboard),
        (std::set<std::string>{
            "PantallaJueces5Update1", "PantallaJueces5Update11", "PantallaJueces5UpdateTraditionalDetail",
            "PantallaJueces5Kata8CompetitorsDisplay", "PantallaJueces5UpdateDraw", "PantallaJueces5UpdateSemiFinals",
            "PantallaJueces5SemiFinals16CompetitorsDisplay", "PantallaJueces5Competitors16FullDisplay",
            "PantallaKata5Judges16CompetitorsFullDetailResults", "PantallaJueces5UpdateWin1",
            "PantallaJueces5UpdateFinalsWinners16", "PantallaKata5JudgesAll16CompetitorsFullDetailResultsAll",
            "PantallaKata5JudgesAllSemiFinals16CompetitorsFullDetailResultsAllSF",
            "PantallaKata5JudgesAllFinals16CompetitorsFullDetailResultsAllF",
            "PantallaKata5JudgesAllDraw16CompetitorsFullDetailResultsAllDrawl"}));
    // PantallaJueces5UpdateWin belongs to this program and PantallaJueces5UpdateWin1 to the other.
    // Adding, dropping or renaming a board means changing these lists too.
    EXPECT_EQ(names(Program::Arenadesk),
              (std::set<std::string>{"PantallaJueces5Competitor8FinalesFull", "PantallaJueces5TradicionalFullDetail",
                                     "PantallaKata5Judges8CompetitorsFullDetailResults", "PantallaJueces5UpdateDraw",
                                     "PantallaJueces5SemiFinals16CompetitorsDisplay",
                                     "PantallaJueces5Competitors16FullDisplay",
                                     "PantallaKata5Judges16CompetitorsFullDetailResults", "PantallaJueces5UpdateWin",
                                     "PantallaJueces5UpdateFinalsWinners16"}));
}

// What a variant shows and what it must not show, field by field.
TEST(KataBoardLayouts, VariantsShowTheirGroupsFields)
{
    struct Case {
        Program program;
        const char* board;
        size_t count; // distinct fields shown
        std::vector<std::string> shown, notShown;
    };
    // The count pins the size of a board and the two lists sample its groups, so together they
    // tell similar variants apart: PantallaJueces5Update1 shows 24 fields and no RESULTADOAC1,
    // while PantallaJueces5Update11 shows 32, among them RESULTADOAC1 and RESULTADOAC8. A field
    // added to a layout changes the count even if no sample names it.
    const Case cases[] = {
        {Program::Formboard, "PantallaJueces5Update1", 24, {"REGISTRACIONCAPELLIDO8", "RESULTADOC8"}, {"RESULTADOAC1"}},
        {Program::Formboard, "PantallaJueces5Update11", 32, {"RESULTADOAC1", "RESULTADOAC8"}, {"RESULTADOC1_9"}},
        {Program::Formboard, "PantallaJueces5UpdateTraditionalDetail", 32, {"RESULTADOAC5"}, {}},
        // second place's points from the field the kata forms write: the eight-competitor forms SEGUNDOLUGARPUNTOS1,
        // the sixteen-competitor forms SEGUNDOLUGARPUNTOS
        {Program::Formboard,
         "PantallaJueces5Kata8CompetitorsDisplay",
         32,
         {"SEGUNDOLUGARPUNTOS1", "CUARTOLUGARNOMBRE", "REGISTRACIONCOMPETIDOR8"},
         {"SEGUNDOLUGARPUNTOS", "REGISTRACIONCOMPETIDOR9"}},
        {Program::Formboard,
         "PantallaJueces5SemiFinals16CompetitorsDisplay",
         56,
         {"SEGUNDOLUGARPUNTOS", "REGISTRACIONCOMPETIDOR16", "RESULTADOC8_16"},
         {"SEGUNDOLUGARPUNTOS1"}},
        {Program::Formboard,
         "PantallaJueces5UpdateDraw",
         20,
         {"NOMBRECOMPETIDOR4D", "APPELIDOCOMPETIDOR1D", "RESULTADOC4D", "SEGUNDOLUGARPUNTOSDRAW"},
         {"PRIMERLUGARNOMBRE"}},
        {Program::Formboard,
         "PantallaJueces5UpdateSemiFinals",
         20,
         {"NOMBRECOMPETIDOR4F", "CUARTOLUGARPUNTOSFINAL"},
         {"NOMBRECOMPETIDOR1D"}},
        {Program::Arenadesk, "PantallaJueces5UpdateWin", 20, {"RESULTADOC1F", "PRIMERLUGARNOMBREFINAL"}, {}},
        {Program::Formboard,
         "PantallaJueces5UpdateFinalsWinners16",
         14,
         {"NOMBRECOMPETIDOR2W", "RESULTADOC2W", "SEGUNDOLUGARPUNTOSWIN", "CUARTOLUGARNOMBREWIN"},
         {"NOMBRECOMPETIDOR3W"}},
        {Program::Formboard, "PantallaJueces5Competitors16FullDisplay", 48, {"REGISTRACIONCAPELLIDO16"}, {}},
        // the technical and athletic totals of competitors 13 to 16 only
        {Program::Formboard,
         "PantallaKata5Judges16CompetitorsFullDetailResults",
         56,
         {"RESULTADOTC5_13", "RESULTADOAC8_16", "NOMBRECOMPETIDOR8_16"},
         {"RESULTADOTC4_12", "RESULTADOAC1"}},
        {Program::Formboard,
         "PantallaKata5JudgesAll16CompetitorsFullDetailResultsAll",
         128,
         {"JUEZ3TC2_10", "JUEZ5TC8_16"},
         {"JUEZ6TC1", "JUEZ7TC8", "JUEZ1AC1"}},
        {Program::Formboard,
         "PantallaKata5JudgesAllSemiFinals16CompetitorsFullDetailResultsAllSF",
         32,
         {"JUEZ2TC3F"},
         {"JUEZ6TC1F"}},
        {Program::Formboard, "PantallaKata5JudgesAllFinals16CompetitorsFullDetailResultsAllF", 16, {"JUEZ5TC2W"}, {}},
        {Program::Formboard, "PantallaKata5JudgesAllDraw16CompetitorsFullDetailResultsAllDrawl", 32, {"JUEZ1TC1D"}, {}},
        {Program::Arenadesk, "PantallaJueces5TradicionalFullDetail", 32, {"RESULTADOAC8"}, {}},
        {Program::Arenadesk,
         "PantallaKata5Judges8CompetitorsFullDetailResults",
         24,
         {"NOMBRECOMPETIDOR8"},
         {"REGISTRACIONCOMPETIDOR1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        const Board* b = find(c.program, c.board);
        // The lines below dereference the board, so a wrong name in the table must end the test
        // here.
        ASSERT_TRUE(b);
        const auto fields = kata_boards::shownFields(*b);
        // Counting through a set makes a field that stands in two places on a board count once.
        EXPECT_EQ(std::set<std::string>(fields.begin(), fields.end()).size(), c.count);
        for (const std::string& f : c.shown)
            EXPECT_TRUE(shows(*b, f)) << f;
        for (const std::string& f : c.notShown)
            EXPECT_FALSE(shows(*b, f)) << f;
    }
    // A field that starts with JUEZ must go on with a digit from 1 to 5 and then a T: JUEZ3TC2_10
    // passes, JUEZ6TC1 fails on the digit and JUEZ1AC1 on the letter. Other fields pass through
    // the first half of the condition. A name that ends early cannot be read out of bounds,
    // because a std::string gives a null character at index size(), which fails the comparison and
    // stops the rest.
    for (const Board& b : kata_boards::boards(Program::Formboard))
        for (const std::string& f : kata_boards::shownFields(b))
            EXPECT_TRUE(f.rfind("JUEZ", 0) != 0 || (f[4] >= '1' && f[4] <= '5' && f[5] == 'T')) << f;
}

// Where the eight-competitor grids open and how large their title stands: each board as its own design gives it.
TEST(KataBoardLayouts, EightGridsTakeTheirOwnPlaceAndTitleSize)
{
    // Place and title size vary independently: the two Formboard grids are both off centre, yet
    // one title is 36 and the other 50, so neither value can be derived from the program or from
    // the other value.
    const struct {
        Program program;
        const char* board;
        bool centred;
        int titleSize;
    } cases[] = {
        {Program::Arenadesk, "PantallaJueces5Competitor8FinalesFull", true, 36},
        {Program::Arenadesk, "PantallaJueces5TradicionalFullDetail", true, 36},
        {Program::Formboard, "PantallaJueces5Update1", false, 36},
        {Program::Formboard, "PantallaJueces5Update11", false, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        const Board* b = find(c.program, c.board);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->centred, c.centred);
        // The title is recognised by its text, and the first control reading "Results" is taken.
        // If that caption changes in a layout, this search has to change with it.
        const auto title = std::find_if(b->controls.begin(), b->controls.end(),
                                        [](const ControlDecl& d) { return d.text == QLatin1String("Results"); });
        // find_if gives end() when no control matches, and end() must not be dereferenced, so the
        // test stops here in that case.
        ASSERT_NE(title, b->controls.end());
        EXPECT_EQ(title->font.size, c.titleSize);
    }
}

// Each copy of the detail grid and of the judges boards at its own places: the tournament manager's detail grid 546
// wide with its first three rows closer together, the judges' heads and scores of the right column and of the finals
// board where their design puts them.
TEST(KataBoardLayouts, DetailAndJudgesBoardsStandAtTheirOwnPlaces)
{
    // The grid's name is used for both programs, which place its controls differently: "Results"
    // stands at x 200 in Arenadesk and at x 291 in Formboard. A change to one copy must therefore
    // not be carried over to the other unchecked.
    const char* const grid = "PantallaKata5Judges16CompetitorsFullDetailResults";
    const char* const all = "PantallaKata5JudgesAll16CompetitorsFullDetailResultsAll";
    const char* const finals = "PantallaKata5JudgesAllFinals16CompetitorsFullDetailResultsAllF";
    const struct {
        Program program;
        const char* board;
        const char* control; // a shown field, or a text (its last occurrence)
        int x, y;
    } cases[] = {
        {Program::Arenadesk, grid, "Results", 200, 2},
        {Program::Arenadesk, grid, "KE:RESULTADOC1", 34, 99},
        {Program::Arenadesk, grid, "KE:RESULTADOC6", 161, 203},
        {Program::Arenadesk, grid, "KE:NOMBRECOMPETIDOR4_12", 406, 266},
        {Program::Arenadesk, grid, "Competitor 7:", 273, 134},
        {Program::Arenadesk, grid, "Competitor 15:", 321, 345},
        {Program::Arenadesk, grid, "KE:RESULTADOC8_16", 643, 371}, // the last row past the window's edge
        {Program::Formboard, grid, "Results", 291, 2},
        {Program::Formboard, grid, "KE:RESULTADOC1", 113, 62},
        {Program::Formboard, all, "Judge 5:", 755, 29},
        {Program::Formboard, finals, "Judge 3:", 293, 53},
        {Program::Formboard, finals, "KE:JUEZ5TC1W", 381, 71},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.board) + " " + c.control);
        const Board* b = find(c.program, c.board);
        ASSERT_TRUE(b);
        const ControlDecl* at = nullptr;
        // There is no break, so a later match replaces an earlier one and a repeated text resolves
        // to its last occurrence. An entry such as "KE:RESULTADOC1" is matched with a question
        // mark put in front, as the control's name; an entry such as "Competitor 7:" is matched as
        // the control's text. Both comparisons are exact.
        for (const ControlDecl& d : b->controls)
            if (d.name == QLatin1Char('?') + QLatin1String(c.control) || d.text == QLatin1String(c.control))
                at = &d;
        ASSERT_TRUE(at);
        EXPECT_EQ(at->at.x, c.x);
        EXPECT_EQ(at->at.y, c.y);
    }
    // The loop has already asserted that both boards exist, so the lookups can be dereferenced
    // directly. With a width of 546, the manager's window ends before x 643, where its last row
    // starts.
    EXPECT_EQ(find(Program::Arenadesk, grid)->width, 546);
    EXPECT_EQ(find(Program::Formboard, grid)->width, 716);
}

// The sixteen-competitor grid cuts the names of competitors 1 to 4 and 9 to 12 to fifteen characters.
TEST(KataBoardLayouts, SixteenGridShortensHalfTheNames)
{
    const Board* b = find(Program::Formboard, "PantallaJueces5Competitors16FullDisplay");
    ASSERT_TRUE(b);
    for (const ControlDecl& c : b->controls) {
        const std::string use = c.use.toStdString();
        // Both names of a competitor, REGISTRACIONCOMPETIDOR and REGISTRACIONCAPELLIDO, start this
        // way; controls for other fields, or for none, are passed over.
        if (use.rfind("REGISTRACION", 0) != 0)
            continue;
        // The first run of digits in the field name is the competitor's number, so
        // REGISTRACIONCAPELLIDO16 gives 16. A name without a digit would make substr throw, since
        // find_first_of then returns npos.
        const int n = std::stoi(use.substr(use.find_first_of("0123456789")));
        // Competitor 12 falls in the second range and must have "@s15"; competitor 5 falls between
        // the two and must have "@s20".
        const bool shortName = (n >= 1 && n <= 4) || (n >= 9 && n <= 12);
        EXPECT_EQ(c.picture, shortName ? "@s15" : "@s20") << use;
    }
}

// Gives the tests one stored event and two thread contexts on the same database. The writer plays
// the part of the forms that save the event while a board is open, and the caller is the thread
// that opens the board and holds its own copy. The second runtime stays empty until a test opens
// it for the other program.
class KataBoardTick : public test::AppTest {
protected:
    void SetUp() override
    {
        // A fatal assertion inside a helper returns from that helper only, so the macro is needed
        // to stop SetUp as well. The contexts below take the database, so the application has to
        // be open first.
        ASSERT_NO_FATAL_FAILURE(openApp(dictionary(), {}, QStringLiteral("Formboard.INI"), backend()));
        writer = std::make_unique<ThreadContext>(*database);
        caller = std::make_unique<ThreadContext>(*database);
        Table& t = writer->table(t::KataEvent);
        // Cleared so that fields not set here start out empty; the later checks that slot 3 shows
        // no name and a result of 0.00 rest on it.
        t.rec().clear();
        t.rec().setText(t.rec().indexOf("REGISTRACIONCOMPETIDOR1"), QStringLiteral("Ana"));
        t.rec().setText(t.rec().indexOf("RESULTADOC1"), QStringLiteral("21.30"));
        t.rec().set(f::KE::PRIMERLUGARNOMBRE, QStringLiteral("Ana Ruiz"));
        ASSERT_TRUE(t.insert().ok());
        // The key is not set by the test, so it is read from the record once the insert has
        // succeeded.
        event = t.rec().lng(f::KE::NUMERODECOMPETICION);
        // the caller holds the event, with an edit of its own not saved yet
        Table& c = caller->table(t::KataEvent);
        c.open();
        c.rec().clear();
        // The fetch looks the row up by this field, so it has to be filled in after the clear and
        // before the fetch.
        c.rec().set(f::KE::NUMERODECOMPETICION, event);
        ASSERT_TRUE(c.fetch(k::KE::KEYNUMERODECOMPETENCIA).ok());
        // Set after the fetch, which would otherwise overwrite it. It differs from the stored "Ana
        // Ruiz", so a test can tell whether a board shows the stored row or the caller's copy, and
        // whether the copy was left alone.
        c.rec().set(f::KE::PRIMERLUGARNOMBRE, QStringLiteral("Not saved"));
    }
    // Called from SetUp, when the object is fully constructed, so an override in a derived fixture
    // takes effect; the same call in a constructor of this class would miss it.
    virtual std::unique_ptr<db::Backend> backend() { return nullptr; }

    // The order matters. Faults are healed first so that closing boards do not meet failing reads,
    // then the boards still open are finished and the event loop runs to let them go. Only after
    // that are the contexts and the runtimes they worked with released. A runtime that a test
    // never opened is null and is skipped.
    void TearDown() override
    {
        test::FaultyBackend::heal();
        for (Runtime* r : {rt.get(), other.get()})
            if (r)
                for (Procedure* p : test::RuntimeCalls(*r).openProcedures())
                    p->finish(Response::Cancelled);
        QCoreApplication::processEvents();
        caller.reset();
        writer.reset();
        other.reset();
        rt.reset();
    }

    // Changes one field in the writer's record and saves the row, as another form would while the
    // board is open. The record is the one SetUp inserted, so values from earlier calls are still
    // in it and are saved along with the new one. A failed update returns from this function only,
    // which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void store(const std::string& field, const QString& value)
    {
        Table& t = writer->table(t::KataEvent);
        t.rec().setText(t.rec().indexOf(field), value);
        ASSERT_TRUE(t.update().ok()) << field;
    }

    // Starts the board with a view request in the caller's context and then looks it up by name,
    // so the board must have been registered with this runtime. The result is null when no
    // procedure of that name is open or when it is not a DisplayProcedure; dynamic_cast passes a
    // null pointer through.
    DisplayProcedure* open(Runtime& r, const QString& name)
    {
        const test::RuntimeCalls calls(r);
        calls.call(name, *caller, Request::View, nullptr, {});
        return dynamic_cast<DisplayProcedure*>(calls.find(name));
    }

    std::unique_ptr<ThreadContext> writer, caller;
    test::OwnedRuntime other;
    // Key of the stored event. The fixture stores a single one, so event + 100 serves as the
    // number of an event that has no row.
    std::int64_t event = 0;
};

// The board follows the stored event tick by tick; each step stores values and waits for what the board shows.
TEST_F(KataBoardTick, ShowsTheStoredEventAsItChanges)
{
    kata_boards::registerKataBoards(*rt, Program::Formboard);
    const QString name = QStringLiteral("PantallaJueces5Kata8CompetitorsDisplay");
    DisplayProcedure* board = open(*rt, name);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->frameWidget()->windowTitle(), "Final Results");
    EXPECT_FALSE(board->frameWidget()->parentWidget()) << "a window of its own, for the public screen";

    // A step without writes checks another control against the state the steps before it have
    // left.
    struct Step {
        const char* what;
        std::vector<std::pair<std::string, QString>> writes;
        const char* control;
        const char* shows;
    };
    // The steps build on one another and cannot be reordered freely. The draw can settle the top
    // places only after the step before it has stored a tie, 24 points each with the manual-result
    // text in both names. In the step on second place's points two fields get different values,
    // 8.5 and 9, so seeing "9.00" proves which of them the board reads.
    const Step steps[] = {
        {"the stored event replaces the caller's copy", {}, "?KE:PRIMERLUGARNOMBRE", "Ana Ruiz"},
        {"an empty slot shows no name", {}, "?KE:REGISTRACIONCOMPETIDOR3", ""},
        {"and a result of 0.00", {}, "?KE:RESULTADOC3", "0.00"},
        {"a result always shows two decimals", {{"RESULTADOC1", "25.6"}}, "?KE:RESULTADOC1", "25.60"},
        {"a negative result its minus sign", {{"RESULTADOC2", "-3.5"}}, "?KE:RESULTADOC2", "-3.50"},
        {"a judge's card saved meanwhile",
         {{"REGISTRACIONCAPELLIDO8", "Zapata"}},
         "?KE:REGISTRACIONCAPELLIDO8",
         "Zapata"},
        {"second place's points as the eight-competitor forms write them",
         {{"SEGUNDOLUGARPUNTOS", "8.5"}, {"SEGUNDOLUGARPUNTOS1", "9"}},
         "?KE:SEGUNDOLUGARPUNTOS1",
         "9.00"},
        {"a close flag of 2 leaves it open",
         {{"CERRAR", "2"}, {"CUARTOLUGARNOMBRE", "Eva Sol"}},
         "?KE:CUARTOLUGARNOMBRE",
         "Eva Sol"},
        {"a tie at the top asks for a manual result",
         {{"NOMBRECOMPETIDOR1", "Ana"},
          {"NOMBRECOMPETIDOR2", "Bea"},
          {"RESULTADOC1", "24"},
          {"RESULTADOC2", "24"},
          {"PRIMERLUGARNOMBRE", " Buscar Resultado Manual"},
          {"PRIMERLUGARPUNTOS", "24"},
          {"SEGUNDOLUGARNOMBRE", " Buscar Resultado Manual"},
          {"SEGUNDOLUGARPUNTOS1", "24"}},
         "?KE:PRIMERLUGARNOMBRE",
         " Buscar Resultado Manual"},
        {"the draw that settles it shows its winner first",
         {{"PRIMERLUGARNOMBREDRAW", "Bea"},
          {"PRIMERLUGARPUNTOSDRAW", "27"},
          {"SEGUNDOLUGARNOMBREDRAW", "Ana"},
          {"SEGUNDOLUGARPUNTOSDRAW", "24"}},
         "?KE:PRIMERLUGARNOMBRE",
         "Bea"},
        {"and the other second", {}, "?KE:SEGUNDOLUGARNOMBRE", "Ana"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Each field is saved by its own update, so a tick may fall between two writes and show a
        // state that is half stored. The check below therefore waits for the final text instead of
        // reading it once.
        for (const auto& [field, value] : s.writes)
            ASSERT_NO_FATAL_FAILURE(store(field, value));
        // On failure the text is read again for the message, which then reports what the board
        // showed after the wait had run out.
        EXPECT_TRUE(test::waitUntil(
            [&] { return board->window()->displayedText(QString::fromLatin1(s.control)) == s.shows; }, kWait))
            << board->window()->displayedText(QString::fromLatin1(s.control)).toStdString();
        // The same procedure must still be open after the step; this is what proves that a close
        // flag of 2 is not taken for a 1.
        EXPECT_EQ(rt->find(name), board);
    }

    // enlarged, the layout keeps its size in the middle of the window
    QWidget* layout = board->window()->control(QStringLiteral("?LAYOUT"));
    ASSERT_TRUE(layout);
    const QSize designed = layout->size();
    board->frameWidget()->resize(designed.width() + 200, designed.height() + 100);
    // Lets the events caused by the resize run before the geometry is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(layout->size(), designed);
    // Half of the added space on each side: 200 / 2 from the left and 100 / 2 from the top.
    EXPECT_EQ(layout->pos(), QPoint(100, 50));

    ASSERT_NO_FATAL_FAILURE(store("CERRAR", "1"));
    // The board closes itself when it reads the flag, not during the store, so its disappearance
    // has to be waited for.
    EXPECT_TRUE(test::waitUntil([&] { return !rt->find(name); }, kWait));
    // a board writes nothing, and leaves the caller's edit as it was
    EXPECT_EQ(caller->table(t::KataEvent).rec().str(f::KE::PRIMERLUGARNOMBRE), "Not saved");
    // The writer's record already holds the text this test wrote, so the row is fetched anew;
    // without that, the check would see only the test's own value and miss a write made by the
    // board.
    Table& t = writer->table(t::KataEvent);
    ASSERT_TRUE(t.fetch(k::KE::KEYNUMERODECOMPETENCIA).ok());
    EXPECT_EQ(t.rec().str(f::KE::PRIMERLUGARNOMBRE), " Buscar Resultado Manual") << "the draw's winner is only shown";
}

// A board shows a name as far as its picture goes: the cuts it declares hold though the field is longer.
TEST_F(KataBoardTick, ABoardCutsNamesToItsPictures)
{
    kata_boards::registerKataBoards(*rt, Program::Formboard);
    struct Case {
        const char* board;
        const char* field;
        const char* control; // its name on the board, "?KE:" + the field unless given
        const char* stored;
        const char* shows;
    };
    // "Maximiliano Jose R" has 18 characters. In slot 1, where the picture allows 15, it ends as
    // "Maximiliano Jos"; in slot 5, where 20 fit, it is shown whole. The last case cuts at 20
    // characters, and its control has a suffix after the field name, so the name has to be given
    // in full.
    const Case cases[] = {
        {"PantallaJueces5Competitors16FullDisplay", "REGISTRACIONCOMPETIDOR1", "", "Maximiliano Jose R",
         "Maximiliano Jos"},
        {"PantallaJueces5Competitors16FullDisplay", "REGISTRACIONCAPELLIDO12", "", "Villanueva Ortega",
         "Villanueva Orte"},
        {"PantallaJueces5Competitors16FullDisplay", "REGISTRACIONCOMPETIDOR5", "", "Maximiliano Jose R",
         "Maximiliano Jose R"},
        {"PantallaJueces5UpdateFinalsWinners16", "TERCERLUGARNOMBREWIN", "?KE:TERCERLUGARNOMBREWIN:LIST",
         "Maria Fernanda Lopez Diaz", "Maria Fernanda Lopez"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.board) + " " + c.field);
        ASSERT_NO_FATAL_FAILURE(store(c.field, QString::fromLatin1(c.stored)));
        DisplayProcedure* board = open(*rt, QString::fromLatin1(c.board));
        ASSERT_TRUE(board);
        const QString control =
            *c.control ? QString::fromLatin1(c.control) : QStringLiteral("?KE:") + QString::fromLatin1(c.field);
        EXPECT_TRUE(test::waitUntil([&] { return board->window()->displayedText(control) == c.shows; }, kWait))
            << board->window()->displayedText(control).toStdString();
        // Several cases use the same board and open() finds it by name, so one must be closed, and
        // the event loop run, before the next case opens it again.
        board->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
}

// Removing the row must neither close the board nor blank it: the procedure stays open and the
// name it showed stays readable.
TEST_F(KataBoardTick, ADeletedEventLeavesTheLastValuesOnTheScreen)
{
    kata_boards::registerKataBoards(*rt, Program::Formboard);
    const QString name = QStringLiteral("PantallaJueces5Update1");
    DisplayProcedure* board = open(*rt, name);
    ASSERT_TRUE(board);
    // Makes sure the board has values on the screen to keep before its row is taken away.
    ASSERT_TRUE(test::waitUntil(
        [&] { return board->window()->displayedText(QStringLiteral("?KE:RESULTADOC1")) == "21.30"; }, kWait));
    ASSERT_TRUE(writer->table(t::KataEvent).remove().ok());
    // Nothing is expected to change, so there is no condition to wait for; the pause gives ticks
    // time to meet the missing row.
    QTest::qWait(100);
    EXPECT_EQ(rt->find(name), board);
    EXPECT_EQ(board->window()->displayedText(QStringLiteral("?KE:REGISTRACIONCOMPETIDOR1")), "Ana");
}

// The event's reads fail as they do while the server is away.
class KataBoardOutage : public KataBoardTick {
protected:
    // The backend's table and fault are static and outlive a single test, so any earlier fault is
    // healed before the application opens. The insert and fetch in SetUp have to go through; the
    // test sets its fault later, once the board is showing values.
    std::unique_ptr<db::Backend> backend() override
    {
        test::FaultyBackend::table = "KataEvent";
        test::FaultyBackend::heal();
        return std::make_unique<test::FaultyBackend>();
    }
};

// A board whose reads fail (a lost server, a row holding a value its field cannot hold) tells it once, however many
// ticks meet it, keeps showing what it read last, and shows the stored event again once the reads go through.
TEST_F(KataBoardOutage, AFailingReadIsToldOnceAndTheBoardKeepsItsLastValues)
{
    kata_boards::registerKataBoards(*rt, Program::Formboard);
    DisplayProcedure* board = open(*rt, QStringLiteral("PantallaJueces5Update1"));
    ASSERT_TRUE(board);
    auto shows = [&] { return board->window()->displayedText(QStringLiteral("?KE:RESULTADOC1")); };
    ASSERT_TRUE(test::waitUntil([&] { return shows() == "21.30"; }, kWait));
    // Two different error codes go through the same steps, since a board must treat an unreachable
    // server and an unreadable row alike.
    const Status failures[] = {
        {ErrorCode::ServerLost, QStringLiteral("The connection to the database server desk@db:5432/t was lost."), {}},
        {ErrorCode::NotADatabase,
         QStringLiteral("The file KataEvent is damaged: in its row 1 the field KE:RESULTADOC2 holds a value that it "
                        "cannot hold; the row is left out."),
         {}},
    };
    QString value = QStringLiteral("21.30");
    for (const Status& failure : failures) {
        SCOPED_TRACE(failure.message.toStdString());
        // The fault is in place before the new value is stored; in the other order a tick could
        // read the value before the failure began, and the check that it is not shown would fail
        // at random.
        test::FaultyBackend::readFault = failure;
        messages.clear();
        // Goes from 21.30 to 22.40 in the first round and to 23.50 in the second. The screen has
        // not shown the new value before, so seeing it after the fault is healed proves a fresh
        // read.
        value = value == "21.30" ? QStringLiteral("22.40") : QStringLiteral("23.50");
        ASSERT_NO_FATAL_FAILURE(store("RESULTADOC1", value));
        ASSERT_TRUE(test::waitUntil([&] { return !messages.empty(); }, kWait));
        // Posts ten further timer events while the reads still fail; a board that reported each
        // failed tick would leave more than one message.
        for (int i = 0; i < 10; ++i)
            board->window()->post({EventKind::Timer, {}});
        QCoreApplication::processEvents();
        ASSERT_EQ(messages.size(), 1u) << "one message for every tick of the failure";
        EXPECT_TRUE(messages[0].text.startsWith(failure.message)) << messages[0].text.toStdString();
        // The store itself succeeded, as only reads are made to fail, so the row and the screen
        // must differ at this point.
        EXPECT_NE(shows(), value);
        test::FaultyBackend::heal();
        EXPECT_TRUE(test::waitUntil([&] { return shows() == value; }, kWait));
        // Recovery is silent: the count stays at the one message told during the failure.
        EXPECT_EQ(messages.size(), 1u);
    }
}

// Every board of both programs opens on the caller's event with its caption, read-only, and closes when the event's
// close flag turns 1; an event whose flag is already 1 closes the board at once.
TEST_F(KataBoardTick, EveryBoardOpensToViewAndClosesOnTheFlag)
{
    // The second runtime works on the same database with its own settings file, so one writer can
    // drive the boards of both programs.
    other.open(*database, dir.filePath(QStringLiteral("Arenadesk.INI")));
    kata_boards::registerKataBoards(*rt, Program::Formboard);
    kata_boards::registerKataBoards(*other, Program::Arenadesk);
    for (auto [r, program] : {std::pair{test::RuntimeCalls(*rt), Program::Formboard},
                              std::pair{test::RuntimeCalls(*other), Program::Arenadesk}})
        for (const Board& b : kata_boards::boards(program)) {
            SCOPED_TRACE(b.name.toStdString());
            // The previous round leaves the flag at 1, with which the next board would close as
            // soon as it opened.
            ASSERT_NO_FATAL_FAILURE(store("CERRAR", "0"));
            DisplayProcedure* board = open(r.runtime(), b.name);
            ASSERT_TRUE(board);
            // A board whose caption kind is Action takes its title from the request, and open()
            // asks to view; the others show the caption they declare.
            const QString caption = b.captionKind == kata_boards::Caption::Action ? "View Record" : b.caption;
            EXPECT_EQ(board->frameWidget()->windowTitle(), caption);
            for (const QString& control : board->window()->controlNames())
                if (control.startsWith(QLatin1String("?KE:"))) {
                    auto* e = board->window()->control(control);
                    ASSERT_TRUE(e);
                    // A widget without a readOnly property gives an invalid variant, which
                    // converts to false, so a field shown in such a widget fails here too.
                    EXPECT_TRUE(e->property("readOnly").toBool()) << control.toStdString();
                }
            ASSERT_NO_FATAL_FAILURE(store("CERRAR", "1"));
            EXPECT_TRUE(test::waitUntil([&] { return !r.find(b.name); }, kWait));
            EXPECT_EQ(caller->globalResponse, Response::Cancelled);
            // Called directly instead of through open(), because here no board is expected to be
            // found afterwards.
            r.call(b.name, *caller, Request::View, nullptr, {});
            EXPECT_FALSE(r.find(b.name)) << "a board on a closed event closes at once";
        }
    // Messages gather over the whole run, so a single one from any board in either program fails
    // the test.
    EXPECT_TRUE(messages.empty());
}

// The tournament manager's detail grid shows scroll bars that lead to its last row, past the window's right edge.
TEST_F(KataBoardTick, TheManagersDetailGridScrollsToItsLastRow)
{
    other.open(*database, dir.filePath(QStringLiteral("Arenadesk.INI")));
    kata_boards::registerKataBoards(*other, Program::Arenadesk);
    DisplayProcedure* board = open(*other, QStringLiteral("PantallaKata5Judges16CompetitorsFullDetailResults"));
    ASSERT_TRUE(board);
    QWidget* panel = board->window()->control(QStringLiteral("?LAYOUT"));
    ASSERT_TRUE(panel);
    // QScrollArea holds its widget inside a viewport, so the scroll area is the panel's
    // grandparent. The null check covers a panel that has no parent, and qobject_cast passes null
    // through to the assertion.
    auto* scroll = qobject_cast<QScrollArea*>(panel->parentWidget() ? panel->parentWidget()->parentWidget() : nullptr);
    ASSERT_TRUE(scroll) << "the panel stands in a scroll area";
    // The layout places this control at x 643 in a window 546 wide, which makes it a good probe
    // for what can be reached by scrolling only.
    QWidget* last = board->window()->control(QStringLiteral("?KE:RESULTADOC8_16"));
    ASSERT_TRUE(last);
    EXPECT_LE(last->geometry().right(), panel->width()) << "the panel covers the last row";
    EXPECT_GT(panel->width(), board->window()->widget()->width()) << "and reaches past the window";
    board->finish(Response::Cancelled);
}

// The tournament manager's final winners window: its cancel button (the cancel icon, tip and status text "Cancel
// operation") closes it and leaves RequestCancelled. The display program's boards stand on the public screen and
// show no button at all.
TEST_F(KataBoardTick, OnlyTheManagersFinalWinnersWindowShowsACancelButton)
{
    other.open(*database, dir.filePath(QStringLiteral("Arenadesk.INI")));
    kata_boards::registerKataBoards(*rt, Program::Formboard);
    kata_boards::registerKataBoards(*other, Program::Arenadesk);
    const QString name = QStringLiteral("PantallaJueces5UpdateWin");
    // Reset so that the Cancelled found at the end can come only from closing this window.
    caller->globalResponse = Response::None;
    DisplayProcedure* board = open(*other, name);
    ASSERT_TRUE(board);
    auto* cancel = qobject_cast<QAbstractButton*>(board->window()->control(QStringLiteral("?CANCEL")));
    ASSERT_TRUE(cancel);
    // isHidden() reports an explicit hide, so the check does not depend on the window being on
    // screen.
    EXPECT_FALSE(cancel->isHidden());
    EXPECT_FALSE(cancel->icon().isNull());
    EXPECT_EQ(cancel->toolTip(), "Cancel operation");
    EXPECT_EQ(cancel->statusTip(), "Cancel operation");
    cancel->click();
    EXPECT_TRUE(test::waitUntil([&] { return !other->find(name); }, kWait));
    EXPECT_EQ(caller->globalResponse, Response::Cancelled);

    for (const char* formboard : kata_boards::boardNames(Program::Formboard)) {
        SCOPED_TRACE(formboard);
        DisplayProcedure* b = open(*rt, QString::fromLatin1(formboard));
        ASSERT_TRUE(b);
        // Buttons may exist as long as they are hidden. isVisibleTo() asks whether a button would
        // show if the frame itself were shown, so the answer holds even when the frame is not on
        // screen.
        for (QAbstractButton* button : b->frameWidget()->findChildren<QAbstractButton*>())
            EXPECT_FALSE(button->isVisibleTo(b->frameWidget())) << button->objectName().toStdString();
        b->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
}

// An event never stored: the window shows the caller's copy and keeps it; the copy's own close flag closes it.
TEST_F(KataBoardTick, AnEventNeverStoredShowsTheCallersCopyAndItsCloseFlag)
{
    kata_boards::registerKataBoards(*rt, Program::Formboard);
    const QString name = QStringLiteral("PantallaJueces5UpdateWin1");
    Table& c = caller->table(t::KataEvent);
    // Moves the caller's copy to a number that has no row. The board's reads then find nothing,
    // and the text set below can come only from this copy.
    c.rec().set(f::KE::NUMERODECOMPETICION, event + 100);
    c.rec().set(f::KE::PRIMERLUGARNOMBREFINAL, QStringLiteral("Solo en pantalla"));
    DisplayProcedure* board = open(*rt, name);
    ASSERT_TRUE(board);
    // Gives ticks time to look for the missing row; neither the board nor the copied text may
    // disappear because of it.
    QTest::qWait(100);
    EXPECT_EQ(rt->find(name), board);
    EXPECT_EQ(board->window()->displayedText(QStringLiteral("?KE:PRIMERLUGARNOMBREFINAL")), "Solo en pantalla");
    board->finish(Response::Cancelled);
    QCoreApplication::processEvents();

    // Set in the caller's record only and not through store(), so the flag the board obeys here is
    // the copy's. The first board has already been finished, which leaves the name free for a new
    // one.
    c.rec().setText(c.rec().indexOf("CERRAR"), QStringLiteral("1"));
    // The result is ignored because the board may already have closed by the time it is looked up,
    // which would give null.
    open(*rt, name);
    EXPECT_TRUE(test::waitUntil([&] { return !rt->find(name); }, kWait));
}

} // namespace
