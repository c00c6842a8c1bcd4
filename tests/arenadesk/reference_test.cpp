// The reference windows of the register: the picker contract, the active tournament, the active-tournament
// filter and the flag pictures, against a temporary data folder.
#include <gtest/gtest.h>
#include <QCalendarWidget>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest/QTest>

#include "reference/active_tournament.h"
#include "arenadesk/register/reference_flags.h"
#include "reference/tournaments.h"
#include "arenadesk/register/reference_windows.h"
#include "database/fields/Categoria.h"
#include "database/fields/Equipos.h"
#include "database/fields/States.h"
#include "database/fields/TatamiMats.h"
#include "database/fields/TournamentList.h"
#include "framework/date_dialog.h"
#include "framework/form.h"
#include "framework/list.h"
#include "framework/list_model.h"
#include "support/list_look.h"
#include "support/app_fixture.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;

namespace {

// Rows go in through `station`, the windows run in `rt`, and flagged() and storedName() read the
// file back through contexts of their own. A check thus sees what was stored, not what a window or
// a station still holds in its buffer.
class Reference : public test::AppTest {
protected:
    void SetUp() override
    {
        // A fatal assertion inside openApp() returns only from openApp(); the macro makes SetUp()
        // stop too, before the lines below use `rt` and `database`. A test that works on a further
        // table has to name it in this list.
        ASSERT_NO_FATAL_FAILURE(openApp(
            dictionary(), {"TournamentList", "TatamiMats", "Categoria", "Equipos", "Katas", "Colores", "States"},
            QStringLiteral("Arenadesk.INI")));
        arenadesk::registerReferenceWindows(*rt);
        station = std::make_unique<ThreadContext>(*database);
    }

    // Inserts one row through `ctx`, or through `station` when it is null. The buffer keeps the
    // new row afterwards, and the picker test reads the generated ID from there. A failed insert
    // ends only this helper: the test is marked failed but its next line still runs.
    void add(TableId table, std::initializer_list<std::pair<Field, Value>> values, ThreadContext* ctx = nullptr)
    {
        Table& t = (ctx ? *ctx : *station).table(table);
        // Without this, a field missing from `values` would keep what the previous row left in the
        // shared buffer.
        t.rec().clear();
        for (const auto& [f, v] : values)
            t.rec().set(f, v);
        ASSERT_TRUE(t.insert().ok());
    }

    // Writes the flag in the file only. A test that needs an active code as well sets the global
    // itself.
    void addTournament(std::int64_t tlid, const char* code, int flag = 0)
    {
        add(t::TournamentList, {{f::TOL::TLID, tlid},
                                {f::TOL::CODIGODEEVENTO, QString::fromLatin1(code)},
                                {f::TOL::ACTIVETOURNAMENT, std::int64_t(flag)}});
    }

    // The TL IDs whose flag is set, as the file holds them.
    std::vector<std::int64_t> flagged()
    {
        // A context of its own leaves the positions and buffers of `station` and of the open
        // windows alone.
        ThreadContext reader(*database);
        Table& t = reader.table(t::TournamentList);
        std::vector<std::int64_t> out;
        t.set(k::TOL::KEYTLID);
        // The flag is read as a decimal, and whatever is not zero counts as set. More than one ID
        // in the result means that two tournaments are flagged at once.
        while (t.next().ok())
            if (!t.rec().dec(f::TOL::ACTIVETOURNAMENT).isZero())
                out.push_back(t.rec().lng(f::TOL::TLID));
        return out;
    }

    // The active tournament is kept twice, as a flag in its row and as this global code, so the
    // tests check both after a switch.
    QString activeCode() { return database->globals().str("ActiveTournamentCode"); }

