// The results windows: the queue colours, the queue lists and their "Queue:" drop list, the manual results of each
// kind opened only by their own form, "Apply Results" and view mode, the displays that keep the form's unsaved
// edits, and the semi-final window closed by the event's close flag.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QThread>

#include "arenadesk/results/manual_results.h"
#include "arenadesk/results/queues.h"
#include "framework/display.h"
#include "framework/form.h"
#include "framework/list.h"
#include "results_fixture.h"
#include "support/wait.h"
#include "support/declared_texts.h"
#include "support/window_checks.h"
#include "database/fields/KataEvent.h"
#include "database/fields/KumiteEquipo5.h"
#include "database/fields/ResultadosManual.h"
#include "database/fields/TournamentList.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;
using arenadesk::results::ManualKind;
using arenadesk::results::QueueKind;

namespace {

using test::waitUntil;

constexpr int kWait = 5000; // milliseconds a window has to show what the test waits for

// Red sits in the lowest byte and blue in the third, so rgb(0xFF, 0, 0) is 255 and rgb(0, 0, 0xFF)
// is 16711680. The expected colours compare equal just in this byte order.
constexpr int rgb(int r, int g, int b)
{
    return r | (g << 8) | (b << 16);
}

// Calls queueColors directly, so it needs neither database nor windows and uses no fixture.
TEST(QueueColours, ByStateAndKind)
{
    const int white = rgb(255, 255, 255);
    struct Case {
        const char* state;
        QueueKind kind;
        CellColors colours;
    };
    // State "2" appears for all three kinds because the kind matters there: a selected team row
    // stays full red while the other two turn pale. "4 " checks that a trailing blank is ignored.
    // The last three rows, an empty state, an unknown number and the state's word instead of its
    // number, expect a default CellColors.
    const Case cases[] = {
        {"1", QueueKind::Kata, {kNoColor, rgb(0, 0xC0, 0), kNoColor, rgb(0xC0, 0xFF, 0xC0)}},
        {"2", QueueKind::Kata, {white, rgb(0xFF, 0, 0), kNoColor, rgb(0xFF, 0xC0, 0xC0)}},
        {"2", QueueKind::Individual, {white, rgb(0xFF, 0, 0), kNoColor, rgb(0xFF, 0xC0, 0xC0)}},
        {"2", QueueKind::Team, {white, rgb(0xFF, 0, 0), kNoColor, rgb(0xFF, 0, 0)}},
        {"3", QueueKind::Team, {kNoColor, rgb(0xC0, 0xC0, 0xC0), kNoColor, rgb(0xE0, 0xE0, 0xE0)}},
        {"4 ", QueueKind::Individual, {white, rgb(0, 0, 0xFF), kNoColor, rgb(0xC0, 0xC0, 0xFF)}},
        {"", QueueKind::Kata, {}},
        {"5", QueueKind::Kata, {}},
        {"QueueDone", QueueKind::Team, {}},
    };
    for (const Case& c : cases) {
        // The four colours are compared one by one, so a failure tells which of them differs and
        // for which state.
        const CellColors got = arenadesk::results::queueColors(QString::fromLatin1(c.state), c.kind);
        EXPECT_EQ(got.text, c.colours.text) << c.state;
        EXPECT_EQ(got.background, c.colours.background) << c.state;
        EXPECT_EQ(got.selectedText, c.colours.selectedText) << c.state;
        EXPECT_EQ(got.selectedBackground, c.colours.selectedBackground) << c.state;
    }
}

// Works with two thread contexts on one database: forms are called on `ui`, while the test stores
// and re-reads rows through `writer`. Each context has its own record buffers, so a value set in
// one buffer reaches the other side only after it has been stored, as it would between two
// stations.
class ResultWindows : public test::ResultsTest {
protected:
    void SetUp() override
    {
        // The base class opens the database on which `ui` is built, so it has to run first.
        ResultsTest::SetUp();
        ui = std::make_unique<ThreadContext>(*database);
        answer = 0;
    }
    void TearDown() override
    {
        // A failed assertion leaves a test with its windows still open; they are ended here so
        // that none outlives the context it was called on.
        for (Procedure* p : rt->openProcedures())
            p->finish(Response::Cancelled);
        // Lets the work queued by the closing windows run while `ui` and the runtime still exist.
        // After that `ui` goes first, because the base class then drops the runtime.
        QCoreApplication::processEvents();
        ui.reset();
        ResultsTest::TearDown();
    }

    // Fetches by key into the writer's buffer and returns a copy, so the result keeps its values
    // when the buffer changes later. As a side effect the buffer now holds this event, and the
    // next update through that table writes to it.
    Record storedKata(std::int64_t id)
    {
        Table& t = writer->table(t::KataEvent);
        t.rec().clear();
        t.rec().set(f::KE::NUMERODECOMPETICION, id);
        EXPECT_TRUE(t.fetch(k::KE::KEYNUMERODECOMPETENCIA).ok());
        return t.rec();
    }

