// The update form against a temporary data folder: each request's round trip, the accept-all pass, the
// checks before a change is written (validation, another station's change, duplicate keys), the field history
// and the toolbar's save commands.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include "framework/form.h"
#include "framework/frame_toolbar.h"
#include "support/app_fixture.h"
#include "support/host_procedure.h"

using namespace qv;
using namespace qv::fw;
using db::Request;
using db::Response;

namespace {

// Table number 0 of the test database. The order of its fields must match enum F, whose values
// index the record, and KEYID must stay the first key, because the helpers fetch by key 0 after
// setting the ID.
db::Schema itemSchema()
{
    db::Schema s;
    auto& t = s.table("Item", "IT");
    t.field("ID", db::Long());
    t.field("NAME", db::String(20));
    t.field("INFO", db::String(30));
    // The default tells a primed record from one written by add(), which stores "1": a new row
    // saved without touching the queue holds "2".
    t.field("QUEUE", db::String(2)).def("2");
    t.field("DAY", db::Date());
    t.field("FEE", db::Decimal(7, 2));
    t.field("SCORE", db::Decimal(5, 2));
    t.field("LICENSE", db::Long());
    t.field("COUNT", db::Long());
    t.key("KEYID", {"ID"}).prim().autoNum();
    // Unique without regard to case, so "ANN" collides with a stored "Ann". A test that keeps
    // several rows must give each its own name.
    t.key("KEYNAME", {"NAME"}).uniq().nocase();
    // The caption and the quoted list go word for word into the message for a refused value. "9"
    // gives "The value of Queue must be in the list : 'QueueStart',...", although the values
    // compared are "1" to "4".
    t.validateInList("QUEUE", {"1", "2", "3", "4"}, "Queue", "'QueueStart','QueueStop','QueueDone','QueueAssigned'");
    return s;
}
// Field numbers within the Item record, in the order itemSchema() declares them. A field added or
// moved there has to be added or moved here too, or the tests read the wrong column.
enum F { ID, NAME, INFO, QUEUE, DAY, FEE, SCORE, LICENSE, COUNT };

// Four data entries followed by four buttons. The order of the controls is also the tab order that
// the accept pass follows, and one test compares that sequence exactly.
FormDecl itemForm()
{
    FormDecl d;
    d.table = db::TableId{0};
    d.window.procedure = QStringLiteral("UpdateItem");
    d.window.caption = QStringLiteral("Form Item");
    d.window.at = {0, 0, 200, 90};
    d.window.flags = SystemMenu;
    d.window.savePosition = false;
    d.window.controls = {
        entry(QStringLiteral("IT:ID"), QStringLiteral("@n-14"), {60, 4, 40, 10}),
        entry(QStringLiteral("IT:NAME"), QStringLiteral("@s20"), {60, 18, 80, 10}),
        entry(QStringLiteral("IT:INFO"), QStringLiteral("@s30"), {60, 32, 120, 10}),
        entry(QStringLiteral("IT:QUEUE"), QStringLiteral("@s2"), {60, 46, 20, 10}),
        button(QStringLiteral("?OK"), QStringLiteral("&OK"), {4, 70, 40, 14}),
        button(QStringLiteral("?CANCEL"), QStringLiteral("&Cancel"), {48, 70, 40, 14}),
        button(QStringLiteral("?SAVE"), QStringLiteral("&Save"), {92, 70, 40, 14}),
        button(QStringLiteral("?WRITE"), QStringLiteral("Write"), {136, 70, 40, 14}),
    };
    // Names the button that saves and keeps the form open, as against ?OK, which saves and closes.
    d.saveControl = QStringLiteral("?SAVE");
    // The field whose value the caption shows in brackets, as in "Record Will Be Changed  (5)" for
    // the record with ID 5.
    d.idField = QStringLiteral("IT:ID");
    // ?WRITE writes the record from its own handler, so a form opened for viewing has to disable
    // it.
    d.viewDisabled = {QStringLiteral("?WRITE")};
    return d;
}

// A form of entries with pictures (a date, a fee, a score, a number) and one without, each behind its prompt but
// the last.
FormDecl valuesForm()
{
    // Starts from itemForm() for the table and window settings, then drops what names controls
    // this form lacks. With idField empty, the caption number has to come from the table's
    // auto-numbered key.
    FormDecl d = itemForm();
    d.window.procedure = QStringLiteral("UpdateValues");
    d.idField.clear();
    d.saveControl.clear();
    d.viewDisabled.clear();
    // A prompt supplies the name used in error messages for the entry after it, without the
    // ampersand and colon: "Start &Date:" becomes "Start Date". IT:COUNT follows another entry
    // instead of a prompt, so its messages use the field name itself. DAY comes before FEE in tab
    // order, which decides the bad value reported first.
    d.window.controls = {
        prompt(QStringLiteral("&Name:"), {4, 4, 50, 10}),
        entry(QStringLiteral("IT:NAME"), QStringLiteral("@s20"), {60, 4, 80, 10}),
        prompt(QStringLiteral("Start &Date:"), {4, 18, 50, 10}),
        entry(QStringLiteral("IT:DAY"), QStringLiteral("@d17"), {60, 18, 50, 10}),
        prompt(QStringLiteral("Fee:"), {4, 32, 50, 10}),
        entry(QStringLiteral("IT:FEE"), QStringLiteral("@n$10.2"), {60, 32, 50, 10}),
        prompt(QStringLiteral("Score:"), {4, 46, 50, 10}),
        entry(QStringLiteral("IT:SCORE"), QStringLiteral("@n5.2B"), {60, 46, 30, 10}),
        prompt(QStringLiteral("ID License Type:"), {4, 60, 50, 10}),
        entry(QStringLiteral("IT:LICENSE"), QStringLiteral("@n-14"), {60, 60, 50, 10}),
        entry(QStringLiteral("IT:COUNT"), {}, {120, 60, 50, 10}),
        button(QStringLiteral("?OK"), QStringLiteral("&OK"), {4, 74, 40, 14}),
        button(QStringLiteral("?CANCEL"), QStringLiteral("&Cancel"), {48, 74, 40, 14}),
    };
    return d;
}

// What the tests let the form's hooks do.
struct Hooks {
    // Optional; when it is empty every control is answered with Done.
    std::function<FormProcedure::Accept(FormProcedure&, const QString&)> accept;
    // Each control that reached acceptControl(), in order, buttons included. It keeps growing over
    // a test, so clear it before comparing a single pass.
    QStringList accepted;
    // Counts completed saves. It must stay 0 after a cancel or a refused write.
    int afterSaves = 0;
};

// The UpdateItem form with its hooks routed to the fixture. The using declarations make callPicker
// and continueAccept public so that a test can call them from outside, through a static_cast that
// is valid because UpdateItem is registered to make this class.
class TestForm : public FormProcedure {
public:
    TestForm(Runtime& rt, db::ThreadContext& ctx, Hooks& hooks) : FormProcedure(rt, ctx, itemForm()), hooks_(hooks) {}
    using FormProcedure::callPicker;
    using FormProcedure::continueAccept;

protected:
    // Records the control first, then does the work of ?WRITE, and only then asks the test's hook,
    // so a control is logged even when the hook refuses it or leaves it pending.
    Accept acceptControl(const QString& control) override
    {
        hooks_.accepted.push_back(control);
        if (control == QLatin1String("?WRITE")) { // a button of the form that writes the record itself
            table().rec().set(INFO, QStringLiteral("written"));
            writeRecord();
        }
        return hooks_.accept ? hooks_.accept(*this, control) : Accept::Done;
    }
    void afterSave() override { ++hooks_.afterSaves; }

private:
    // Held by reference: the fixture owns the hooks, and its TearDown finishes the form before
    // they are destroyed.
    Hooks& hooks_;
};

// The list that calls the form (test::Host) is open on the thread context while the form runs.
class Form : public test::AppTest {
protected:
    void SetUp() override
    {
        // The schema is a member of the base fixture and is filled before openApp(), which
        // receives it. The procedures are registered before Host is called, and Host must be open
        // before any form, since open() calls forms through it.
        schema = itemSchema();
        ASSERT_NO_FATAL_FAILURE(openApp(schema, {}, QStringLiteral("Test.INI")));
        rt->registerProcedure(QStringLiteral("UpdateItem"), [this](Runtime& r, db::ThreadContext& c) {
            return std::make_unique<TestForm>(r, c, hooks);
        });
        registerForm(*rt, valuesForm());
        test::Host::registerIn(*rt);
        // Two contexts on one database, each with its own record buffers: ctx is the one the form
        // and its caller share, while other plays the second station and checks what is really in
        // the file.
        ctx = std::make_unique<db::ThreadContext>(*database);
        // Errors raised through ctx go to the runtime. The second station gets no such handler.
        ctx->setErrorHandler([this](const db::ErrorReport& e) { rt->reportError(e); });
        other = std::make_unique<db::ThreadContext>(*database);
        host = rt->call(QStringLiteral("Host"), *ctx, Request::None, nullptr, {});
        ASSERT_TRUE(host);
    }