    // Gives a null string when no row has this ID.
    QString storedName(std::int64_t tlid)
    {
        ThreadContext reader(*database);
        Table& t = reader.table(t::TournamentList);
        // The fetch takes its key value from the buffer, so the ID has to be there first.
        t.rec().set(f::TOL::TLID, tlid);
        return t.fetch(k::TOL::KEYTLID).ok() ? t.rec().str(f::TOL::NOMBRETORNEO) : QString();
    }

    // Opens a picker for selection, with `station` as the caller whose buffer it reads and fills.
    // `answered` is held by reference until the window answers, which happens later in
    // selectRecord() or close(), so it must outlive the window. The result is null when no list of
    // that name is open; callers assert on it.
    ListProcedure* pick(const char* picker, Response& answered)
    {
        rt->call(QString::fromLatin1(picker), *station, Request::Select, nullptr,
                 [&answered](Response r) { answered = r; });
        return qobject_cast<ListProcedure*>(rt->find(QString::fromLatin1(picker)));
    }

    // A pointer, because the context needs the database, which is there only once SetUp() has
    // opened it.
    std::unique_ptr<ThreadContext> station;
};

// One table of expectations drives all five windows; each is opened, compared and closed before
// the next one starts.
TEST_F(Reference, WindowsCarryTheirCaptionsAndTabs)
{
    // The default of `look` is what four of the five lists share; only SelectState gives its own.
    struct Case {
        const char* list;
        const char* caption;
        QStringList tabs;
        std::string look = "pages  ; pictures ; list ; search ; entries "; // navigation buttons and fonts
    };
    // Texts are compared to the character: the two blanks in "Select  Katas" and the missing blank
    // after "&1)" in SelectCategoria belong to the expectation. The "&" stays in the text that
    // tabText() returns.
    const Case cases[] = {
        {"SelectKatas", "Select  Katas", {"&1) Katas ID", "&2) Katas Name", "&3) Katas Types"}},
        {"BrowseSelectColor", "Colores", {"&1) ID No. #:", "&2) Color:"}},
        {"SelectCategoria", "Select Category", {"&1)Category ID number", "&2)Category description"}},
        {"SelectState",
         "Browse Records",
         {"Flag"},
         "pages Go to the First Page/Go to the Last Page right of the search group; pictures ; list Arial; search "
         "Arial; entries "},
        {"SelectTournamentList",
         "Register Future Tournament Events",
         {"&1) Technical director", "&2) Event directors", "&3) Sponsor company", "&4) Organization name",
          "&5) Tournament name", "&6) Event date", "&7) Event code", "&8) TL ID"}},
    };
    for (const Case& c : cases) {
        Response answered = Response::None;
        ListProcedure* l = pick(c.list, answered);
        ASSERT_TRUE(l) << c.list;
        EXPECT_EQ(l->frameWidget()->windowTitle(), c.caption);
        auto* sheet = qobject_cast<QTabWidget*>(l->window()->control(QStringLiteral("?CurrentTab")));
        ASSERT_TRUE(sheet);
        QStringList tabs;
        for (int i = 0; i < sheet->count(); ++i)
            tabs << sheet->tabText(i);
        EXPECT_EQ(tabs, c.tabs) << c.list;
        EXPECT_EQ(test::listLook(l->decl()).line(), c.look) << c.list;
        // the tournament register has no "Search All"; the others have it
        EXPECT_EQ(l->window()->control(QStringLiteral("?FUZZYQUERY")) == nullptr,
                  QString::fromLatin1(c.list) == "SelectTournamentList")
            << c.list;
        l->close();
        // `answered` began as None, so this also proves that closing the window called back.
        EXPECT_EQ(answered, Response::Cancelled);
    }
}

// The picker contract: the caller's value positions the list, "&Select" leaves the row in the caller's buffer and
// answers completed, closing answers cancelled and gives the caller its buffer back.
TEST_F(Reference, PickersOpenOnTheCallersValueAndAnswerTheirChoice)
{
    struct Case {
        const char* picker;
        TableId table;
        Field id, name;
        std::vector<const char*> rows;
    };
    // The rows of each case are in alphabetical order, so one step down from rows[1] has to reach
    // rows[2].
    const Case cases[] = {
        {"SelectTatamiMats", t::TatamiMats, f::TAT::IDTATAMI, f::TAT::TATAMIMATSNO, {"Mat A", "Mat B", "Mat C"}},
        {"SelectCategoria", t::Categoria, f::KAT::IDCATEGORYA, f::KAT::CATEGORIAS, {"Cadets", "Juniors", "Seniors"}},
    };
    for (const Case& c : cases) {
        for (const char* r : c.rows)
            add(c.table, {{c.name, QString::fromLatin1(r)}});
        // The buffer still holds the last insert, rows[2]. Its ID is read rather than written as a
        // number, and it has to be read before the clear() below wipes it.
        const std::int64_t lastId = station->rec(c.table).lng(c.id); // after the row a new folder starts with
        Record& buffer = station->rec(c.table);

        // choose: the lookup puts its text into the field; the list opens there
        buffer.clear();
        // Only the name is set, and in lower case: "mat b" has to open the list on "Mat B", so
        // positioning goes by the text and ignores case.
        buffer.set(c.name, QString::fromLatin1(c.rows[1]).toLower());
        Response answered = Response::None;
        ListProcedure* l = pick(c.picker, answered);
        ASSERT_TRUE(l) << c.picker;
        ASSERT_TRUE(l->currentRow());
        EXPECT_EQ(l->currentRow()->primary().str(c.name), c.rows[1]) << c.picker;
        // Moving off the opening row makes the choice differ from what the caller typed; otherwise
        // an untouched buffer could pass for a returned one.
        l->down();
        l->selectRecord();
        EXPECT_EQ(answered, Response::Completed);
        EXPECT_EQ(buffer.str(c.name), c.rows[2]) << c.picker;
        // The test never put an ID into the buffer after clearing it, so this value can only have
        // come with the chosen row.
        EXPECT_EQ(buffer.lng(c.id), lastId) << "the whole record comes back";

        // cancel: the caller's buffer is as it was
        buffer.clear();
        buffer.set(c.name, QString::fromLatin1(c.rows[0]));
        l = pick(c.picker, answered);
        ASSERT_TRUE(l);
        // The list leaves the caller's row before it closes, so a buffer that had followed the
        // list would now show rows[2] instead of rows[0].
        l->last();
        l->close();
        // `answered` still held Completed from the first half, so Cancelled is a fresh answer.
        EXPECT_EQ(answered, Response::Cancelled);
        EXPECT_EQ(buffer.str(c.name), c.rows[0]);
        // The caller had only typed a text, with no stored row behind its buffer, and cancelling
        // must not leave one there.
        EXPECT_FALSE(buffer.hasRow());
    }
    EXPECT_TRUE(messages.empty());
}

// The state picker by the request it is called with: to select, "&Select" shows and "Close" answers cancelled;
// to change, a plain list whose "Close" answers completed; to view, no button that would change the table. An empty
// table still inserts through UpdateStates.
TEST_F(Reference, StatePickerOffersWhatItsRequestAllows)
{
    // a store whose countries were all deleted: the picker has no row to pick or change
    Table& states = station->table(t::States);
    // The walk is set up anew after each remove, so next() does not depend on the position of a
    // row that has just gone. It ends when no row is left.
    for (states.set(-1); states.next().ok(); states.set(-1))
        ASSERT_TRUE(states.remove().ok());
    struct Case {
        Request request;
        bool select, update;
        Response closed;
    };
    for (const Case& c : {Case{Request::Select, true, true, Response::Cancelled},
                          Case{Request::Change, false, true, Response::Completed},
                          Case{Request::View, false, false, Response::Completed}}) {
        // Adds the request's number to a failure message, since the same checks run for three
        // requests.
        SCOPED_TRACE(static_cast<int>(c.request));
        Response answered = Response::None;
        // Called directly, because pick() is fixed to Request::Select.
        rt->call(QStringLiteral("SelectState"), *station, c.request, nullptr,
                 [&answered](Response r) { answered = r; });
        auto* l = qobject_cast<ListProcedure*>(rt->find(QStringLiteral("SelectState")));
        ASSERT_TRUE(l);
        QApplication::processEvents();
        EXPECT_EQ(l->model()->rowCount(), 0);
        ASSERT_TRUE(l->decl().columns.front().matchResult);
        EXPECT_EQ(l->decl().columns.front().headerAlign, Align::Left) << "its header left over the centred scores";
        // isHidden() asks about the button's own state, so the result does not hang on whether its
        // window is on the screen.
        EXPECT_EQ(!l->window()->control(QStringLiteral("?SELECT:2"))->isHidden(), c.select);
        EXPECT_EQ(l->window()->control(QStringLiteral("?INSERT:4"))->isEnabled(), c.update);
        EXPECT_FALSE(l->window()->control(QStringLiteral("?CHANGE:4"))->isEnabled()) << "no row to change";
        // Called under View too, past the disabled button: there the call itself must open no
        // form, which the check on `form` below expects.
        l->insertRecord();
        QApplication::processEvents();
        Procedure* form = rt->find(QStringLiteral("UpdateStates"));
        EXPECT_EQ(form != nullptr, c.update);
        // The form is finished before its list is closed, so the next round's find() cannot meet a
        // form left over from this one.
        if (form)
            form->finish(Response::Cancelled);
        QApplication::processEvents();
        l->close();
        EXPECT_EQ(answered, c.closed);
    }
}

// Two stations, each with its own buffer, work on the same rows; after every switch exactly one
// row may carry the flag and the global must hold that row's code.
TEST_F(Reference, TwoStationsLeaveOneActiveTournament)
{
    addTournament(1, "OPEN-24", 1);
    addTournament(2, "CUP-25");
    addTournament(3, "NATS-25");
    ThreadContext other(*database);

    // the other station has tournament 2 open in a form when this one makes it active
    Table& stale = other.table(t::TournamentList);
    stale.rec().set(f::TOL::TLID, std::int64_t(2));
    // From here on `stale` holds row 2 as it was before the switch, with the flag at 0. It is
    // deliberately not read again before its update.
    ASSERT_TRUE(stale.fetch(k::TOL::KEYTLID).ok());

    reference::Activation a = reference::activateTournament(*database, 2);
    ASSERT_TRUE(a.status.ok()) << a.status.message.toStdString();
    EXPECT_EQ(flagged(), std::vector<std::int64_t>{2});
    EXPECT_EQ(activeCode(), "CUP-25");

    // its save of another field keeps the flag
    stale.rec().set(f::TOL::NOMBRETORNEO, QStringLiteral("Cup"));
    // The buffer still says 0 for the flag while the file says 1. Writing the whole buffer back
    // would clear the flag, so the update must go through and yet leave the flag as the file has
    // it.
    ASSERT_TRUE(stale.update().ok());
    EXPECT_EQ(flagged(), std::vector<std::int64_t>{2});

    // then the other station makes 3 active, and a writer outside the switch flags 1 again
    a = reference::activateTournament(*database, 3);
    ASSERT_TRUE(a.status.ok());
    EXPECT_EQ(flagged(), std::vector<std::int64_t>{3});
    stale.rec().set(f::TOL::TLID, std::int64_t(1));
    ASSERT_TRUE(stale.fetch(k::TOL::KEYTLID).ok());
    stale.rec().set(f::TOL::ACTIVETOURNAMENT, std::int64_t(1));
    ASSERT_TRUE(stale.update().ok());
    // At this point 1 and 3 are both flagged. The switch to 2 has to clear both; clearing only the
    // last one made active would leave 1 behind.
    a = reference::activateTournament(*database, 2);
    ASSERT_TRUE(a.status.ok());
    EXPECT_EQ(flagged(), std::vector<std::int64_t>{2});
    EXPECT_EQ(activeCode(), "CUP-25");

    // a row that is gone is refused and changes nothing
    a = reference::activateTournament(*database, 9);
    // Only tournaments 1 to 3 exist. The refusal has to come before any flag is cleared, or
    // tournament 2 would lose its own.
    EXPECT_EQ(a.status.code, ErrorCode::RecordNotFound);
    EXPECT_EQ(flagged(), std::vector<std::int64_t>{2});
}

TEST_F(Reference, TheFormSavesWhatWasTypedThenSetsTheActiveTournament)
{
    addTournament(1, "OPEN-24");
    addTournament(2, "CUP-25", 1);
    addTournament(3, "NATS-25");
    // Puts the global in step with row 2, which addTournament() flagged in the file only.
    database->globals().set("ActiveTournamentCode", QStringLiteral("CUP-25"));

    auto* l = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseTournamentList")));
    ASSERT_TRUE(l);
    // Tabs count from 0, so 7 is the eighth. Newest first puts TL ID 3 on top, a tournament that
    // is not the active one, so its form opens with "?ACTIVE" hidden.
    l->chooseTab(7); // "&8) TL ID", newest first
    l->first();
    ASSERT_EQ(l->currentRow()->primary().lng(f::TOL::TLID), 3);
    l->changeRecord();
    auto* form = qobject_cast<reference::TournamentForm*>(rt->find(QStringLiteral("UpdateTournamentList")));
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->window()->control(QStringLiteral("?ACTIVE"))->isHidden());
    EXPECT_EQ(form->window()->control(QStringLiteral("?BUTTON1"))->toolTip(), QString()); // the button has no tip
    const fw::At size = form->formDecl().window.at; // its 24 rows in the window's design size
    EXPECT_EQ(std::pair(size.w, size.h), std::pair(343, 354));