    // A manual result of `kind` (its event number set), stored; returns its ID.
    std::int64_t addManual(ManualKind kind, const QString& first)
    {
        Table& t = writer->table(t::ResultadosManual);
        t.rec().clear();
        t.rec().set(f::RM::PRIMERLUGARNOMBRE, first);
        // 99 is a mark to recognise: it is not the sum of any points stored here, so a later read
        // shows whether a form recalculated the total or left it alone.
        t.rec().set(f::RM::PRIMERLUGARPUNTOSTOTAL, std::int64_t{99});
        // The kind of a result lies in which event number is filled: 7 for kata, 8 for individual
        // or 9 for team. ManualKind::None passes all three conditions by and gives a result tied
        // to no event.
        if (kind == ManualKind::Kata)
            t.rec().set(f::RM::NUMERODECOMPETICION, std::int64_t{7});
        if (kind == ManualKind::Individual)
            t.rec().set(f::RM::IDNUMERODEEVENTOKINDIVIDUAL, std::int64_t{8});
        if (kind == ManualKind::Team)
            t.rec().set(f::RM::IDNUMERODEEVENTOEQUIPO, std::int64_t{9});
        EXPECT_TRUE(t.insert().ok());
        return t.rec().lng(f::RM::IDRESULTADOSM);
    }
    // Reads through `writer`, so it returns what is stored and not what a form holds in its own
    // buffer. The row also stays in the writer's buffer, where a test can change a field and call
    // update.
    Record storedManual(std::int64_t id)
    {
        Table& t = writer->table(t::ResultadosManual);
        t.rec().clear();
        t.rec().set(f::RM::IDRESULTADOSM, id);
        EXPECT_TRUE(t.fetch(k::RM::KEYIDRESULTADOSM).ok());
        return t.rec();
    }
    // Calls `form` on the test's thread context with the stored manual result `id` in its buffer.
    FormProcedure* openManual(const QString& form, std::int64_t id, Request request, Response* answered = nullptr)
    {
        // The form takes its record from this buffer, so the row has to be fetched before the
        // call. A fetch by key needs just the key field set in a cleared buffer.
        Table& t = ui->table(t::ResultadosManual);
        t.open();
        t.rec().clear();
        t.rec().set(f::RM::IDRESULTADOSM, id);
        EXPECT_TRUE(t.fetch(k::RM::KEYIDRESULTADOSM).ok());
        // The callback keeps the pointer, so the caller's Response has to live until the form has
        // ended. With a null pointer the answer is dropped.
        rt->call(form, *ui, request, nullptr, [answered](Response r) {
            if (answered)
                *answered = r;
        });
        QCoreApplication::processEvents();
        // Null when no form of that name is open once the events have run, which is the normal
        // result for a form that refuses the record.
        return qobject_cast<FormProcedure*>(rt->find(form));
    }
    static QLineEdit* entryOf(Procedure* p, const QString& control)
    {
        // Null if the control is missing or is not a line edit; `p` itself must not be null.
        return qobject_cast<QLineEdit*>(p->window()->control(control));
    }