    // Finishes the form before the host that called it, while both contexts still exist. Either
    // pointer may already be null, since a test can have closed its form.
    void TearDown() override
    {
        if (form)
            form->finish(Response::Cancelled);
        if (host)
            host->finish(Response::Completed);
        QApplication::processEvents();
    }

    // Another station adds a row; returns its ID.
    std::int64_t add(const QString& name, const QString& info)
    {
        // Clearing first keeps values of an earlier row out of this one. The ID is left unset and
        // read back after the insert, when the auto-numbered key has filled it.
        db::Table& t = other->table(0);
        t.rec().clear();
        t.rec().set(NAME, name);
        t.rec().set(INFO, info);
        t.rec().set(QUEUE, QStringLiteral("1"));
        EXPECT_TRUE(t.insert().ok());
        return t.rec().lng(ID);
    }
    // Reads the row afresh through the second context and returns a copy. It also leaves that row
    // in the second context's buffer, which the changed-by-another-station test uses to update it
    // right after the call.
    db::Record stored(std::int64_t id)
    {
        db::Table& t = other->table(0);
        t.rec().clear();
        t.rec().set(ID, id);
        EXPECT_TRUE(t.tryFetch(0).ok());
        return t.rec();
    }
    std::int64_t rows()
    {
        // Starts at -1 so that a failed count cannot pass for an empty table.
        std::int64_t n = -1;
        EXPECT_TRUE(other->table(0).count(n).ok());
        return n;
    }
    // The list puts the highlighted row into the thread's buffer.
    void load(std::int64_t id)
    {
        // Does in ctx what a list does before it calls a form; without it a Change, View or Delete
        // would work on whatever the buffer held. The assertion leaves only this helper, so the
        // calling test goes on after a failure.
        db::Table& t = ctx->table(0);
        t.rec().clear();
        t.rec().set(ID, id);
        ASSERT_TRUE(t.tryFetch(0).ok());
    }
    // The live buffer, shared with the open form, not a copy: it shows what the form has taken
    // from the screen, whereas stored() shows what has been written.
    db::Record& buffer() { return ctx->table(0).rec(); }

