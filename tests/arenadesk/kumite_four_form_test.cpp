// The four-competitor bracket form and the three bracket event lists against a temporary data folder: the form's
// opening defaults, results from a scoreboard brought in by "Get Results" and advanced, "SAVE Event And Continue"
// stamping the size, view mode storing nothing; each list's description, its tint by size, and the four list's
// "Button" following its rows.
#include <gtest/gtest.h>
#include <QAction>

#include <QAbstractButton>
#include <QApplication>

#include "arenadesk/kumite/bracket_list.h"
#include "arenadesk/kumite/kumite.h"
#include "kumite_rules/registrations.h"
#include "database/fields/KumiteIndividual.h"
#include "framework/builder.h"
#include "framework/list.h"
#include "framework/list_model.h"
#include "bracket_form_fixture.h"
#include "support/declared_texts.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;

namespace {

// Stores a bracket event, opens it in the form by its ID, presses controls by name and reads the
// record back, so the form tests judge what reached storage rather than what the window shows. The
// event starts from registered(), from a draw of byes or from the fixture's bare record. The last
// two tests turn to the lists: one compares declarations without opening a window, the other
// starts a list and watches its controls before and after a row is stored.
const QString kForm = QStringLiteral("UpdateKumiteIndividual4");

// Binds the shared bracket fixture to kForm. The last test borrows it only for its runtime and
// storage and opens a list instead of the form.
class FourForm : public test::BracketFormTest {
protected:
    FourForm() : BracketFormTest(kForm, {}) {}
};

// Fills an event with four competitors in draw order: Ana meets Bea in the first semi-final and
// Cruz meets Dora in the second. The expected names in the tests below all follow from this order.
void registered(Record& r)
{
    r.set(f::KE24::REGISRC1B, DecimalValue::fromInt(1));
    kumite::setRegistrations(r, {{"Ana", "D1"}, {"Bea", "D2"}, {"Cruz", "D3"}, {"Dora", "D4"}});
    kumite::registerCompetitors(r, 4);
}

TEST_F(FourForm, ScoreboardResultsComeInWithGetResultsAndAdvanceInOnePress)
{
    const std::int64_t id = storeEvent(registered);
    open(id, Request::Change);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->window()->widget()->windowTitle(), QStringLiteral("Record Will Be Changed  (%1)").arg(id));
    EXPECT_EQ(stored(id).str(f::KE24::MODALIDAD), QStringLiteral("Kumite Individual 4"));
    EXPECT_EQ(stored(id).str(f::KE24::TATAMIMATSNO), QStringLiteral("TATAMI MAT 1"));

    press(QStringLiteral("?BUTTON8:3")); // the final's bout list: the advance waits for "Get Results"
    EXPECT_FALSE(enabled(QStringLiteral("?BUTTON9")));
    // The scoreboards store both semi-finals, the final and the bronze bout.
    Table& t = other->table(t::KumiteIndividual);
    // The whole stored record is copied into this buffer first, so the update changes just the
    // flags set below and keeps the names already registered.
    t.rec() = stored(id);
    // Bea wins the first semi-final, Cruz the second, Cruz the final and Ana the bronze bout. Both
    // semi-finals go to the competitor listed second or first in turn, so a mix-up of sides would
    // show in the names checked below.
    for (const char* flag : {"RESULTADOC2B", "RESULTADOC3B", "RRONDAA2A", "RREPECA1W"})
        t.rec().set(t.rec().indexOf(flag), DecimalValue::fromInt(1));
    t.rec().set(f::KE24::ONDECK5, DecimalValue::fromInt(1));
    ASSERT_TRUE(t.update().ok());

    // The update went through another context, so the form has to fetch the results before it can
    // advance them; the advance button becoming enabled is the sign that it did.
    press(QStringLiteral("?BUTTON10"));
    EXPECT_TRUE(enabled(QStringLiteral("?BUTTON9")));
    press(QStringLiteral("?BUTTON9"));
    const Record r = stored(id);
    // One press has to fill the final from the semi-finals and then the places from the final: Bea
    // and Cruz move up, Cruz takes gold and Bea silver.
    EXPECT_EQ(text(r, "CRONDAA2R"), QStringLiteral("Bea"));
    EXPECT_EQ(text(r, "CRONDAA2A"), QStringLiteral("Cruz"));
    EXPECT_EQ(text(r, "PRIMERLUGARORO"), QStringLiteral("Cruz"));
    EXPECT_EQ(text(r, "SEGUNDOLUGARPLATA"), QStringLiteral("Bea"));
    // The beaten semi-finalists, Ana and Dora, meet for bronze; Ana's win puts her third and Dora
    // fourth.
    EXPECT_EQ(text(r, "SUPERTERCERLUGARBRONCE"), QStringLiteral("Ana"));
    EXPECT_EQ(text(r, "CUARTOLUGARBRONCE"), QStringLiteral("Dora"));
    EXPECT_EQ(text(r, "READYCOMPETITORAKA"), QStringLiteral("Ana")); // on-deck 5: the bronze bout
    EXPECT_EQ(text(r, "READYCOMPETITORAO"), QStringLiteral("Dora"));
}