    // a date the entry cannot take: one message, the cause, and nothing is saved or switched
    keyIn(form, QStringLiteral("?TOL:FECHAEVENTO"), QStringLiteral("99/99/2026"));
    // makeActive() takes and saves the entries before it switches. There is no day 99 or month 99,
    // so it stops at the first step and tournament 2 stays active.
    form->makeActive();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, kValueErrorTitle);
    EXPECT_EQ(flagged(), std::vector<std::int64_t>{2});
    EXPECT_EQ(activeCode(), "CUP-25");
    messages.clear();
    // The bad date would stop the next makeActive() as well, so the entry is emptied first.
    qobject_cast<QLineEdit*>(form->window()->control(QStringLiteral("?TOL:FECHAEVENTO")))->clear();

    keyIn(form, QStringLiteral("?TOL:NOMBRETORNEO"), QStringLiteral("Nationals"));
    form->makeActive();
    EXPECT_EQ(flagged(), std::vector<std::int64_t>{3});
    EXPECT_EQ(activeCode(), "NATS-25");
    EXPECT_FALSE(form->window()->control(QStringLiteral("?ACTIVE"))->isHidden());
    EXPECT_EQ(qobject_cast<QLineEdit*>(form->window()->control(QStringLiteral("?TOL:NOMBRETORNEO")))->text().trimmed(),
              "Nationals")
        << "what was typed stays";
    EXPECT_EQ(storedName(3), "Nationals") << "and was saved before the switch";

    // OK saves the edit (no "changed by another station") and a new code of the active row becomes the active code
    keyIn(form, QStringLiteral("?TOL:CODIGODEEVENTO"), QStringLiteral("NATS-26"));
    // makeActive() has already saved this row once, so the form must know the row as it now
    // stands; otherwise this second save would look like a clash with another station's change.
    form->save(false);
    EXPECT_FALSE(rt->find(QStringLiteral("UpdateTournamentList")));
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(activeCode(), "NATS-26");
    EXPECT_EQ(flagged(), std::vector<std::int64_t>{3});
    EXPECT_EQ(qobject_cast<QLineEdit*>(l->window()->control(QStringLiteral("?ActiveTournamentCode")))->text().trimmed(),
              "NATS-26");
    l->close();

    // the picker's own form has no action, and a pick changes nothing
    Response answered = Response::None;
    ListProcedure* picker = pick("SelectTournamentList", answered);
    ASSERT_TRUE(picker);
    picker->changeRecord();
    // The picker opens the same form class under another procedure name.
    auto* pickerForm = qobject_cast<reference::TournamentForm*>(rt->find(QStringLiteral("UpdateSelectTournamentList")));
    ASSERT_TRUE(pickerForm);
    EXPECT_TRUE(pickerForm->window()->control(QStringLiteral("?BUTTON1"))->isHidden());
    // Called directly, past the hidden button: the method itself has to do nothing in this form.
    // The flag and the code checked at the end show it.
    pickerForm->makeActive();
    pickerForm->cancel();
    picker->first();
    picker->selectRecord();
    EXPECT_EQ(answered, Response::Completed);
    EXPECT_EQ(flagged(), std::vector<std::int64_t>{3});
    EXPECT_EQ(activeCode(), "NATS-26");
}