    void open(Request r, const QString& procedure = QStringLiteral("UpdateItem"))
    {
        // Emptied first so that the answer of an earlier run cannot satisfy a check on this one.
        // The callback fills it when the form finishes, and until then it stays empty.
        response.reset();
        host->call(procedure, r, [this](Response x) { response = x; });
        // May yield null when the procedure is no longer there, as can happen with a delete that
        // ends without a window. isOpen() covers both a null and a finished form.
        form = qobject_cast<FormProcedure*>(rt->find(procedure));
        QApplication::processEvents();
    }
    bool isOpen() const { return form && !form->isFinished(); }
    QLineEdit* edit(const char* control)
    {
        // Null if the control is missing or is no line edit. type() checks for that; the tests
        // that use the result directly do not.
        return qobject_cast<QLineEdit*>(form->window()->control(QLatin1String(control)));
    }
    void type(const char* control, const QString& text)
    {
        QLineEdit* e = edit(control);
        ASSERT_TRUE(e) << control;
        // Sets the text without key presses or a change of focus, so the record buffer need not
        // follow yet. The value gets there with the accept pass of a save or with an explicit
        // window()->update().
        e->setText(text);
    }
    void press(const char* control)
    {
        // QAbstractButton::click() does nothing on a disabled button, so that case posts the
        // Accepted event itself. This lets the View test check that the form refuses the command
        // and does not merely rely on the greyed button.
        auto* b = qobject_cast<QAbstractButton*>(form->window()->control(QLatin1String(control)));
        if (b && b->isEnabled())
            b->click();
        else // as if the control raised it, also when it is disabled
            form->window()->post({EventKind::Accepted, QString::fromLatin1(control).toUpper()});
        QApplication::processEvents();
    }
    QString title() const { return form->window()->widget()->windowTitle(); }

    std::unique_ptr<db::ThreadContext> ctx, other;
    QPointer<Procedure> host;
    QPointer<FormProcedure> form;
    Hooks hooks;
    std::optional<Response> response;
};

// A form registered by name makes its declaration when it first opens, once; a declaration of another name is a
// programming error found then.
TEST_F(Form, ALazilyDeclaredFormIsDeclaredOnceWhenItFirstOpens)
{
    // Counts runs of the declaration function: still 0 after registering, and 1 after two
    // openings.
    int made = 0;
    registerForm(*rt, QStringLiteral("UpdateLater"), [&made] {
        ++made;
        FormDecl d = itemForm();
        d.window.procedure = QStringLiteral("UpdateLater");
        return d;
    });
    // itemForm() calls itself UpdateItem, so the two names disagree. Registering it passes,
    // because the declaration has not been made yet; the first call makes it and throws.
    registerForm(*rt, QStringLiteral("UpdateMisnamed"), [] { return itemForm(); });
    EXPECT_EQ(made, 0);
    for (int round = 0; round < 2; ++round) {
        // The two rounds need different names because KEYNAME is unique and the first row stays in
        // the table.
        const QString name = round == 0 ? QStringLiteral("Ann") : QStringLiteral("Bo");
        const std::int64_t id = add(name, QStringLiteral("x"));
        load(id);
        open(Request::Change, QStringLiteral("UpdateLater"));
        ASSERT_TRUE(isOpen());
        EXPECT_EQ(edit("?IT:NAME")->text().trimmed(), name);
        form->finish(Response::Cancelled);
        QApplication::processEvents();
    }
    EXPECT_EQ(made, 1);
    EXPECT_THROW(host->call(QStringLiteral("UpdateMisnamed"), Request::Change, {}), std::logic_error);
}

// Priming already puts a row in the file, so OK has to update that row: the count is 1 before the
// form opens and still 1 afterwards, under the same ID.
TEST_F(Form, InsertOfPrimedRecordIsWrittenInPlaceByOk)
{
    ASSERT_TRUE(ctx->table(0).prime().ok()); // the list primes the new record: it is in the file already
    const std::int64_t id = buffer().lng(ID);
    ASSERT_EQ(rows(), 1);
    open(Request::Insert);
    ASSERT_TRUE(isOpen());
    EXPECT_EQ(title(), QStringLiteral("Record Will Be Added  (New)"));
    EXPECT_EQ(toolbarTipFor(ToolbarAction::Insert, form.data()), QStringLiteral("Save record and add another"));
    type("?IT:NAME", QStringLiteral("Ann"));
    press("?OK");

    EXPECT_EQ(response, Response::Completed);
    EXPECT_EQ(rows(), 1);
    const db::Record r = stored(id);
    EXPECT_EQ(r.str(NAME), QStringLiteral("Ann"));
    EXPECT_EQ(r.str(QUEUE), QStringLiteral("2")); // the table's default from the prime
    EXPECT_EQ(hooks.afterSaves, 1);
}

// Cancelling an insert has to delete the primed row, and only that one: the table goes from 1 row
// to 2 when the form opens and back to 1, with "Kept" left.
TEST_F(Form, InsertCancelRemovesTheNewRecordAfterConfirmingChanges)
{
    add(QStringLiteral("Kept"), {});
    open(Request::Insert); // not primed by the caller: the form primes it itself
    ASSERT_TRUE(isOpen());
    ASSERT_EQ(rows(), 2);
    type("?IT:NAME", QStringLiteral("Carl"));
    // Each entry is the index of the button pressed in the next question. Once the list is used up
    // a question gets the first button, which is why the second cancel below counts as "Yes".
    answers = {1}; // "No"
    press("?CANCEL");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, QStringLiteral("Changes will be lost!"));
    EXPECT_EQ(messages[0].text, QStringLiteral("Are you sure you want to cancel?"));
    EXPECT_TRUE(isOpen());
    EXPECT_FALSE(response);