TEST_F(FourForm, SaveAndContinueAdvancesStampsTheSizeAndStaysOpen)
{
    const std::int64_t id = storeEvent([](Record& r) {
        registered(r);
        // Only the first semi-final has a result, so a single winner and a single loser can move
        // on.
        r.set(f::KE24::RESULTADOC1B, DecimalValue::fromInt(1));
    });
    open(id, Request::Change);
    ASSERT_TRUE(form);
    press(QStringLiteral("?SAVE"));
    // Lets any work the press left in the event queue run before the record is read back.
    QApplication::processEvents();
    const Record r = stored(id);
    // Ana won, so she goes to the final, while Bea goes to the bronze bout.
    EXPECT_EQ(text(r, "CRONDAA2R"), QStringLiteral("Ana"));
    EXPECT_EQ(text(r, "CREPECA1W"), QStringLiteral("Bea"));
    EXPECT_EQ(r.dec(f::KE24::KEYDE4816).toInt(), 4);
    EXPECT_TRUE(rt->find(kForm)) << "the form stays open";
}

TEST_F(FourForm, SavingADrawWithByesOpensNoPicker)
{
    const std::int64_t id = storeEvent([](Record& r) {
        // Four identical entries, each with BYE in both of its texts, so the draw is full although
        // it names no competitor.
        kumite::setRegistrations(r, std::vector<kumite::Entry>(4, {QStringLiteral("BYE"), QStringLiteral("BYE")}));
    });
    open(id, Request::Change);
    ASSERT_TRUE(form);
    // Drops whatever opening the form may have reported, so the check below sees only messages
    // caused by OK.
    messages.clear();
    press(QStringLiteral("?OK"));
    QApplication::processEvents();
    // The streamed text is evaluated only when the check fails, that is when there is a message,
    // so front() is not called on an empty list.
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString(); // no picker called, none missing
    EXPECT_FALSE(rt->find(kForm)) << "the form saved and closed";
    EXPECT_EQ(text(stored(id), "REGIS3ROJO"), QStringLiteral("BYE"));
}

TEST_F(FourForm, ViewStoresNothingAndDisablesWhatWrites)
{
    // The event carries a result that has not been advanced. If a press in view mode did advance
    // it, names would move and the comparison at the end would fail.
    const std::int64_t id = storeEvent([](Record& r) {
        registered(r);
        r.set(f::KE24::RESULTADOC1B, DecimalValue::fromInt(1));
    });
    const Record before = stored(id);
    open(id, Request::View);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->window()->widget()->windowTitle(), QStringLiteral("View Record")) << "it says it is read-only";
    for (const char* c : {"?BUTTON9", "?BUTTON10", "?BUTTON8", "?BUTTON11", "?CALLLOOKUP", "?CALLLOOKUP:6"})
        EXPECT_FALSE(enabled(QString::fromLatin1(c))) << c;
    // These presses cover a result flag, other buttons, the save and the advance button already
    // found disabled above.
    for (const char* c : {"?KE24:RESULTADOC2B", "?BUTTON6", "?BUTTON2", "?SAVE", "?BUTTON9"})
        press(QString::fromLatin1(c));
    // the three prints write nothing: a view prints them too, each with the event's ID in its key
    expectPrintsOf(id, "?BUTTON7", "?BUTTON4");
    // Comparing every value, not just the result fields, also catches a stray stamp or default
    // written on opening.
    EXPECT_EQ(stored(id).values(), before.values());
}

// Accepting the event code stores the record first, then looks the code up.
TEST_F(FourForm, TheEventCodesAcceptanceStoresTheRecordBeforeItsLookup)
{
    const std::int64_t id = storeEvent();
    open(id, Request::Change);
    ASSERT_TRUE(form);
    // The category goes straight into the form's record buffer, past its control, so it can reach
    // storage only if accepting the event code writes the record.
    ctx->table(t::KumiteIndividual).rec().set(f::KE24::CATEGORIA, QStringLiteral("Cadets"));
    form->window()->post({EventKind::Accepted, QStringLiteral("?KE24:CODIGODEEVENTO")});
    QApplication::processEvents();
    EXPECT_EQ(stored(id).str(f::KE24::CATEGORIA).trimmed(), QStringLiteral("Cadets"));
}

// ------------------------------------------------------------------------------------------------ the lists