    std::unique_ptr<ThreadContext> ui;
};

TEST_F(ResultWindows, KataQueueListShowsEveryTournamentColouredAndStoresNoState)
{
    addKataEvent(QStringLiteral("Copa Alpha"), QStringLiteral("Ana"), QStringLiteral("1"));
    const std::int64_t stopped = addKataEvent(QStringLiteral("Copa Bravo"), QStringLiteral("Zoe"));
    // addKataEvent has left the "Copa Bravo" row in this buffer, so changing the code and updating
    // moves that very event to QV25 without a new fetch.
    Table& other = writer->table(t::KataEvent);
    other.rec().set(f::KE::CODIGOEVENTO, QStringLiteral("QV25")); // another tournament's event is listed too
    ASSERT_TRUE(other.update().ok());
    // Just "Copa Alpha" belongs to QV26 now. Two rows in the list therefore prove that the active
    // tournament does not narrow it.
    database->globals().set("ActiveTournamentCode", QStringLiteral("QV26"));

    auto* list = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrouseQueueKata")));
    ASSERT_TRUE(list);
    // Fatal, because the rows are indexed below.
    ASSERT_EQ(list->pager().rows().size(), 2u);
    EXPECT_EQ(list->pager().rows()[0].primary().str(f::KE::QUEUE), "1") << "grouped by state";
    // The state is the first column. The second row is in state "2", hence the red background, and
    // the column beside it has no colour function.
    const ListColumn& queue = list->decl().columns.front();
    ASSERT_TRUE(queue.colors);
    EXPECT_EQ(queue.colors(list->pager().rows()[1]).background, rgb(0xFF, 0, 0));
    EXPECT_FALSE(list->decl().columns[1].colors);

    // the stopped event highlighted: "Queue:" shows its state and takes no choice; an event's state is chosen in its
    // own form, and even a choice forced into the drop list stores nothing
    list->down();
    // Makes sure that the highlight is on the stopped event before anything is concluded from the
    // drop list.
    ASSERT_EQ(list->currentRow()->primary().lng(f::KE::NUMERODECOMPETICION), stopped);
    auto* states = qobject_cast<QComboBox*>(list->window()->control(QStringLiteral("?QUEUESTATE")));
    ASSERT_TRUE(states);
    EXPECT_EQ(states->currentText(), "QueueStop");
    EXPECT_FALSE(states->isEnabled());
    // The record's version is kept as well as its state, since a write that stored the same "2"
    // again would not show in the state.
    const std::int64_t version = storedKata(stopped).version();
    // A user cannot do this with a disabled box, but setCurrentIndex still works on it. The posted
    // event then plays the part of the accepted choice.
    states->setCurrentIndex(states->findText(QStringLiteral("QueueDone")));
    list->window()->post({EventKind::Accepted, QStringLiteral("?QUEUESTATE")});
    QCoreApplication::processEvents();
    const Record saved = storedKata(stopped);
    EXPECT_EQ(saved.str(f::KE::QUEUE).trimmed(), "2");
    EXPECT_EQ(saved.version(), version);
}

TEST_F(ResultWindows, TeamAndIndividualQueueListsKeepToTheActiveTournamentOnlyOnTheirEventCodeTab)
{
    addTeamEvent(QStringLiteral("Equipos A"));
    addIndividualEvent(QStringLiteral("Individual A"));
    // Both events carry the code QV26, so with QV99 active a list that filters by tournament is
    // empty and one that does not shows its single row.
    database->globals().set("ActiveTournamentCode", QStringLiteral("QV99"));
    // Tab numbers count from zero: the event code tab is the third in the team list and the
    // seventh in the individual one.
    for (const auto& [name, codeTab] : {std::pair{"BrowseQueueEquipos", 2}, std::pair{"BrowseQueueKKIndividual", 6}}) {
        auto* list = qobject_cast<ListProcedure*>(rt->start(QString::fromLatin1(name)));
        ASSERT_TRUE(list) << name;
        EXPECT_EQ(list->pager().rows().size(), 1u) << name;
        // The same open list goes from one row to none, so the tab alone makes the difference.
        list->chooseTab(codeTab);
        EXPECT_EQ(list->pager().rows().size(), 0u) << name;
        list->close();
    }
}

// Each queue list's first tab holds the highlighted event's fields above the list; "Queue:" stands under the list on
// every tab; the close button shows its picture.
TEST_F(ResultWindows, TheQueueListsShowTheEventsFieldsOnTheFirstTabAndItsStateOnEvery)
{
    const std::pair<const char*, const char*> lists[] = {{"BrouseQueueKata", "?KE:CODIGOEVENTO"},
                                                         {"BrowseQueueKKIndividual", "?KE24:CODIGODEEVENTO"},
                                                         {"BrowseQueueEquipos", "?KE212:CODIGODEEVENTO"}};
    for (const auto& [name, field] : lists) {
        SCOPED_TRACE(name);
        auto* list = qobject_cast<ListProcedure*>(rt->start(QString::fromLatin1(name)));
        ASSERT_TRUE(list);
        QWidget* window = list->window()->widget();
        QWidget* code = list->window()->control(QString::fromLatin1(field));
        QWidget* states = list->window()->control(QStringLiteral("?QUEUESTATE"));
        // Both controls are dereferenced in the loop, so a missing one ends the test here.
        ASSERT_TRUE(code && states);
        // The declaration has one order for each tab, so the loop follows the list when tabs are
        // added.
        for (int tab = 0; tab < static_cast<int>(list->decl().orders.size()); ++tab) {
            list->chooseTab(tab);
            // isVisibleTo asks whether the control would show if the window did, so the answer
            // does not depend on the window being on screen. The message counts tabs from one.
            EXPECT_EQ(code->isVisibleTo(window), tab == 0) << "tab " << tab + 1;
            EXPECT_TRUE(states->isVisibleTo(window)) << "tab " << tab + 1;
        }
        // The two widgets may have different parents, so both corners are mapped to the window
        // before their heights are compared; the smaller y is the higher one.
        EXPECT_LT(code->mapTo(window, QPoint()).y(), list->view()->mapTo(window, QPoint()).y());
        const ControlDecl* close = list->window()->declOf(QStringLiteral("?CLOSE"));
        ASSERT_TRUE(close);
        EXPECT_EQ(close->icon, QStringLiteral("WACLOSE.ICO")) << "the close button with its picture";
        list->close();
    }
}

// The team list's "Teams" cell holds the event's four team names one under another, and each row is as tall as them.
TEST_F(ResultWindows, TheTeamQueueListsRowsHoldTheirFourTeamNames)
{
    // Three events make three rows, which the row count below relies on.
    for (const char* event : {"Equipos A", "Equipos B", "Equipos C"})
        addTeamEvent(QString::fromLatin1(event));
    auto* list = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseQueueEquipos")));
    ASSERT_TRUE(list);
    ListTableView* view = list->view();
    ASSERT_TRUE(view);
    // "Teams" is the last column, so its index is the column count less one. The title is checked
    // next, so that a new last column fails there and not in the text comparison.
    const int teams = static_cast<int>(list->decl().columns.size()) - 1;
    ASSERT_EQ(list->decl().columns.back().title, "Teams");
    ASSERT_EQ(view->model()->rowCount(), 3);
    // The order is the cell's own: addTeamEvent puts "Tigres" first, yet it stands last here.
    EXPECT_EQ(view->model()->index(0, teams).data().toString(), "Leones\nPumas\nOsos\nTigres");
    // The helper returns one text for each fault it finds in this column, so an empty list means
    // that the names fit, and a failure prints the faults line by line.
    const QStringList overflow = qv::test::cellOverflowFaults(*view, teams);
    EXPECT_TRUE(overflow.isEmpty()) << overflow.join(QLatin1Char('\n')).toStdString();
    list->close();
}

// The team queue list sorted by state, scrolled right to its "Teams": a state the event's form or another station
// writes, read on the timer, moves the event to its new place and the highlight goes with it; neither scrolls the list
// back to its left edge.
TEST_F(ResultWindows, TheTeamQueueListKeepsItsHighlightedEventAndScrollAcrossReSorts)
{
    // Two of the IDs are kept, so that whichever event is highlighted later, another one can be
    // named for the last step.
    const std::int64_t a = addTeamEvent(QStringLiteral("Equipos A"));
    const std::int64_t b = addTeamEvent(QStringLiteral("Equipos B"));
    addTeamEvent(QStringLiteral("Equipos C"));
    auto* list = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseQueueEquipos")));
    ASSERT_TRUE(list);
    ListTableView* view = list->view();
    ASSERT_TRUE(view);
    view->window()->resize(500, view->window()->height()); // narrower than its columns
    QCoreApplication::processEvents();
    QScrollBar* across = view->horizontalScrollBar();
    // If the list fitted its window, the scroll value would be 0 before and after, and the later
    // comparisons would pass without showing anything.
    ASSERT_GT(across->maximum(), 0);
    across->setValue(across->maximum());
    const int scrolled = across->value();
    // Gives the ID of the highlighted event and not its row number, because the row number is what
    // a re-sort changes; -1 stands for no highlight.
    auto highlighted = [&] {
        return list->currentRow() ? list->currentRow()->primary().lng(f::KE212::IDNUMERODEEVENTOEQUIPO) : -1;
    };
    // Finds the event's present position among the rows the pager holds, counted from zero, or -1
    // if it is not among them.
    auto row = [&](std::int64_t id) {
        const auto& rows = list->pager().rows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].primary().lng(f::KE212::IDNUMERODEEVENTOEQUIPO) == id)
                return static_cast<int>(i);
        return -1;
    };

    // The first row would be a poor choice: moving to state "1" would leave it at index 0, and the
    // test could not tell a re-sort from none.
    list->down(); // the second of three events in state "2"
    const std::int64_t chosen = highlighted();
    ASSERT_NE(chosen, -1);
    auto* states = qobject_cast<QComboBox*>(list->window()->control(QStringLiteral("?QUEUESTATE")));
    ASSERT_TRUE(states);
    // the event's form starts the highlighted event: state 1 sorts first
    Table& t = writer->table(t::KumiteEquipo5);
    // Stores the state through `writer`, so the list learns of it just by reading the table again.
    // The whole row is fetched first, so the update changes nothing else. An assertion in here
    // leaves the lambda, not the test.
    auto setState = [&](const char* state) {
        t.rec().clear();
        t.rec().set(f::KE212::IDNUMERODEEVENTOEQUIPO, chosen);
        ASSERT_TRUE(t.fetch(k::KE212::KEYIDNUMERODEEVENTOEQUIPO).ok());
        t.rec().set(f::KE212::QUEUE, QString::fromLatin1(state));
        ASSERT_TRUE(t.update().ok());
    };
    setState("1");
    // Posting the timer event makes the list refresh at once, without waiting for a real tick.
    list->window()->post({EventKind::Timer, {}});
    QCoreApplication::processEvents();
    // The other two events are still in state "2", so the event moves from index 1 to 0 here and
    // to 2 once it is in state "4".
    EXPECT_EQ(row(chosen), 0) << "state 1 sorts first";
    EXPECT_EQ(highlighted(), chosen) << "the highlight follows the event to its new place";
    EXPECT_EQ(states->currentText(), "QueueStart");
    EXPECT_EQ(across->value(), scrolled);

    // another station sets the highlighted event to "4": it moves to the end, the highlight with it
    setState("4");
    list->window()->post({EventKind::Timer, {}});
    QCoreApplication::processEvents();
    EXPECT_EQ(row(chosen), 2);
    EXPECT_EQ(highlighted(), chosen);
    EXPECT_EQ(states->currentText(), "QueueAssigned");
    EXPECT_EQ(across->value(), scrolled);

    // a tick that finds another event written keeps both too
    t.rec().clear();
    // Picks an event that is not highlighted: `b` if the chosen one is `a`, otherwise `a`. Its
    // category is changed and not its state, so the rows are read again without a new order.
    t.rec().set(f::KE212::IDNUMERODEEVENTOEQUIPO, chosen == a ? b : a);
    ASSERT_TRUE(t.fetch(k::KE212::KEYIDNUMERODEEVENTOEQUIPO).ok());
    t.rec().set(f::KE212::CATEGORIA, QStringLiteral("Roja"));
    ASSERT_TRUE(t.update().ok());
    list->window()->post({EventKind::Timer, {}});
    QCoreApplication::processEvents();
    EXPECT_EQ(highlighted(), chosen);
    EXPECT_EQ(across->value(), scrolled);
    list->close();
}