    press("?CANCEL"); // "Yes"
    EXPECT_EQ(response, Response::Cancelled);
    EXPECT_EQ(rows(), 1); // the new record went again
    EXPECT_EQ(hooks.afterSaves, 0);
}

TEST_F(Form, PlainWriteOfTheFormDoesNotMakeTheInsertFinal)
{
    // A button of the form writes the new record itself; OK still saves that one record, Cancel still removes it.
    for (const char* end : {"?OK", "?CANCEL"}) {
        SCOPED_TRACE(end);
        // Counted afresh in each round. With ?OK the table goes from 0 rows to 1 and stays there;
        // with ?CANCEL it goes from 1 to 2 and back to 1.
        const std::int64_t before = rows();
        open(Request::Insert);
        // The control's name doubles as the item's name, which keeps the two rounds from colliding
        // on the unique key.
        type("?IT:NAME", QString::fromLatin1(end));
        press("?WRITE");
        ASSERT_EQ(rows(), before + 1);
        EXPECT_EQ(stored(buffer().lng(ID)).str(INFO), QStringLiteral("written"));
        press(end);
        // Compared through string_view because comparing two literals as pointers would compare
        // addresses, not text.
        EXPECT_EQ(response, end == std::string_view("?OK") ? Response::Completed : Response::Cancelled);
        EXPECT_EQ(rows(), before + (end == std::string_view("?OK") ? 1 : 0));
    }
}

// Covers both ways out of a change: untouched, it closes without a question; edited, it asks once
// and then restores the caller's buffer to the row as loaded.
TEST_F(Form, CancelWithoutChangesClosesAtOnceAndGivesTheBufferBack)
{
    const std::int64_t id = add(QStringLiteral("Ann"), QStringLiteral("dojo"));
    load(id);
    open(Request::Change);
    ASSERT_TRUE(isOpen());
    EXPECT_EQ(title(), QStringLiteral("Record Will Be Changed  (%1)").arg(id));
    press("?CANCEL");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(response, Response::Cancelled);

    load(id);
    open(Request::Change);
    type("?IT:NAME", QStringLiteral("Abandoned"));
    press("?CANCEL"); // "Yes"
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(response, Response::Cancelled);
    EXPECT_EQ(buffer().str(NAME), QStringLiteral("Ann")); // the caller's buffer as it came
    EXPECT_EQ(stored(id).str(NAME), QStringLiteral("Ann"));
}

TEST_F(Form, ChangeWithoutEditsWritesNothing)
{
    const std::int64_t id = add(QStringLiteral("Ann"), {});
    // The version shows whether a row was written at all, even when a write would have left the
    // same values in it.
    const std::int64_t version = stored(id).version();
    load(id);
    open(Request::Change);
    press("?OK");
    EXPECT_EQ(response, Response::Completed);
    EXPECT_EQ(stored(id).version(), version);
}

TEST_F(Form, ChangedByAnotherStationIsShownAndTheUsersValuesRecalledWithTheHistoryKey)
{
    const std::int64_t id = add(QStringLiteral("Ann"), QStringLiteral("dojo A"));
    load(id);
    open(Request::Change);
    // Only on the screen so far. The save has to find the other station's write before this name
    // reaches the file.
    type("?IT:NAME", QStringLiteral("Anna"));

    // another station writes another field of the record meanwhile
    stored(id);
    // Works on the buffer that stored(id) has just filled, so the update goes out with the row's
    // current version and succeeds.
    other->table(0).rec().set(INFO, QStringLiteral("dojo B"));
    ASSERT_TRUE(other->table(0).update().ok());

    press("?OK");
    ASSERT_TRUE(isOpen());
    EXPECT_FALSE(response);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, QStringLiteral("Record Was Not Updated"));
    EXPECT_EQ(messages[0].text, QStringLiteral("This record was changed by another station. Those changes will now be "
                                               "displayed. Use the Ditto Button or Ctrl+H to recall your changes."));
    EXPECT_EQ(edit("?IT:NAME")->text().trimmed(), QStringLiteral("Ann")); // the stored record, displayed
    EXPECT_EQ(edit("?IT:INFO")->text().trimmed(), QStringLiteral("dojo B"));
    EXPECT_EQ(stored(id).str(NAME), QStringLiteral("Ann"));

    // the Ditto button (the toolbar's history) on the name brings the user's value back
    form->window()->select(QStringLiteral("?IT:NAME"));
    // History is available once an entry is selected, since it recalls the value of that one
    // field.
    ASSERT_TRUE(form->toolbarEnabled(ToolbarAction::History));
    form->takeToolbar(ToolbarAction::History);
    EXPECT_EQ(buffer().str(NAME), QStringLiteral("Anna"));
    EXPECT_EQ(edit("?IT:NAME")->text().trimmed(), QStringLiteral("Anna"));

    // The form took over the other station's version when it displayed the row, so this second
    // save meets no conflict and changes only the name.
    press("?OK");
    EXPECT_EQ(response, Response::Completed);
    const db::Record r = stored(id);
    EXPECT_EQ(r.str(NAME), QStringLiteral("Anna"));
    EXPECT_EQ(r.str(INFO), QStringLiteral("dojo B")); // the other station's change stays
}