TEST(BracketListDescriptions, EachSizeHasItsFormColumnsAndTournamentTab)
{
    // What one list size must declare. Column titles are compared exactly and in order, so the
    // leading space in " Date" and the repeated "Division" of the eight list count.
    struct Case {
        int size;
        const char* name;
        const char* form;
        QStringList columns;
        int tournamentTab; // the one tab limited to the active tournament
        size_t tabs;
        size_t searchFields;
    };
    const Case cases[] = {
        {16,
         "BrowseKumiteIndividual16",
         "UpdateKumiteIndividual16",
         {"Match Result", "Individual Kumite ID", "Event Date", "Event Code", "Tournament Name", "Address", "Category",
          "Division", "Modality", "Full Name"},
         7,
         9,
         11},
        {8,
         "BrowseKumiteIndividual",
         "UpdateKumiteIndividual",
         {"Match Result", "Event ID number", " Date", "Event Code", "Category", "Division", "Modality", "Division",
          "Tournament Name"},
         2,
         8,
         9},
        {4,
         "BrowseKumiteIndividual4",
         "UpdateKumiteIndividual4",
         {"Match Result", "Individual Kumite ID", "Event Date", "Event Code", "Category", "Division", "Modality",
          "Tournament Name"},
         1,
         8,
         9},
    };
    for (const Case& c : cases) {
        const arenadesk::kumite::BracketListDescription* description =
            arenadesk::kumite::bracketListDescription(QLatin1String(c.name));
        ASSERT_NE(description, nullptr) << c.name;
        const ListDecl d = arenadesk::kumite::bracketList(*description);
        EXPECT_EQ(d.name, QLatin1String(c.name));
        EXPECT_EQ(d.form, QLatin1String(c.form));
        QStringList titles;
        for (const ListColumn& col : d.columns)
            titles << col.title;
        EXPECT_EQ(titles, c.columns) << c.name;
        // Stops here on a wrong tab count, since the loop below runs over the declared tabs and
        // would not notice a missing one.
        ASSERT_EQ(d.orders.size(), c.tabs) << c.name;
        // A tab must have no conditions exactly when it is not the tournament tab. For size 4, tab
        // 1 must have some and tabs 0 and 2 to 7 none.
        for (size_t i = 0; i < d.orders.size(); ++i)
            EXPECT_EQ(d.orders[i].conditions.empty(), static_cast<int>(i) != c.tournamentTab) << c.name << " tab " << i;
        EXPECT_EQ(d.search.fields.size(), c.searchFields) << c.name;
        // neither the search entry nor the "Queue:" drop list carries a tooltip
        for (const char* tipless : {"?FUZZYQUERY", "?KE24:QUEUE"}) {
            const ControlDecl* k = test::declaredControl(d.window.controls, QLatin1String(tipless));
            // A control that is not declared ends the test here, before its tip is read through a
            // null pointer.
            ASSERT_TRUE(k) << c.name << " " << tipless;
            EXPECT_TRUE(k->tip.isEmpty()) << c.name << " " << tipless << ": " << k->tip.toStdString();
        }
    }
    // A name outside the known sizes yields null, so callers have to check before they
    // dereference.
    EXPECT_EQ(arenadesk::kumite::bracketListDescription(QStringLiteral("BrowseKumiteIndividual2")), nullptr);
    EXPECT_EQ(arenadesk::kumite::sizeColor(4), rgb(255, 224, 192));
    EXPECT_EQ(arenadesk::kumite::sizeColor(16), rgb(255, 192, 255));
    // Size 0 stands for an event without a bracket size and gets no tint.
    EXPECT_EQ(arenadesk::kumite::sizeColor(0), kNoColor);
}

TEST_F(FourForm, TheFourListsButtonFollowsItsRows)
{
    auto* list = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseKumiteIndividual4")));
    ASSERT_TRUE(list);
    QApplication::processEvents();
    EXPECT_EQ(list->window()->widget()->windowTitle(), QStringLiteral("Kumite competition of 4 competitors"));
    // No four-competitor event is stored yet, so the list starts empty.
    EXPECT_FALSE(list->window()->control(QStringLiteral("?BUTTONNORECORDS"))->isEnabled());
    // the pop-up menu's last item does what the button does, and follows the rows the same way
    const auto buttonItem = [list] {
        // The menu is asked for its items at each call instead of keeping a pointer, so a menu
        // rebuilt after the reset cannot leave a stale one. An empty menu gives null.
        const QList<QAction*> items = list->popupActions();
        return items.isEmpty() ? nullptr : items.back();
    };
    ASSERT_TRUE(buttonItem());
    EXPECT_EQ(buttonItem()->text(), QStringLiteral("Button"));
    EXPECT_FALSE(buttonItem()->isEnabled());
    // The size of 4 is what makes this event a row of the four list. It is stored behind the
    // list's back, so the reset that follows is needed to show it.
    storeEvent([](Record& r) { r.set(f::KE24::KEYDE4816, DecimalValue::fromInt(4)); });
    list->reset();
    QApplication::processEvents();
    EXPECT_TRUE(list->window()->control(QStringLiteral("?BUTTONNORECORDS"))->isEnabled());
    EXPECT_TRUE(buttonItem()->isEnabled());
    buttonItem()->trigger(); // refreshes, saves nothing
    EXPECT_TRUE(rt->find(QStringLiteral("BrowseKumiteIndividual4")));
    list->finish(Response::Completed);
}

} // namespace