TEST_F(ResultWindows, AManualResultIsOpenedOnlyByTheFormOfItsKind)
{
    struct Case {
        ManualKind record;
        const char* form;
        bool opens;
    };
    // Each form is tried with its own kind and at least one other. The last row has no event
    // number at all, and the individual form accepts it.
    const Case cases[] = {
        {ManualKind::Kata, "UpdateResultadosManualesKata", true},
        {ManualKind::Team, "UpdateResultadosManualesKata", false},
        {ManualKind::Individual, "UpdateResultadosManualesKata", false},
        {ManualKind::Team, "UpdateResultadosManualesEquipos", true},
        {ManualKind::Kata, "UpdateResultadosManualesEquipos", false},
        {ManualKind::Individual, "UpdateResultadosManualesIndividual", true},
        {ManualKind::Team, "UpdateResultadosManualesIndividual", false},
        {ManualKind::None, "UpdateResultadosManualesIndividual", true},
    };
    for (const Case& c : cases) {
        const std::int64_t id = addManual(c.record, QStringLiteral("Campeon"));
        // Both requests use the same record, so a write made by the first would still be found by
        // the check after the loop.
        for (Request request : {Request::Change, Request::View}) {
            // The messages gather over the whole test; clearing them makes the counts below belong
            // to this one call.
            messages.clear();
            Response answered = Response::None;
            FormProcedure* f = openManual(QString::fromLatin1(c.form), id, request, &answered);
            if (c.opens) {
                ASSERT_TRUE(f) << c.form;
                EXPECT_TRUE(messages.empty()) << c.form;
                // The form must be gone before the next round, which opens a form of the same name
                // and looks it up by that name.
                f->cancel();
                QCoreApplication::processEvents();
            } else {
                // A refused call ends by itself, so its answer is awaited. `f` is not looked at
                // here; the answer and the single message tell the outcome.
                ASSERT_TRUE(waitUntil([&] { return answered != Response::None; }, kWait)) << c.form;
                EXPECT_EQ(answered, Response::Cancelled) << c.form;
                ASSERT_EQ(messages.size(), 1u) << c.form;
                EXPECT_TRUE(messages.front().text.contains(QStringLiteral("belongs to another kind"))) << c.form;
            }
        }
        // whatever the form did, the record keeps its points
        EXPECT_EQ(storedManual(id).lng(f::RM::PRIMERLUGARPUNTOSTOTAL), 99) << c.form;
    }
    // manualForm gives a procedure name for each kind, and the runtime must know that name or the
    // form could not be called by it.
    for (ManualKind k : {ManualKind::Kata, ManualKind::Individual, ManualKind::Team})
        EXPECT_TRUE(rt->isRegistered(arenadesk::results::manualForm(k)));
}

// Each manual results form shows the program's logo beside its sheet, inside the window (the individual form on each
// place tab as well), and the installer picture on "External display".
// Two sheets, one over the other: the event's two tabs, then one tab for each place.
TEST_F(ResultWindows, EachManualResultsFormShowsItsTwoSheetsAndTheLogoBesideThem)
{
    for (ManualKind k : {ManualKind::Kata, ManualKind::Individual, ManualKind::Team}) {
        const QString form = arenadesk::results::manualForm(k);
        SCOPED_TRACE(form.toStdString());
        FormProcedure* f = openManual(form, addManual(k, QStringLiteral("Campeon")), Request::Change);
        ASSERT_TRUE(f);
        // The positions come from the declaration, not from the widgets, so screen size and fonts
        // have no part in the comparisons.
        const WindowDecl& w = f->window()->decl();
        // The two sheets are expected as the first two controls, in this order, and are taken by
        // index next.
        ASSERT_GE(w.controls.size(), 2u);
        const ControlDecl& event = w.controls[0];
        const ControlDecl& places = w.controls[1];
        ASSERT_EQ(event.kind, ControlKind::Sheet);
        ASSERT_EQ(places.kind, ControlKind::Sheet);
        QStringList tabs;
        for (const ControlDecl& tab : event.children)
            tabs << tab.text;
        EXPECT_EQ(tabs, QStringList({"&1) General", "&2) General (cont.)"}));
        ASSERT_EQ(places.children.size(), 4u);
        EXPECT_EQ(places.children[1].text, "Second-place results");
        // The second sheet may begin where the first one ends but not above it.
        EXPECT_GE(places.at.y, event.at.y + event.at.h);
        for (const ControlDecl* sheet : {&event, &places})
            for (const ControlDecl& tab : sheet->children)
                for (const ControlDecl& c : tab.children) {
                    // A control on a tab has to start at least 14 below the top of its sheet and
                    // end at or above the sheet's bottom edge.
                    EXPECT_GE(c.at.y, sheet->at.y + 14) << c.use.toStdString();
                    EXPECT_LE(c.at.y + c.at.h, sheet->at.y + sheet->at.h) << c.use.toStdString();
                }
        // Looks at the window's own controls, not those on tabs: their buttons lie below the lower
        // sheet.
        for (const ControlDecl& c : w.controls) {
            if (c.kind == ControlKind::Button) {
                EXPECT_GE(c.at.y, places.at.y + places.at.h) << c.name.toStdString();
            }
        }
        const At sheet = event.at;
        int logos = 0;
        // Images at window level are separate from those on the place tabs, which are counted
        // further down. Here exactly one is wanted, starting at or beyond the event sheet's right
        // edge and ending inside the window.
        for (const ControlDecl& c : w.controls)
            if (c.kind == ControlKind::Image && c.icon == QLatin1String("qvn.png")) {
                ++logos;
                EXPECT_GE(c.at.x, sheet.x + sheet.w);
                EXPECT_LE(c.at.x + c.at.w, w.at.w);
            }
        EXPECT_EQ(logos, 1);
        // the individual form shows it on each place tab too, inside the sheet
        int tabLogos = 0;
        for (const ControlDecl& tab : places.children)
            for (const ControlDecl& c : tab.children)
                if (c.kind == ControlKind::Image && c.icon == QLatin1String("qvn.png")) {
                    ++tabLogos;
                    EXPECT_LE(c.at.x + c.at.w, places.at.x + places.at.w) << tab.text.toStdString();
                    EXPECT_LE(c.at.y + c.at.h, places.at.y + places.at.h) << tab.text.toStdString();
                }
        // One logo on each of the four place tabs for the individual form, and none for the other
        // two.
        EXPECT_EQ(tabLogos, k == ManualKind::Individual ? 4 : 0);
        // Found by its text, so its place among the controls does not matter. The pointer leads
        // into the form's declaration and is used before the form is cancelled.
        const ControlDecl* external = nullptr;
        for (const ControlDecl& c : w.controls)
            if (c.text == QLatin1String("External display"))
                external = &c;
        ASSERT_TRUE(external);
        EXPECT_EQ(external->icon, QStringLiteral("installer.ico"));
        f->cancel();
        QCoreApplication::processEvents();
    }
}