TEST_F(Form, DuplicateKeyKeepsTheFormOpenAndStopsTheStepsAfterTheWrite)
{
    add(QStringLiteral("Ann"), {});
    // The primed row is in the file from here on, so the table already holds two rows. The failed
    // save must not lose it, and the good save must not add a third.
    ASSERT_TRUE(ctx->table(0).prime().ok());
    open(Request::Insert);
    type("?IT:NAME", QStringLiteral("ANN")); // the key ignores case
    press("?OK");
    ASSERT_TRUE(isOpen());
    EXPECT_FALSE(response);
    EXPECT_EQ(hooks.afterSaves, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, QStringLiteral("Duplicate Key Error"));
    EXPECT_TRUE(
        messages[0].text.startsWith(QStringLiteral("Adding this record creates a duplicate entry for the key: ")))
        << messages[0].text.toStdString();
    EXPECT_TRUE(ctx->table(0).isPrimed()); // still the new record: Cancel would remove it

    type("?IT:NAME", QStringLiteral("Bea"));
    press("?OK");
    EXPECT_EQ(response, Response::Completed);
    EXPECT_EQ(rows(), 2);
}

// The check happens before the write: the stored queue is still "1" after the refusal, and the
// same open form saves once the value is in the list.
TEST_F(Form, ValidationMessageKeepsTheFormOpenOnTheField)
{
    const std::int64_t id = add(QStringLiteral("Ann"), {});
    load(id);
    open(Request::Change);
    type("?IT:QUEUE", QStringLiteral("9"));
    press("?OK");
    ASSERT_TRUE(isOpen());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, QStringLiteral("Value Error"));
    EXPECT_EQ(messages[0].text, QStringLiteral("The value of Queue must be in the list : "
                                               "'QueueStart','QueueStop','QueueDone','QueueAssigned'."));
    EXPECT_EQ(stored(id).str(QUEUE), QStringLiteral("1"));

    type("?IT:QUEUE", QStringLiteral("3"));
    press("?OK");
    EXPECT_EQ(response, Response::Completed);
    EXPECT_EQ(stored(id).str(QUEUE), QStringLiteral("3"));
}

TEST_F(Form, DeleteAsksWithoutShowingTheWindow)
{
    struct Case {
        int answer;
        Response response;
        bool deleted;
    };
    // Answer 1 is "No" and 0 is "Yes". The row of the first case survives, so the second needs a
    // different name, "Ann0" after "Ann1"; its count goes from 2 to 1.
    for (const Case c : {Case{1, Response::Cancelled, false}, Case{0, Response::Completed, true}}) {
        SCOPED_TRACE(c.answer);
        const std::int64_t id = add(QStringLiteral("Ann%1").arg(c.answer), {});
        const std::int64_t before = rows();
        load(id);
        messages.clear();
        answers = {c.answer};
        open(Request::Delete);
        EXPECT_EQ(response, c.response);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].title, QStringLiteral("Confirm Delete"));
        EXPECT_EQ(messages[0].text, QStringLiteral("Are you sure you want to delete the highlighted record?"));
        // No control was accepted, so the delete went through without an accept pass or any of the
        // form's buttons.
        EXPECT_TRUE(hooks.accepted.isEmpty());
        EXPECT_EQ(rows(), before - (c.deleted ? 1 : 0));
    }
}