TEST_F(Reference, TheCalendarButtonStoresThePickedDateAndIsOffUnderView)
{
    addTournament(1, "OPEN-24");
    auto* l = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseTournamentList")));
    ASSERT_TRUE(l);
    l->first();
    l->changeRecord();
    auto* form = qobject_cast<reference::TournamentForm*>(rt->find(QStringLiteral("UpdateTournamentList")));
    ASSERT_TRUE(form);
    // a bad date on the screen: its message alone, no calendar over it
    keyIn(form, QStringLiteral("?TOL:FECHAEVENTO"), QStringLiteral("12/19/2026"));
    // Drops whatever the typing itself may have reported, so the count below is what the button
    // alone caused.
    messages.clear();
    // post() only queues the press; processEvents() delivers it.
    form->window()->post({EventKind::Accepted, QStringLiteral("?CALENDAR")});
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, QStringLiteral("Value Error"));
    EXPECT_FALSE(form->window()->widget()->findChild<fw::DateDialog*>());
    keyIn(form, QStringLiteral("?TOL:FECHAEVENTO"), QStringLiteral("19/12/2026"));
    keyIn(form, QStringLiteral("?TOL:NOMBRETORNEO"), QStringLiteral("Open"));
    form->window()->post({EventKind::Accepted, QStringLiteral("?CALENDAR")});
    QCoreApplication::processEvents();
    // The dialog is open while the test goes on running, so it can be found among the form's
    // children and worked from here.
    auto* calendar = form->window()->widget()->findChild<fw::DateDialog*>();
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->windowTitle(), "Select a Date");
    calendar->calendar()->setSelectedDate(QDate(2027, 3, 14));
    calendar->accept();
    // The picked date reaches the record only once the pending events have run.
    QCoreApplication::processEvents();
    EXPECT_EQ(form->table().rec().date(f::TOL::FECHAEVENTO), QDate(2027, 3, 14));
    EXPECT_FALSE(qobject_cast<QLineEdit*>(form->window()->control(QStringLiteral("?TOL:FECHAEVENTO")))
                     ->text()
                     .trimmed()
                     .isEmpty());
    EXPECT_EQ(qobject_cast<QLineEdit*>(form->window()->control(QStringLiteral("?TOL:NOMBRETORNEO")))->text().trimmed(),
              "Open")
        << "the typed name was taken first and survives the refresh";
    form->save(false);
    EXPECT_FALSE(rt->find(QStringLiteral("UpdateTournamentList")));
    l->first();
    l->viewRecord();
    // The view runs under the same name as the change form, so find() is sure to give the new
    // window only because the earlier form was seen to be gone.
    auto* view = qobject_cast<reference::TournamentForm*>(rt->find(QStringLiteral("UpdateTournamentList")));
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->window()->control(QStringLiteral("?CALENDAR"))->isEnabled());
}