TEST_F(ResultWindows, ApplyResultsSumsTheKataPointsAndViewWritesNothing)
{
    const std::int64_t id = addManual(ManualKind::Kata, QStringLiteral("Campeon"));
    FormProcedure* f = openManual(QStringLiteral("UpdateResultadosManualesKata"), id, Request::Change);
    ASSERT_TRUE(f);
    // The texts go into the entries alone, so a total of 45 also shows that "Apply Results" takes
    // over what was typed before it adds and stores.
    entryOf(f, QStringLiteral("?RM:PRIMERLUGARPUNTOST"))->setText(QStringLiteral("21"));
    entryOf(f, QStringLiteral("?RM:PRIMERLUGARPUNTOSA"))->setText(QStringLiteral("24"));
    f->window()->post({EventKind::Accepted, QStringLiteral("?APPLYRESULTS")});
    QCoreApplication::processEvents();
    Record r = storedManual(id);
    EXPECT_EQ(r.lng(f::RM::PRIMERLUGARPUNTOSTOTAL), 45) << "the typed 99 replaced by technical plus athletic";
    // No points were given for second place, so its total comes out as 0.
    EXPECT_EQ(r.lng(f::RM::SEGUNDOLUGARPUNTOSTOTAL), 0);
    // The same pointer proves that this is still the first form and not one opened anew.
    ASSERT_EQ(rt->find(QStringLiteral("UpdateResultadosManualesKata")), f) << "the form stays open";
    f->cancel();
    QCoreApplication::processEvents();

    f = openManual(QStringLiteral("UpdateResultadosManualesKata"), id, Request::View);
    ASSERT_TRUE(f);
    // Put straight into the form's buffer. If "Apply Results" wrote under view, the store would
    // then hold 1 and a total of 25 instead of 21 and 45.
    f->table().rec().set(f::RM::PRIMERLUGARPUNTOST, std::int64_t{1});
    f->window()->post({EventKind::Accepted, QStringLiteral("?APPLYRESULTS")});
    auto* box = qobject_cast<QCheckBox*>(f->window()->control(QStringLiteral("?RM:CERRAR")));
    ASSERT_TRUE(box);
    // The box is ticked first and its accepted event posted after, so the form finds the new value
    // when it handles the event.
    box->setChecked(true);
    f->window()->post({EventKind::Accepted, QStringLiteral("?RM:CERRAR")});
    QCoreApplication::processEvents();
    r = storedManual(id);
    EXPECT_EQ(r.lng(f::RM::PRIMERLUGARPUNTOST), 21);
    EXPECT_EQ(r.lng(f::RM::PRIMERLUGARPUNTOSTOTAL), 45);
    EXPECT_EQ(r.lng(f::RM::CERRAR), 1) << "the close flag is the one write of a view";
}

TEST_F(ResultWindows, InternalDisplayLeavesTheFormsUnsavedEditsAndClosesOnTheCloseFlag)
{
    const std::int64_t id = addManual(ManualKind::Team, QStringLiteral("Tigres"));
    FormProcedure* f = openManual(QStringLiteral("UpdateResultadosManualesEquipos"), id, Request::Change);
    ASSERT_TRUE(f);
    // The edit is typed but not saved, so from here on the form says "Leones" and the store
    // "Tigres"; the display's text shows which of the two it read.
    entryOf(f, QStringLiteral("?RM:PRIMERLUGARNOMBRE"))->setText(QStringLiteral("Leones"));
    f->window()->post({EventKind::Accepted, QStringLiteral("?INTERNALDISPLAY")});
    auto* display = dynamic_cast<DisplayProcedure*>(rt->find(QStringLiteral("PantallaResultadosManualEquipo")));
    ASSERT_TRUE(display);
    // The wait keeps events running until the display has read its record, so the test does not
    // depend on when that happens.
    ASSERT_TRUE(waitUntil([&] { return display->record().str(f::RM::PRIMERLUGARNOMBRE) == "Tigres"; }, kWait))
        << "the display shows the stored result";

    // another station ticks "Close SB Windows:" for this result
    Record stored = storedManual(id);
    Table& t = writer->table(t::ResultadosManual);
    // storedManual has just fetched this row into the same buffer, so the update changes the close
    // flag and leaves the other fields as stored.
    t.rec().set(f::RM::CERRAR, std::int64_t{1});
    ASSERT_TRUE(t.update().ok());
    // Nothing tells the display of the change; it has to find the flag in the store and close by
    // itself within the wait.
    ASSERT_TRUE(waitUntil([&] { return !rt->find(QStringLiteral("PantallaResultadosManualEquipo")); }, kWait));
    EXPECT_EQ(f->table().rec().str(f::RM::PRIMERLUGARNOMBRE), "Leones") << "the form's edit survives";
    // The buffer and the entry hold the text separately, so both are checked.
    EXPECT_EQ(entryOf(f, QStringLiteral("?RM:PRIMERLUGARNOMBRE"))->text().trimmed(), "Leones");
}