// Tries each way a form could write under View: typed text, the form's own write button, save and
// stay, a picker and OK. The version check catches a write that left the values equal, and the
// last line checks that the shared buffer was not altered either.
TEST_F(Form, ViewWritesNothingWhateverTheUserDoes)
{
    const std::int64_t id = add(QStringLiteral("Ann"), QStringLiteral("dojo"));
    const std::int64_t version = stored(id).version();
    load(id);
    open(Request::View);
    ASSERT_TRUE(isOpen());
    EXPECT_EQ(title(), QStringLiteral("View Record"));
    EXPECT_TRUE(edit("?IT:NAME")->isReadOnly());
    EXPECT_FALSE(form->window()->control(QStringLiteral("?WRITE"))->isEnabled());
    EXPECT_FALSE(form->toolbarEnabled(ToolbarAction::Next));
    EXPECT_FALSE(form->toolbarEnabled(ToolbarAction::History));

    type("?IT:NAME", QStringLiteral("Typed"));
    press("?WRITE"); // a button that writes the record itself, raised although disabled
    press("?SAVE");
    EXPECT_TRUE(isOpen());
    std::optional<Response> picked;
    // The callback is answered with Cancelled before callPicker() returns; the two procedures
    // counted next are Host and this form.
    static_cast<TestForm*>(form.data())->callPicker(QStringLiteral("Host"), [&](Response x) { picked = x; });
    EXPECT_EQ(picked, Response::Cancelled); // no picker opens under view
    EXPECT_EQ(rt->openProcedures().size(), 2);
    press("?OK");
    // OK answers Cancelled here, so the caller does not take the row for changed.
    EXPECT_EQ(response, Response::Cancelled);
    const db::Record r = stored(id);
    EXPECT_EQ(r.version(), version);
    EXPECT_EQ(r.str(NAME), QStringLiteral("Ann"));
    EXPECT_EQ(r.str(INFO), QStringLiteral("dojo"));
    EXPECT_EQ(buffer().str(INFO), QStringLiteral("dojo"));
}

TEST_F(Form, AcceptAllPassRunsEveryDataControlInTabOrderAndARefusalStopsTheSave)
{
    const std::int64_t id = add(QStringLiteral("Ann"), {});
    load(id);
    // NAME composes INFO, whose own entry comes later in the same pass. The old text on the screen
    // must therefore not overwrite the composed value, which the "Bea!" in the file proves at the
    // end.
    hooks.accept = [](FormProcedure& f, const QString& c) {
        if (c == QLatin1String("?IT:NAME")) // a handler that composes another field
            f.table().rec().set(INFO, f.table().rec().str(NAME) + QStringLiteral("!"));
        if (c == QLatin1String("?IT:QUEUE") && f.table().rec().str(QUEUE) == QLatin1String("4"))
            return FormProcedure::Accept::Refused; // a lookup that puts the cursor back
        return FormProcedure::Accept::Done;
    };
    open(Request::Change);
    type("?IT:NAME", QStringLiteral("Bea"));
    type("?IT:QUEUE", QStringLiteral("4"));
    // Drops what opening the form and typing may have logged, so that the list holds just the pass
    // started by OK.
    hooks.accepted.clear();
    press("?OK");
    // The button that was pressed comes first, then the data entries in tab order; the other
    // buttons take no part. The refusal comes at the last entry, after NAME has run, and still
    // nothing is written.
    EXPECT_EQ(hooks.accepted, (QStringList{"?OK", "?IT:ID", "?IT:NAME", "?IT:INFO", "?IT:QUEUE"}));
    ASSERT_TRUE(isOpen());
    EXPECT_EQ(stored(id).str(NAME), QStringLiteral("Ann"));

    type("?IT:QUEUE", QStringLiteral("3"));
    press("?OK");
    EXPECT_EQ(response, Response::Completed);
    EXPECT_EQ(stored(id).str(INFO), QStringLiteral("Bea!"));
}

// A handler that answers Pending suspends the pass at INFO. continueAccept(false) drops the save
// and leaves the form open; continueAccept(true) goes on to the remaining entries and the write.
TEST_F(Form, PendingHandlerHoldsTheSaveUntilItAnswers)
{
    const std::int64_t id = add(QStringLiteral("Ann"), {});
    load(id);
    hooks.accept = [](FormProcedure&, const QString& c) {
        return c == QLatin1String("?IT:INFO") ? FormProcedure::Accept::Pending : FormProcedure::Accept::Done;
    };
    open(Request::Change);
    type("?IT:NAME", QStringLiteral("Bea"));
    press("?OK");
    ASSERT_TRUE(form->inAcceptPass());
    static_cast<TestForm*>(form.data())->continueAccept(false); // the picker was cancelled
    EXPECT_FALSE(form->inAcceptPass());
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(stored(id).str(NAME), QStringLiteral("Ann"));

    // The refused pass is over, so this starts a new one from the first entry, and it waits at
    // INFO again.
    press("?OK");
    static_cast<TestForm*>(form.data())->continueAccept(true);
    EXPECT_EQ(response, Response::Completed);
    EXPECT_EQ(stored(id).str(NAME), QStringLiteral("Bea"));

    // Cancel gives up a save that waits for its handler; the late answer saves nothing
    load(id);
    open(Request::Change);
    type("?IT:NAME", QStringLiteral("Cid"));
    press("?OK");
    ASSERT_TRUE(form->inAcceptPass());
    // A second guarded pointer, because the form may be deleted once it is cancelled; the late
    // answer is then given only if it still exists.
    QPointer<FormProcedure> waiting = form;
    press("?CANCEL"); // "Yes"
    EXPECT_EQ(response, Response::Cancelled);
    if (waiting)
        static_cast<TestForm*>(waiting.data())->continueAccept(true);
    EXPECT_EQ(stored(id).str(NAME), QStringLiteral("Bea"));
}