// Typed from "Event date:" on with Tab, the next entry takes the typing, blanks included; the calendar button is no
// Tab stop, and Alt+Down in the date opens it.
TEST_F(Reference, TabFromTheEventDateGoesToTheNextEntryAndAltDownOpensTheCalendar)
{
    auto* l = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseTournamentList")));
    ASSERT_TRUE(l);
    l->insertRecord();
    auto* form = qobject_cast<reference::TournamentForm*>(rt->find(QStringLiteral("UpdateTournamentList")));
    ASSERT_TRUE(form);
    form->frameWidget()->activateWindow();
    // Without an active window there is no focus widget, and the checks on where Tab leads would
    // mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->frameWidget()));
    auto* date = qobject_cast<QLineEdit*>(form->window()->control(QStringLiteral("?TOL:FECHAEVENTO")));
    ASSERT_TRUE(date);
    date->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(date, QStringLiteral("20/12/2026"));
    QTest::keyClick(date, Qt::Key_Tab);
    QCoreApplication::processEvents();
    // The cast is the check: a focused button is no QLineEdit and gives null.
    auto* next = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(next) << "the focus is on an entry, not on the calendar button";
    EXPECT_NE(next, date);
    // The blank in the text matters: on a focused button the space bar is a press, which would
    // open the calendar instead of being typed.
    QTest::keyClicks(next, QStringLiteral("Spring Open"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->window()->widget()->findChild<fw::DateDialog*>());
    EXPECT_EQ(next->text().trimmed(), "Spring Open");

    date->setFocus(Qt::MouseFocusReason);
    // The date typed earlier is still in the entry, so the calendar has to open on 20 December
    // 2026, day before month.
    QTest::keyClick(date, Qt::Key_Down, Qt::AltModifier);
    QCoreApplication::processEvents();
    auto* calendar = form->window()->widget()->findChild<fw::DateDialog*>();
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->calendar()->selectedDate(), QDate(2026, 12, 20)) << "on the typed date";
    calendar->reject();
    QCoreApplication::processEvents();
    form->cancel();
    QCoreApplication::processEvents();
}