// Under each manual results list, the highlighted row's places, event code and event number with the list's own
// labels.
TEST_F(ResultWindows, EachManualResultsListLabelsTheRowUnderItInItsOwnWords)
{
    // The labels are compared letter for letter: the "&" before a shortcut letter, colons and
    // capitals differ from list to list.
    const std::pair<const char*, QStringList> lists[] = {
        {"BrowseResultadosManualesKata",
         {"&First place:", "Second place:", "&Super third Place:", "&Third place:", "Event Code:", "&TID Kata:"}},
        {"BrowseResultadosManualesIndividual",
         {"&First place", "Second place", "&Super third", "&Third place",
          "Event Code:", "Individual competition event ID number:"}},
        {"BrowseResultadosManualesEquipos",
         {"&First place:", "Second place:", "&Super third:", "&Third place:", "Event code:", "Team event ID number:"}},
    };
    // the text "Search All" matches, each list's own: the event number where its kind puts it
    const std::vector<Field> places = {f::RM::PRIMERLUGARNOMBRE, f::RM::SEGUNDOLUGARNOMBRE, f::RM::STERCEROLUGARNOMBRE,
                                       f::RM::TERCEROLUGARNOMBRE};
    // Builds the expected fields as `first`, then the four places, then `last`. `first` is taken
    // by value, so extending it changes no other list.
    auto searched = [&](std::vector<Field> first, std::vector<Field> last) {
        first.insert(first.end(), places.begin(), places.end());
        first.insert(first.end(), last.begin(), last.end());
        return first;
    };
    using namespace f::RM;
    // The event number is fourth in the kata list, fifth in the individual and sixth in the team
    // list. The individual list alone ends with the team event number, which makes 13 fields
    // against 12 in the others.
    const std::map<std::string, std::vector<Field>> texts = {
        {"BrowseResultadosManualesKata", searched({IDRESULTADOSM, CODIGODEEVENTO, FECHAEVENTO, NUMERODECOMPETICION,
                                                   CATEGORIAS, DIVISIONES, MODALIDAD, TATAMIMATSNO},
                                                  {})},
        {"BrowseResultadosManualesIndividual",
         searched({IDRESULTADOSM, CODIGODEEVENTO, FECHAEVENTO, CATEGORIAS, IDNUMERODEEVENTOKINDIVIDUAL, DIVISIONES,
                   MODALIDAD, TATAMIMATSNO},
                  {IDNUMERODEEVENTOEQUIPO})},
        {"BrowseResultadosManualesEquipos", searched({IDRESULTADOSM, CODIGODEEVENTO, FECHAEVENTO, CATEGORIAS,
                                                      DIVISIONES, IDNUMERODEEVENTOEQUIPO, MODALIDAD, TATAMIMATSNO},
                                                     {})},
    };
    for (const auto& [name, labels] : lists) {
        auto* list = qobject_cast<ListProcedure*>(rt->start(QString::fromLatin1(name)));
        ASSERT_TRUE(list) << name;
        // Keeps to the prompts of the window, so captions of buttons, tabs and columns do not
        // count as labels.
        EXPECT_EQ(test::textsIn(list->decl().window, {}, {ControlKind::Prompt}), labels) << name;
        // Vectors are equal only with the same fields in the same order, so a field in another
        // place fails too.
        EXPECT_TRUE(list->decl().search.fields == texts.at(name)) << name;
        list->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
}

// The event pickers and the queue lists carry the tips their windows give, and no others.
TEST_F(ResultWindows, ThePickersAndQueueListsCarryOnlyTheirOwnTips)
{
    const std::map<QString, QStringList> tips = {
        {"SelectKumiteEquipo5", {"Browsing the KumiteEquipo5 file", "Select the Record", "Close Window"}},
        {"SelectKumiteIndividual", {"Browsing the KumiteIndividual file", "Select the Record", "Close Window"}},
        {"BrouseQueueKata", {"Close Window"}},
        {"BrowseQueueKKIndividual", {"Close Window"}},
        {"BrowseQueueEquipos", {"Close Window"}},
    };
    for (const auto& [name, expected] : tips) {
        auto* list = qobject_cast<ListProcedure*>(rt->start(name));
        ASSERT_TRUE(list) << name.toStdString();
        QStringList carried;
        // A std::function because the lambda calls itself for the children. Each control comes
        // before its children, so the tips are gathered in the order of the declaration.
        std::function<void(const std::vector<ControlDecl>&)> collect = [&](const std::vector<ControlDecl>& cs) {
            for (const ControlDecl& c : cs) {
                if (!c.tip.isEmpty())
                    carried << c.tip;
                collect(c.children);
            }
        };
        collect(list->decl().window.controls);
        // Several controls may carry the same tip; the first stays and keeps its place, so the
        // order can still be compared.
        carried.removeDuplicates();
        EXPECT_EQ(carried, expected) << name.toStdString();
        list->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
}

// The individual event picker: "Search All" on the tab "&2) Queue" alone, the event number on the first tab.
TEST_F(ResultWindows, TheIndividualEventPickerSearchesOnItsQueueTabOnly)
{
    auto* picker = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("SelectKumiteIndividual")));
    ASSERT_TRUE(picker);
    QWidget* frame = picker->frameWidget();
    QWidget* search = picker->window()->control(QStringLiteral("?FUZZYQUERY"));
    QWidget* number = picker->window()->control(QStringLiteral("?KE24:IDNUMERODEEVENTOKINDIVIDUAL"));
    ASSERT_TRUE(search && number);
    // Tabs count from zero, so "&2) Queue" is 1. The tabs 2 and 9 stand for the others, where
    // neither control may show.
    for (const int tab : {0, 1, 2, 9}) {
        picker->chooseTab(tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(search->isVisibleTo(frame), tab == 1) << tab;
        EXPECT_EQ(number->isVisibleTo(frame), tab == 0) << tab;
    }
    picker->finish(Response::Cancelled);
}

// Each form's internal display: its own title, the place texts and the points its kind shows; a kata result shows
// the technical and athletic points stored with it beside the total.
TEST_F(ResultWindows, InternalDisplayShowsThePointsOfItsKind)
{
    const struct {
        ManualKind kind;
        const char* form;
        const char* display;
        const char* title;
        QStringList texts;  // shown
        // Captions of the other kinds and other wordings of the same caption, so a display built
        // with the wrong labels fails even if it shows the right ones too.
        QStringList absent; // not shown
    } cases[] = {
        {ManualKind::Kata,
         "UpdateResultadosManualesKata",
         "PantallaResultadosManualKata",
         "Resultados Manual Kata",
         {"First place:", "Second place:", "Third place:", "Total:", "Tecnico:", "Atletico:"},
         {"Puntos:", "Points:"}},
        {ManualKind::Individual,
         "UpdateResultadosManualesIndividual",
         "PantallaResultadosManualIndividual",
         "Resultados Manual Competicion Individual",
         {"First place:", "Second place", "Third-place", "Total:"},
         {"Tecnico:", "Atletico:", "Points:"}},
        {ManualKind::Team,
         "UpdateResultadosManualesEquipos",
         "PantallaResultadosManualEquipo",
         "Manuel results and team Kumite events",
         {"First Place Name", "Second Place Name", "Third Place Name", "Points:", "Round Win:", "Win:"},
         {"Puntos:", "Rondas Ganadas:", "Ganadas:", "Total:"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        const std::int64_t id = addManual(c.kind, QStringLiteral("Campeon"));
        // The individual and team results need no points here, since just the kata display has its
        // numbers checked. The total is stored as 45, the sum of 21 and 24, because the display
        // reads it and does not have to add.
        if (c.kind == ManualKind::Kata) { // as the form's "Apply Results" stores them
            Table& t = writer->table(t::ResultadosManual);
            t.rec() = storedManual(id);
            t.rec().set(f::RM::PRIMERLUGARPUNTOST, std::int64_t{21});
            t.rec().set(f::RM::PRIMERLUGARPUNTOSA, std::int64_t{24});
            t.rec().set(f::RM::PRIMERLUGARPUNTOSTOTAL, std::int64_t{45});
            ASSERT_TRUE(t.update().ok());
        }
        FormProcedure* f = openManual(QString::fromLatin1(c.form), id, Request::Change);
        ASSERT_TRUE(f);
        f->window()->post({EventKind::Accepted, QStringLiteral("?INTERNALDISPLAY")});
        auto* display = dynamic_cast<DisplayProcedure*>(rt->find(QString::fromLatin1(c.display)));
        ASSERT_TRUE(display);
        EXPECT_EQ(display->frameWidget()->windowTitle(), c.title);
        QStringList shown;
        // findChildren also returns hidden labels; those are left out, or a caption that nobody
        // sees would count as shown.
        for (const QLabel* l : display->window()->widget()->findChildren<QLabel*>())
            if (l->isVisibleTo(display->window()->widget()))
                shown << test::detail::shownText(l).trimmed();
        for (const QString& t : c.texts)
            EXPECT_TRUE(shown.contains(t)) << t.toStdString();
        for (const QString& t : c.absent)
            EXPECT_FALSE(shown.contains(t)) << t.toStdString();
        // each place in a framed box of its own
        EXPECT_EQ(display->window()->widget()->findChildren<QGroupBox*>().size(), 4);
        // "(none)" sets a missing control, or one that is not a label, apart from a label that is
        // empty.
        auto text = [&](const char* control) {
            auto* l = qobject_cast<QLabel*>(display->window()->control(QString::fromLatin1(control)));
            return l ? l->text().trimmed() : QStringLiteral("(none)");
        };
        // The captions above are there as soon as the window is built, while the place's name
        // comes from the record, so it is awaited before the points are compared.
        ASSERT_TRUE(waitUntil([&] { return text("?RM:PRIMERLUGARNOMBRE") == "Campeon"; }, kWait));
        if (c.kind == ManualKind::Kata) {
            EXPECT_EQ(text("?RM:PRIMERLUGARPUNTOST"), "21");
            EXPECT_EQ(text("?RM:PRIMERLUGARPUNTOSA"), "24");
            EXPECT_EQ(text("?RM:PRIMERLUGARPUNTOSTOTAL"), "45");
        }
        // Closes the display through its own button event; the form stays open behind it and is
        // cancelled separately before the next kind.
        display->window()->post({EventKind::Accepted, QStringLiteral("?CANCEL")});
        QCoreApplication::processEvents();
        EXPECT_FALSE(rt->find(QString::fromLatin1(c.display)));
        f->cancel();
        QCoreApplication::processEvents();
    }
}

TEST_F(ResultWindows, SemiFinalWindowShowsTheStoredEventAndClosesOnItsCloseFlag)
{
    const std::int64_t id = addKataEvent(QStringLiteral("Copa Alpha"), QStringLiteral("Ana"));
    Table& t = ui->table(t::KataEvent);
    t.open();
    t.rec().clear();
    t.rec().set(f::KE::NUMERODECOMPETICION, id);
    ASSERT_TRUE(t.fetch(k::KE::KEYNUMERODECOMPETENCIA).ok());
    // Changes the caller's buffer without an update. The windows must show the stored "Gold
    // Quarter" and leave this text in the buffer, which is checked after both have closed.
    t.rec().set(f::KE::PRIMERLUGARNOMBRE, QStringLiteral("Not saved"));
    for (const char* name : {"PantallaJueces5UpdateSemiFinal", "PantallaJueces5USemiFinals16C"}) {
        rt->call(QString::fromLatin1(name), *ui, Request::View, nullptr, {});
        auto* w = dynamic_cast<DisplayProcedure*>(rt->find(QString::fromLatin1(name)));
        ASSERT_TRUE(w) << name;
        EXPECT_EQ(w->window()->widget()->windowTitle(), "Final Results");
        // each competitor's first and last name side by side, the result below them
        const bool final = QLatin1String(name) == QLatin1String("PantallaJueces5USemiFinals16C");
        for (int k : {1, 4}) {
            const QString n = QString::number(k) + (final ? "F" : "");
            // A geometry is relative to the control's parent, so the comparisons hold for controls
            // with the same parent. The control must exist, as its pointer is not checked.
            auto at = [&](const QString& control) { return w->window()->control(control)->geometry(); };
            const QRect first = at((final ? "?KE:NOMBRECOMPETIDOR" : "?KE:REGISTRACIONCOMPETIDOR") + n);
            const QRect last = at((final ? "?KE:APPELIDOCOMPETIDOR" : "?KE:REGISTRACIONCAPELLIDO") + n);
            const QRect result = at("?KE:RESULTADOC" + n);
            EXPECT_EQ(last.top(), first.top()) << k;
            EXPECT_GT(last.left(), first.right()) << k;
            EXPECT_GT(result.top(), first.bottom()) << k;
        }
        // "Gold Quarter" is the text addKataEvent stores for the first place of the group without
        // a suffix.
        ASSERT_TRUE(waitUntil([&] { return w->record().str(f::KE::PRIMERLUGARNOMBRE) == "Gold Quarter"; }, kWait));
        w->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(t.rec().str(f::KE::PRIMERLUGARNOMBRE), "Not saved");

    Table& w = writer->table(t::KataEvent);
    // The writer's buffer still holds the event from addKataEvent, so the flag can be set and
    // updated without a fetch.
    w.rec().set(f::KE::CERRAR, std::int64_t{1});
    ASSERT_TRUE(w.update().ok());
    // This time the flag is set before the window opens, so it has to close on the value it first
    // reads, without seeing a change.
    rt->call(QStringLiteral("PantallaJueces5UpdateSemiFinal"), *ui, Request::View, nullptr, {});
    EXPECT_TRUE(waitUntil([&] { return !rt->find(QStringLiteral("PantallaJueces5UpdateSemiFinal")); }, kWait));
}

} // namespace

namespace {

// Entering a looked-up field of a manual result checks its value: one its table does not hold (an empty one too)
// opens the picker at once, a pick copies it (the event code its date too), a cancel keeps it (the event code
// loses its date) with the cursor in it, which looks nothing up again until it has left; a value found opens
// nothing.
TEST_F(ResultWindows, AManualResultsFieldIsLookedUpWhenEntered)
{
    // One tournament makes QV26 a known code with a date of its own; the other codes used below
    // are unknown.
    Table& tol = writer->table(t::TournamentList);
    tol.rec().clear();
    tol.rec().set(f::TOL::CODIGODEEVENTO, QStringLiteral("QV26"));
    tol.rec().set(f::TOL::FECHAEVENTO, QDate(2026, 12, 20));
    ASSERT_TRUE(tol.insert().ok());
    const std::int64_t id = addManual(ManualKind::Kata, QStringLiteral("Campeon"));
    FormProcedure* form = openManual(QStringLiteral("UpdateResultadosManualesKata"), id, Request::Change);
    ASSERT_TRUE(form);
    const QString code = QStringLiteral("?RM:CODIGODEEVENTO");
    // Posts the event a field gets when the cursor enters it, so the test does not depend on which
    // window really has the focus.
    auto enter = [&](const QString& control) {
        form->window()->post({EventKind::Selected, control});
        QCoreApplication::processEvents();
    };
    // Posts the loss of focus. It matters because a field that has just had its picker cancelled
    // is looked up again only after this event.
    auto leave = [&](const QString& control) {
        form->window()->post({EventKind::FocusLost, control});
        QCoreApplication::processEvents();
    };
    // Asks the runtime anew on each call, so the result is the picker open at that moment or null.
    auto picker = [&] { return rt->find(QStringLiteral("SelectTournamentList")); };
    // A reference to the form's buffer and not a copy, so the checks below see each change the
    // form makes.
    const Record& rm = ui->table(t::ResultadosManual).rec();

    enter(code); // empty: the picker at once
    ASSERT_TRUE(picker());
    // Puts the chosen row where the form will read it. Completing the picker without this would
    // leave nothing chosen to copy.
    ui->table(t::TournamentList).rec() = tol.rec();
    picker()->finish(Response::Completed);
    QCoreApplication::processEvents();
    EXPECT_EQ(rm.str(f::RM::CODIGODEEVENTO).trimmed(), QStringLiteral("QV26"));
    EXPECT_EQ(rm.date(f::RM::FECHAEVENTO), QDate(2026, 12, 20));
    leave(code);
    // The field is left first, so this is a true second entry, and the reason that no picker opens
    // is that QV26 is found.
    enter(code);
    EXPECT_FALSE(picker()) << "a code the tournament list holds";

    leave(code);
    // Set in the buffer behind the entry's back, so that entering, not accepting, meets the
    // unknown value. The date from the first pick is still there.
    ui->table(t::ResultadosManual).rec().set(f::RM::CODIGODEEVENTO, QStringLiteral("ZZZ"));
    enter(code);
    ASSERT_TRUE(picker());
    picker()->finish(Response::Cancelled);
    QCoreApplication::processEvents();
    EXPECT_EQ(rm.str(f::RM::CODIGODEEVENTO).trimmed(), QStringLiteral("ZZZ"));
    // The date belonged to QV26; with "ZZZ" kept as the code it has to go.
    EXPECT_FALSE(rm.date(f::RM::FECHAEVENTO).isValid());
    // There is no leave before this entry: it is the cursor coming back after the cancel, and a
    // lookup here would open the picker again without end.
    enter(code);
    EXPECT_FALSE(picker()) << "back from its own picker";

    // an unknown value accepted: its cancelled picker sends the cursor back without a second picker
    leave(code);
    // Here the lookup is set off by accepting a typed value and not by entering the field; the
    // cancel must hold back the next lookup in the same way.
    entryOf(form, code)->setText(QStringLiteral("YYY"));
    form->window()->post({EventKind::Accepted, code});
    QCoreApplication::processEvents();
    ASSERT_TRUE(picker());
    picker()->finish(Response::Cancelled);
    QCoreApplication::processEvents();
    enter(code);
    EXPECT_FALSE(picker());

    // under view nothing opens
    form->finish(Response::Cancelled);
    // Lets the first form close fully before one of the same name is opened for viewing.
    QCoreApplication::processEvents();
    form = openManual(QStringLiteral("UpdateResultadosManualesKata"), id, Request::View);
    ASSERT_TRUE(form);
    // The category of this result is empty, which under change would be a value to look up.
    enter(QStringLiteral("?RM:CATEGORIAS"));
    EXPECT_FALSE(rt->find(QStringLiteral("SelectCategoria")));
}

} // namespace