// After the save the form is an ordinary change of the new row, so Cancel no longer deletes it.
// The row count of 1 after the cancel is the proof.
TEST_F(Form, SaveAndStayTurnsAnInsertIntoAChangeThatCancelKeeps)
{
    open(Request::Insert);
    type("?IT:NAME", QStringLiteral("Bob"));
    press("?SAVE");
    ASSERT_TRUE(isOpen());
    EXPECT_EQ(form->mode(), Request::Change);
    const std::int64_t id = buffer().lng(ID);
    EXPECT_EQ(stored(id).str(NAME), QStringLiteral("Bob"));
    // the caption (and the frame's title) follow: the form now changes record `id`
    EXPECT_EQ(title(), QStringLiteral("Record Will Be Changed  (%1)").arg(id));
    EXPECT_EQ(form->frameWidget()->windowTitle(), title());
    EXPECT_EQ(form->actionMessage(), QStringLiteral("Record Will Be Changed"));

    // Ctrl+H recalls the value of the record last saved
    type("?IT:NAME", QStringLiteral("Robert"));
    // Takes the typed text from the screen into the buffer, so the recall below has a different
    // value to replace.
    form->window()->update();
    ASSERT_EQ(buffer().str(NAME), QStringLiteral("Robert"));
    // Sent straight to the entry, so the test does not depend on which window the desktop has made
    // active.
    QKeyEvent ctrlH(QEvent::KeyPress, Qt::Key_H, Qt::ControlModifier);
    QApplication::sendEvent(edit("?IT:NAME"), &ctrlH);
    EXPECT_EQ(edit("?IT:NAME")->text().trimmed(), QStringLiteral("Bob"));

    press("?CANCEL"); // nothing changed since the save: no question
    EXPECT_EQ(response, Response::Cancelled);
    EXPECT_EQ(rows(), 1);

    // the history lives on for the next run of the form on this thread
    load(id);
    open(Request::Change);
    type("?IT:NAME", QStringLiteral("Other"));
    form->window()->update();
    form->recallHistory(QStringLiteral("?IT:NAME"));
    EXPECT_EQ(buffer().str(NAME), QStringLiteral("Bob"));
}

// The form only saves, closes and leaves the requested move with the thread context. The list
// collects it from there, and reading it clears it, so one click cannot move the list twice.
TEST_F(Form, ToolbarSaveCommandSavesClosesAndLeavesTheMoveToTheList)
{
    const std::int64_t id = add(QStringLiteral("Ann"), {});
    load(id);
    open(Request::Change);
    EXPECT_TRUE(form->toolbarEnabled(ToolbarAction::Next));
    // The command is off while a change is being edited, but its tip is still defined, as checked
    // below.
    EXPECT_FALSE(form->toolbarEnabled(ToolbarAction::Delete));
    EXPECT_EQ(toolbarTipFor(ToolbarAction::Next, form.data()), QStringLiteral("Save changes and go to next record"));
    EXPECT_EQ(toolbarTipFor(ToolbarAction::PriorPage, form.data()),
              QStringLiteral("Save changes and page up to record"));
    EXPECT_EQ(toolbarTipFor(ToolbarAction::Insert, form.data()), QStringLiteral("Save this record and add a new one"));
    EXPECT_EQ(toolbarTipFor(ToolbarAction::Delete, form.data()), QStringLiteral("Delete This Record"));
    type("?IT:INFO", QStringLiteral("moved on"));
    form->takeToolbar(ToolbarAction::Next);
    QApplication::processEvents();
    EXPECT_EQ(response, Response::Completed);
    EXPECT_EQ(stored(id).str(INFO), QStringLiteral("moved on"));
    EXPECT_EQ(FormProcedure::takeToolbarMove(*ctx), ToolbarAction::Next);
    EXPECT_EQ(FormProcedure::takeToolbarMove(*ctx), std::nullopt); // taken once
}

} // namespace

// Runs each bad value in a form of its own, together with a good name that must not be saved
// either. The focus is read from the window, not the application, so the check holds even when the
// window is not active.
TEST_F(Form, ABadValueShowsWhatTheControlTakesKeepsTheFocusThereAndSavesNothing)
{
    const std::int64_t id = add(QStringLiteral("Ann"), {});
    const std::int64_t version = stored(id).version();
    struct Case {
        const char* control;
        const char* typed;
        const char* message;
    };
    // The tighter of field and picture sets the limit. FEE is Decimal(7, 2), so it stops at
    // 99999.99 although its picture has room for 123456.00; SCORE could store 999.99, but its
    // picture stops at 99.99. Dates are read day first, so "3/15/2025" asks for month 15. The
    // plain numbers have the range of a 32-bit integer, which 3000000000 exceeds.
    const Case cases[] = {
        {"?IT:DAY", "31/02/2025", "The value of Start Date must be a date in the form dd/mm/yyyy."},
        {"?IT:DAY", "3/15/2025", "The value of Start Date must be a date in the form dd/mm/yyyy."},
        {"?IT:DAY", "tomorrow", "The value of Start Date must be a date in the form dd/mm/yyyy."},
        {"?IT:FEE", "abc", "The value of Fee must be a number from 0 to 99999.99."},
        {"?IT:FEE", "-10", "The value of Fee must be a number from 0 to 99999.99."},
        {"?IT:FEE", "123456.00", "The value of Fee must be a number from 0 to 99999.99."}, // fits the picture only
        {"?IT:SCORE", "123.456", "The value of Score must be a number from 0 to 99.99."},
        {"?IT:LICENSE", "abc", "The value of ID License Type must be a number from -2147483648 to 2147483647."},
        {"?IT:COUNT", "abc", "The value of IT:COUNT must be a number from -2147483648 to 2147483647."},
        {"?IT:COUNT", "3000000000", "The value of IT:COUNT must be a number from -2147483648 to 2147483647."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + c.typed);
        load(id);
        open(Request::Change, QStringLiteral("UpdateValues"));
        ASSERT_TRUE(isOpen());
        // Cleared after opening and before typing, so the single message counted below is the one
        // from this save.
        messages.clear();
        type("?IT:NAME", QStringLiteral("Changed"));
        type(c.control, QString::fromLatin1(c.typed));
        press("?OK");
        EXPECT_TRUE(isOpen());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].title, QStringLiteral("Value Error"));
        EXPECT_EQ(messages[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(form->window()->widget()->focusWidget(), edit(c.control));
        EXPECT_EQ(stored(id).version(), version); // nothing written, not even the good name
        // Ends the form directly, without the question that the Cancel button would ask about the
        // typed name.
        form->finish(Response::Cancelled);
        QApplication::processEvents();
    }

    // Mended, the same form saves.
    load(id);
    open(Request::Change, QStringLiteral("UpdateValues"));
    type("?IT:DAY", QStringLiteral("31/02/2025"));
    press("?OK");
    type("?IT:DAY", QStringLiteral("28/02/2025"));
    // Discards the complaint about 31/02/2025, so that an empty list afterwards means the mended
    // date raised none.
    messages.clear();
    press("?OK");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(response, Response::Completed);
    EXPECT_EQ(stored(id).value(DAY), db::Value(QDate(2025, 2, 28)));
}