TEST_F(Reference, TeamsOfTheActiveTournamentOnTheFirstTab)
{
    // Two teams of one tournament and one of another: the filter must show 2 of the 3 rows for
    // CUP-25 and 1 for NATS-25.
    for (const char* code : {"CUP-25", "NATS-25", "CUP-25"})
        add(t::Equipos,
            {{f::EQU::NOMBREDEEQUIPO, QStringLiteral("Team")}, {f::EQU::CODIGODEEVENTO, QString::fromLatin1(code)}});
    database->globals().set("ActiveTournamentCode", QStringLiteral("CUP-25"));

    Response answered = Response::None;
    ListProcedure* l = pick("SelectEquipos", answered);
    ASSERT_TRUE(l);
    // Reads the rows the list holds at the moment of the call, so it is called again after each
    // change of tab.
    auto codes = [l] {
        QStringList out;
        for (const ListRow& r : l->pager().rows())
            out << r.primary().str(f::EQU::CODIGODEEVENTO);
        return out;
    };
    EXPECT_EQ(codes(), QStringList({"CUP-25", "CUP-25"}));
    l->chooseTab(1);
    EXPECT_EQ(codes().size(), 3);
    database->globals().set("ActiveTournamentCode", QStringLiteral("NATS-25"));
    // The code changed while the second tab was showing. Coming back has to read the global again,
    // not reuse the value the window opened with.
    l->chooseTab(0);
    EXPECT_EQ(codes(), QStringList({"NATS-25"}));

    // a team added on the first tab belongs to the active tournament
    l->insertRecord();
    FormProcedure* form = qobject_cast<FormProcedure*>(rt->find(QStringLiteral("UpdateEquipos")));
    ASSERT_TRUE(form);
    // The code is in the form's buffer before anything is typed, and it is the present one,
    // NATS-25, not the CUP-25 the list opened with.
    EXPECT_EQ(form->table().rec().str(f::EQU::CODIGODEEVENTO), "NATS-25");
    form->cancel();
    l->close();
    EXPECT_EQ(answered, Response::Cancelled);
}