// A bad value left for another entry is reported at that moment and the focus goes where the user put it, so the
// next typing lands there; OK reports the value again and takes the focus back to it.
TEST_F(Form, LeavingABadValueSaysSoAtOnceAndLetsTheFocusGo)
{
    const std::int64_t id = add(QStringLiteral("Ann"), {});
    load(id);
    open(Request::Change, QStringLiteral("UpdateValues"));
    QWidget* window = form->frameWidget();
    // Real focus changes need an active window, so the test waits for it before moving between
    // entries.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    edit("?IT:DAY")->setFocus(Qt::MouseFocusReason);
    edit("?IT:DAY")->selectAll();
    // Real key presses instead of type(), because the check under test runs when an edited entry
    // loses the focus. Month 20 makes the date bad; selecting all first makes the typing replace
    // what was there.
    QTest::keyClicks(edit("?IT:DAY"), QStringLiteral("12/20/2026"));
    edit("?IT:NAME")->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("The value of Start Date must be a date in the form dd/mm/yyyy."));
    EXPECT_EQ(QApplication::focusWidget(), edit("?IT:NAME"));
    edit("?IT:NAME")->selectAll();
    // Sent to whatever holds the focus, not to the name entry by name: had the message pulled the
    // focus back, "Org" would land in the date.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Org"));
    EXPECT_EQ(edit("?IT:NAME")->text(), "Org");
    EXPECT_EQ(edit("?IT:DAY")->text(), "12/20/2026");

    messages.clear();
    press("?OK");
    EXPECT_TRUE(isOpen());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, QStringLiteral("Value Error"));
    EXPECT_EQ(form->window()->widget()->focusWidget(), edit("?IT:DAY"));
}

TEST_F(Form, SeveralBadValuesAreShownOneAtATimeAndCancelAsksOnlyWhetherToLoseThem)
{
    const std::int64_t id = add(QStringLiteral("Ann"), {});
    load(id);
    open(Request::Change, QStringLiteral("UpdateValues"));
    // Typed before the date although it comes after it in tab order, which shows that the report
    // follows the tab order and not the order of typing.
    type("?IT:FEE", QStringLiteral("abc"));
    type("?IT:DAY", QStringLiteral("99/99/9999"));
    press("?OK");
    ASSERT_EQ(messages.size(), 1u); // the first in tab order
    EXPECT_EQ(messages[0].text, QStringLiteral("The value of Start Date must be a date in the form dd/mm/yyyy."));
    EXPECT_EQ(form->window()->widget()->focusWidget(), edit("?IT:DAY"));

    messages.clear();
    answers = {0}; // "Yes"
    press("?CANCEL");
    // Just the question about losing changes: the bad date and fee are not reported again on the
    // way out.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, QStringLiteral("Changes will be lost!"));
    EXPECT_EQ(response, Response::Cancelled);
}

// Both modes are checked: a change shows the row's number, while an insert shows "(New)" although
// the primed row may already have one.
TEST_F(Form, EveryUpdateFormNumbersItsCaptionByTheTablesOwnNumber)
{
    // valuesForm() names no id field: the table's auto-numbered key gives it
    const std::int64_t id = add(QStringLiteral("Ann"), {});
    load(id);
    open(Request::Change, QStringLiteral("UpdateValues"));
    ASSERT_TRUE(isOpen());
    EXPECT_EQ(title(), QStringLiteral("Record Will Be Changed  (%1)").arg(id));
    form->finish(Response::Cancelled);
    QApplication::processEvents();
    open(Request::Insert, QStringLiteral("UpdateValues"));
    ASSERT_TRUE(isOpen());
    EXPECT_EQ(title(), QStringLiteral("Record Will Be Added  (New)"));
}