// Pictures named by country code are laid out under the names the displays use: "us" becomes
// Flag/Usa.gif and "ke" becomes Flag/kenya (2).gif. The lookup is then tried with good and refused
// names.
TEST_F(Reference, FlagsAreLaidOutAndFoundWhateverTheirCase)
{
    QTemporaryDir source, data;
    for (const char* iso : {"af", "ke", "us"}) {
        QFile f(QDir(source.path()).filePath(QString::fromLatin1(iso) + ".gif"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Only names and paths are checked here, so the code itself will do as content.
        f.write(iso);
    }
    // The result lists the display names, without extension, whose source picture was not there:
    // "olympic" is in it, "Usa" is not.
    const QStringList missing = arenadesk::layOutFlags(data.path(), source.path());
    EXPECT_TRUE(missing.contains("olympic"));
    EXPECT_FALSE(missing.contains("Usa"));
    EXPECT_TRUE(QFile::exists(data.filePath("Flag/kenya (2).gif")));

    // the names the displays build, found whatever the case on disk
    QDir(data.path()).rename("Flag/afghanistan.gif", "Flag/AFGHANISTAN.GIF");
    struct Case {
        QString picture;
        QString found; // relative to the data folder; empty: refused or missing
    };
    const Case cases[] = {
        {arenadesk::flagPictureName("usa                 "), "Flag/Usa.gif"},
        {arenadesk::flagPictureName("kenya"), "Flag/kenya (2).gif"},
        {arenadesk::flagPictureName("afghanistan"), "Flag/AFGHANISTAN.GIF"},
        {"flag\\usa.GIF", "Flag/Usa.gif"},
        {arenadesk::flagPictureName("olympic"), ""},
        {"Flag\\..\\Arenadesk.INI", ""},
        {"..\\Flag\\Usa.gif", ""},
        {data.filePath("Flag/Usa.gif"), ""},
    };
    // The file has to exist: an empty answer for it then means that the path was refused, not that
    // nothing was there.
    QFile(data.filePath("Arenadesk.INI")).open(QIODevice::WriteOnly);
    for (const Case& c : cases) {
        const QString found = arenadesk::findFlagFile(data.path(), c.picture);
        // The canonical path is compared because the temporary folder may itself be reached
        // through a link.
        EXPECT_EQ(found, c.found.isEmpty() ? QString() : QDir(data.path()).canonicalPath() + "/" + c.found)
            << c.picture.toStdString();
    }
    // A name with a slash or a backslash is turned down here already, before a file is looked for.
    EXPECT_TRUE(arenadesk::flagPictureName("../secret").isEmpty());
    EXPECT_TRUE(arenadesk::flagPictureName("a\\b").isEmpty());

    // a link inside the folder that leads out of it is refused
    QTemporaryDir outside;
    // The target must exist, so that the empty answer below comes from where the link leads and
    // not from a link to nothing.
    QFile(QDir(outside.path()).filePath("x.gif")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(QDir(outside.path()).filePath("x.gif"), data.filePath("Flag/spain.gif")));
    EXPECT_TRUE(arenadesk::findFlagFile(data.path(), arenadesk::flagPictureName("spain")).isEmpty());
}

} // namespace
